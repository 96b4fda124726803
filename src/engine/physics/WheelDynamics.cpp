// The wheel collider's sub-step: suspension rays and forces, then tyre
// friction and brakes solved as clamped impulses over all wheels of a body.
// Every stage keeps its arithmetic in a fixed order and type: replays and
// recorded races depend on the same inputs giving the same bits.

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/scene/SceneObject.h"

namespace engine {

using namespace physics_detail;

namespace {

// Sequential passes over all wheels per sub-step: enough for the wheels of one body to agree.
constexpr int kFrictionPasses = 4;
// m/s: below this the vehicle is parked unless some wheel is driven.
constexpr float kParkedSpeed = 0.2f;
// Ground steeper than 60° (against the body's up) carries no wheel.
const float kSteepestGroundCos = std::cos(60.0f * kDeg2Rad);
// m/s: a wheel dropping onto a kerb must not kick the damper without bound.
constexpr float kMaxCompressionRate = 10.0f;
// m: rays and rolling need a radius, however small the wheel is set.
constexpr float kMinWheelRadius = 1e-3f;
// kg·m²: keeps a massless wheel's spin finite.
constexpr float kMinWheelInertia = 1e-4f;
// Past full compression the bump stop pushes back this many times harder than
// the spring, with at least kBumpStopMinSpring (N/m) so a soft spring still stops.
constexpr float kBumpStopStiffnessFactor = 10.0f;
constexpr float kBumpStopMinSpring = 1000.0f;
// m/s: slip is measured against at least this speed, so nothing divides by a standstill.
constexpr float kMinSlipSpeed = 1.0f;
// m²: an axle this nearly along the ground normal has no sideways direction of its own.
constexpr float kDegenerateAxleLength2 = 1e-8f;
// A ray fraction beyond any real hit.
constexpr float kNoHitFraction = 2.0f;
constexpr float kFullTurnDegrees = 360.0f;
// The sprung-mass solve: a ridge, relative to the matrix's trace, that keeps two
// wheels or a row of wheels solvable, and the determinant below which it gives up.
constexpr double kSprungMassRidge = 1e-9;
constexpr double kSingularDeterminant = 1e-18;

// kg·m², a solid disc.
float wheelInertia(const WheelCollider& w) {
  return std::max(0.5f * w.mass * w.radius * w.radius, kMinWheelInertia);
}

// Inverse effective mass of the body along a direction at a point (offset from the centre of mass).
float inverseMassAlong(const btRigidBody& rb, const btVector3& rel, const btVector3& dir) {
  const btVector3 angular = rb.getInvInertiaTensorWorld() * rel.cross(dir);
  return rb.getInvMass() + dir.dot(angular.cross(rel));
}

// Each wheel's share of the body's weight at rest: the loads balance the
// weight and its moments about the centre of mass. Exact for three wheels;
// for more, the set nearest to an even split.
void computeSprungMasses(std::vector<WheelRec*>& wheels, float mass, const btVector3& com,
                         std::vector<double>& scratch) {
  const std::size_t n = wheels.size();
  if (n == 0) return;
  scratch.assign(3 * n, 0.0);
  double* x = scratch.data();
  double* z = x + n;
  double* m = z + n;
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
  for (int a = 0; a < 3; ++a) aat[a][a] += kSprungMassRidge * trace;
  const double det = aat[0][0] * (aat[1][1] * aat[2][2] - aat[1][2] * aat[2][1]) -
                     aat[0][1] * (aat[1][0] * aat[2][2] - aat[1][2] * aat[2][0]) +
                     aat[0][2] * (aat[1][0] * aat[2][1] - aat[1][1] * aat[2][0]);
  double y[3] = {0.0, 0.0, 0.0};
  if (std::fabs(det) > kSingularDeterminant) {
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
  for (std::size_t i = 0; i < n; ++i) {
    m[i] = std::max(0.0, even + y[0] + y[1] * x[i] + y[2] * z[i]);
    sum += m[i];
  }
  for (std::size_t i = 0; i < n; ++i)
    wheels[i]->sprungMass = static_cast<float>(sum > 0.0 ? m[i] * static_cast<double>(mass) / sum : even);
}

}  // namespace

void PhysicsWorld::Impl::prepareWheels(BodyRec& rec) {
  if (rec.wheels.empty()) return;
  RICKSHAW_ASSERT(rec.rb != nullptr, "a body with wheels is built before its wheels are placed");
  if (!rec.rb) return;
  // The wheels' mounting points in the body's frame, from the Transforms as they stand.
  const btTransform toObject = rec.objectPose().inverse();
  for (WheelRec* w : rec.wheels) {
    RICKSHAW_ASSERT(w->owner == &rec && w->wheel != nullptr, "a wheel is listed only on the body it is attached to");
    WheelCollider& wheel = *w->wheel;
    const Vector3 top = wheel.transform().transformPoint(wheel.center);
    w->localTop = toObject * toBt(top);
    w->localAxle = (toObject.getBasis() * toBt(wheel.transform().right())).normalized();
  }
  computeSprungMasses(rec.wheels, rec.mass, rec.comOffset, sprungScratch);
  for (WheelRec* w : rec.wheels) w->wheel->sprungMass_ = w->sprungMass;
}

// One sub-step of a vehicle's wheels, in the order the stages run: the
// suspension rays and their spring forces, the wheels' spin from motor and
// damping, the friction budgets from the slip, the clamped friction and brake
// impulses, and last the wheels' roll. Every stage reads the same picture of
// the body taken at the start of the sub-step.
class VehicleSubstep {
 public:
  VehicleSubstep(PhysicsWorld::Impl& world, BodyRec& rec, float h)
      : world_(world),
        rec_(rec),
        rb_(*rec.rb),
        pose_(rec.objectPose()),
        up_(pose_.getBasis() * btVector3(0, 1, 0)),
        down_(-up_),
        com_(rb_.getCenterOfMassPosition()),
        dynamic_(!rec.kinematic),
        h_(h) {
    const btVector3 gravity = rec.body->useGravity() ? toBt(world.owner.gravity()) : btVector3(0, 0, 0);
    gAlongUp_ = std::max(0.0f, -gravity.dot(up_));
    // What the forces already queued for this sub-step will do to the velocity.
    dvExternal_ = rb_.getTotalForce() * rb_.getInvMass() * h_;
    dwExternal_ = rb_.getInvInertiaTensorWorld() * rb_.getTotalTorque() * h_;
    parked_ = isParked();
  }

