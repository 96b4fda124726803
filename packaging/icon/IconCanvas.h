#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/PngFile.h"

namespace icon {

struct Colour {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;  // 0..1, straight alpha
};

struct Point {
  float x = 0.0f, y = 0.0f;  // in units of the icon's side, y down
};

// A square, transparent canvas that fills shapes with anti-aliased edges, so
// one drawing paints the same picture at any pixel size.
class IconCanvas {
 public:
  explicit IconCanvas(int sizePixels);

  void circle(Point centre, float radius, Colour colour);
  void ellipse(Point centre, float radiusX, float radiusY, Colour colour);
  void roundedRect(Point topLeft, Point bottomRight, float cornerRadius, Colour colour);
  // Corners in either winding; the polygon must be convex.
  void convexPolygon(const std::vector<Point>& corners, Colour colour);

  // RGBA, top row first.
  const engine::PixelImage& image() const { return image_; }
  Colour pixel(int x, int y) const;

 private:
  // Samples per pixel along each axis for the coverage of an edge.
  static constexpr int kSubsamples = 4;
  void fill(Point boundsMin, Point boundsMax, Colour colour, const std::function<bool(Point)>& inside);
  void blend(int x, int y, Colour colour, float coverage);

  int size_;
  std::vector<float> rgba_;  // premultiplied, 0..1
  engine::PixelImage image_;
};

}  // namespace icon
