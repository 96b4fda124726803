#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"
#include "play/GhostTrack.h"
#include "play/GoClock.h"

namespace play {

// On the player's racing rickshaw: notes where it is every
// GhostTrack::kSampleSeconds from GO, and at a win keeps the race as the
// level's ghost when it was the quickest yet.
class GhostRecorder : public engine::Behaviour {
 public:
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void onFrameEnd() override;
  // At the finish of a won race.
  void keepIfQuickest();

  const GhostTrack& track() const { return track_; }

 private:
  void sample();
  void keep();

  GoClock clock_;
  GhostTrack track_;
  float nextSample_ = 0.0f;  // seconds since GO
  bool finishing_ = false;  // the finish was crossed this frame
  bool finished_ = false;
};

}  // namespace play