  void run() {
    for (WheelRec* w : rec_.wheels) updateSuspension(*w);
    for (WheelRec* w : rec_.wheels) spinFromMotor(*w);
    for (WheelRec* w : rec_.wheels) fixContact(*w);
    for (WheelRec* w : rec_.wheels) setFrictionBudgets(*w);
    for (int pass = 0; pass < kFrictionPasses; ++pass)
      for (WheelRec* w : rec_.wheels) {
        applyBrake(*w);
        if (!w->wheel->grounded_ || !dynamic_) continue;
        gripAlongWheel(*w);
        gripAcrossWheel(*w);
      }
    for (WheelRec* w : rec_.wheels) roll(*w);
  }

 private:
  // Where one wheel's suspension ray runs this sub-step.
  struct SuspensionRay {
    float radius = 0.0f;  // m
    float travel = 0.0f;  // m, the suspension distance
    float length = 0.0f;  // m, from full compression to full extension, plus a radius at each end
    btVector3 top;        // wheel centre at full compression
    btVector3 from;
  };
  struct GroundUnderWheel {
    bool found = false;
    float fraction = kNoHitFraction;  // along the ray
    btVector3 normal{0, 1, 0};
    ColliderRec* collider = nullptr;
  };

  // Decided for the whole vehicle, not per wheel, or the parked front wheels pin a driven rear axle.
  bool isParked() const {
    bool anyDriven = false;
    for (WheelRec* w : rec_.wheels)
      if (w->wheel->motorTorque != 0.0f) anyDriven = true;
    return dynamic_ && !anyDriven && (rb_.getLinearVelocity() + dvExternal_).length() < kParkedSpeed;
  }

  static float restingCompression(const WheelCollider& wheel, float travel) {
    return clamp01(wheel.suspensionSpring.targetPosition) * travel;
  }

