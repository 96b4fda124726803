#include "engine/render/ProceduralTexture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Integer hash noise: deterministic on every machine, no tables to load.
float hash2(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// Smooth value noise that wraps at `period` cells.
float valueNoise(float x, float y, int period, int seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  auto at = [&](int cx, int cy) {
    return hash2(((cx % period) + period) % period, ((cy % period) + period) % period, seed);
  };
  const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
  const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return a + (b - a) * sy;
}

float fbm(float u, float v, int seed) {
  float sum = 0.0f, amp = 0.5f, norm = 0.0f;
  int period = 8;
  for (int o = 0; o < 4; ++o) {
    sum += amp * valueNoise(u * static_cast<float>(period), v * static_cast<float>(period), period, seed + o);
    norm += amp;
    amp *= 0.5f;
    period *= 2;
  }
  return sum / norm;
}

std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

struct Rgb {
  float r, g, b;
};

Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

template <class Shade>
TextureImage paint(int size, Shade shade) {
  TextureImage img;
  img.width = img.height = size;
  img.rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4u);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
      const Rgb c = shade(u, v);
      const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4u;
      img.rgba[i] = byte(c.r);
      img.rgba[i + 1] = byte(c.g);
      img.rgba[i + 2] = byte(c.b);
      img.rgba[i + 3] = 255;
    }
  }
  return img;
}

// Light and dark squares, 8 a side: showroom floors, test scenes.
Rgb checker(float u, float v) {
  const int cx = static_cast<int>(u * 8.0f), cy = static_cast<int>(v * 8.0f);
  return ((cx + cy) % 2 == 0) ? Rgb{0.92f, 0.92f, 0.92f} : Rgb{0.55f, 0.55f, 0.58f};
}

// One lane of dark grainy asphalt across u, with white edge lines and a dashed
// centre line running along v, so a road quad with uvs along its length reads
// as a road.
Rgb asphalt(float u, float v) {
  const float grain = fbm(u, v, 11);
  Rgb c = mix(Rgb{0.16f, 0.16f, 0.17f}, Rgb{0.30f, 0.30f, 0.31f}, grain);
  const bool edge = (u > 0.04f && u < 0.07f) || (u > 0.93f && u < 0.96f);
  const bool dash = u > 0.485f && u < 0.515f && std::fmod(v, 0.5f) < 0.25f;
  if (edge || dash) c = mix(c, Rgb{0.95f, 0.95f, 0.92f}, 0.9f);
  return c;
}

// Running-bond bricks with pale mortar: walls, kerbs, the stand's plinth.
Rgb brick(float u, float v) {
  const float rows = 8.0f, cols = 4.0f;
  const float row = std::floor(v * rows);
  const float shifted = u * cols + (static_cast<int>(row) % 2 == 0 ? 0.0f : 0.5f);
  const float fu = shifted - std::floor(shifted), fv = v * rows - row;
  const bool mortar = fu < 0.06f || fv < 0.12f;
  if (mortar) return {0.85f, 0.82f, 0.76f};
  const float tone = hash2(static_cast<int>(std::floor(shifted)), static_cast<int>(row), 5);
  return mix(Rgb{0.66f, 0.30f, 0.22f}, Rgb{0.80f, 0.42f, 0.30f}, tone);
}

// Soft mottling around mid grey: plaster, sand, snow, grass once tinted.
Rgb noise(float u, float v) {
  const float n = 0.75f + 0.5f * (fbm(u, v, 3) - 0.5f);
  return {n, n, n};
}

// Square paving slabs, 4 a side, each a touch lighter or darker than the
// next, with thin grout: plazas, pavements, the showroom forecourt.
Rgb tiles(float u, float v) {
  const float cells = 4.0f;
  const float fu = u * cells - std::floor(u * cells), fv = v * cells - std::floor(v * cells);
  if (fu < 0.035f || fv < 0.035f) return {0.62f, 0.6f, 0.57f};
  const float tone = hash2(static_cast<int>(u * cells), static_cast<int>(v * cells), 17);
  const float grain = fbm(u, v, 23);
  const float n = 0.86f + 0.1f * tone + 0.08f * (grain - 0.5f);
  return {n, n, n};
}

// Fine aggregate with the odd pale stone, near white so a street's own dark
// colour sets the tone: road surfaces laid by world position.
Rgb tarmac(float u, float v) {
  const float grain = fbm(u, v, 29);
  const float speck = hash2(static_cast<int>(u * 256.0f), static_cast<int>(v * 256.0f), 31);
  float n = 0.84f + 0.22f * (grain - 0.5f) + 0.12f * (speck - 0.5f);
  if (speck > 0.97f) n += 0.18f;
  return {n, n, n * 1.01f};
}

// Lime-washed wall: a soft blotchy wash close to white, so the painted
// colour of each house shows through with a little weather on it.
Rgb plaster(float u, float v) {
  const float wash = fbm(u, v, 41);
  const float fine = hash2(static_cast<int>(u * 128.0f), static_cast<int>(v * 128.0f), 43);
  const float n = 0.93f + 0.12f * (wash - 0.5f) + 0.04f * (fine - 0.5f);
  return {n, n * 0.99f, n * 0.97f};
}

// Diagonal-free bands across u: awnings, barrier tape, kerb paint.
Rgb stripes(float u, float /*v*/) {
  return (static_cast<int>(u * 8.0f) % 2 == 0) ? Rgb{1.0f, 1.0f, 1.0f} : Rgb{0.85f, 0.12f, 0.12f};
}

}  // namespace

std::uint32_t TextureImage::pixel(int x, int y) const {
  if (width <= 0 || height <= 0) return 0;
  x = ((x % width) + width) % width;
  y = ((y % height) + height) % height;
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4u;
  return (static_cast<std::uint32_t>(rgba[i]) << 24) | (static_cast<std::uint32_t>(rgba[i + 1]) << 16) |
         (static_cast<std::uint32_t>(rgba[i + 2]) << 8) | rgba[i + 3];
}

const std::vector<std::string>& ProceduralTexture::names() {
  static const std::vector<std::string> list{"checker", "asphalt", "brick", "noise", "stripes", "tiles", "tarmac", "plaster"};
  return list;
}

bool ProceduralTexture::exists(std::string_view name) {
  const auto& list = names();
  return std::find(list.begin(), list.end(), name) != list.end();
}

TextureImage ProceduralTexture::make(std::string_view name, int size) {
  size = std::clamp(size, 8, 2048);
  if (name == "checker") return paint(size, checker);
  if (name == "asphalt") return paint(size, asphalt);
  if (name == "brick") return paint(size, brick);
  if (name == "noise") return paint(size, noise);
  if (name == "stripes") return paint(size, stripes);
  if (name == "tiles") return paint(size, tiles);
  if (name == "tarmac") return paint(size, tarmac);
  if (name == "plaster") return paint(size, plaster);
  return {};
}

}  // namespace engine
