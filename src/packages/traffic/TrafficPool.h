#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "packages/traffic/TrafficModel.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace packages {

// The highway's traffic in the scene: a fixed pool of vehicles copied from
// templates when the scene starts, moved every physics step by the traffic
// rules (TrafficModel) round the followed player. Each template is an
// inactive vehicle facing +z with a kinematic RigidBody and its colliders,
// on the traffic layer; copies are switched on when they appear and off when
// they go back to the pool, and face -z in lanes that come the other way.
// The pool's object stands at the world origin.
class TrafficPool : public engine::Behaviour {
 public:
  RoadLayout layout = RoadLayout::OneWay;
  TrafficSettings settings;
  // One entry per template: the vehicle and its size and speeds.
  std::vector<engine::Ref<engine::SceneObject>> vehicleTemplates;
  std::vector<TrafficVehicleType> vehicleTypes;
  // The pool: a template index per vehicle.
  std::vector<int> poolMix;
  // Whose way the traffic drives round; until set, the traffic waits.
  engine::Ref<engine::SceneObject> player;
  float playerHalfWidth = 0.7f;   // metres
  float playerHalfLength = 1.35f; // metres

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override;
  void listRequiredReferences(engine::ReferenceCheck& check) const override;

  void onCreated() override;
  void onPhysicsStep() override;

  // Null until the pool is made.
  const TrafficModel* model() const { return model_ ? &*model_ : nullptr; }
  // The pool's vehicles, by slot (the model's car of the same index).
  const std::vector<engine::Ref<engine::SceneObject>>& vehicles() const { return vehicles_; }
  // The slot of the pool vehicle that `object` is or belongs to; -1 for none.
  int slotOf(const engine::SceneObject& object) const;
  PlayerOnRoad playerOnRoad() const;

 private:
  void place(std::size_t slot, bool appeared);

  std::optional<TrafficModel> model_;
  std::vector<engine::Ref<engine::SceneObject>> vehicles_;
  std::vector<int> shownTrips_;
  engine::Vector3 lastPlayerPosition_;
  bool populated_ = false;
};

}  // namespace packages
