/*
 * Builds the splash scene: a canvas-filling picture with the title, and a separate loader object
 * that is given that picture.
 */
#include "content/SplashScene.h"

#include "engine/scene/Scene.h"
#include "engine/ui/UIBuilders.h"
#include "menu/LoadingSecne.h"
#include "menu/PanelAnnouncer.h"
#include "play/TakeScreenshot.h"

namespace content {

void buildSplashScene(engine::Scene& scene) {
  engine::SceneObject& canvas = engine::ui::makeCanvas(scene, "Splash Canvas").sceneObject();
  engine::SceneObject& picture =
      engine::ui::makePanel(canvas, "Splash", engine::ui::Layout::fill(), engine::Color::fromHex(0xF2C230));
  engine::ui::makeText(picture, "Title", engine::ui::Layout::centered({900.0f, 160.0f}), "RICKSHAW", 110.0f,
                       engine::Color::fromHex(0x2B2B2B))
      .bold = true;
  picture.addComponent<menu::PanelAnnouncer>("Splash");
  // The picture starts hidden, so the loader sits on an object of its own; placed on the picture,
  // it would be inactive too.
  picture.setActive(false);
  engine::SceneObject& loader = scene.createObject("Loading");
  auto& splash = loader.addComponent<menu::LoadingSecne>();
  splash.Splsh = &picture;
  scene.createObject("Screenshots").addComponent<play::TakeScreenshot>();
}

}  // namespace content
