/*
 * Turns held keys and a gamepad value into axis writes on the input. Each update eases every
 * slot's key value by one frame, lets the pad win when it is past the dead zone, and writes the
 * result while it is not zero, plus one zero afterwards. The pad value stays as setPad left it
 * until the next call.
 */
#include "engine/input/DeviceAxes.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"

namespace engine {

int KeyAxis::direction(const Input& input) const {
  auto any = [&input](const std::vector<std::string>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&input](const std::string& k) { return input.getKey(k); });
  };
  return (any(positive) ? 1 : 0) - (any(negative) ? 1 : 0);
}

float KeyAxis::step(int dir, float seconds) {
  const float dt = std::max(0.0f, seconds);
  if (dir != 0) {
    const float target = static_cast<float>(dir);
    // Reversing from 0.5 towards -1 for 0.1 s at sensitivity 3, the value drops to 0 and then
    // reaches -0.3; without snap it would only fall to 0.2.
    if (snap && value * target < 0.0f) value = 0.0f;
    value = target > value ? std::min(target, value + sensitivity * dt) : std::max(target, value - sensitivity * dt);
  } else if (value > 0.0f) {
    value = std::max(0.0f, value - gravity * dt);
  } else if (value < 0.0f) {
    value = std::min(0.0f, value + gravity * dt);
  }
  return value;
}

DeviceAxes::DeviceAxes() {
  Slot horizontal;
  horizontal.keys.name = "Horizontal";
  horizontal.keys.positive = {"d", "right"};
  horizontal.keys.negative = {"a", "left"};
  Slot vertical;
  vertical.keys.name = "Vertical";
  vertical.keys.positive = {"w", "up"};
  vertical.keys.negative = {"s", "down"};
  slots_ = {horizontal, vertical};
}

void DeviceAxes::setKeys(const std::string& axis, const std::vector<std::string>& positive,
                         const std::vector<std::string>& negative) {
  for (Slot& s : slots_)
    if (s.keys.name == axis && (s.keys.positive != positive || s.keys.negative != negative)) {
      s.keys.positive = positive;
      s.keys.negative = negative;
    }
}

void DeviceAxes::setPad(const std::string& axis, float value) {
  // NaN fails the comparisons in clamp and would come through, so it is turned into rest first.
  for (Slot& s : slots_)
    if (s.keys.name == axis) s.pad = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

const KeyAxis& DeviceAxes::axis(const std::string& name) const {
  for (const Slot& s : slots_)
    if (s.keys.name == name) return s.keys;
  // An unknown name gets the first slot, Horizontal.
  return slots_.front().keys;
}

void DeviceAxes::update(Input& input, float seconds) {
  for (Slot& s : slots_) {
    // The keys ease even while the pad wins, so their value is current when the stick returns to
    // rest.
    const float keys = s.keys.step(s.keys.direction(input), seconds);
    const float value = std::fabs(s.pad) > kDeadZone ? s.pad : keys;
    if (value != 0.0f) {
      input.setAxis(s.keys.name, value);
      s.writing = true;
    } else if (s.writing) {
      input.setAxis(s.keys.name, 0.0f);
      s.writing = false;
    }
  }
}

}  // namespace engine
