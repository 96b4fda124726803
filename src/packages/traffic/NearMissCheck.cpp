/*
 * Feeds the near-miss rule from the traffic pool each physics step and raises an event for each
 * miss it reports. Collisions arrive separately and mark the vehicle's slot in the same rule.
 */
#include "packages/traffic/NearMissCheck.h"

#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/SceneObject.h"
#include "packages/traffic/TrafficPool.h"

namespace packages {

void NearMissCheck::listRequiredReferences(engine::ReferenceCheck& check) const {
  check.require("trafficPool", trafficPool);
}

void NearMissCheck::onPhysicsStep() {
  const TrafficPool* pool = trafficPool.get();
  if (!pool || !pool->model()) return;
  const TrafficModel& model = *pool->model();
  traffic_.clear();
  // Inactive cars are passed on too, because the rule knows a vehicle by its place in this list;
  // leaving one out would shift the slots after it.
  for (const TrafficCar& car : model.cars()) traffic_.push_back({model.footprintOf(car), car.serial, car.active});
  const engine::Vector3 at = transform().position();
  const auto* body = sceneObject().getComponent<engine::RigidBody>();
  const float speed = body ? body->velocity().magnitude() : 0.0f;
  for (const NearMiss& miss : rule_.update({at.x, at.z, playerHalfWidth, playerHalfLength}, speed, traffic_)) {
    ++count_;
    // If the reference is empty, the event still goes out, with an empty name.
    const engine::SceneObject* vehicle = pool->vehicles()[static_cast<std::size_t>(miss.slot)].get();
    OnNearMiss.raise(NearMissEvent{vehicle ? vehicle->name() : std::string(), miss.clearance, miss.onLeft});
  }
}

void NearMissCheck::onCollisionEnter(const engine::Collision& collision) {
  const TrafficPool* pool = trafficPool.get();
  if (pool && collision.sceneObject) rule_.noteContact(pool->slotOf(*collision.sceneObject));
}

}  // namespace packages
