/*
 * Turns a held pointer's movement between successive updates into two axis values, each held to
 * -1..1.
 */
#include "engine/input/TouchInput.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace engine {

float TouchInput::GetAxis(std::string_view axis) const {
  if (axis == "Horizontal") return horizontal_;
  if (axis == "Vertical") return vertical_;
  return 0.0f;
}

void TouchInput::set(float horizontal, float vertical) {
  horizontal_ = std::clamp(horizontal, -1.0f, 1.0f);
  vertical_ = std::clamp(vertical, -1.0f, 1.0f);
}

void TouchInput::update(const Input& input) {
  const Vector2 p = input.pointerPosition();
  if (!input.pointerHeld()) {
    // Forgetting the drag here makes the next press start from its own position instead of jumping
    // from the old one.
    dragging_ = false;
    set(0.0f, 0.0f);
    return;
  }
  if (!dragging_) {
    // The first frame of a press has no movement yet.
    dragging_ = true;
    last_ = p;
    set(0.0f, 0.0f);
    return;
  }
  // With the default 25, moving 10 pixels right reads as 0.4.
  const float scale = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
  set((p.x - last_.x) / scale, (last_.y - p.y) / scale);
  last_ = p;
}

}  // namespace engine