  SuspensionRay suspensionRay(const WheelRec& w) const {
    SuspensionRay ray;
    ray.radius = std::max(w.wheel->radius, kMinWheelRadius);
    ray.travel = std::max(w.wheel->suspensionDistance, 0.0f);
    ray.top = pose_ * w.localTop;
    ray.from = ray.top + up_ * ray.radius;
    ray.length = ray.travel + 2.0f * ray.radius;
    return ray;
  }

  // The nearest ground the ray meets, leaving out the vehicle itself, every trigger, and ground too steep to stand on.
  GroundUnderWheel findGround(const SuspensionRay& ray) const {
    GroundUnderWheel ground;
    const btVector3 to = ray.from + down_ * ray.length;
    auto take = [&](ColliderRec& c, float fraction, const btVector3& normal, float closest) -> float {
      if (fraction >= ground.fraction) return closest;
      ground.fraction = fraction;
      ground.normal = normal.normalized();
      ground.collider = &c;
      ground.found = true;
      return fraction;
    };
    const ExactRayAnswer exact = world_.exactWheelRay(rec_, ray.from, to);
    if (!exact.known)
      world_.rayQuery(ray.from, to, LayerMask::all(), QueryTriggers::Ignore, &rec_, true, rec_.layer, take);
    else if (exact.collider)
      take(*exact.collider, exact.fraction, exact.normal, 1.0f);
    if (ground.found && ground.normal.dot(up_) < kSteepestGroundCos) ground.found = false;
    return ground;
  }

  void updateSuspension(WheelRec& w) {
    WheelCollider& wheel = *w.wheel;
    const SuspensionRay ray = suspensionRay(w);
    const GroundUnderWheel ground = findGround(ray);
    wheel.wasGrounded_ = wheel.grounded_;
    wheel.grounded_ = ground.found;
    w.load = 0.0f;
    w.groundBody = nullptr;
    if (!ground.found) {
      liftOffGround(wheel);
      return;
    }
    const float distance = ground.fraction * ray.length;
    const float force = springForce(w, ray, distance);
    w.load = force;
    const btVector3 hitPoint = ray.from + down_ * distance;
    pushOnGround(w, ray, ground, hitPoint, force);
    setContactFrame(w, ground.normal);
    recordHit(w, ground, hitPoint, force);
  }

  static void liftOffGround(WheelCollider& wheel) {
    wheel.compression_ = 0.0f;
    wheel.compressionRate_ = 0.0f;
    wheel.hit_ = WheelHit{};
    wheel.hitCollider_.reset();
  }

  // The spring holds the wheel's share of the weight at the target position; the damper and the bump stop add to it.
  float springForce(const WheelRec& w, const SuspensionRay& ray, float distance) const {
    WheelCollider& wheel = *w.wheel;
    const float travel = ray.travel;
    const float x = travel + 2.0f * ray.radius - distance;  // may pass full compression: the bump stop takes it
    const float rate = wheel.wasGrounded_
                           ? clamp((x - wheel.compression_) / h_, -kMaxCompressionRate, kMaxCompressionRate)
                           : 0.0f;
    wheel.compression_ = x;
    wheel.compressionRate_ = rate;

    const SuspensionSpring& s = wheel.suspensionSpring;
    const float target = restingCompression(wheel, travel);
    float force = w.sprungMass * gAlongUp_ + s.spring * (x - target) + s.damper * rate;
    if (x > travel) force += kBumpStopStiffnessFactor * std::max(s.spring, kBumpStopMinSpring) * (x - travel);
    return std::max(0.0f, force);
  }

  // Forces act at a fixed height above the base of the resting wheel; a moving ground body is pushed back.
  void pushOnGround(WheelRec& w, const SuspensionRay& ray, const GroundUnderWheel& ground, const btVector3& hitPoint,
                    float force) {
    const WheelCollider& wheel = *w.wheel;
    const btVector3 restCentre = ray.top + down_ * (ray.travel - restingCompression(wheel, ray.travel));
    w.appPoint = restCentre + up_ * (wheel.forceAppPointDistance - ray.radius);
    const ColliderRec* hit = ground.collider;
    if (hit && hit->owner && hit->owner->rb && !hit->owner->kinematic) w.groundBody = hit->owner->rb.get();
    if (!dynamic_) return;
    rb_.applyImpulse(up_ * (force * h_), w.appPoint - com_);
    if (w.groundBody)
      w.groundBody->applyImpulse(-up_ * (force * h_), hitPoint - w.groundBody->getCenterOfMassPosition());
  }

