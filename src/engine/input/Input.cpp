/*
 * Collects device events between frames and turns them into per-frame state. Held keys, the
 * pointer position and axes change at once, while presses, releases and scrolling gather in the
 * next fields until beginFrame makes them readable for one frame. So beginFrame must run once per
 * frame, before anything reads getKeyDown or its kin. Each device call reports to the sink before
 * it changes anything.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

bool Input::getKey(std::string_view key) const { return held_.count(std::string(key)) > 0; }
bool Input::getKeyDown(std::string_view key) const { return down_.count(std::string(key)) > 0; }
bool Input::getKeyUp(std::string_view key) const { return up_.count(std::string(key)) > 0; }

float Input::getAxis(std::string_view axis) const {
  auto it = axes_.find(std::string(axis));
  return it == axes_.end() ? 0.0f : it->second;
}

void Input::setAxis(std::string_view axis, float value) {
  // The sink gets the value as given, before the clamp; a replay through setAxis clamps it again.
  record(InputEvent::Kind::Axis, axis, {}, value);
  axes_[std::string(axis)] = std::clamp(value, -1.0f, 1.0f);
}

void Input::pressKey(std::string_view key) {
  record(InputEvent::Kind::KeyDown, key, {}, 0.0f);
  // A repeated press of a held key inserts nothing into held_ and so gives no second down event.
  std::string k(key);
  // A press and release inside one frame still counts as a press.
  if (held_.insert(k).second) nextDown_.insert(k);
}

void Input::releaseKey(std::string_view key) {
  record(InputEvent::Kind::KeyUp, key, {}, 0.0f);
  std::string k(key);
  if (held_.erase(k) > 0) nextUp_.insert(k);
}

void Input::releaseAll() {
  record(InputEvent::Kind::ReleaseAll, {}, {}, 0.0f);
  // The held keys must be noted as released before held_ is cleared. Axes keep their values.
  for (const auto& k : held_) nextUp_.insert(k);
  held_.clear();
  if (pointerHeld_) nextPointerReleased_ = true;
  pointerHeld_ = false;
}

void Input::movePointer(Vector2 position) {
  record(InputEvent::Kind::PointerMove, {}, position, 0.0f);
  pointerSeen_ = true;
  pointer_ = position;
}

void Input::scroll(float delta) {
  record(InputEvent::Kind::Scroll, {}, {}, delta);
  pointerSeen_ = true;
  nextScroll_ += delta;
}

void Input::pressPointer(Vector2 position) {
  record(InputEvent::Kind::PointerDown, {}, position, 0.0f);
  pointerSeen_ = true;
  pointer_ = position;
  if (!pointerHeld_) nextPointerPressed_ = true;
  pointerHeld_ = true;
}

void Input::releasePointer(Vector2 position) {
  record(InputEvent::Kind::PointerUp, {}, position, 0.0f);
  pointerSeen_ = true;
  pointer_ = position;
  if (pointerHeld_) nextPointerReleased_ = true;
  pointerHeld_ = false;
}

// Goes through the public calls, so with a sink set the replayed event is recorded again.
void Input::apply(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::KeyDown: pressKey(event.name); break;
    case InputEvent::Kind::KeyUp: releaseKey(event.name); break;
    case InputEvent::Kind::ReleaseAll: releaseAll(); break;
    case InputEvent::Kind::PointerMove: movePointer(event.point); break;
    case InputEvent::Kind::PointerDown: pressPointer(event.point); break;
    case InputEvent::Kind::PointerUp: releasePointer(event.point); break;
    case InputEvent::Kind::Scroll: scroll(event.value); break;
    case InputEvent::Kind::Axis: setAxis(event.name, event.value); break;
  }
}

void Input::beginFrame() {
  // The swap hands over the gathered keys; the clear then drops last frame's, which the swap left
  // in nextDown_.
  down_.swap(nextDown_);
  nextDown_.clear();
  up_.swap(nextUp_);
  nextUp_.clear();
  pointerPressed_ = nextPointerPressed_;
  pointerReleased_ = nextPointerReleased_;
  nextPointerPressed_ = nextPointerReleased_ = false;
  scroll_ = nextScroll_;
  nextScroll_ = 0.0f;
}

}  // namespace engine
