/*
 * Lays a square grid of box slabs under one parent object, centred on the origin.
 */
#include "vehicle/ProvingGround.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"

namespace vehicle {

engine::SceneObject& buildProvingGround(engine::Scene& scene, float size) {
  constexpr float kSlab = 200.0f;
  engine::SceneObject& ground = scene.createObject("Ground");
  // Rounded up to whole slabs, at least one: a size of 500 gives 3 per side, with centres at -200,
  // 0 and 200, covering 600 m.
  const int perSide = std::max(1, static_cast<int>(std::ceil(size / kSlab)));
  const float start = -0.5f * kSlab * static_cast<float>(perSide - 1);
  for (int i = 0; i < perSide; ++i) {
    for (int j = 0; j < perSide; ++j) {
      engine::SceneObject& slab =
          scene.createObject("Ground " + std::to_string(i) + "," + std::to_string(j), &ground.transform());
      // Half the slab's height of 1 lies below the centre, hence -0.5.
      slab.transform().setLocalPosition(
          {start + kSlab * static_cast<float>(i), -0.5f, start + kSlab * static_cast<float>(j)});
      slab.addComponent<engine::BoxCollider>(engine::Vector3::zero(), engine::Vector3{kSlab, 1.0f, kSlab});
    }
  }
  return ground;
}

}  // namespace vehicle
