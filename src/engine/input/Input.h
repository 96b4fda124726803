#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Keys by name ("w", "space", "left shift", "f9"...), the pointer, and named
// axes. Devices and input scripts feed it between frames; behaviours read it.
class Input {
 public:
  // Held now; went down this frame; went up this frame.
  bool getKey(std::string_view key) const;
  bool getKeyDown(std::string_view key) const;
  bool getKeyUp(std::string_view key) const;
  bool anyKey() const { return !held_.empty(); }
  // Every key that went down this frame, whoever pressed it.
  const std::unordered_set<std::string>& keysDown() const { return down_; }

  // Axes written by devices, on-screen controls or scripts, -1..1.
  float getAxis(std::string_view axis) const;
  void setAxis(std::string_view axis, float value);

  // Pointer in window pixels, and its main button.
  Vector2 pointerPosition() const { return pointer_; }
  bool pointerHeld() const { return pointerHeld_; }
  bool pointerPressed() const { return pointerPressed_; }
  bool pointerReleased() const { return pointerReleased_; }
  // Whether any pointer has moved, pressed or scrolled yet. Until one has,
  // the position is a default that no one points at (a headless run, a
  // window the mouse never entered), so nothing should be hovered there.
  bool pointerSeen() const { return pointerSeen_; }
  // Wheel movement during the last frame (positive up).
  float scrollDelta() const { return scroll_; }
  // The device's acceleration in g; a desktop has no such sensor and reads zero.
  Vector3 acceleration() const { return Vector3::zero(); }

  // Device side: events between frames.
  void pressKey(std::string_view key);
  void releaseKey(std::string_view key);
  void releaseAll();
  void movePointer(Vector2 position);
  void pressPointer(Vector2 position);
  void releasePointer(Vector2 position);
  void scroll(float delta);

  // While a list is given, every device-side call above is also appended to
  // it, so a run can be recorded; null stops that. Behaviours press keys and
  // set axes during frames too: a recorder listens only between frames.
  void setEventSink(std::vector<InputEvent>* sink) { sink_ = sink; }
  // Does what the event records, as the device did.
  void apply(const InputEvent& event);

  // Start of a frame: what went down or up last frame no longer did.
  void beginFrame();

 private:
  std::unordered_set<std::string> held_;
  std::unordered_set<std::string> down_;
  std::unordered_set<std::string> up_;
  std::unordered_set<std::string> nextDown_;
  std::unordered_set<std::string> nextUp_;
  std::unordered_map<std::string, float> axes_;
  Vector2 pointer_;
  bool pointerSeen_ = false;
  bool pointerHeld_ = false;
  bool pointerPressed_ = false;
  bool pointerReleased_ = false;
  bool nextPointerPressed_ = false;
  bool nextPointerReleased_ = false;
  float scroll_ = 0.0f;
  float nextScroll_ = 0.0f;
  std::vector<InputEvent>* sink_ = nullptr;

  void record(InputEvent::Kind kind, std::string_view name, Vector2 point, float value) {
    if (sink_) sink_->push_back({kind, std::string(name), point, value});
  }
};

}  // namespace engine
