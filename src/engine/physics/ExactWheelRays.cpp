// Wheel rays over our own boxes, answered without Bullet's iterative cast.
//
// Where a wheel ray clearly crosses a box face, Bullet's cast reports the box
// and refineBoxHit replaces its answer with the exact slab test; the ray's
// result is then the nearest such hit. So wherever every collider that could
// be under a ray is a box the ray clearly enters or clearly misses, the same
// answer comes from the slab test alone, bit for bit. Anything closer to call
// (an edge, a graze, a ray starting inside, two surfaces at nearly one height,
// a body nearby, a mesh or a plane) goes to Bullet as before.

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsInternals.h"
#include "engine/scene/SceneObject.h"

namespace engine {

using namespace physics_detail;

namespace {

// m: how far a shape must stay from a ray to be clearly missed, and how deep
// and how far inside a face a ray must go to clearly hit it. Bullet's cast
// stops within a centimetre of a surface; this leaves it room.
constexpr btScalar kClearance = 0.05f;
// m: two clear hits nearer than this along a ray are left to Bullet, whose
// answer then depends on the order it visits them.
constexpr btScalar kHitSeparation = 0.05f;
// m: how far past the wheel rays at the start of a step the gathered statics reach,
// beside kTravelAllowance times the distance the body covers in the step at its speed.
constexpr float kRegionMargin = 1.0f;
constexpr float kTravelAllowance = 2.0f;
// m: how far past a step's region the broadphase is asked, so that the regions
// of the next few steps fall inside what it answered.
constexpr float kGatherMargin = 4.0f;
// Below this a ray runs along a box face's plane: the same cut-off as refineBoxHit.
constexpr btScalar kParallel = 1e-12f;
constexpr float kMinWheelRadius = 1e-3f;  // m, as the sub-step uses

bool overlaps(const btVector3& aMin, const btVector3& aMax, const btVector3& bMin, const btVector3& bMax) {
  return aMin.x() <= bMax.x() && aMax.x() >= bMin.x() && aMin.y() <= bMax.y() && aMax.y() >= bMin.y() &&
         aMin.z() <= bMax.z() && aMax.z() >= bMin.z();
}

bool contains(const btVector3& outerMin, const btVector3& outerMax, const btVector3& innerMin,
              const btVector3& innerMax) {
  return outerMin.x() <= innerMin.x() && outerMin.y() <= innerMin.y() && outerMin.z() <= innerMin.z() &&
         outerMax.x() >= innerMax.x() && outerMax.y() >= innerMax.y() && outerMax.z() >= innerMax.z();
}

struct SlabCrossing {
  bool hits = false;
  btScalar enter = 0;  // along the ray, 0..1
  int axis = -1;       // the face's axis; -1 when the ray starts inside
  btScalar side = 1;   // which face of that axis: the outward normal's sign
};

// The ray a + d·t, t in 0..1, against the box |x[i]| <= half[i].
SlabCrossing crossSlabs(const btVector3& a, const btVector3& d, const btVector3& half) {
  SlabCrossing out;
  btScalar leave = 1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < kParallel) {
      if (a[i] < -half[i] || a[i] > half[i]) return out;
      continue;
    }
    btScalar t0 = (-half[i] - a[i]) / d[i];
    btScalar t1 = (half[i] - a[i]) / d[i];
    btScalar side = -1;
    if (t0 > t1) {
      std::swap(t0, t1);
      side = 1;
    }
    if (t0 > out.enter) {
      out.enter = t0;
      out.axis = i;
      out.side = side;
    }
    leave = std::min(leave, t1);
    if (out.enter > leave) return out;
  }
  out.hits = true;
  return out;
}

enum class Crossing { Misses, Hits, Unsure };

// How a ray meets one static collider: clearly misses it, clearly enters a
// box through a face, or too close to call without Bullet. A clear hit comes
// with the exact answer refineBoxHit gives for that box.
struct RayMeeting {
  Crossing crossing = Crossing::Unsure;
  btScalar fraction = 1;
  btVector3 normal{0, 0, 0};
};

RayMeeting classify(const NearbyStatic& s, const btVector3& from, const btVector3& to) {
  RayMeeting out;
  if (!s.box) return out;
  const btVector3& half = s.halfExtents;
  const btVector3 a = s.worldToBox * from;
  const btVector3 d = s.worldToBox * to - a;
  const btVector3 clearance(kClearance, kClearance, kClearance);
  const SlabCrossing outer = crossSlabs(a, d, half + clearance);
  if (!outer.hits) {
    out.crossing = Crossing::Misses;
    return out;
  }
  if (outer.axis < 0) return out;  // starts on or inside the box
  const btVector3 inner = half - clearance;
  if (inner.x() <= 0 || inner.y() <= 0 || inner.z() <= 0) return out;
  if (!crossSlabs(a, d, inner).hits) return out;  // too shallow, or through an edge
  const SlabCrossing exact = crossSlabs(a, d, half);
  if (!exact.hits || exact.axis < 0) return out;
  const btVector3 entry = a + d * exact.enter;
  for (int i = 0; i < 3; ++i)
    if (i != exact.axis && std::fabs(entry[i]) > inner[i]) return out;  // near the face's rim
  // The same slab test refineBoxHit runs, so the same fraction and normal.
  btVector3 n(0, 0, 0);
  n[exact.axis] = exact.side;
  out.crossing = Crossing::Hits;
  out.fraction = exact.enter;
  out.normal = s.object->getWorldTransform().getBasis() * n;
  return out;
}

}  // namespace

