#pragma once

#include <string>
#include <vector>

namespace engine {

class Input;

// One axis driven by keys, eased the way players expect from a keyboard: it
// rises towards a held direction at `sensitivity` per second, falls back to
// rest at `gravity` per second, and jumps through zero when the player
// reverses (snap), so a quick left-to-right flick doesn't feel sluggish.
struct KeyAxis {
  std::string name;
  std::vector<std::string> positive;
  std::vector<std::string> negative;
  float sensitivity = 3.0f;
  float gravity = 3.0f;
  bool snap = true;
  float value = 0.0f;

  // -1, 0 or 1 from the keys held now; both ways held cancel out.
  int direction(const Input& input) const;
  // Moves the value by one frame of `seconds` towards where the keys point.
  float step(int direction, float seconds);
};

// The desktop's driving axes: "Horizontal" from a/d and the left/right
// arrows, "Vertical" from w/s and up/down, each eased as KeyAxis says, and a
// gamepad's stick or triggers when they are pushed past the dead zone. They
// are written into the input only while a device moves them (and once more
// to bring them back to rest), so on-screen controls and scripts that write
// the same axes are never overwritten by an idle keyboard.
class DeviceAxes {
 public:
  DeviceAxes();
  static constexpr float kDeadZone = 0.15f;

  // The keys that drive an axis, as the player bound them; an unknown axis
  // name changes nothing.
  void setKeys(const std::string& axis, const std::vector<std::string>& positive, const std::vector<std::string>& negative);
  // Gamepad side, -1..1, kept until the pad moves again.
  void setPad(const std::string& axis, float value);
  // One frame: reads the keys, eases, writes.
  void update(Input& input, float seconds);
  const KeyAxis& axis(const std::string& name) const;

 private:
  struct Slot {
    KeyAxis keys;
    float pad = 0.0f;
    bool writing = false;
  };
  std::vector<Slot> slots_;
};

}  // namespace engine
