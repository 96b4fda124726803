#pragma once

// Inside the physics world: the records that tie our components to Bullet's
// objects. Not for use outside src/engine/physics.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Ref.h"

namespace engine::physics_detail {

inline btVector3 toBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

struct BodyRec;

// What a Bullet collision object stands for; its user pointer points at one.
struct ObjectTag {
  // A static collider or a trigger riding on a body: the object is that one collider.
  struct ColliderRec* collider = nullptr;
  // A body's compound: children by index.
  BodyRec* body = nullptr;
};

struct ColliderRec {
  Collider* collider = nullptr;
  const Transform* transform = nullptr;  // the collider's, for the walks made every step
  Ref<Collider> ref;
  std::uint64_t serial = 0;
  bool dirty = true;
  bool ownerCheck = true;  // re-find the owning body
  BodyRec* owner = nullptr;
  bool trigger = false;
  int layer = 0;
  PhysicMaterial material;

  // Own Bullet object: static colliders and triggers riding on a body.
  std::unique_ptr<btCollisionObject> object;
  std::unique_ptr<btCollisionShape> shape;
  ObjectTag tag;
  btTransform localOnBody = btTransform::getIdentity();  // trigger on a body: pose in the body's frame
  // Last pose read from the Transform (static colliders).
  Vector3 lastPosition;
  Quaternion lastRotation;
  Vector3 lastScale;
  // Transform::changeClock() when that pose was read: while nothing up the
  // hierarchy changed since, the pose is still the same and need not be read.
  std::uint64_t poseReadAt = 0;
};

struct WheelRec {
  WheelCollider* wheel = nullptr;
  Ref<WheelCollider> ref;
  std::uint64_t serial = 0;
  BodyRec* owner = nullptr;
  bool ownerCheck = true;
  btVector3 localTop{0, 0, 0};  // wheel centre at full compression, in the body's object frame
  btVector3 localAxle{1, 0, 0};  // unit length, in the body's object frame
  float sprungMass = 0.0f;
  // Per sub-step scratch.
  btVector3 appPoint{0, 0, 0};
  btVector3 forward{0, 0, 0}, sideways{0, 0, 0};
  // What stays fixed through a sub-step's friction passes, worked out once:
  // the contact's offset from the centre of mass (m), the queued forces' spin
  // there (m/s), the ground body's velocity there (m/s), and the body's inverse
  // effective mass along the tread and across it (1/kg).
  btVector3 contactOffset{0, 0, 0};
  btVector3 externalSpinAtContact{0, 0, 0};
  btVector3 groundVelocity{0, 0, 0};
  float forwardInverseMass = 0.0f, sidewaysInverseMass = 0.0f;
  // kg·m², the wheel's spin inertia; 1/kg, the tread's inverse mass along the
  // wheel with the wheel's spin counted (forwardInverseMass + r²/inertia).
  float inertia = 0.0f;
  float treadInverseMass = 0.0f;
  float load = 0.0f;
  float forwardBudget = 0.0f, sidewaysBudget = 0.0f;
  float forwardAccum = 0.0f, sidewaysAccum = 0.0f, brakeAccum = 0.0f;
  btRigidBody* groundBody = nullptr;
};

// A static collider near a vehicle, with what every wheel ray of the step
// asks of it worked out once: static colliders hold still through a step.
struct NearbyStatic {
  const btCollisionObject* object = nullptr;
  ColliderRec* collider = nullptr;
  btVector3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};  // m, world
  bool box = false;
  btVector3 halfExtents{0, 0, 0};                        // m, boxes only
  btTransform worldToBox = btTransform::getIdentity();  // boxes only
};

// The static colliders a vehicle's wheel rays may meet in one step, picked
// once per step so that each ray need not walk the broadphase. Only those the
// vehicle's rays count (a collider on a layer the vehicle meets) are kept.
//
// The broadphase is asked about a wider region now and then, not every step:
// a ray's answer depends only on the colliders whose bounds reach its own, all
// of which reach into the step's region, and not on the order they are
// visited in. So while the scenery is as it was and the step's region lies
// inside the wider one, picking from the wider answer gives the same rays.
struct NearbyStatics {
  btVector3 regionMin{0, 0, 0}, regionMax{0, 0, 0};  // m, world: this step's
  std::vector<NearbyStatic> objects;                 // this step's: their bounds reach into its region
  btVector3 gatheredMin{0, 0, 0}, gatheredMax{0, 0, 0};  // m, world: the wider region last asked about
  std::vector<NearbyStatic> gathered;                    // what the broadphase answered there
  std::vector<const btCollisionObject*> found;           // its answer, before the layer filter
  std::uint64_t gatheredSceneryVersion = ~std::uint64_t{0};
  int gatheredForLayer = 0;
};

