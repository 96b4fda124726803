#pragma once

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Color.h"

// Colour helpers the painters share: our colours into ImGui's packed form,
// made darker or lighter, and made see-through.
namespace engine::paint {

inline ImU32 packed(Color c) {
  auto ch = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}

// Brightness times f; alpha kept.
inline Color scaled(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
// Alpha times `alpha`.
inline Color faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

}  // namespace engine::paint
