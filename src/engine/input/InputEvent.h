#pragma once

#include <string>

#include "engine/math/Vector2.h"

namespace engine {

// One thing a device did to the input between frames, as a recording keeps
// it and a playback hands it back.
struct InputEvent {
  enum class Kind { KeyDown, KeyUp, ReleaseAll, PointerMove, PointerDown, PointerUp, Scroll, Axis };
  Kind kind = Kind::KeyDown;
  std::string name;  // key or axis
  Vector2 point;     // pointer events, window pixels
  float value = 0.0f;  // scroll amount, axis value

  bool operator==(const InputEvent&) const = default;
};

}  // namespace engine