// Where a body's collision shape reached at the start of a sub-step (world, m).
struct BodyBounds {
  const struct BodyRec* body = nullptr;
  btVector3 min, max;
};

// What a wheel ray answered without Bullet: whether it could, and the hit if any.
struct ExactRayAnswer {
  bool known = false;  // false: only Bullet's cast gives the same answer here
  ColliderRec* collider = nullptr;
  btScalar fraction = 1;
  btVector3 normal{0, 0, 0};
};

struct BodyRec {
  RigidBody* body = nullptr;
  Ref<RigidBody> ref;
  std::uint64_t serial = 0;
  bool dirty = true;
  int layer = 0;
  bool kinematic = false;

  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCollisionShape> shape;  // compound (or empty)
  std::vector<std::unique_ptr<btCollisionShape>> childShapes;
  std::vector<ColliderRec*> children;  // index = compound child index
  std::vector<ColliderRec*> triggers;
  std::vector<ColliderRec*> members;  // every collider this body owns
  std::vector<WheelRec*> wheels;
  NearbyStatics nearby;
  ObjectTag tag;

  btVector3 comOffset{0, 0, 0};  // centre of mass in the object's frame (scaled, unrotated)
  // The object's frame seen from the centre of mass, kept with comOffset:
  // objectPose() is asked for several times each sub-step.
  btTransform objectFromCom = btTransform::getIdentity();
  void setComOffset(const btVector3& offset) {
    comOffset = offset;
    objectFromCom = btTransform(btQuaternion::getIdentity(), offset).inverse();
  }
  Vector3 comLocal;              // the same in the object's local (unscaled) units
  btVector3 inertia{1, 1, 1};
  float mass = 1.0f;

  // The pose last written to (or read from) the Transform, to notice game code moving it.
  Vector3 writtenPosition;
  Quaternion writtenRotation;
  // Kinematic move over the step.
  btTransform moveFrom = btTransform::getIdentity();
  btTransform moveTo = btTransform::getIdentity();
  btVector3 velocityBefore{0, 0, 0};  // at the start of the current sub-step

  btTransform objectPose() const {
    const btTransform& com = rb->getWorldTransform();
    return com * objectFromCom;
  }
};

// A solid collider of a body, placed in the body's object frame; volume in m³.
struct BodyPart {
  btTransform local;
  float volume = 0.0f;
};

// One pair of colliders touching in the step.
struct PairKey {
  std::uint64_t a = 0, b = 0;  // serials, a < b
  bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
  bool operator==(const PairKey& o) const = default;
};

struct PairState {
  Ref<Collider> a, b;
  Ref<RigidBody> bodyA, bodyB;
  bool trigger = false;
  int substep = -1;                 // sub-step the contacts below come from
  std::vector<ContactPoint> contacts;  // seen from a: normal points from b to a
  btVector3 impulseOnA{0, 0, 0};
  btVector3 relativeVelocityForA{0, 0, 0};  // b's velocity minus a's
  bool haveVelocity = false;
};

class Dispatcher;
class PairFilter;

}  // namespace engine::physics_detail

namespace engine {

struct PhysicsWorld::Impl {
  explicit Impl(PhysicsWorld& owner);
  ~Impl();

  PhysicsWorld& owner;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btBroadphaseInterface> broadphase;
  std::unique_ptr<btOverlapFilterCallback> filter;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;