  // Sideways is the steered axle laid onto the ground; forward is square to it along the ground.
  void setContactFrame(WheelRec& w, const btVector3& groundNormal) const {
    const btMatrix3x3& basis = pose_.getBasis();
    const btQuaternion steer(up_, w.wheel->steerAngle * kDeg2Rad);
    btVector3 axle = quatRotate(steer, basis * w.localAxle);
    btVector3 side = axle - groundNormal * axle.dot(groundNormal);
    if (side.length2() < kDegenerateAxleLength2) side = basis * btVector3(1, 0, 0);
    side.normalize();
    w.sideways = side;
    w.forward = side.cross(groundNormal);
  }

  static void recordHit(const WheelRec& w, const GroundUnderWheel& ground, const btVector3& hitPoint, float force) {
    WheelCollider& wheel = *w.wheel;
    WheelHit& hit = wheel.hit_;
    hit.point = fromBt(hitPoint);
    hit.normal = fromBt(ground.normal);
    hit.force = force;
    hit.forwardDir = fromBt(w.forward);
    hit.sidewaysDir = fromBt(w.sideways);
    // Most sub-steps a wheel stands on what it stood on: the handle is kept, not copied again.
    if (!ground.collider)
      wheel.hitCollider_.reset();
    else if (!(wheel.hitCollider_ == ground.collider->ref))
      wheel.hitCollider_ = ground.collider->ref;
  }

  // Spin from motor and damping; a parked vehicle holds its wheels.
  void spinFromMotor(WheelRec& w) const {
    WheelCollider& wheel = *w.wheel;
    const float inertia = wheelInertia(wheel);
    w.inertia = inertia;
    wheel.omega_ += wheel.motorTorque * h_ / inertia;
    wheel.omega_ /= (1.0f + std::max(0.0f, wheel.wheelDampingRate) * h_ / inertia);
    if (parked_) wheel.omega_ = 0.0f;
    w.forwardAccum = w.sidewaysAccum = w.brakeAccum = 0.0f;
  }

  // Once every wheel has pushed on the ground, all that the friction passes
  // read but do not change: the impulses move only this body, not its inertia.
  void fixContact(WheelRec& w) const {
    if (!w.wheel->grounded_) return;
    w.contactOffset = w.appPoint - com_;
    w.externalSpinAtContact = dwExternal_.cross(w.contactOffset);
    if (w.groundBody)
      w.groundVelocity = w.groundBody->getVelocityInLocalPoint(w.appPoint - w.groundBody->getCenterOfMassPosition());
    w.forwardInverseMass = inverseMassAlong(rb_, w.contactOffset, w.forward);
    w.treadInverseMass = w.forwardInverseMass + w.wheel->radius * w.wheel->radius / w.inertia;
    w.sidewaysInverseMass = inverseMassAlong(rb_, w.contactOffset, w.sideways);
  }

  // The contact's velocity over the ground, predicted with the forces queued for the sub-step.
  btVector3 contactVelocity(const WheelRec& w) const {
    btVector3 v = rb_.getVelocityInLocalPoint(w.contactOffset) + dvExternal_ + w.externalSpinAtContact;
    if (w.groundBody) v -= w.groundVelocity;
    return v;
  }

