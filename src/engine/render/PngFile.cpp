/*
 * Validates an image and hands it to stb_image_write.
 */
#include "engine/render/PngFile.h"

#include <stb/stb_image_write.h>

namespace engine {

bool writePngFile(const std::filesystem::path& file, const PixelImage& image, RowOrder order) {
  const auto expected = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) *
                        static_cast<std::size_t>(image.channels);
  // The encoder gets only a pointer and must find every row there: 4 by 2 RGBA needs exactly 32
  // bytes.
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected) return false;
  stbi_flip_vertically_on_write(order == RowOrder::BottomFirst ? 1 : 0);
  const int ok = stbi_write_png(file.string().c_str(), image.width, image.height, image.channels, image.pixels.data(),
                                image.width * image.channels);
  // The flip flag is global to stb, so it is reset for other writers.
  stbi_flip_vertically_on_write(0);
  return ok != 0;
}

}  // namespace engine