  std::uint64_t nextSerial = 1;
  std::map<std::uint64_t, std::unique_ptr<physics_detail::ColliderRec>> colliders;
  // The same records in the same (serial) order, for the walks made every step.
  std::vector<physics_detail::ColliderRec*> colliderOrder;
  // Of those, the ones with a Bullet object of their own and no body, in the
  // same order: the scenery a step re-poses when its Transform moved. Listed
  // again after a collider is built, detached or removed; a race builds few.
  std::vector<physics_detail::ColliderRec*> posedStatics;
  bool posedStaticsStale = true;
  // Moves whenever a static collider is built, detached or re-posed, or which
  // layers meet may have changed: what was gathered around a vehicle is stale.
  std::uint64_t sceneryVersion = 0;
  const std::vector<physics_detail::ColliderRec*>& scenery();
  std::uint64_t layersSeenAt = ~std::uint64_t{0};  // SceneObject::layerChangeCount() at the last look
  std::map<std::uint64_t, std::unique_ptr<physics_detail::BodyRec>> bodies;
  std::map<std::uint64_t, std::unique_ptr<physics_detail::WheelRec>> wheels;
  std::unordered_map<const RigidBody*, physics_detail::BodyRec*> bodyOf;
  std::uint64_t matrixVersion = 0;
  bool ownershipDirty = true;
  // Some collider is dirty or has yet to find its owner; some wheel has yet to
  // find its body. While neither, the build walks over the colliders and wheels
  // are skipped: a town holds hundreds of colliders, a race changes few.
  bool collidersPending = true;
  const std::vector<physics_detail::ColliderRec*> noColliders;
  bool wheelsPending = true;
  bool structureDirty = true;  // something to build before the next step or query

  std::map<physics_detail::PairKey, physics_detail::PairState> current, previous;
  int substepIndex = 0;
  float substepSeconds = 0.02f;

  const Layers* layers = nullptr;

  // Step phases.
  void syncFromScene();
  void pollLayers();
  // Builds what was added or changed since the last step, so queries see it.
  void ensureBuilt();
  void resolveOwners();
  void rebuildBody(physics_detail::BodyRec& body);
  // The stages of a rebuild, in order.
  void gatherBodyParts(physics_detail::BodyRec& body, const btTransform& toObject);
  void placeCentreOfMass(physics_detail::BodyRec& body);
  void buildCompound(physics_detail::BodyRec& body);
  // A rebuild's solid parts and their shares of the mass, kept between rebuilds
  // (a rickshaw's body is rebuilt about once a frame).
  std::vector<physics_detail::BodyPart> rebuildParts;
  std::vector<float> rebuildShares;
  void createRigidBody(physics_detail::BodyRec& body, const btTransform& objectPose, const btVector3& linear,
                       const btVector3& angular);
  void attachBodyTriggers(physics_detail::BodyRec& body, const btTransform& objectPose);
  void detachCollider(physics_detail::ColliderRec& rec);
  void buildStaticCollider(physics_detail::ColliderRec& rec);
  void removeBodyObject(physics_detail::BodyRec& body);
  // One sub-step of a step: each body's motion and triggers set up, then after Bullet's step its spin limited.
  void beginSubstep(physics_detail::BodyRec& body, int index, float along, float h);
  void limitSpin(physics_detail::BodyRec& body);
  void clearQueuedMotion(RigidBody& body);
  void collectContacts();
  void writeBack();
  int chooseSubsteps() const;
  // Wheel rays answered exactly where only our own boxes lie under them.
  void gatherNearbyStatics(physics_detail::BodyRec& body, float stepSeconds);
  void gatherAround(physics_detail::BodyRec& body);
  void gatherBodyBounds();
  physics_detail::ExactRayAnswer exactWheelRay(const physics_detail::BodyRec& body, const btVector3& from,
                                               const btVector3& to) const;
  std::vector<physics_detail::BodyBounds> bodyBounds;  // this sub-step's
  void vehicleSubstep(physics_detail::BodyRec& body, float h);
  void prepareWheels(physics_detail::BodyRec& body);
  // The sprung-mass solve's working rows (m and kg), kept between steps.
  std::vector<double> sprungScratch;

  // Object-level filters shared by the broadphase, the dispatcher and queries.
  bool pairAllowed(const btCollisionObject* a, const btCollisionObject* b, bool checkLayers) const;
  int layerOf(const btCollisionObject* o) const;
  physics_detail::ColliderRec* colliderAt(const btCollisionObject* o, int childIndex) const;

  template <class Visit>
  void rayQuery(const btVector3& from, const btVector3& to, LayerMask mask, QueryTriggers triggers,
                const physics_detail::BodyRec* ignoreBody, bool useMatrixOfLayer, int matrixLayer, Visit visit) const;
};

}  // namespace engine

