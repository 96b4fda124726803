#pragma once

#include <cstdint>
#include <span>

#include "engine/assets/MeshBuilder.h"
#include "engine/math/Color.h"

namespace content::models {

// The endless highway's piece, in its own space: the road's centre line on
// x = 0, the piece running from z = 0 to its length along +z, the ground's
// top at y = 0. Metres.
inline constexpr float kAsphaltHalfWidth = 5.8f;
inline constexpr float kShoulderHalfWidth = 8.0f;
inline constexpr float kGroundHalfWidth = 170.0f;
inline constexpr float kEdgeLineX = 5.4f;

// The four looks of the highway, by environment number (the menu's order).
enum class HighwayLook { Day = 0, Night = 1, Desert = 2, Snow = 3 };

// The asphalt strip.
engine::MeshBuilder highwayAsphalt(float length, HighwayLook look);
// White edge lines, dashed lane lines at `laneLinesX`, and, when the road
// carries both directions, a solid double yellow centre line.
engine::MeshBuilder highwayMarkings(float length, std::span<const float> laneLinesX, bool twoWay);
// Shoulders and the land to both sides: crop fields, sand, or snow fields.
engine::MeshBuilder highwayGround(float length, HighwayLook look);
// What stands beside the road: trees and village huts by day and night,
// dunes, cacti and rocks in the desert, pines and snow drifts in the snow.
// Laid out by `seed`, never nearer the road than the shoulders.
engine::MeshBuilder highwayDressing(float length, HighwayLook look, std::uint32_t seed);
// The glass of the lamps that line the road at night (drawn glowing), and
// their posts.
engine::MeshBuilder highwayLampGlass(float length);
engine::MeshBuilder highwayLampPosts(float length);

}  // namespace content::models
