/*
 * Turns a list of points into lines and coloured marks as plain data.
 */
#include "modes/WaypointDrawing.h"

namespace modes {

WaypointDrawing WaypointDrawing::of(const std::vector<engine::Vector3>& points, engine::Color innerColor) {
  WaypointDrawing drawing;
  // Adding to i avoids size() - 1, which would wrap round on an empty list; four points give three
  // lines.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) drawing.lines.push_back({points[i], points[i + 1]});
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i == 0) drawing.marks.push_back({Shape::Sphere, points[i], firstColor()});
    else if (i + 1 == points.size()) drawing.marks.push_back({Shape::Sphere, points[i], lastColor()});
    else drawing.marks.push_back({Shape::Cube, points[i], innerColor});
  }
  return drawing;
}

}  // namespace modes
