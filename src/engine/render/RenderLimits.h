#pragma once

#include <cstdint>

#include "engine/render/MeshShader.h"

namespace engine::render_limits {

// The mesh shader takes this many suns and this many lamps per surface.
inline constexpr int kMaxDirectionalLights = 2;
inline constexpr int kMaxLocalLights = MeshShaderCache::kMaxLocalLights;
// A lamp with no reach still lights what it sits on.
inline constexpr float kMinLampRange = 0.01f;  // metres
// Spot cones wider or narrower than these would flip or vanish.
inline constexpr float kMinSpotAngle = 1.0f;    // degrees, full cone
inline constexpr float kMaxSpotAngle = 179.0f;  // degrees, full cone
// The cone cosine of a point lamp: lower than any angle's, so it shines all round.
inline constexpr float kAllRoundCone = -2.0f;
// The sun disc's angular radius stays between a speck and a quarter of the sky.
inline constexpr float kMinSunSize = 0.1f;   // degrees
inline constexpr float kMaxSunSize = 30.0f;  // degrees
// Surfaces at least this opaque are drawn with the solid ones.
inline constexpr float kOpaqueAlpha = 0.999f;
// How often the GPU copies of destroyed meshes are let go.
inline constexpr std::int64_t kPurgeEveryFrames = 120;

// The view of a scene that has no camera yet: from behind and above its origin.
inline constexpr float kDefaultViewHeight = 3.0f;     // metres
inline constexpr float kDefaultViewDistance = 10.0f;  // metres behind the origin
inline constexpr float kDefaultFieldOfView = 60.0f;   // degrees, vertical
inline constexpr float kDefaultNearPlane = 0.3f;      // metres
inline constexpr float kDefaultFarPlane = 1000.0f;    // metres

}  // namespace engine::render_limits
