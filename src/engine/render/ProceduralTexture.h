#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An RGBA8 image made by code, rows from the top.
struct TextureImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  // Channel values 0..255 of the pixel at (x, y), wrapping like a repeating texture.
  std::uint32_t pixel(int x, int y) const;
};

// The textures materials can name. The images are tileable, so a road
// repeated along its length shows no seams.
class ProceduralTexture {
 public:
  static const std::vector<std::string>& names();
  static bool exists(std::string_view name);
  // Unknown names give an empty image (width 0); the renderer then draws the
  // surface untextured.
  static TextureImage make(std::string_view name, int size = 256);
};

}  // namespace engine
