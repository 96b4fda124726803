/*
 * Paints shapes, given in fractions of the icon's side, into a square pixel buffer. Each shape
 * method supplies a bounding box and an inside test to fill, which samples every pixel in the box
 * and hands the covered share to blend. Blend lays the colour over what is already there, so the
 * order of calls decides what ends up on top. Floats hold the running result and the byte image is
 * refreshed with each blended pixel, so the image is complete after each shape.
 */
#include "IconCanvas.h"

#include <algorithm>
#include <cmath>

namespace icon {

namespace {

// Clamping comes first so that a value slightly past 1 cannot wrap around in the byte; 0.5 becomes
// 127.5 and rounds to 128.
std::uint8_t toByte(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// Both buffers start fully transparent and share one index layout, four values per pixel. Widening
// before the multiplication keeps the product out of int range limits.
IconCanvas::IconCanvas(int sizePixels)
    : size_(sizePixels), rgba_(static_cast<std::size_t>(sizePixels) * static_cast<std::size_t>(sizePixels) * 4u, 0.0f) {
  image_ = {sizePixels, sizePixels, 4, std::vector<std::uint8_t>(rgba_.size(), 0)};
}

void IconCanvas::circle(Point centre, float radius, Colour colour) { ellipse(centre, radius, radius, colour); }

void IconCanvas::ellipse(Point centre, float radiusX, float radiusY, Colour colour) {
  fill({centre.x - radiusX, centre.y - radiusY}, {centre.x + radiusX, centre.y + radiusY}, colour, [=](Point p) {
    const float dx = (p.x - centre.x) / radiusX, dy = (p.y - centre.y) / radiusY;
    return dx * dx + dy * dy <= 1.0f;
  });
}

void IconCanvas::roundedRect(Point topLeft, Point bottomRight, float cornerRadius, Colour colour) {
  fill(topLeft, bottomRight, colour, [=](Point p) {
    // Distance past the inner rectangle the corners are rounded around.
    const float dx = std::max({topLeft.x + cornerRadius - p.x, p.x - (bottomRight.x - cornerRadius), 0.0f});
    // Both distances are zero in the middle, so only corners are cut. With a top-left of (0.13,
    // 0.42) and radius 0.04, the point (0.14, 0.43) gives dx = dy = 0.03; 0.0018 exceeds 0.0016,
    // so it stays unpainted.
    const float dy = std::max({topLeft.y + cornerRadius - p.y, p.y - (bottomRight.y - cornerRadius), 0.0f});
    return dx * dx + dy * dy <= cornerRadius * cornerRadius;
  });
}

void IconCanvas::convexPolygon(const std::vector<Point>& corners, Colour colour) {
  // Fewer than three corners enclose no area, and front() below needs at least one.
  if (corners.size() < 3) return;
  Point lo = corners.front(), hi = corners.front();
  for (const Point& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  fill(lo, hi, colour, [&corners](Point p) {
    bool anyPositive = false, anyNegative = false;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const Point a = corners[i], b = corners[(i + 1) % corners.size()];
      // The cross product's sign tells on which side of the edge the point lies. Inside a convex
      // shape all signs agree, whichever the winding; zero, on an edge line, counts for neither
      // side.
      const float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
      anyPositive |= side > 0.0f;
      anyNegative |= side < 0.0f;
    }
    return !(anyPositive && anyNegative);
  });
}

void IconCanvas::fill(Point boundsMin, Point boundsMax, Colour colour, const std::function<bool(Point)>& inside) {
  const float scale = static_cast<float>(size_);
  // Clamping to the canvas keeps blend's indices valid, and a shape wholly outside leaves an empty
  // loop. Rounding outwards may add a pixel row or column, which costs only samples that miss.
  const int x0 = std::max(0, static_cast<int>(std::floor(boundsMin.x * scale)));
  const int y0 = std::max(0, static_cast<int>(std::floor(boundsMin.y * scale)));
  const int x1 = std::min(size_ - 1, static_cast<int>(std::ceil(boundsMax.x * scale)));
  const int y1 = std::min(size_ - 1, static_cast<int>(std::ceil(boundsMax.y * scale)));
  constexpr float kSampleCount = static_cast<float>(kSubsamples * kSubsamples);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSubsamples; ++sy)
        for (int sx = 0; sx < kSubsamples; ++sx) {
          // Samples sit at the centres of a 4 by 4 grid, at 0.125, 0.375, 0.625 and 0.875 of the
          // pixel. Eight hits out of 16 give a coverage of 0.5.
          const Point p{(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSubsamples) / scale,
                        (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSubsamples) / scale};
          if (inside(p)) ++hits;
        }
      if (hits > 0) blend(x, y, colour, static_cast<float>(hits) / kSampleCount);
    }
}

void IconCanvas::blend(int x, int y, Colour colour, float coverage) {
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(x)) * 4u;
  const float alpha = colour.a * coverage;
  float* px = &rgba_[at];
  px[0] = colour.r * alpha + px[0] * (1.0f - alpha);
  px[1] = colour.g * alpha + px[1] * (1.0f - alpha);
  px[2] = colour.b * alpha + px[2] * (1.0f - alpha);
  px[3] = alpha + px[3] * (1.0f - alpha);
  // The file holds straight alpha.
  const float a = px[3];
  // Dividing by alpha undoes the premultiplication: white at half coverage on an empty pixel holds
  // 0.5 in each channel and is written as 255, 255, 255, 128. Zero alpha would divide by zero, so
  // it yields black.
  for (int c = 0; c < 3; ++c) image_.pixels[at + static_cast<std::size_t>(c)] = toByte(a > 0.0f ? px[c] / a : 0.0f);
  image_.pixels[at + 3] = toByte(a);
}

// Reads the byte image, so values come back rounded to steps of 1/255 and with straight alpha.
// Both coordinates must lie within the canvas.
Colour IconCanvas::pixel(int x, int y) const {
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(x)) * 4u;
  const auto f = [&](std::size_t c) { return static_cast<float>(image_.pixels[at + c]) / 255.0f; };
  return {f(0), f(1), f(2), f(3)};
}

}  // namespace icon
