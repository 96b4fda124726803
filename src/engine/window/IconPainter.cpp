/*
 * Turns a sprite name into a small drawing on an ImGui draw list. The name is normalised and
 * looked up in a table of painter functions; the one found gets the square centred in the caller's
 * rectangle, and the rectangle itself for shapes such as tags and frames that fill it. Square
 * icons are laid out in units of half the square's side, so one set of numbers serves any size.
 * Details are tinted from the one colour passed in, apart from a few fixed inks. Shapes are added
 * back to front, since later ones cover earlier ones.
 */
#include "engine/window/IconPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "engine/math/MathUtil.h"

namespace engine {
namespace {

// Lighter (f > 1) or darker (f < 1) version of a packed colour, alpha kept.
ImU32 shade(ImU32 c, float f) {
  // Clamping comes before the shift because a brightened channel would otherwise spill into its
  // neighbour: 200 * 1.5 = 300 is held at 255.
  auto ch = [&](int shift) {
    const float v = static_cast<float>((c >> shift) & 0xFFu) * f;
    return static_cast<ImU32>(std::clamp(v, 0.0f, 255.0f)) << shift;
  };
  return ch(IM_COL32_R_SHIFT) | ch(IM_COL32_G_SHIFT) | ch(IM_COL32_B_SHIFT) | (c & IM_COL32_A_MASK);
}

// Multiplies the alpha already there instead of replacing it, so an icon that is fading out keeps
// fading: alpha 200 with 0.5 gives 100.
ImU32 withAlpha(ImU32 c, float alpha) {
  const float a = static_cast<float>((c >> IM_COL32_A_SHIFT) & 0xFFu) * alpha;
  return (c & ~IM_COL32_A_MASK) | (static_cast<ImU32>(std::clamp(a, 0.0f, 255.0f)) << IM_COL32_A_SHIFT);
}

// A fixed near-black that takes only its opacity from c, so shadows fade along with the icon: c at
// alpha 128 and alpha 0.5 give 64.
ImU32 black(ImU32 c, float alpha) { return withAlpha(IM_COL32(25, 20, 18, 255), alpha * static_cast<float>((c >> IM_COL32_A_SHIFT) & 0xFFu) / 255.0f); }

// The icon's square: centre and half side.
struct Box {
  ImVec2 c;
  float h;
  // With the centre at (50, 50) and h = 20, at(0.5, -1) is (60, 30): right of the centre, on the
  // top edge.
  ImVec2 at(float x, float y) const { return {c.x + x * h, c.y + y * h}; }  // x, y in -1..1, y down
  // Stroke widths and radii go through here too, so they scale with the icon; len(1) is half its
  // side.
  float len(float v) const { return v * h; }
};

// Centre and radii are in pixels, not Box units. Ten points 36 degrees apart alternate between the
// two radii, the first straight up because y grows downwards.
void star(ImDrawList& l, ImVec2 c, float outer, float inner, ImU32 col) {
  ImVec2 pts[10];
  for (int i = 0; i < 10; ++i) {
    const float a = -kPi * 0.5f + static_cast<float>(i) * kPi / 5.0f;
    const float r = (i % 2 == 0) ? outer : inner;
    pts[i] = {c.x + std::cos(a) * r, c.y + std::sin(a) * r};
  }
  // The star is seen whole from its centre: a fan of triangles fills it.
  for (int i = 0; i < 10; ++i) l.AddTriangleFilled(c, pts[i], pts[(i + 1) % 10], col);
}

void coin(ImDrawList& l, const Box& b, ImU32 col) {
  l.AddCircleFilled(b.at(0.05f, 0.08f), b.len(0.92f), black(col, 0.35f), 32);
  l.AddCircleFilled(b.c, b.len(0.92f), shade(col, 0.72f), 32);
  // The face sits 0.04 higher than the rim disc, which leaves 0.08 of rim showing at the top and
  // 0.16 at the bottom, so the coin looks thick.
  l.AddCircleFilled(b.at(0.0f, -0.04f), b.len(0.8f), col, 32);
  l.AddCircle(b.at(0.0f, -0.04f), b.len(0.6f), shade(col, 0.8f), 32, b.len(0.1f));
  star(l, b.at(0.0f, -0.04f), b.len(0.36f), b.len(0.15f), shade(col, 0.8f));
  // With y down, 1.1 pi to 1.45 pi is the upper left of the face, where the highlight lies.
  l.PathArcTo(b.at(0.0f, -0.04f), b.len(0.7f), kPi * 1.1f, kPi * 1.45f, 8);
  l.PathStroke(shade(col, 1.35f), 0, b.len(0.1f));
}

void lock(ImDrawList& l, const Box& b, ImU32 col) {
  // From pi to 2 pi the arc runs over the top. The two lines below carry its ends down to y =
  // 0.05, behind the body, which starts at -0.06 and is drawn after them.
  l.PathArcTo(b.at(0.0f, -0.2f), b.len(0.42f), kPi, 2.0f * kPi, 16);
  l.PathStroke(shade(col, 0.85f), 0, b.len(0.2f));
  l.AddLine(b.at(-0.42f, -0.2f), b.at(-0.42f, 0.05f), shade(col, 0.85f), b.len(0.2f));
  l.AddLine(b.at(0.42f, -0.2f), b.at(0.42f, 0.05f), shade(col, 0.85f), b.len(0.2f));
  // Reaches 0.1 lower than the body drawn over it, so a darker lip stays visible underneath.
  l.AddRectFilled(b.at(-0.72f, -0.02f), b.at(0.72f, 0.95f), shade(col, 0.75f), b.len(0.18f));
  l.AddRectFilled(b.at(-0.72f, -0.06f), b.at(0.72f, 0.85f), col, b.len(0.18f));
  l.AddCircleFilled(b.at(0.0f, 0.3f), b.len(0.15f), black(col, 0.8f), 12);
  l.AddTriangleFilled(b.at(0.0f, 0.3f), b.at(-0.1f, 0.62f), b.at(0.1f, 0.62f), black(col, 0.8f));
}

// The right stem and head sit 0.15 higher than the left ones, and the slanted beam joins the two
// stems.
void note(ImDrawList& l, const Box& b, ImU32 col) {
  const float t = b.len(0.14f);
  l.AddLine(b.at(-0.22f, 0.5f), b.at(-0.22f, -0.68f), col, t);
  l.AddLine(b.at(0.6f, 0.35f), b.at(0.6f, -0.83f), col, t);
  l.AddQuadFilled(b.at(-0.29f, -0.62f), b.at(0.67f, -0.9f), b.at(0.67f, -0.62f), b.at(-0.29f, -0.34f), col);
  l.AddCircleFilled(b.at(-0.44f, 0.55f), b.len(0.27f), col, 16);
  l.AddCircleFilled(b.at(0.38f, 0.4f), b.len(0.27f), col, 16);
}

void speaker(ImDrawList& l, const Box& b, ImU32 col) {
  l.AddRectFilled(b.at(-0.85f, -0.28f), b.at(-0.45f, 0.28f), col, b.len(0.06f));
  // Starts 0.05 inside the box so that no seam shows between the two, and ends at x = 0.05,
  // leaving the right half free for sound waves.
  l.AddQuadFilled(b.at(-0.5f, -0.28f), b.at(0.05f, -0.75f), b.at(0.05f, 0.75f), b.at(-0.5f, 0.28f), col);
}

void slash(ImDrawList& l, const Box& b, ImU32 col) {
  // The wider dark line leaves an edge of (0.3 - 0.17) / 2 = 0.065 on either side of the red one,
  // which sets it off from the icon beneath.
  l.AddLine(b.at(-0.85f, -0.85f), b.at(0.85f, 0.85f), black(col, 0.9f), b.len(0.3f));
  l.AddLine(b.at(-0.85f, -0.85f), b.at(0.85f, 0.85f), IM_COL32(230, 57, 53, 255), b.len(0.17f));
}

// dir = 1 puts the tip at x = -0.35, pointing left; -1 mirrors it. The discs, half a stroke in
// radius, round off the tip and both ends.
void arrow(ImDrawList& l, const Box& b, ImU32 col, float dir) {
  const float t = b.len(0.3f);
  l.AddLine(b.at(0.3f * dir, -0.62f), b.at(-0.35f * dir, 0.0f), col, t);
  l.AddLine(b.at(-0.35f * dir, 0.0f), b.at(0.3f * dir, 0.62f), col, t);
  l.AddCircleFilled(b.at(-0.35f * dir, 0.0f), t * 0.5f, col, 12);
  l.AddCircleFilled(b.at(0.3f * dir, -0.62f), t * 0.5f, col, 12);
  l.AddCircleFilled(b.at(0.3f * dir, 0.62f), t * 0.5f, col, 12);
}

void sun(ImDrawList& l, const Box& b, ImU32 col) {
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * kPi / 4.0f;
    // Rays start at 0.6 while the disc ends at 0.45, which keeps a gap between them.
    l.AddLine(b.at(std::cos(a) * 0.6f, std::sin(a) * 0.6f), b.at(std::cos(a) * 0.92f, std::sin(a) * 0.92f), col,
              b.len(0.14f));
  }
  l.AddCircleFilled(b.c, b.len(0.45f), col, 24);
}

void moon(ImDrawList& l, const Box& b, ImU32 col) {
  // The lit sliver between the rim and an ellipse of the same height.
  const int n = 24;
  const float r = 0.82f, k = 0.25f;
  // A point on the moon's outline at height y: f = 1 is the left rim, f = -k the inner curve. At y
  // = 0 they lie at x = -0.67 and 0.355. The max keeps rounding at the two tips from giving the
  // root a negative number.
  auto edge = [&](float y, float f) { return b.at(-f * r * std::sqrt(std::max(0.0f, 1.0f - y * y / (r * r))) + 0.15f, y); };
  for (int i = 0; i < n; ++i) {
    const float y0 = -r + 2.0f * r * static_cast<float>(i) / n, y1 = -r + 2.0f * r * static_cast<float>(i + 1) / n;
    // Stacked strips fill the crescent, which is not convex. The first and last narrow to a point
    // at the tips.
    l.AddQuadFilled(edge(y0, 1.0f), edge(y0, -k), edge(y1, -k), edge(y1, 1.0f), col);
  }
  star(l, b.at(0.55f, -0.45f), b.len(0.2f), b.len(0.08f), col);
}

// Two lobes over a point; a darker rim and a highlight on the left lobe.
void heart(ImDrawList& l, const Box& b, ImU32 col) {
  const float lobe = 0.46f;
  l.AddCircleFilled(b.at(-0.42f, -0.3f), b.len(lobe), col, 20);
  l.AddCircleFilled(b.at(0.42f, -0.3f), b.len(lobe), col, 20);
  // At y = -0.16 the lobes reach about 0.858 from the middle, so a top edge of 0.86 carries on
  // their outline without a step.
  l.AddTriangleFilled(b.at(-0.86f, -0.16f), b.at(0.86f, -0.16f), b.at(0.0f, 0.88f), col);
  l.AddCircleFilled(b.at(-0.52f, -0.42f), b.len(0.14f), shade(col, 1.5f), 12);
}

// Fills the whole rectangle, not the square, so tags may be any width. The radius is 30% of the
// shorter side: 12 for 100 by 40.
void tag(ImDrawList& l, const Box& b, ImU32 col, ImVec2 min, ImVec2 max) {
  (void)b;
  const float r = std::min(max.y - min.y, max.x - min.x) * 0.3f;
  l.AddRectFilled({min.x, min.y + 3.0f}, {max.x, max.y + 3.0f}, black(col, 0.3f), r);
  l.AddRectFilled(min, max, col, r);
  // Only the top corners are rounded, so the lighter band follows the plate's outline above and
  // ends in a straight line across it.
  l.AddRectFilled({min.x, min.y}, {max.x, min.y + (max.y - min.y) * 0.45f}, shade(col, 1.12f), r,
                  ImDrawFlags_RoundCornersTop);
}

void rickshaw(ImDrawList& l, const Box& b, ImU32 col) {
  const ImU32 dark = IM_COL32(35, 32, 30, 255);
  // Canopy, body, the open cab, wheels.
  l.AddRectFilled(b.at(-0.85f, -0.75f), b.at(0.45f, -0.5f), dark, b.len(0.2f), ImDrawFlags_RoundCornersTop);
  l.AddLine(b.at(0.35f, -0.55f), b.at(0.75f, 0.05f), dark, b.len(0.09f));
  l.AddRectFilled(b.at(-0.9f, -0.52f), b.at(-0.6f, 0.45f), col, b.len(0.08f));
  l.AddRectFilled(b.at(-0.9f, -0.05f), b.at(0.85f, 0.45f), col, b.len(0.15f));
  l.AddRectFilled(b.at(-0.3f, -0.1f), b.at(0.3f, 0.12f), shade(col, 0.75f), b.len(0.05f));
  l.AddCircleFilled(b.at(0.65f, 0.05f), b.len(0.09f), IM_COL32(255, 240, 180, 255), 10);
  // Wheels come last so that they cover the body's lower edge.
  for (float x : {-0.55f, 0.6f}) {
    l.AddCircleFilled(b.at(x, 0.52f), b.len(0.25f), dark, 16);
    l.AddCircleFilled(b.at(x, 0.52f), b.len(0.1f), IM_COL32(200, 200, 200, 255), 10);
  }
}

// A jerrycan: the body with its stamped cross, the carrying handle on top
// and the spout leaning out at the front corner.
void fuelCan(ImDrawList& l, const Box& b, ImU32 col) {
  l.AddRectFilled(b.at(-0.62f, -0.48f), b.at(0.72f, 0.98f), black(col, 0.35f), b.len(0.18f));
  l.AddRectFilled(b.at(-0.7f, -0.55f), b.at(0.62f, 0.9f), col, b.len(0.18f));
  l.AddLine(b.at(-0.42f, -0.2f), b.at(0.36f, 0.62f), shade(col, 0.72f), b.len(0.13f));
  l.AddLine(b.at(0.36f, -0.2f), b.at(-0.42f, 0.62f), shade(col, 0.72f), b.len(0.13f));
  // The handle's lower side runs along the body's top edge at y = -0.55, so the two join.
  l.AddRect(b.at(-0.55f, -0.92f), b.at(0.05f, -0.55f), col, b.len(0.1f), 0, b.len(0.16f));
  l.AddLine(b.at(0.35f, -0.58f), b.at(0.72f, -0.95f), shade(col, 0.85f), b.len(0.2f));
}

void check(ImDrawList& l, const Box& b, ImU32 col) {
  const ImVec2 pts[3] = {b.at(-0.7f, 0.0f), b.at(-0.2f, 0.5f), b.at(0.75f, -0.6f)};
  // One open polyline instead of two lines, so the corner of the tick is joined.
  l.AddPolyline(pts, 3, col, 0, b.len(0.3f));
}

void knob(ImDrawList& l, ImVec2 min, ImVec2 max, ImU32 col) {
  const ImVec2 c{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
  // Follows the longer side and is at least 8 pixels, so the knob can reach past a narrow
  // rectangle: 4 by 40 gives a radius of 16.8.
  const float r = std::max(std::max(max.x - min.x, max.y - min.y) * 0.42f, 8.0f);
  l.AddCircleFilled({c.x, c.y + 2.0f}, r, black(col, 0.35f), 24);
  l.AddCircleFilled(c, r, col, 24);
  l.AddCircle(c, r, shade(col, 0.7f), 24, 2.0f);
}

}  // namespace

// "Music-On" becomes "music_on". The cast to unsigned char is needed because std::tolower is
// undefined for negative values, which a plain char can hold.
std::string IconPainter::normalise(std::string_view sprite) {
  std::string s(sprite);
  for (char& ch : s) {
    if (ch == '-' || ch == ' ') ch = '_';
    else ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  return s;
}

namespace {
using Painter = std::function<void(ImDrawList&, const Box&, ImU32, ImVec2, ImVec2)>;

// Built on the first call and only read afterwards. Keys must be written in normalised form, or no
// lookup will find them.
const std::unordered_map<std::string, Painter>& painters() {
  static const std::unordered_map<std::string, Painter> table{
      {"coin", [](ImDrawList& l, const Box& b, ImU32 c, ImVec2, ImVec2) { coin(l, b, c); }},
      {"lock", [](ImDrawList& l, const Box& b, ImU32 c, ImVec2, ImVec2) { lock(l, b, c); }},
      {"fuel", [](ImDrawList& l, const Box& b, ImU32 c, ImVec2, ImVec2) { fuelCan(l, b, c); }},
      {"star", [](ImDrawList& l, const Box& b, ImU32 c, ImVec2, ImVec2) { star(l, b.c, b.len(0.95f), b.len(0.4f), c); }},
      {"heart", [](ImDrawList& l, const Box& b, ImU32 c, ImVec2, ImVec2) { heart(l, b, c); }},
      {"heart_empty", [](ImDrawList& l, const Box& b, ImU32 c, ImVec2, ImVec2) { heart(l, b, withAlpha(c, 0.3f)); }},
      {"music_on", [](ImDrawList& l, const Box& b, ImU32 c, ImVec2, ImVec2) { note(l, b, c); }},
      {"music_off", [](ImDrawList& l, const Box& b, ImU32 c, ImVec2, ImVec2) {
         // The note is faded and the slash is not, so the slash stands out.
         note(l, b, withAlpha(c, 0.6f));
         slash(l, b, c);
       }},
      {"sound_on", [](ImDrawList& l, const Box& b, ImU32 c, ImVec2, ImVec2) {
         speaker(l, b, c);
         for (float r : {0.35f, 0.65f}) {
           // Each wave spans 54 degrees above and below the horizontal, opening to the right.
           l.PathArcTo(b.at(0.1f, 0.0f), b.len(r), -kPi * 0.3f, kPi * 0.3f, 10);
           l.PathStroke(c, 0, b.len(0.12f));
         }
       }},
      {"sound_off", [](ImDrawList& l, const Box& b, ImU32 c, ImVec2, ImVec2) {
         speaker(l, b, withAlpha(c, 0.6f));
         slash(l, b, c);
       }},
      {"arrow_left", [](ImDrawList& l, const Box& b, ImU32 c, ImVec2, ImVec2) { arrow(l, b, c, 1.0f); }},
      {"arrow_right", [](ImDrawList& l, const Box& b, ImU32 c, ImVec2, ImVec2) { arrow(l, b, c, -1.0f); }},
      {"day_mode", [](ImDrawList& l, const Box& b, ImU32 c, ImVec2, ImVec2) { sun(l, b, c); }},
      {"night_mode", [](ImDrawList& l, const Box& b, ImU32 c, ImVec2, ImVec2) { moon(l, b, c); }},
      {"tag", [](ImDrawList& l, const Box& b, ImU32 c, ImVec2 mn, ImVec2 mx) { tag(l, b, c, mn, mx); }},
      {"tag_star", [](ImDrawList& l, const Box& b, ImU32 c, ImVec2 mn, ImVec2 mx) {
         tag(l, b, c, mn, mx);
         const float h = (mx.y - mn.y) * 0.5f;
         // Centred half a height in from the left, so on a wide tag the star sits at the left end:
         // for 100 by 40, at (20, 20) with an outer radius of 14.
         star(l, {mn.x + h, mn.y + h}, h * 0.7f, h * 0.3f, shade(c, 0.6f));
       }},
      {"dot", [](ImDrawList& l, const Box& b, ImU32 c, ImVec2, ImVec2) { l.AddCircleFilled(b.c, b.len(0.9f), c, 16); }},
      {"frame", [](ImDrawList& l, const Box&, ImU32 c, ImVec2 mn, ImVec2 mx) {
         // 3.5% of the shorter side, so 7 pixels at 200; below about 86 the 3 pixel minimum holds.
         const float t = std::max(3.0f, std::min(mx.x - mn.x, mx.y - mn.y) * 0.035f);
         const float r = std::min(mx.x - mn.x, mx.y - mn.y) * 0.14f;
         // A stroke is centred on its path, so moving the path in by half the thickness keeps the
         // outer edge within the rectangle.
         l.AddRect({mn.x + t * 0.5f, mn.y + t * 0.5f}, {mx.x - t * 0.5f, mx.y - t * 0.5f}, c, r, 0, t);
       }},
      {"knob", [](ImDrawList& l, const Box&, ImU32 c, ImVec2 mn, ImVec2 mx) { knob(l, mn, mx, c); }},
      {"box", [](ImDrawList& l, const Box& b, ImU32 c, ImVec2, ImVec2) {
         l.AddRectFilled(b.at(-0.9f, -0.9f), b.at(0.9f, 0.9f), c, b.len(0.25f));
         l.AddRect(b.at(-0.9f, -0.9f), b.at(0.9f, 0.9f), shade(c, 0.6f), b.len(0.25f), 0, b.len(0.1f));
       }},
      {"check", [](ImDrawList& l, const Box& b, ImU32 c, ImVec2, ImVec2) { check(l, b, c); }},
      {"rickshaw_icon", [](ImDrawList& l, const Box& b, ImU32 c, ImVec2, ImVec2) { rickshaw(l, b, c); }},
  };
  return table;
}
}  // namespace

bool IconPainter::knows(std::string_view sprite) { return painters().count(normalise(sprite)) > 0; }

// The result tells whether the name is known, not whether anything was drawn.
bool IconPainter::draw(ImDrawList& list, std::string_view sprite, ImVec2 min, ImVec2 max, unsigned int color) {
  const auto& table = painters();
  auto it = table.find(normalise(sprite));
  if (it == table.end()) return false;
  const float side = std::min(max.x - min.x, max.y - min.y);
  // Also catches reversed rectangles, whose side is negative.
  if (side <= 0.5f) return true;
  // A rectangle of 100 by 40 gives a half side of 20 around its centre.
  Box b{{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}, side * 0.5f};
  it->second(list, b, color, min, max);
  return true;
}

}  // namespace engine
