// Paints the game's icon into a PNG file at build time:
//   rickshaw-icon-painter SIZE FILE
#include <cstdio>
#include <string>

#include "RickshawIcon.h"

namespace {

constexpr int kSmallestSize = 16;
constexpr int kLargestSize = 1024;

}  // namespace

// Exit code 2 means bad arguments, 1 a failed write.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SIZE FILE\n", argv[0]);
    return 2;
  }
  int size = 0;
  try {
    size = std::stoi(argv[1]);
  } catch (const std::exception&) {
    // Text that is no number, or one too large for int, makes stoi throw; zero then falls below
    // the smallest size, so the range message below covers this case too.
    size = 0;
  }
  if (size < kSmallestSize || size > kLargestSize) {
    std::fprintf(stderr, "%s: size %s is not %d to %d pixels\n", argv[0], argv[1], kSmallestSize, kLargestSize);
    return 2;
  }
  if (!engine::writePngFile(argv[2], icon::paintRickshawIcon(size).image())) {
    std::fprintf(stderr, "%s: could not write %s\n", argv[0], argv[2]);
    return 1;
  }
  return 0;
}
