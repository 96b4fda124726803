#pragma once

#include <cstdint>

#include "engine/math/MathUtil.h"

namespace engine {

// RGBA with channels nominally in 0..1. Nothing here clamps, so bright lights
// can go above 1 and blends can be computed before the final value is known.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  static constexpr Color fromRgba8(std::uint8_t r8, std::uint8_t g8, std::uint8_t b8,
                                   std::uint8_t a8 = 255) {
    return {static_cast<float>(r8) / 255.0f, static_cast<float>(g8) / 255.0f,
            static_cast<float>(b8) / 255.0f, static_cast<float>(a8) / 255.0f};
  }
  // 0xRRGGBB as written in data files and colour pickers; always opaque.
  static constexpr Color fromHex(std::uint32_t rgb) {
    return fromRgba8(static_cast<std::uint8_t>((rgb >> 16) & 0xFFu),
                     static_cast<std::uint8_t>((rgb >> 8) & 0xFFu),
                     static_cast<std::uint8_t>(rgb & 0xFFu));
  }

  // Alpha takes part in every operator so fades blend the same way as colour.
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  friend constexpr Color operator*(float s, Color c) { return c * s; }

  constexpr bool operator==(const Color&) const = default;

  static constexpr Color lerp(Color from, Color to, float t) {
    t = clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
  }
};

}  // namespace engine
