#include "modes/WaterMovment.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace modes {

void WaterMovment::onFirstFrame() {
  rend = sceneObject().getComponent<engine::MeshRenderer>();
  if (!rend) log().warning("WaterMovment on \"" + sceneObject().name() + "\": no renderer to scroll");
}

void WaterMovment::onFrame() {
  engine::MeshRenderer* renderer = rend.get();
  if (!renderer) return;
  const engine::Vector2 offset{time().time() * scrollSpeed, 0.0f};
  // Its own copy, so other surfaces that share the look stay still.
  engine::Material& material = renderer->ownMaterial();
  material.mainTexture.offset = offset;
  material.detailTexture.offset = offset;
}

}  // namespace modes
