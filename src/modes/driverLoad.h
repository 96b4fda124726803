#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "packages/waypoints/WaypointPath.h"

namespace engine {
class RigidBody;
}

namespace modes {

// The player's rickshaw in the carrier mode: shows the chosen driver in the
// saddle once boarded, holds the rickshaw still in a pick-up or drop-off zone
// until the zone's bar is full, counts every new contact as a hit unless the
// other side is tagged "police", and carries the path passengers walk to it.
// It is disabled until boarding but hears contacts all along.
class driverLoad : public engine::Behaviour {
 public:
  // The one that started last.
  static engine::Ref<driverLoad> instance;

  engine::Ref<engine::SceneObject> maledriver;
  engine::Ref<engine::SceneObject> femaleDriver;
  engine::Ref<engine::SceneObject> drivermale1;
  engine::Ref<packages::WaypointPath> path;
  // One way in a seat, each ending at its own spot beside the door, so
  // passengers who board together do not walk into one another.
  std::vector<engine::Ref<packages::WaypointPath>> seatPaths;

  driverLoad();

  void listRequiredReferences(engine::ReferenceCheck& check) const override;
  void onFirstFrame() override;
  void onDestroyed() override;
  void onTriggerStay(engine::Collider& other) override;
  void onCollisionEnter(const engine::Collision& collision) override;

  // Shows the carrier handler's wrong-direction sign.
  void wrongfalse();

  // Hits counted since the level started.
  std::int32_t hitsCounted() const { return hits_; }

  static constexpr const char* kPickTag = "pick";
  static constexpr const char* kDropTag = "drop";

 private:
  // One physics step in a zone: fills the bar, holds the rickshaw, and says
  // whether the bar just became full.
  bool fillStepInZone();
  engine::RigidBody* body() const;

  std::int32_t hits_ = 0;
};

}  // namespace modes
