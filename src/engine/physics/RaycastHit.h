#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

// Whether ray casts and overlap queries see trigger colliders.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  Collider* collider = nullptr;
  RigidBody* rigidbody = nullptr;  // the collider's attached body, if any

  SceneObject* sceneObject() const;
};

}  // namespace engine
