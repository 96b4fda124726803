/*
 * Shows a TrafficModel in the scene, slot for slot. onCreated() copies the templates and builds
 * the model from the same accepted entries; each physics step then advances the model round the
 * player, and place() carries each car's state over to its object. The last serial shown for each
 * slot tells a new trip from a car that has just driven on.
 */
#include "packages/traffic/TrafficPool.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace packages {

namespace {
constexpr float kOncomingYawDegrees = 180.0f;
}

void TrafficPool::remapReferences(const engine::CloneMap& map) {
  for (auto& t : vehicleTemplates) t.remap(map);
  player.remap(map);
}

void TrafficPool::listRequiredReferences(engine::ReferenceCheck& check) const {
  check.requireEach("vehicleTemplates", vehicleTemplates);
}

void TrafficPool::onCreated() {
  std::vector<int> mix;
  for (int index : poolMix) {
    if (index < 0 || static_cast<std::size_t>(index) >= vehicleTemplates.size() ||
        static_cast<std::size_t>(index) >= vehicleTypes.size() || !vehicleTemplates[static_cast<std::size_t>(index)]) {
      log().warning("TrafficPool: pool entry names template " + std::to_string(index) + ", which is missing; skipped");
      continue;
    }
    const engine::SceneObject& original = *vehicleTemplates[static_cast<std::size_t>(index)];
    engine::SceneObject& copy = scene().instantiate(original, &transform());
    copy.setName(original.name() + " " + std::to_string(vehicles_.size()));
    copy.setActive(false);
    vehicles_.emplace_back(copy);
    // Added together with the copy, so a skipped entry shifts both lists alike and slots still
    // match the model's cars.
    mix.push_back(index);
  }
  model_.emplace(layout, settings, vehicleTypes, std::move(mix));
  // A car's serial becomes 1 at its first spawn, so 0 makes that spawn read as new.
  shownTrips_.assign(vehicles_.size(), 0);
}

PlayerOnRoad TrafficPool::playerOnRoad() const {
  PlayerOnRoad view;
  if (!player) return view;
  const engine::Vector3 at = player->transform().position();
  view.footprint = {at.x, at.z, playerHalfWidth, playerHalfLength};
  if (const auto* body = player->getComponent<engine::RigidBody>()) view.speedAlongZ = body->velocity().z;
  return view;
}

void TrafficPool::onPhysicsStep() {
  if (!model_ || !player) return;
  const PlayerOnRoad view = playerOnRoad();
  // The first step that has a player fills the road instead of stepping, since populate() needs
  // the player's position.
  if (!populated_) {
    model_->populate(view);
    populated_ = true;
  } else {
    model_->step(view, time().fixedDeltaTime());
  }
  for (std::size_t slot = 0; slot < vehicles_.size(); ++slot) {
    const TrafficCar& car = model_->cars()[slot];
    // Comparing serials rather than the active flag also catches a car recycled and spawned again
    // within one step, which would otherwise be moved like a driving one.
    const bool appeared = car.active && car.serial != shownTrips_[slot];
    shownTrips_[slot] = car.serial;
    place(slot, appeared);
  }
}

void TrafficPool::place(std::size_t slot, bool appeared) {
  engine::SceneObject* vehicle = vehicles_[slot].get();
  if (!vehicle) return;
  const TrafficCar& car = model_->cars()[slot];
  if (!car.active) {
    if (vehicle->activeSelf()) vehicle->setActive(false);
    return;
  }
  const engine::Vector3 at{car.x, 0.0f, car.z};
  auto* body = vehicle->getComponent<engine::RigidBody>();
  if (appeared) {
    // A vehicle appearing anew is put there at once, facing its lane's way.
    if (vehicle->activeSelf()) vehicle->setActive(false);
    // The yaw is set only on appearing; a car keeps its lane, and so its heading, for the whole
    // trip.
    const float yaw = model_->lanes()[static_cast<std::size_t>(car.lane)].direction > 0 ? 0.0f : kOncomingYawDegrees;
    vehicle->transform().setPositionAndRotation(at, engine::Quaternion::euler(0.0f, yaw, 0.0f));
    vehicle->setActive(true);
    return;
  }
  if (body && body->isKinematic()) body->movePosition(at);
  else vehicle->transform().setPosition(at);
}

// Climbs from the object through its parents, so a child part of a vehicle, at any depth, gives
// that vehicle's slot.
int TrafficPool::slotOf(const engine::SceneObject& object) const {
  for (const engine::Transform* t = &object.transform(); t; t = t->parent())
    for (std::size_t slot = 0; slot < vehicles_.size(); ++slot)
      if (vehicles_[slot].get() == &t->sceneObject()) return static_cast<int>(slot);
  return -1;
}

}  // namespace packages
