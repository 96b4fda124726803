// The wheel collider's sub-step: suspension rays and forces, then tyre
// friction and brakes solved as clamped impulses over all wheels of a body.

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/scene/SceneObject.h"

namespace engine {

using namespace physics_detail;

namespace {

constexpr int kFrictionPasses = 4;
// Below this the vehicle is parked unless some wheel is driven.
constexpr float kParkedSpeed = 0.2f;
// Ground steeper than this (against the body's up) carries no wheel.
const float kSteepestGroundCos = std::cos(60.0f * kDeg2Rad);
constexpr float kMaxCompressionRate = 10.0f;

float wheelInertia(const WheelCollider& w) {
  return std::max(0.5f * w.mass * w.radius * w.radius, 1e-4f);
}

// Inverse effective mass of the body along a direction at a point (offset from the centre of mass).
float inverseMassAlong(const btRigidBody& rb, const btVector3& rel, const btVector3& dir) {
  const btVector3 angular = rb.getInvInertiaTensorWorld() * rel.cross(dir);
  return rb.getInvMass() + dir.dot(angular.cross(rel));
}

// Each wheel's share of the body's weight at rest: the loads balance the
// weight and its moments about the centre of mass. Exact for three wheels;
// for more, the set nearest to an even split.
void computeSprungMasses(std::vector<WheelRec*>& wheels, float mass, const btVector3& com) {
  const std::size_t n = wheels.size();
  if (n == 0) return;
  std::vector<double> x(n), z(n);
  for (std::size_t i = 0; i < n; ++i) {
    const btVector3 d = wheels[i]->localTop - com;
    x[i] = d.x();
    z[i] = d.z();
  }
  const double even = static_cast<double>(mass) / static_cast<double>(n);
  // m = even + Aᵀ (A Aᵀ)⁻¹ (b − A·even), A rows: 1, x, z; b = (mass, 0, 0).
  double aat[3][3] = {};
  double r[3] = {static_cast<double>(mass), 0.0, 0.0};
  for (std::size_t i = 0; i < n; ++i) {
    const double row[3] = {1.0, x[i], z[i]};
    for (int a = 0; a < 3; ++a) {
      for (int b = 0; b < 3; ++b) aat[a][b] += row[a] * row[b];
      r[a] -= row[a] * even;
    }
  }
  // A little regularisation keeps two wheels or a row of wheels solvable.
  const double trace = aat[0][0] + aat[1][1] + aat[2][2];
  for (int a = 0; a < 3; ++a) aat[a][a] += 1e-9 * trace;
  const double det = aat[0][0] * (aat[1][1] * aat[2][2] - aat[1][2] * aat[2][1]) -
                     aat[0][1] * (aat[1][0] * aat[2][2] - aat[1][2] * aat[2][0]) +
                     aat[0][2] * (aat[1][0] * aat[2][1] - aat[1][1] * aat[2][0]);
  double y[3] = {0.0, 0.0, 0.0};
  if (std::fabs(det) > 1e-18) {
    double inv[3][3];
    inv[0][0] = (aat[1][1] * aat[2][2] - aat[1][2] * aat[2][1]) / det;
    inv[0][1] = (aat[0][2] * aat[2][1] - aat[0][1] * aat[2][2]) / det;
    inv[0][2] = (aat[0][1] * aat[1][2] - aat[0][2] * aat[1][1]) / det;
    inv[1][0] = (aat[1][2] * aat[2][0] - aat[1][0] * aat[2][2]) / det;
    inv[1][1] = (aat[0][0] * aat[2][2] - aat[0][2] * aat[2][0]) / det;
    inv[1][2] = (aat[0][2] * aat[1][0] - aat[0][0] * aat[1][2]) / det;
    inv[2][0] = (aat[1][0] * aat[2][1] - aat[1][1] * aat[2][0]) / det;
    inv[2][1] = (aat[0][1] * aat[2][0] - aat[0][0] * aat[2][1]) / det;
    inv[2][2] = (aat[0][0] * aat[1][1] - aat[0][1] * aat[1][0]) / det;
    for (int a = 0; a < 3; ++a) y[a] = inv[a][0] * r[0] + inv[a][1] * r[1] + inv[a][2] * r[2];
  }
  double sum = 0.0;
  std::vector<double> m(n);
  for (std::size_t i = 0; i < n; ++i) {
    m[i] = std::max(0.0, even + y[0] + y[1] * x[i] + y[2] * z[i]);
    sum += m[i];
  }
  for (std::size_t i = 0; i < n; ++i)
    wheels[i]->sprungMass = static_cast<float>(sum > 0.0 ? m[i] * static_cast<double>(mass) / sum : even);
}

}  // namespace

void PhysicsWorld::Impl::prepareWheels(BodyRec& rec) {
  if (rec.wheels.empty() || !rec.rb) return;
  // The wheels' mounting points in the body's frame, from the Transforms as they stand.
  const btTransform toObject = rec.objectPose().inverse();
  for (WheelRec* w : rec.wheels) {
    WheelCollider& wheel = *w->wheel;
    const Vector3 top = wheel.transform().transformPoint(wheel.center);
    w->localTop = toObject * toBt(top);
    w->localAxle = toObject.getBasis() * toBt(wheel.transform().right());
  }
  computeSprungMasses(rec.wheels, rec.mass, rec.comOffset);
  for (WheelRec* w : rec.wheels) w->wheel->sprungMass_ = w->sprungMass;
}

void PhysicsWorld::Impl::vehicleSubstep(BodyRec& rec, float h) {
  btRigidBody& rb = *rec.rb;
  const btTransform pose = rec.objectPose();
  const btMatrix3x3& basis = pose.getBasis();
  const btVector3 up = basis * btVector3(0, 1, 0);
  const btVector3 down = -up;
  const btVector3 com = rb.getCenterOfMassPosition();
  const bool dynamic = !rec.kinematic;
  const btVector3 gravity = rec.body->useGravity() ? toBt(owner.gravity()) : btVector3(0, 0, 0);
  const float gAlongUp = std::max(0.0f, -gravity.dot(up));
  // What the forces already queued for this sub-step will do to the velocity.
  const btVector3 dvExternal = rb.getTotalForce() * rb.getInvMass() * h;
  const btVector3 dwExternal = rb.getInvInertiaTensorWorld() * rb.getTotalTorque() * h;

  bool anyDriven = false;
  for (WheelRec* w : rec.wheels)
    if (w->wheel->motorTorque != 0.0f) anyDriven = true;
  const bool parked = dynamic && !anyDriven && (rb.getLinearVelocity() + dvExternal).length() < kParkedSpeed;

  // Suspension.
  for (WheelRec* w : rec.wheels) {
    WheelCollider& wheel = *w->wheel;
    const float r = std::max(wheel.radius, 1e-3f);
    const float travel = std::max(wheel.suspensionDistance, 0.0f);
    const btVector3 top = pose * w->localTop;
    const btVector3 from = top + up * r;
    const float length = travel + 2.0f * r;
    const btVector3 to = from + down * length;

    bool found = false;
    float bestFraction = 2.0f;
    btVector3 hitNormal(0, 1, 0);
    ColliderRec* hitRec = nullptr;
    rayQuery(from, to, LayerMask::all(), QueryTriggers::Ignore, &rec, true, rec.layer,
             [&](ColliderRec& c, float fraction, const btVector3& normal, float closest) -> float {
               if (fraction >= bestFraction) return closest;
               bestFraction = fraction;
               hitNormal = normal.normalized();
               hitRec = &c;
               found = true;
               return fraction;
             });
    if (found && hitNormal.dot(up) < kSteepestGroundCos) found = false;

    wheel.wasGrounded_ = wheel.grounded_;
    wheel.grounded_ = found;
    w->load = 0.0f;
    w->groundBody = nullptr;
    if (!found) {
      wheel.compression_ = 0.0f;
      wheel.compressionRate_ = 0.0f;
      wheel.hit_ = WheelHit{};
      wheel.hitCollider_.reset();
      continue;
    }
    const float distance = bestFraction * length;
    const float x = travel + 2.0f * r - distance;  // may pass full compression: the bump stop takes it
    const float rate = wheel.wasGrounded_ ? clamp((x - wheel.compression_) / h, -kMaxCompressionRate, kMaxCompressionRate) : 0.0f;
    wheel.compression_ = x;
    wheel.compressionRate_ = rate;

    const SuspensionSpring& s = wheel.suspensionSpring;
    const float target = clamp01(s.targetPosition) * travel;
    float force = w->sprungMass * gAlongUp + s.spring * (x - target) + s.damper * rate;
    if (x > travel) force += 10.0f * std::max(s.spring, 1000.0f) * (x - travel);  // bump stop
    force = std::max(0.0f, force);
    w->load = force;

    // Forces act at a fixed height above the base of the resting wheel.
    const btVector3 restCentre = top + down * (travel - target);
    w->appPoint = restCentre + up * (wheel.forceAppPointDistance - r);
    const btVector3 hitPoint = from + down * distance;

    if (hitRec && hitRec->owner && hitRec->owner->rb && !hitRec->owner->kinematic) w->groundBody = hitRec->owner->rb.get();
    if (dynamic) {
      rb.applyImpulse(up * (force * h), w->appPoint - com);
      if (w->groundBody) w->groundBody->applyImpulse(-up * (force * h), hitPoint - w->groundBody->getCenterOfMassPosition());
    }

    // Contact frame from the steered axle.
    const btQuaternion steer(up, wheel.steerAngle * kDeg2Rad);
    btVector3 axle = quatRotate(steer, basis * w->localAxle.normalized());
    btVector3 side = axle - hitNormal * axle.dot(hitNormal);
    if (side.length2() < 1e-8f) side = basis * btVector3(1, 0, 0);
    side.normalize();
    w->sideways = side;
    w->forward = side.cross(hitNormal);

    WheelHit& hit = wheel.hit_;
    hit.point = fromBt(hitPoint);
    hit.normal = fromBt(hitNormal);
    hit.force = force;
    hit.forwardDir = fromBt(w->forward);
    hit.sidewaysDir = fromBt(w->sideways);
    wheel.hitCollider_ = hitRec ? hitRec->ref : Ref<Collider>();
  }

  // Spin from motor, damping; a parked vehicle holds its wheels.
  for (WheelRec* w : rec.wheels) {
    WheelCollider& wheel = *w->wheel;
    const float inertia = wheelInertia(wheel);
    wheel.omega_ += wheel.motorTorque * h / inertia;
    wheel.omega_ /= (1.0f + std::max(0.0f, wheel.wheelDampingRate) * h / inertia);
    if (parked) wheel.omega_ = 0.0f;
    w->forwardAccum = w->sidewaysAccum = w->brakeAccum = 0.0f;
  }

  auto contactVelocity = [&](const WheelRec& w) {
    const btVector3 rel = w.appPoint - com;
    btVector3 v = rb.getVelocityInLocalPoint(rel) + dvExternal + dwExternal.cross(rel);
    if (w.groundBody) v -= w.groundBody->getVelocityInLocalPoint(w.appPoint - w.groundBody->getCenterOfMassPosition());
    return v;
  };

  // Budgets from the slip at the start of the sub-step.
  for (WheelRec* w : rec.wheels) {
    WheelCollider& wheel = *w->wheel;
    if (!wheel.grounded_) continue;
    const btVector3 v = contactVelocity(*w);
    const float vF = v.dot(w->forward);
    const float vS = v.dot(w->sideways);
    const float wr = wheel.omega_ * wheel.radius;
    const float forwardSlip = (vF - wr) / std::max({std::fabs(vF), std::fabs(wr), 1.0f});
    const float sideSlip = std::atan2(vS, std::max(std::fabs(vF), 1.0f));
    wheel.hit_.forwardSlip = forwardSlip;
    wheel.hit_.sidewaysSlip = sideSlip;
    const float muF = parked ? wheel.forwardFriction.peak() : wheel.forwardFriction.evaluate(forwardSlip);
    const float muS = parked ? wheel.sidewaysFriction.peak() : wheel.sidewaysFriction.evaluate(sideSlip);
    w->forwardBudget = muF * w->load * h;
    w->sidewaysBudget = muS * w->load * h;
  }

  for (int pass = 0; pass < kFrictionPasses; ++pass) {
    for (WheelRec* w : rec.wheels) {
      WheelCollider& wheel = *w->wheel;
      const float inertia = wheelInertia(wheel);
      const float r = wheel.radius;
      // The brake holds the wheel back up to its torque, never past standstill.
      if (!parked && wheel.brakeTorque > 0.0f) {
        const float limit = wheel.brakeTorque * h;
        const float wanted = -wheel.omega_ * inertia;
        const float next = clamp(w->brakeAccum + wanted, -limit, limit);
        wheel.omega_ += (next - w->brakeAccum) / inertia;
        w->brakeAccum = next;
      }
      if (!wheel.grounded_ || !dynamic) continue;
      const btVector3 rel = w->appPoint - com;

      // Along the wheel: slip between tread and ground, through the wheel's inertia.
      {
        const btVector3 v = contactVelocity(*w);
        const float vF = v.dot(w->forward);
        const float kBody = inverseMassAlong(rb, rel, w->forward);
        float j;
        if (parked) {
          j = -vF / kBody;
        } else {
          const float slipVelocity = vF - wheel.omega_ * r;
          j = -slipVelocity / (kBody + r * r / inertia);
        }
        const float next = clamp(w->forwardAccum + j, -w->forwardBudget, w->forwardBudget);
        const float dj = next - w->forwardAccum;
        w->forwardAccum = next;
        rb.applyImpulse(w->forward * dj, rel);
        if (!parked) wheel.omega_ -= dj * r / inertia;
      }
      // Across the wheel.
      {
        const btVector3 v = contactVelocity(*w);
        const float vS = v.dot(w->sideways);
        const float kBody = inverseMassAlong(rb, rel, w->sideways);
        const float j = -vS / kBody;
        const float next = clamp(w->sidewaysAccum + j, -w->sidewaysBudget, w->sidewaysBudget);
        const float dj = next - w->sidewaysAccum;
        w->sidewaysAccum = next;
        rb.applyImpulse(w->sideways * dj, rel);
      }
    }
  }

  for (WheelRec* w : rec.wheels) {
    WheelCollider& wheel = *w->wheel;
    if (rec.kinematic && wheel.grounded_) {
      // Carried along by game code: roll with the ground.
      const btVector3 v = rb.getVelocityInLocalPoint(w->appPoint - com);
      wheel.omega_ = v.dot(w->forward) / std::max(wheel.radius, 1e-3f);
    }
    wheel.spinAngle_ = repeat(wheel.spinAngle_ + wheel.omega_ * h * kRad2Deg, 360.0f);
  }
}

}  // namespace engine