void PhysicsWorld::Impl::gatherNearbyStatics(BodyRec& rec, float stepSeconds) {
  NearbyStatics& nearby = rec.nearby;
  nearby.objects.clear();
  const btTransform pose = rec.objectPose();
  const btVector3 up = pose.getBasis() * btVector3(0, 1, 0);
  btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
  btVector3 high = -low;
  for (const WheelRec* w : rec.wheels) {
    const WheelCollider& wheel = *w->wheel;
    const float radius = std::max(wheel.radius, kMinWheelRadius);
    const btVector3 from = pose * w->localTop + up * radius;
    const btVector3 to = from - up * (std::max(wheel.suspensionDistance, 0.0f) + 2.0f * radius);
    low.setMin(from);
    low.setMin(to);
    high.setMax(from);
    high.setMax(to);
  }
  const float reach = kRegionMargin + kTravelAllowance * rec.rb->getLinearVelocity().length() * stepSeconds;
  nearby.regionMin = low - btVector3(reach, reach, reach);
  nearby.regionMax = high + btVector3(reach, reach, reach);
  if (nearby.gatheredSceneryVersion != sceneryVersion || nearby.gatheredForLayer != rec.layer ||
      !contains(nearby.gatheredMin, nearby.gatheredMax, nearby.regionMin, nearby.regionMax))
    gatherAround(rec);
  for (const NearbyStatic& s : nearby.gathered)
    if (overlaps(s.boundsMin, s.boundsMax, nearby.regionMin, nearby.regionMax)) nearby.objects.push_back(s);
}

void PhysicsWorld::Impl::gatherAround(BodyRec& rec) {
  NearbyStatics& nearby = rec.nearby;
  const btVector3 margin(kGatherMargin, kGatherMargin, kGatherMargin);
  nearby.gatheredMin = nearby.regionMin - margin;
  nearby.gatheredMax = nearby.regionMax + margin;
  nearby.gatheredSceneryVersion = sceneryVersion;
  nearby.gatheredForLayer = rec.layer;

  struct Collect : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>& out;
    explicit Collect(std::vector<const btCollisionObject*>& o) : out(o) {}
    bool process(const btBroadphaseProxy* proxy) override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      const auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
      // Bodies move within the step and are checked per sub-step; triggers never meet a wheel.
      if (tag && tag->collider && !tag->collider->owner && o->isStaticObject() && o->hasContactResponse())
        out.push_back(o);
      return true;
    }
  } collect(nearby.found);
  nearby.found.clear();
  broadphase->aabbTest(nearby.gatheredMin, nearby.gatheredMax, collect);

  nearby.gathered.clear();
  for (const btCollisionObject* o : nearby.found) {
    const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    // The filters the ray callback applies before it takes a hit: a collider
    // they turn away never counts, whatever order it comes in.
    ColliderRec* c = colliderAt(o, -1);
    if (!proxy || !c || !c->collider) continue;
    if (layers && !layers->collides(rec.layer, c->collider->sceneObject().layer())) continue;
    NearbyStatic s;
    s.object = o;
    s.collider = c;
    s.boundsMin = proxy->m_aabbMin;
    s.boundsMax = proxy->m_aabbMax;
    const btCollisionShape* shape = o->getCollisionShape();
    s.box = shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
    if (s.box) {
      s.halfExtents = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      s.worldToBox = o->getWorldTransform().inverse();
    }
    nearby.gathered.push_back(s);
  }
}

void PhysicsWorld::Impl::gatherBodyBounds() {
  bodyBounds.clear();
  for (const auto& [serial, rec] : bodies) {
    if (!rec->rb) continue;
    BodyBounds b;
    b.body = rec.get();
    rec->rb->getCollisionShape()->getAabb(rec->rb->getWorldTransform(), b.min, b.max);
    bodyBounds.push_back(b);
  }
}

ExactRayAnswer PhysicsWorld::Impl::exactWheelRay(const BodyRec& rec, const btVector3& from, const btVector3& to) const {
  const ExactRayAnswer unknown;
  const btVector3 clearance(kClearance, kClearance, kClearance);
  btVector3 rayMin = from;
  btVector3 rayMax = from;
  rayMin.setMin(to);
  rayMax.setMax(to);
  rayMin -= clearance;
  rayMax += clearance;
  if (!contains(rec.nearby.regionMin, rec.nearby.regionMax, rayMin, rayMax)) return unknown;
  for (const BodyBounds& b : bodyBounds)
    if (b.body != &rec && overlaps(b.min, b.max, rayMin, rayMax)) return unknown;

  ExactRayAnswer answer;
  answer.known = true;
  btScalar runnerUp = BT_LARGE_FLOAT;
  for (const NearbyStatic& s : rec.nearby.objects) {
    if (!overlaps(s.boundsMin, s.boundsMax, rayMin, rayMax)) continue;
    const RayMeeting meeting = classify(s, from, to);
    if (meeting.crossing == Crossing::Unsure) return unknown;
    if (meeting.crossing == Crossing::Misses) continue;
    const btScalar fraction = meeting.fraction;
    if (!answer.collider || fraction < answer.fraction) {
      if (answer.collider) runnerUp = answer.fraction;
      answer.collider = s.collider;
      answer.fraction = fraction;
      answer.normal = meeting.normal;
    } else {
      runnerUp = std::min(runnerUp, fraction);
    }
  }
  if (answer.collider && (runnerUp - answer.fraction) * (to - from).length() <= kHitSeparation) return unknown;
  return answer;
}

}  // namespace engine
