#pragma once

#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace packages {

// Leans a vehicle's body with what the vehicle does: it squats back when
// pulling away, dips forward under braking and rolls out of a turn, as a
// body on soft springs does. Only the look moves: when the chassis object
// carries the body's collider, the parts on it lean and it stays put, so the
// physics is not changed.
class ChassisLean : public engine::Behaviour {
 public:
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }

  // Largest lean, degrees, reached at an acceleration of one g: along the
  // vehicle (pitch) and across it (roll).
  float verticalLean = 4.0f;
  float horizontalLean = 4.0f;
  // How quickly the body follows, per second.
  float response = 6.0f;

  // The lean now, degrees: x pitches nose down, z rolls to the right.
  engine::Vector3 leanAngles() const { return lean_; }

  void onPhysicsStep() override;
  void onFrame() override;

 private:
  struct Part {
    engine::Ref<engine::SceneObject> object;
    engine::Vector3 restPosition;
    engine::Quaternion restRotation;
    engine::Vector3 wrotePosition;
    engine::Quaternion wroteRotation;
    bool written = false;
  };
  void apply();

  engine::Vector3 lastVelocity_;
  bool haveVelocity_ = false;
  engine::Vector3 target_;
  engine::Vector3 lean_;
  engine::Quaternion restRotation_ = engine::Quaternion::identity();
  bool haveRest_ = false;
  std::vector<Part> parts_;
};

}  // namespace packages
