#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace modes {

// What the debug view draws for a chain of waypoints: a line from each point
// to the next, a cyan sphere on the first, a green one on the last (a single
// point counts as the first) and a cube on every point between, in the
// chain's own colour.
struct WaypointDrawing {
  static constexpr float kSphereRadius = 1.0f;  // metres
  static constexpr float kCubeSize = 1.0f;      // metres

  enum class Shape { Sphere, Cube };
  struct Mark {
    Shape shape = Shape::Cube;
    engine::Vector3 at;
    engine::Color color;
  };
  struct Line {
    engine::Vector3 from;
    engine::Vector3 to;
  };

  std::vector<Mark> marks;
  std::vector<Line> lines;

  static engine::Color firstColor() { return engine::Color::fromHex(0x00FFFF); }
  static engine::Color lastColor() { return engine::Color::fromHex(0x00FF00); }

  static WaypointDrawing of(const std::vector<engine::Vector3>& points, engine::Color innerColor);
};

}  // namespace modes
