#pragma once

namespace packages {

// Whether the on-screen driving buttons are wanted, from the input the player
// used last: a press of the pointer (mouse or finger) on the driving area
// shows them, a key, a pad button or a pad stick hides them. A player who just
// reached for the mouse keeps the buttons for a short settle time, so a key
// still held from before, or tapped by the other hand, doesn't flash them
// away; a mouse that only moves never shows them.
class DrivingControlsVisibility {
 public:
  // Seconds after a pointer press during which keys and pads don't hide.
  static constexpr float kSettleSeconds = 0.75f;

  struct Frame {
    bool pointerPressedOnDrivingArea = false;
    bool deviceUsed = false;  // a key or pad button went down, or a stick moved past its dead zone
    bool buttonHeld = false;  // an on-screen button is held now
    float seconds = 0.0f;     // real time since the last frame
  };

  // Shown until the player first touches a key: a fresh race starts with them.
  bool shown() const { return shown_; }
  bool update(const Frame& frame);

 private:
  bool shown_ = true;
  float sincePointer_s_ = kSettleSeconds;
};

}  // namespace packages
