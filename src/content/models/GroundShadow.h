#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace content::models {

// How dark the soft patch under each kind of road user is: vehicles block
// more of the sky than a person does.
inline constexpr float kVehicleShadowDarkness = 0.75f;
inline constexpr float kPersonShadowDarkness = 0.6f;
// A standing or walking figure's patch, metres from its middle: across, along.
inline constexpr engine::Vector2 kPersonShadowHalfSize{0.42f, 0.36f};

// Gives an object standing on the ground at its origin a blob shadow of the
// given half size (metres, x across, y along its z), or resizes the one it has.
void castGroundShadow(engine::SceneObject& object, engine::Vector2 halfSize, float darkness);

}  // namespace content::models
