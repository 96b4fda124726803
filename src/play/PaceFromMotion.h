#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Animator.h"

namespace play {

// The gait of a figure that something else moves (a passenger walking a
// path): sets its gait animator's "walk" and "speed" from how fast the
// figure's own object crosses the ground, so the legs swing while it goes
// and settle when it stops, whatever moved it.
class PaceFromMotion : public engine::Behaviour {
 public:
  struct Pace {
    bool walking = false;
    float pace = 0.0f;  // 0..1 of a full walking pace
  };

  // The animator the gait reads: "walk" (flag) and "speed" (float).
  engine::Ref<engine::Animator> gait;
  // The ground speed that counts as a full pace.
  float fullPaceMetresPerSecond = 1.5f;

  // Below this a figure is standing, however it shuffles.
  static constexpr float kStandingMetresPerSecond = 0.1f;
  // Moves come in physics steps, not frames: the speed is smoothed over
  // about this long so a frame without a step does not stop the stride.
  static constexpr float kSmoothingSeconds = 0.15f;

  static Pace paceAt(float groundMetresPerSecond, float fullPaceMetresPerSecond);

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override { gait.remap(map); }
  void listRequiredReferences(engine::ReferenceCheck& check) const override;
  void onFirstFrame() override;
  void onFrame() override;

  float groundSpeed() const { return speed_; }

 private:
  engine::Vector3 last_;
  float speed_ = 0.0f;  // metres per second, smoothed
};

}  // namespace play
