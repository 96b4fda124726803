#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// An axis-aligned rectangle: a corner (x, y) and a size. Which corner depends
// on the space: canvas units are y up with (x, y) the bottom-left corner;
// screen pixels are y down with (x, y) the top-left corner.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  static constexpr Rect fromMinMax(Vector2 lo, Vector2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }

  // Edges included on the low side, excluded on the high side, so two
  // rectangles that touch never both claim the same pixel.
  constexpr bool contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

  // The overlap; empty (zero size) when they don't meet.
  constexpr Rect intersection(const Rect& o) const {
    const float lx = x > o.x ? x : o.x;
    const float ly = y > o.y ? y : o.y;
    const float hx = xMax() < o.xMax() ? xMax() : o.xMax();
    const float hy = yMax() < o.yMax() ? yMax() : o.yMax();
    if (hx <= lx || hy <= ly) return {lx, ly, 0.0f, 0.0f};
    return {lx, ly, hx - lx, hy - ly};
  }

  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
