#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"
#include "play/GhostTrack.h"
#include "play/GoClock.h"

namespace play {

// On the see-through rickshaw of a race driven again: stands on the kept
// track's first pose until GO, then drives the track on the race's clock.
// It only moves its object: no body, no collider, no sound. The player
// hides or shows it with the pause panel's "Ghost" switch.
class GhostDriver : public engine::Behaviour {
 public:
  GhostTrack track;

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void onFirstFrame() override;
  void onFrameEnd() override;

  // The race's clock as the ghost reads it: seconds since GO.
  const GoClock& clock() const { return clock_; }

 private:
  void showPose(float seconds);
  void showModel(bool shown);

  GoClock clock_;
  bool shown_ = true;
};

}  // namespace play
