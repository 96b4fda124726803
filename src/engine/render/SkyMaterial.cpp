#include "engine/render/SkyMaterial.h"

namespace engine {

const std::vector<std::string>& SkyMaterial::presetNames() {
  static const std::vector<std::string> names{"day", "night", "desert", "snow"};
  return names;
}

std::optional<SkyMaterial> SkyMaterial::preset(std::string_view name) {
  SkyMaterial s;
  s.name = std::string(name);
  if (name == "day") {
    // Clear blue over a hazy warm horizon: the town at noon.
    s.zenith = Color::fromHex(0x2F7FD8);
    s.horizon = Color::fromHex(0xCBE6F5);
    s.ground = Color::fromHex(0xA89A7E);
    s.sunColor = Color::fromHex(0xFFF6DA);
    s.sunSize = 2.5f;
    return s;
  }
  if (name == "night") {
    s.zenith = Color::fromHex(0x050817);
    s.horizon = Color::fromHex(0x1B2648);
    s.ground = Color::fromHex(0x0B0D14);
    s.sunColor = Color::fromHex(0xE6ECFF);
    s.sunSize = 1.8f;
    s.moon = true;
    s.stars = 1.0f;
    s.sunDirection = Vector3{-0.4f, 0.55f, 0.73f}.normalized();
    return s;
  }
  if (name == "desert") {
    // Dusty amber haze and a big low sun.
    s.zenith = Color::fromHex(0xC7874A);
    s.horizon = Color::fromHex(0xF3D7A2);
    s.ground = Color::fromHex(0xC9A06A);
    s.sunColor = Color::fromHex(0xFFE1A0);
    s.sunSize = 4.0f;
    s.sunDirection = Vector3{0.5f, 0.3f, 0.8f}.normalized();
    return s;
  }
  if (name == "snow") {
    // Overcast pale blue-grey with a weak white sun.
    s.zenith = Color::fromHex(0x8EA6BF);
    s.horizon = Color::fromHex(0xE9EFF5);
    s.ground = Color::fromHex(0xDDE4EA);
    s.sunColor = Color::fromHex(0xFFFFFF);
    s.sunSize = 3.0f;
    return s;
  }
  return std::nullopt;
}

}  // namespace engine
