#pragma once

#include <string_view>

#include "engine/math/Vector2.h"

namespace engine {

class Input;

// The drag axes of the on-screen joystick: "Horizontal" and "Vertical" from
// a mouse or finger dragged across the screen, as the orbit cameras read
// them. A drag of `pixelsPerUnit` pixels in one frame reads as a full 1;
// nothing held reads 0. One per game (engine.services()).
class TouchInput {
 public:
  float pixelsPerUnit = 25.0f;

  float GetAxis(std::string_view axis) const;
  // Once a frame, from the pointer (window pixels, y down: dragging up is +Vertical).
  void update(const Input& input);
  // Tests and scripts: set the axes as a drag would.
  void set(float horizontal, float vertical);

 private:
  float horizontal_ = 0.0f;
  float vertical_ = 0.0f;
  bool dragging_ = false;
  Vector2 last_;
};

}  // namespace engine