namespace engine::physics_detail {

// A ray that reports each collider it crosses to visit(rec, fraction, normal,
// closest), which returns the new closest fraction (the old one to keep going).
// Bullet casts rays at boxes iteratively, a millimetre or so off on large
// boxes: enough to make a wheel's damper buzz. Boxes get an exact slab test.
inline void refineBoxHit(const btCollisionObject* o, int child, btScalar& fraction, btVector3& normal,
                         const btVector3& from, const btVector3& to) {
  const btCollisionShape* shape = o->getCollisionShape();
  btTransform pose = o->getWorldTransform();
  if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    if (child < 0 || child >= compound->getNumChildShapes()) return;
    pose = pose * compound->getChildTransform(child);
    shape = compound->getChildShape(child);
  }
  if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return;
  const auto* box = static_cast<const btBoxShape*>(shape);
  const btVector3 half = box->getHalfExtentsWithMargin();
  const btTransform inv = pose.inverse();
  const btVector3 a = inv * from;
  const btVector3 d = inv * to - a;
  btScalar enter = 0, leave = 1;
  int axis = -1;
  btScalar side = 1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < btScalar(1e-12)) {
      if (a[i] < -half[i] || a[i] > half[i]) return;
      continue;
    }
    btScalar t0 = (-half[i] - a[i]) / d[i];
    btScalar t1 = (half[i] - a[i]) / d[i];
    btScalar s = -1;
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1;
    }
    if (t0 > enter) {
      enter = t0;
      axis = i;
      side = s;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return;
  }
  if (axis < 0) return;  // started inside: keep Bullet's answer
  btVector3 n(0, 0, 0);
  n[axis] = side;
  fraction = enter;
  normal = pose.getBasis() * n;
}

template <class Visit>
struct RayCallback : btCollisionWorld::RayResultCallback {
  const PhysicsWorld::Impl& impl;
  LayerMask mask;
  QueryTriggers triggers;
  const BodyRec* ignoreBody;
  bool useMatrix;
  int matrixLayer;
  Visit& visit;
  btVector3 from, to;

  RayCallback(const PhysicsWorld::Impl& i, LayerMask m, QueryTriggers t, const BodyRec* ignore, bool matrix, int layer,
              Visit& v, const btVector3& f, const btVector3& e)
      : impl(i), mask(m), triggers(t), ignoreBody(ignore), useMatrix(matrix), matrixLayer(layer), visit(v), from(f), to(e) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
    if (!tag) return false;
    if (triggers == QueryTriggers::Ignore && !o->hasContactResponse()) return false;
    if (ignoreBody) {
      const BodyRec* owner = tag->body ? tag->body : (tag->collider ? tag->collider->owner : nullptr);
      if (owner == ignoreBody) return false;
    }
    return true;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    int child = -1;
    if (r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1) child = r.m_localShapeInfo->m_triangleIndex;
    ColliderRec* rec = impl.colliderAt(r.m_collisionObject, child);
    if (!rec || !rec->collider) return m_closestHitFraction;
    const int layer = rec->collider->sceneObject().layer();
    if (!mask.contains(layer)) return m_closestHitFraction;
    if (useMatrix && impl.layers && !impl.layers->collides(matrixLayer, layer)) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    btScalar fraction = r.m_hitFraction;
    refineBoxHit(r.m_collisionObject, child, fraction, normal, from, to);
    r.m_hitFraction = fraction;
    m_closestHitFraction = visit(*rec, r.m_hitFraction, normal, m_closestHitFraction);
    return m_closestHitFraction;
  }
};

}  // namespace engine::physics_detail

namespace engine {

template <class Visit>
void PhysicsWorld::Impl::rayQuery(const btVector3& from, const btVector3& to, LayerMask mask, QueryTriggers triggers,
                                  const physics_detail::BodyRec* ignoreBody, bool useMatrixOfLayer, int matrixLayer,
                                  Visit visit) const {
  physics_detail::RayCallback<Visit> cb(*this, mask, triggers, ignoreBody, useMatrixOfLayer, matrixLayer, visit, from, to);
  world->rayTest(from, to, cb);
}

}  // namespace engine
