/*
 * Tracks the time since the last pointer press; a press beats a key in the same frame, and a held
 * button blocks hiding.
 */
#include "packages/controls/DrivingControlsVisibility.h"

namespace packages {

bool DrivingControlsVisibility::update(const Frame& frame) {
  sincePointer_s_ += frame.seconds;
  if (frame.pointerPressedOnDrivingArea) {
    shown_ = true;
    sincePointer_s_ = 0.0f;
  } else if (frame.deviceUsed && !frame.buttonHeld && sincePointer_s_ >= kSettleSeconds) {
    shown_ = false;
  }
  return shown_;
}

}  // namespace packages
