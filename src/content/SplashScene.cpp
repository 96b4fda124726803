#include "content/SplashScene.h"

#include "engine/scene/Scene.h"
#include "menu/LoadingSecne.h"

namespace content {

void buildSplashScene(engine::Scene& scene) {
  engine::SceneObject& picture = scene.createObject("Splash");
  picture.setActive(false);
  engine::SceneObject& loader = scene.createObject("Loading");
  auto& splash = loader.addComponent<menu::LoadingSecne>();
  splash.Splsh = &picture;
}

}  // namespace content
