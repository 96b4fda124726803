/*
 * Sets an object's blob shadow, adding the component just when none is found, so repeated calls
 * adjust one patch instead of stacking several.
 */
#include "content/models/GroundShadow.h"

#include "engine/render/BlobShadow.h"
#include "engine/scene/SceneObject.h"

namespace content::models {

void castGroundShadow(engine::SceneObject& object, engine::Vector2 halfSize, float darkness) {
  auto* shadow = object.getComponent<engine::BlobShadow>();
  if (!shadow) shadow = &object.addComponent<engine::BlobShadow>();
  shadow->halfSize = halfSize;
  shadow->darkness = darkness;
}

}  // namespace content::models
