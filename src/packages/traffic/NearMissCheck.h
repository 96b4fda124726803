#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Notification.h"
#include "engine/scene/Ref.h"
#include "packages/traffic/NearMissRule.h"

namespace packages {

class TrafficPool;

// What a near miss tells its listeners.
struct NearMissEvent {
  std::string vehicleName;  // the traffic vehicle's object
  float clearance = 0.0f;   // metres between the sides at the closest
  bool onLeft = false;      // passed on the player's left
};

// Sits on the player's vehicle (beside its RigidBody) and watches the
// traffic pool every physics step with the near-miss rule (NearMissRule says
// what counts), raising OnNearMiss for each. A collision with a traffic
// vehicle spoils that vehicle's pass.
class NearMissCheck : public engine::Behaviour {
 public:
  engine::Ref<TrafficPool> trafficPool;
  NearMissSettings settings;
  float playerHalfWidth = 0.7f;    // metres
  float playerHalfLength = 1.35f;  // metres

  engine::Notification<const NearMissEvent&> OnNearMiss;

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override { trafficPool.remap(map); }
  void listRequiredReferences(engine::ReferenceCheck& check) const override;

  void onCreated() override { rule_ = NearMissRule(settings); }
  void onPhysicsStep() override;
  void onCollisionEnter(const engine::Collision& collision) override;

  int nearMisses() const { return count_; }

 private:
  NearMissRule rule_;
  // Refilled every physics step; kept so the step reuses its storage.
  std::vector<NearMissRule::Traffic> traffic_;
  int count_ = 0;
};

}  // namespace packages
