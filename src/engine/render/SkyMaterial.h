#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// A sky drawn behind everything: a gradient from the zenith to the horizon,
// the ground colour below it, and a sun or a moon disc (with stars at night).
struct SkyMaterial {
  std::string name;
  Color zenith = Color::fromHex(0x3D8FE0);
  Color horizon = Color::fromHex(0xBFE3F7);
  Color ground = Color::fromHex(0x9A8F7A);
  Color sunColor = Color::fromHex(0xFFF4D6);
  float sunSize = 2.5f;  // angular radius, degrees
  bool moon = false;
  float stars = 0.0f;  // 0 none .. 1 a full night sky
  // Where the disc sits, pointing from the viewer to the sky. Used when the
  // scene has no directional light to put it on.
  Vector3 sunDirection = Vector3{0.3f, 0.6f, 0.75f}.normalized();

  // "day", "night", "desert", "snow". Unknown names: empty.
  static std::optional<SkyMaterial> preset(std::string_view name);
  static const std::vector<std::string>& presetNames();
};

}  // namespace engine
