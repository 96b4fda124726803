#include "engine/window/UIPainterPlate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/window/PaintColour.h"

namespace engine {
namespace {

using paint::faded;
using paint::packed;
using paint::scaled;

constexpr float kLipDepthUnits = 5.0f;      // how far the lip shows below the face
constexpr float kMinLipPixels = 2.0f;
constexpr float kLipShade = 0.62f;          // the lip's brightness against the face's
constexpr float kBandShare = 0.45f;         // of the face's height, from its top
constexpr float kBandInsetPixels = 2.0f;
constexpr float kBandAlpha = 0.14f;         // white over the face
constexpr float kMaxCornerUnits = 14.0f;
constexpr float kCornerShareOfSide = 0.28f;
// Smoothed edges fade over a pixel, so a cut is kept this far inside a shape
// whose pixels it must not touch.
constexpr float kEdgeMarginPixels = 1.0f;
// The columns beside the face where the lip's edge lies under the face's own
// smoothed edge (its top corners run close to the face's).
constexpr float kLipSideColumnPixels = 4.0f;
constexpr float kMinRoundingForSmoothEdges = 0.5f;  // below it ImGui draws a plain rectangle
constexpr float kUnbounded = 1.0e6f;

bool isOpaque(Color c) { return (packed(c) >> IM_COL32_A_SHIFT & 0xFFu) == 0xFFu; }

// Keeps the part of a convex polygon where sign * (coordinate - limit) <= 0.
void keepSide(std::vector<ImVec2>& points, int axis, float limit, float sign) {
  std::vector<ImVec2> kept;
  kept.reserve(points.size() + 2);
  auto value = [&](const ImVec2& p) { return sign * ((axis == 0 ? p.x : p.y) - limit); };
  for (std::size_t i = 0; i < points.size(); ++i) {
    const ImVec2& a = points[i];
    const ImVec2& b = points[(i + 1) % points.size()];
    const float va = value(a), vb = value(b);
    if (va <= 0.0f) kept.push_back(a);
    if ((va < 0.0f && vb > 0.0f) || (va > 0.0f && vb < 0.0f)) {
      const float t = va / (va - vb);
      ImVec2 cut{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      (axis == 0 ? cut.x : cut.y) = limit;
      kept.push_back(cut);
    }
  }
  points.clear();
  // Repeated points would give the edge smoothing a zero-length edge.
  for (const ImVec2& p : kept) {
    const ImVec2& last = points.empty() ? p : points.back();
    if (points.empty() || std::fabs(p.x - last.x) > 1e-4f || std::fabs(p.y - last.y) > 1e-4f) points.push_back(p);
  }
  while (points.size() > 1 && std::fabs(points.front().x - points.back().x) <= 1e-4f &&
         std::fabs(points.front().y - points.back().y) <= 1e-4f)
    points.pop_back();
}

// Where the face's pixels are fully its own, the lip under it never shows:
// only the strip below the face's straight sides and the columns along them.
void paintVisibleLip(ImDrawList& l, ImVec2 mn, ImVec2 mx, float lip, float r, ImU32 colour) {
  const ImVec2 lipMin{mn.x, mn.y + lip}, lipMax{mx.x, mx.y + lip};
  const float stripTop = std::floor(mx.y - r - kEdgeMarginPixels);
  const float left = std::floor(mn.x) + kLipSideColumnPixels;
  const float right = std::ceil(mx.x) - kLipSideColumnPixels;
  if (stripTop <= lipMin.y + r || left >= right) {
    l.AddRectFilled(lipMin, lipMax, colour, r);
    return;
  }
  fillRoundedRectPart(l, lipMin, lipMax, r, 0, colour, {-kUnbounded, -kUnbounded}, {left, stripTop});
  fillRoundedRectPart(l, lipMin, lipMax, r, 0, colour, {right, -kUnbounded}, {kUnbounded, stripTop});
  fillRoundedRectPart(l, lipMin, lipMax, r, 0, colour, {-kUnbounded, stripTop}, {kUnbounded, kUnbounded});
}

// One see-through (or opaque) rounded rectangle of a plate's stack.
struct Layer {
  ImVec2 min, max;
  float rounding;
  ImDrawFlags corners;
  ImU32 colour;
};

// Rows [top, bottom) of the plate's middle column, whole pixels.
struct Rows {
  float top, bottom;
};

// Rows of the middle column where every layer is either whole or absent
// look the same all along: their layers are blended once, as one colour.
struct BlendedRows {
  Rows rows;
  ImU32 colour;
};

float channel(ImU32 c, unsigned shift) { return static_cast<float>(c >> shift & 0xFFu) / 255.0f; }

// The stack's layers (bottom first) as one colour and alpha over whatever is under them.
ImU32 blendedStack(const std::vector<const Layer*>& stack) {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;  // premultiplied
  for (const Layer* layer : stack) {
    const float alpha = channel(layer->colour, IM_COL32_A_SHIFT);
    r = channel(layer->colour, IM_COL32_R_SHIFT) * alpha + r * (1.0f - alpha);
    g = channel(layer->colour, IM_COL32_G_SHIFT) * alpha + g * (1.0f - alpha);
    b = channel(layer->colour, IM_COL32_B_SHIFT) * alpha + b * (1.0f - alpha);
    a = alpha + a * (1.0f - alpha);
  }
  if (a <= 0.0f) return 0;
  return packed(Color{r / a, g / a, b / a, a});
}

std::vector<BlendedRows> blendedRows(const std::vector<Layer>& layers) {
  std::vector<float> cuts;
  for (const Layer& l : layers)
    cuts.insert(cuts.end(), {std::floor(l.min.y) - kEdgeMarginPixels, std::ceil(l.min.y) + kEdgeMarginPixels,
                             std::floor(l.max.y) - kEdgeMarginPixels, std::ceil(l.max.y) + kEdgeMarginPixels});
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  std::vector<BlendedRows> out;
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const Rows rows{cuts[i], cuts[i + 1]};
    std::vector<const Layer*> stack;
    bool even = true;
    for (const Layer& l : layers) {
      const bool whole = rows.top >= std::ceil(l.min.y) + kEdgeMarginPixels && rows.bottom <= std::floor(l.max.y) - kEdgeMarginPixels;
      const bool absent = rows.bottom <= std::floor(l.min.y) - kEdgeMarginPixels || rows.top >= std::ceil(l.max.y) + kEdgeMarginPixels;
      if (whole) stack.push_back(&l);
      even = even && (whole || absent);
    }
    if (!even || stack.size() < 2) continue;
    if (!out.empty() && out.back().rows.bottom == rows.top && out.back().colour == blendedStack(stack))
      out.back().rows.bottom = rows.bottom;
    else
      out.push_back({rows, blendedStack(stack)});
  }
  return out;
}

// Each layer everywhere but the blended rows (the columns beside the middle
// and the middle's other rows), then the blended rows. The cuts cross the
// layers' edges only where those run straight, so the pieces meet exactly.
void paintStack(ImDrawList& l, const std::vector<Layer>& layers) {
  // The middle column keeps clear of every layer's rounded corners.
  float left = -kUnbounded, right = kUnbounded;
  for (const Layer& layer : layers) {
    left = std::max(left, std::ceil(layer.min.x + layer.rounding) + kEdgeMarginPixels);
    right = std::min(right, std::floor(layer.max.x - layer.rounding) - kEdgeMarginPixels);
  }
  const std::vector<BlendedRows> blended = left < right ? blendedRows(layers) : std::vector<BlendedRows>{};
  if (blended.empty()) {
    for (const Layer& layer : layers) l.AddRectFilled(layer.min, layer.max, layer.colour, layer.rounding, layer.corners);
    return;
  }
  for (const Layer& layer : layers) {
    auto piece = [&](ImVec2 a, ImVec2 b) {
      fillRoundedRectPart(l, layer.min, layer.max, layer.rounding, layer.corners, layer.colour, a, b);
    };
    piece({-kUnbounded, -kUnbounded}, {left, kUnbounded});
    piece({right, -kUnbounded}, {kUnbounded, kUnbounded});
    float top = -kUnbounded;
    for (const BlendedRows& b : blended) {
      if (b.rows.top > top) piece({left, top}, {right, b.rows.top});
      top = b.rows.bottom;
    }
    piece({left, top}, {right, kUnbounded});
  }
  for (const BlendedRows& b : blended)
    if (b.colour >> IM_COL32_A_SHIFT != 0u) l.AddRectFilled({left, b.rows.top}, {right, b.rows.bottom}, b.colour);
}

}  // namespace

float plateCornerRadius(ImVec2 mn, ImVec2 mx, float ppu) {
  return std::min(kMaxCornerUnits * ppu, std::min(mx.x - mn.x, mx.y - mn.y) * kCornerShareOfSide);
}

void fillRoundedRectPart(ImDrawList& l, ImVec2 mn, ImVec2 mx, float rounding, ImDrawFlags corners, ImU32 colour,
                         ImVec2 boxMin, ImVec2 boxMax) {
  l.PathRect(mn, mx, rounding, corners);
  std::vector<ImVec2> points(l._Path.Data, l._Path.Data + l._Path.Size);
  l.PathClear();
  keepSide(points, 0, boxMin.x, -1.0f);
  keepSide(points, 0, boxMax.x, 1.0f);
  keepSide(points, 1, boxMin.y, -1.0f);
  keepSide(points, 1, boxMax.y, 1.0f);
  if (points.size() >= 3) l.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), colour);
}

