#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "play/highway/LanePilot.h"

namespace vehicle {
class Kestro_CarControllerV3;
}

namespace play {

// The environment mode's computer driver, on the player's rickshaw: once the
// drive is live it holds the pedals and the bars, keeps a lane, changes lanes
// round traffic and picks up the coins it can reach.
class HighwayAutopilot : public engine::Behaviour {
 public:
  // Lane centres, world x in metres, of the lanes the autopilot may use.
  std::vector<float> laneCentres{1.75f, 5.25f};
  float topSpeedShare = 0.95f;  // of the rickshaw's top speed
  // Seconds between looks at the road around it.
  static constexpr float kLookInterval = 0.2f;

  HighwayAutopilot() = default;
  // A copy drives afresh: it takes the settings, not the lane it was in.
  HighwayAutopilot(const HighwayAutopilot& other)
      : engine::Behaviour(other), laneCentres(other.laneCentres), topSpeedShare(other.topSpeedShare) {}
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void onPhysicsStep() override;
  // Out of health, the computer gives up rather than spend the player's coins.
  void onFrame() override;

  bool driving() const { return driving_; }

  // Metres from a lane's centre within which traffic is taken to be in that lane.
  static float laneReach(const std::vector<float>& laneCentres);

 private:
  void look();
  void drive(vehicle::Kestro_CarControllerV3& car);

  std::unique_ptr<LanePilot> pilot_;
  LanePilot::Choice choice_;
  float sinceLook_ = kLookInterval;  // seconds
  bool driving_ = false;
};

}  // namespace play
