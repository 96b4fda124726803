#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// Pixels laid out row after row, `channels` bytes a pixel (3: RGB, 4: RGBA).
struct PixelImage {
  int width = 0;
  int height = 0;
  int channels = 4;
  std::vector<std::uint8_t> pixels;
};

enum class RowOrder { TopFirst, BottomFirst };

// Writes the image as a PNG file; false when the file could not be written.
// GL reads pixels bottom row first, a painter top row first.
bool writePngFile(const std::filesystem::path& file, const PixelImage& image, RowOrder order = RowOrder::TopFirst);

}  // namespace engine