void paintPlate(ImDrawList& l, ImVec2 mn, ImVec2 mx, Color c, const PlateStyle& style) {
  const float r = plateCornerRadius(mn, mx, style.pixelsPerUnit);
  // Cutting shapes keeps the pixels only where nothing turns them afterwards
  // and their edges are smoothed the way the cut pieces are.
  const bool cheap = style.upright && r >= kMinRoundingForSmoothEdges;
  std::vector<Layer> layers;
  if (style.raised) {
    const float lip = std::max(kMinLipPixels, kLipDepthUnits * style.pixelsPerUnit);
    const ImU32 lipColour = packed(faded(scaled(c, kLipShade), c.a));
    if (cheap && isOpaque(c))
      paintVisibleLip(l, mn, mx, lip, r, lipColour);
    else
      layers.push_back({{mn.x, mn.y + lip}, {mx.x, mx.y + lip}, r, 0, lipColour});
  }
  layers.push_back({mn, mx, r, 0, packed(c)});
  if (style.raised && c.a > 0.5f) {
    layers.push_back({{mn.x + kBandInsetPixels, mn.y + kBandInsetPixels},
                      {mx.x - kBandInsetPixels, mn.y + (mx.y - mn.y) * kBandShare},
                      r, ImDrawFlags_RoundCornersTop, packed(Color{1.0f, 1.0f, 1.0f, kBandAlpha * c.a})});
  }
  if (!cheap) {
    for (const Layer& layer : layers) l.AddRectFilled(layer.min, layer.max, layer.colour, layer.rounding, layer.corners);
    return;
  }
  paintStack(l, layers);
}

void paintNestedPlates(ImDrawList& l, const std::vector<FlatPlate>& plates) {
  std::vector<Layer> layers;
  layers.reserve(plates.size());
  for (const FlatPlate& p : plates) {
    const float r = plateCornerRadius(p.min, p.max, p.pixelsPerUnit);
    if (r < kMinRoundingForSmoothEdges) {
      // Drawn as ImGui draws it: a plain rectangle with hard edges.
      for (const FlatPlate& q : plates) paintPlate(l, q.min, q.max, q.colour, {.pixelsPerUnit = q.pixelsPerUnit});
      return;
    }
    layers.push_back({p.min, p.max, r, 0, packed(p.colour)});
  }
  paintStack(l, layers);
}

}  // namespace engine
