#pragma once

#include <optional>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class WorldLabel;

// Where and how large a world label shows on screen.
struct WorldLabelPlacement {
  Vector2 anchor;         // screen pixels, y down: the bottom middle of the label
  float pixelSize = 0.0f; // text height in pixels
  float alpha = 1.0f;     // 0..1, fading out towards the far limit
  float distance = 0.0f;  // metres from the camera
};

// Up to this distance a label keeps its full size; farther, it shrinks with
// distance down to kMinLabelScale.
inline constexpr float kFullSizeDistance = 12.0f;  // metres
inline constexpr float kMinLabelScale = 0.55f;
// Label sizes are given for a view this many pixels high and scale with the
// view's height, as the canvases scale with the screen.
inline constexpr float kReferenceViewHeight = 720.0f;  // pixels
// The last part of the label's range over which it fades out.
inline constexpr float kFadeFraction = 0.25f;

// Empty when the label doesn't show through this camera: switched off or
// empty, behind or at the camera, beyond its distance, or off the camera's
// part of the screen.
std::optional<WorldLabelPlacement> placeWorldLabel(const WorldLabel& label, const Vector3& worldPoint,
                                                   const Camera& camera);

}  // namespace engine
