#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine {

class SceneObject;

// One pointer event, positions in screen pixels (window pixels, y down).
struct PointerEvent {
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;  // since the previous event of this press
  float scrollDelta = 0.0f;
  float unscaledDeltaTime = 0.0f;
};

// What kinds of event a handler takes; the event system gives each kind to the
// nearest handler of that kind at or above the element under the pointer.
enum class UIPointerEvents : std::uint8_t {
  None = 0,
  Hover = 1,   // enter, exit
  Press = 2,   // down, up, click
  Drag = 4,    // begin, drag, end
  Scroll = 8,  // the wheel
};
constexpr UIPointerEvents operator|(UIPointerEvents a, UIPointerEvents b) {
  return static_cast<UIPointerEvents>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool hasFlag(UIPointerEvents set, UIPointerEvents flag) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

// Mixed into a component (a button, a slider, a package's on-screen joystick)
// to receive pointer events from the UIEventSystem. Not a component itself, so
// a Behaviour can take it on as a second base. An object with a handler is hit
// by its rectangle even without an image.
class UIPointerHandler {
 public:
  virtual ~UIPointerHandler() = default;

  virtual UIPointerEvents handledEvents() const = 0;
  // False while it takes nothing (not interactable, switched off). A handler
  // that refuses still receives the event in place of any handler above it:
  // a disabled button swallows a press.
  virtual bool acceptsPointer() const { return true; }

  virtual void onPointerEnter(const PointerEvent& /*event*/) {}
  virtual void onPointerExit(const PointerEvent& /*event*/) {}
  virtual void onPointerDown(const PointerEvent& /*event*/) {}
  virtual void onPointerUp(const PointerEvent& /*event*/) {}
  // Press and release on the same handler, with no drag in between taken by
  // another handler.
  virtual void onPointerClick(const PointerEvent& /*event*/) {}
  virtual void onBeginDrag(const PointerEvent& /*event*/) {}
  virtual void onDrag(const PointerEvent& /*event*/) {}
  virtual void onEndDrag(const PointerEvent& /*event*/) {}
  virtual void onScroll(const PointerEvent& /*event*/) {}
};

}  // namespace engine
