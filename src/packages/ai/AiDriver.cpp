/*
 * Drives a vehicle along a route by passing its state to the brain on each physics step and
 * applying the command that comes back. Enabling copies the style into the brain and takes over
 * the inputs; disabling applies a default command before handing them back. The trigger callbacks
 * keep a list of brake zones, which is turned into a speed limit before the brain runs. When the
 * brain asks for a reset, the vehicle is placed back by the route and gets a default command for
 * that step.
 */
#include "packages/ai/AiDriver.h"

#include <algorithm>
#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "packages/ai/AiDrivable.h"
#include "packages/ai/Kestro_AIBrakeZone.h"

namespace packages {

AiDrivable* AiDriver::drivable() const {
  return drivable_.get([this]() -> AiDrivable* {
    if (!attached()) return nullptr;
    // AiDrivable is not itself a component type, so each component is cast in turn, and one
    // already due for destruction is passed over.
    for (const auto& component : sceneObject().components())
      if (auto* d = dynamic_cast<AiDrivable*>(component.get()); d && !component->destroyPending()) return d;
    return nullptr;
  });
}

void AiDriver::setRoute(AiRoute* route) {
  route_ = route;
  brain_.setRoute(route ? &route->path() : nullptr);
}

// With a vehicle top speed of 50, the default shares give 40 on the straight and 17.5 in corners.
// This runs only on enabling, so a share changed later waits for the next enable.
void AiDriver::applyStyle(const AiDrivable& vehicle) {
  DriverStyle& style = brain_.style();
  const float top = vehicle.aiTopSpeed();
  style.topSpeed = top * topSpeedShare;
  style.cornerSpeed = std::min(style.topSpeed, top * cornerSpeedShare);
  style.steerAngle = vehicle.aiSteerAngle();
  style.laneOffset = laneOffset;
  style.finishStopDistance = stopBeforeEnd;
}

void AiDriver::onEnabled() {
  if (AiDrivable* vehicle = drivable()) {
    applyStyle(*vehicle);
    vehicle->setAiControl(true);
  } else {
    log().warning("AiDriver on \"" + sceneObject().name() + "\": the vehicle takes no computer driver");
  }
  // Remapping a clone changes route_ alone, so the brain is given the path again here.
  if (route_) brain_.setRoute(&route_->path());
}

void AiDriver::onDisabled() {
  if (AiDrivable* vehicle = drivable()) {
    vehicle->applyAiCommand(DrivingCommand{});
    vehicle->setAiControl(false);
  }
}

void AiDriver::onPhysicsStep() {
  AiDrivable* vehicle = drivable();
  if (!vehicle || !route_) return;
  if (vehicle->aiFrozen()) {
    // Held still: keep the brakes on and neither count it stuck nor put it back.
    last_ = DrivingCommand{0.0f, 0.0f, 1.0f, true, false};
    vehicle->applyAiCommand(last_);
    return;
  }
  refreshSpeedLimit();
  last_ = brain_.update(vehicle->aiSense(), time().deltaTime());
  if (brain_.resetRequested()) {
    const RouteProjection where = brain_.takeResetRequest();
    const RoutePath& path = route_->path();
    const engine::Vector3 dir = path.directionAt(where.distanceAlong);
    // The heading turned a quarter in the ground plane: (0, 0, 1) gives (1, 0, 0). The lateral
    // offset is applied along it.
    const engine::Vector3 right{dir.z, 0.0f, -dir.x};
    const engine::Vector3 spot = path.pointAt(where.distanceAlong) + right * where.lateralOffset +
                                 engine::Vector3::up() * 0.5f;
    vehicle->placeAt(spot, engine::Quaternion::lookRotation(dir));
    ++resets_;
    log().info("AiDriver: \"" + sceneObject().name() + "\" put back on the road");
    last_ = DrivingCommand{};
  }
  vehicle->applyAiCommand(last_);
}

void AiDriver::refreshSpeedLimit() {
  std::optional<float> limit;
  // Drops zones that are gone, inactive or without their brake component, because the loop below
  // dereferences the rest unchecked.
  std::erase_if(zones_, [](const engine::Ref<engine::Collider>& z) {
    return !z || !z->isActiveAndEnabled() || !z->sceneObject().getComponent<Kestro_AIBrakeZone>();
  });
  for (const auto& zone : zones_) {
    const float speed = zone->sceneObject().getComponent<Kestro_AIBrakeZone>()->targetSpeed;
    limit = limit ? std::min(*limit, speed) : speed;
  }
  // Zones of 20 and 12 give 12; with no zones an empty limit replaces the earlier one.
  brain_.setSpeedLimit(limit);
}

void AiDriver::onTriggerEnter(engine::Collider& other) {
  if (!other.sceneObject().getComponent<Kestro_AIBrakeZone>()) return;
  for (const auto& zone : zones_)
    if (zone.get() == &other) return;
  zones_.emplace_back(&other);
}

void AiDriver::onTriggerExit(engine::Collider& other) {
  std::erase_if(zones_, [&](const engine::Ref<engine::Collider>& z) { return z.get() == &other; });
}

}  // namespace packages
