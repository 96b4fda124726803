#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;
class Transform;

// One point of a contact, seen from the object receiving the event: the
// normal points from the other object towards this one.
struct ContactPoint {
  Vector3 point;
  Vector3 normal;
  // Negative while the surfaces overlap.
  float separation = 0.0f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What a collision hook receives. Pointers are valid for the duration of the
// hook only; keep a Ref if you need the other object later.
struct Collision {
  // The other side.
  Collider* collider = nullptr;
  RigidBody* rigidbody = nullptr;  // null for a static collider
  SceneObject* sceneObject = nullptr;
  Transform* transform = nullptr;

  std::vector<ContactPoint> contacts;
  // The other body's velocity minus this one's, taken just before they
  // touched (for enter) or at the start of the step (stay and exit).
  Vector3 relativeVelocity;
  // Total impulse the solver applied between the two during the step (N·s),
  // pushing this object away from the other.
  Vector3 impulse;

  float relativeSpeed() const { return relativeVelocity.magnitude(); }
  int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
