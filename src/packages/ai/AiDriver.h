#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/KeptLookup.h"
#include "engine/scene/Ref.h"
#include "packages/ai/AiRoute.h"
#include "packages/ai/DriverBrain.h"

namespace engine {
class Collider;
}

namespace packages {

class AiDrivable;

// A computer driver: follows an AiRoute in the vehicle it sits in, through an
// AiDrivable on the same object. Switching the driver off hands the vehicle's
// inputs back.
class AiDriver : public engine::Behaviour {
 public:
  // How this driver drives; its top and corner speeds are fractions of the
  // vehicle's top speed, so one style suits every rickshaw.
  float topSpeedShare = 0.8f;
  float cornerSpeedShare = 0.35f;
  float laneOffset = 0.0f;
  // Brakes to a stop this close to the end of the route (0: drives through).
  float stopBeforeEnd = 0.0f;

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override { route_.remap(map); }

  void setRoute(AiRoute* route);
  AiRoute* route() const { return route_.get(); }
  const DriverBrain& brain() const { return brain_; }
  const DrivingCommand& lastCommand() const { return last_; }
  int resets() const { return resets_; }

  void onEnabled() override;
  void onDisabled() override;
  void onPhysicsStep() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 private:
  AiDrivable* drivable() const;
  void applyStyle(const AiDrivable& vehicle);
  void refreshSpeedLimit();

  engine::Ref<AiRoute> route_;
  engine::KeptLookup<AiDrivable> drivable_;  // asked every step
  DriverBrain brain_;
  DrivingCommand last_;
  // Brake zones the vehicle is inside; the slowest one counts.
  std::vector<engine::Ref<engine::Collider>> zones_;
  int resets_ = 0;
};

}  // namespace packages