  // The most impulse the tyre may pass on in this sub-step, from the slip at its start.
  void setFrictionBudgets(WheelRec& w) const {
    WheelCollider& wheel = *w.wheel;
    if (!wheel.grounded_) return;
    const btVector3 v = contactVelocity(w);
    const float vF = v.dot(w.forward);
    const float vS = v.dot(w.sideways);
    const float wr = wheel.omega_ * wheel.radius;
    const float forwardSlip = (vF - wr) / std::max({std::fabs(vF), std::fabs(wr), kMinSlipSpeed});
    const float sideSlip = std::atan2(vS, std::max(std::fabs(vF), kMinSlipSpeed));
    wheel.hit_.forwardSlip = forwardSlip;
    wheel.hit_.sidewaysSlip = sideSlip;
    const float muF = parked_ ? wheel.forwardFriction.peak() : wheel.forwardFriction.evaluate(forwardSlip);
    const float muS = parked_ ? wheel.sidewaysFriction.peak() : wheel.sidewaysFriction.evaluate(sideSlip);
    w.forwardBudget = muF * w.load * h_;
    w.sidewaysBudget = muS * w.load * h_;
  }

  // The brake holds the wheel back up to its torque, never past standstill.
  void applyBrake(WheelRec& w) const {
    WheelCollider& wheel = *w.wheel;
    if (!parked_ && wheel.brakeTorque > 0.0f) {
      const float inertia = w.inertia;
      const float limit = wheel.brakeTorque * h_;
      const float wanted = -wheel.omega_ * inertia;
      const float next = clamp(w.brakeAccum + wanted, -limit, limit);
      wheel.omega_ += (next - w.brakeAccum) / inertia;
      w.brakeAccum = next;
    }
  }

  // Along the wheel: slip between tread and ground, through the wheel's inertia.
  void gripAlongWheel(WheelRec& w) {
    WheelCollider& wheel = *w.wheel;
    const float inertia = w.inertia;
    const float r = wheel.radius;
    const btVector3 v = contactVelocity(w);
    const float vF = v.dot(w.forward);
    float j;
    if (parked_) {
      j = -vF / w.forwardInverseMass;
    } else {
      const float slipVelocity = vF - wheel.omega_ * r;
      j = -slipVelocity / w.treadInverseMass;
    }
    const float next = clamp(w.forwardAccum + j, -w.forwardBudget, w.forwardBudget);
    const float dj = next - w.forwardAccum;
    w.forwardAccum = next;
    rb_.applyImpulse(w.forward * dj, w.contactOffset);
    if (!parked_) wheel.omega_ -= dj * r / inertia;
  }

  // Across the wheel.
  void gripAcrossWheel(WheelRec& w) {
    const btVector3 v = contactVelocity(w);
    const float vS = v.dot(w.sideways);
    const float kBody = w.sidewaysInverseMass;
    const float j = -vS / kBody;
    const float next = clamp(w.sidewaysAccum + j, -w.sidewaysBudget, w.sidewaysBudget);
    const float dj = next - w.sidewaysAccum;
    w.sidewaysAccum = next;
    rb_.applyImpulse(w.sideways * dj, w.contactOffset);
  }

  // A body carried along by game code rolls its wheels with the ground; every wheel turns by its spin.
  void roll(WheelRec& w) const {
    WheelCollider& wheel = *w.wheel;
    if (rec_.kinematic && wheel.grounded_) {
      const btVector3 v = rb_.getVelocityInLocalPoint(w.appPoint - com_);
      wheel.omega_ = v.dot(w.forward) / std::max(wheel.radius, kMinWheelRadius);
    }
    wheel.spinAngle_ = repeat(wheel.spinAngle_ + wheel.omega_ * h_ * kRad2Deg, kFullTurnDegrees);
  }

  PhysicsWorld::Impl& world_;
  BodyRec& rec_;
  btRigidBody& rb_;
  const btTransform pose_;
  const btVector3 up_;
  const btVector3 down_;
  const btVector3 com_;
  const bool dynamic_;
  const float h_;  // s
  float gAlongUp_ = 0.0f;  // m/s², gravity pushing the body down its own axis
  btVector3 dvExternal_{0, 0, 0};  // m/s
  btVector3 dwExternal_{0, 0, 0};  // rad/s
  bool parked_ = false;
};

void PhysicsWorld::Impl::vehicleSubstep(BodyRec& rec, float h) {
  RICKSHAW_ASSERT(rec.rb != nullptr, "a vehicle is stepped only once its body is built");
  VehicleSubstep(*this, rec, h).run();
}

}  // namespace engine
