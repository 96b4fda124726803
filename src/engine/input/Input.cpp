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

void Input::setAxis(std::string_view axis, float value) { axes_[std::string(axis)] = std::clamp(value, -1.0f, 1.0f); }

void Input::pressKey(std::string_view key) {
  std::string k(key);
  // A press and release inside one frame still counts as a press.
  if (held_.insert(k).second) nextDown_.insert(k);
}

void Input::releaseKey(std::string_view key) {
  std::string k(key);
  if (held_.erase(k) > 0) nextUp_.insert(k);
}

void Input::releaseAll() {
  for (const auto& k : held_) nextUp_.insert(k);
  held_.clear();
  if (pointerHeld_) nextPointerReleased_ = true;
  pointerHeld_ = false;
}

void Input::pressPointer(Vector2 position) {
  pointer_ = position;
  if (!pointerHeld_) nextPointerPressed_ = true;
  pointerHeld_ = true;
}

void Input::releasePointer(Vector2 position) {
  pointer_ = position;
  if (pointerHeld_) nextPointerReleased_ = true;
  pointerHeld_ = false;
}

void Input::beginFrame() {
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
