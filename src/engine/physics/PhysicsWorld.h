#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Scene.h"

namespace engine {

class Collider;
class RigidBody;
class WheelCollider;

// One Bullet world per scene. The engine steps it once per fixed step (after
// the physics-step hooks) and then lets it hand out the trigger and collision
// events gathered during the step. Single-threaded and deterministic: the same
// scene built the same way with the same inputs gives the same bits.
class PhysicsWorld final : public ScenePhysics {
 public:
  explicit PhysicsWorld(Scene& scene);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld() override;

  // The scene's world, made (and handed to the scene) on first use.
  static PhysicsWorld& of(Scene& scene);
  // The scene's world if it has one already.
  static PhysicsWorld* find(const Scene& scene);

  Scene& scene() const { return scene_; }
  Layers& layers() const;

  const Vector3& gravity() const { return gravity_; }
  void setGravity(const Vector3& g);

  // ScenePhysics.
  void step(float seconds) override;
  void dispatchEvents() override;

  // The nearest hit along the ray within maxDistance; false when nothing is hit.
  // The direction need not be unit length.
  bool raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
               LayerMask mask = LayerMask::defaultRaycastLayers(),
               QueryTriggers triggers = QueryTriggers::Ignore) const;
  bool raycast(const Vector3& origin, const Vector3& direction, float maxDistance = 1e30f,
               LayerMask mask = LayerMask::defaultRaycastLayers(),
               QueryTriggers triggers = QueryTriggers::Ignore) const;
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = 1e30f,
                                     LayerMask mask = LayerMask::defaultRaycastLayers(),
                                     QueryTriggers triggers = QueryTriggers::Ignore) const;

  // Readings for tests and tools.
  int lastSubstepCount() const { return lastSubsteps_; }
  std::int64_t stepCount() const { return stepCount_; }
  std::size_t bodyCount() const;
  std::size_t colliderCount() const;

  // Registration, called by the components' hooks.
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  void addBody(RigidBody& body);
  void removeBody(RigidBody& body);
  void addWheel(WheelCollider& wheel);
  void removeWheel(WheelCollider& wheel);
  // A collider's shape or settings changed; rebuilt at the next step.
  void colliderChanged(Collider& collider);
  void bodyChanged(RigidBody& body);
  // Pushes a body's waiting state (velocity, pose) to Bullet now, if it is built.
  void applyBodyState(RigidBody& body);
  // Reads the live state of a built body; false when it is not built yet.
  bool readBodyVelocity(const RigidBody& body, Vector3& linear, Vector3& angular) const;
  bool readBodyPose(const RigidBody& body, Vector3& position, Quaternion& rotation) const;
  bool readBodyCenterOfMass(const RigidBody& body, Vector3& local) const;
  bool readBodyInertia(const RigidBody& body, Vector3& moments) const;

  struct Impl;

 private:
  Scene& scene_;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  int lastSubsteps_ = 0;
  std::int64_t stepCount_ = 0;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
