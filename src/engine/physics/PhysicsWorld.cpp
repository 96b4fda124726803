/*
 * Keeps a Bullet world in step with a scene's colliders, rigid bodies and wheels, and turns its
 * contacts into callbacks on behaviours. Registration makes records and sets flags; ensureBuilt()
 * later finds the colliders' bodies and builds Bullet objects from the records. step() syncs moved
 * Transforms, runs one or more equal sub-steps, collects contacts after each and writes poses
 * back. dispatchEvents() then compares the collected pairs with those of its previous call to
 * produce enter, stay and exit. Records and pairs are walked in serial order, so the order of
 * registration sets the order of work.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include "engine/Engine.h"
#include "engine/core/Assert.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/scene/SceneObject.h"

namespace engine {

using namespace physics_detail;

namespace {

// The no-contact-response flag is what marks a trigger: buildStaticCollider() and
// attachBodyTriggers() set it, createRigidBody() does not.
bool isTriggerObject(const btCollisionObject* o) { return !o->hasContactResponse(); }

// Null for an object without a user pointer; the callers take that as no collider, layer 0,
// default material or a refused pair.
const ObjectTag* tagOf(const btCollisionObject* o) { return static_cast<const ObjectTag*>(o->getUserPointer()); }

// The material of whichever collider of o a contact touches.
const PhysicMaterial& materialAt(const btCollisionObject* o, int index) {
  static const PhysicMaterial fallback;
  const ObjectTag* tag = tagOf(o);
  if (!tag) return fallback;
  if (tag->collider) return tag->collider->material;
  // An index outside the children, such as the -1 passed for shapes that are not compounds, falls
  // to the first child. An entry is null once detachCollider() has cleared it, and the default
  // material is used then.
  const ColliderRec* part = nullptr;
  if (tag->body && index >= 0 && static_cast<std::size_t>(index) < tag->body->children.size())
    part = tag->body->children[static_cast<std::size_t>(index)];
  else if (tag->body && !tag->body->children.empty())
    part = tag->body->children.front();
  return part ? part->material : fallback;
}

// New contact points: keep them off the inner edges of triangle meshes, and
// combine the two surfaces' friction and bounciness.
bool onContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int partId0, int index0,
                    const btCollisionObjectWrapper* w1, int partId1, int index1) {
  // btAdjustInternalEdgeContacts() wants the triangle's wrapper first, then the other object, with
  // the triangle's own part and index; hence the swapped arguments in the second branch.
  if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
    btAdjustInternalEdgeContacts(cp, w1, w0, partId1, index1);
  else if (w0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
    btAdjustInternalEdgeContacts(cp, w0, w1, partId0, index0);
  const btCollisionObject* o0 = w0->getCollisionObject();
  const btCollisionObject* o1 = w1->getCollisionObject();
  // An index names a child only when the whole object is a compound; for a mesh it is a triangle
  // number, so -1 is passed instead.
  const bool compound0 = o0->getCollisionShape()->getShapeType() == COMPOUND_SHAPE_PROXYTYPE;
  const bool compound1 = o1->getCollisionShape()->getShapeType() == COMPOUND_SHAPE_PROXYTYPE;
  const PhysicMaterial& m0 = materialAt(o0, compound0 ? index0 : -1);
  const PhysicMaterial& m1 = materialAt(o1, compound1 ? index1 : -1);
  // Replaces the values Bullet combined by itself. Friction 0.6 with Average against 0.2 with
  // Minimum picks Minimum and gives 0.2; friction and bounciness choose their modes separately.
  cp.m_combinedFriction = combineMaterialValue(m0.dynamicFriction, m0.frictionCombine, m1.dynamicFriction, m1.frictionCombine);
  cp.m_combinedRestitution = combineMaterialValue(m0.bounciness, m0.bounceCombine, m1.bounciness, m1.bounceCombine);
  return true;
}

}  // namespace

namespace physics_detail {

// Bullet's pair filters, replaced by ours: bodies of one rigid body never
// meet, the layer matrix decides, triggers meet anything that moves.
class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsWorld::Impl& impl) : impl_(impl) {}
  // Layers are left out here (the false), so the broadphase keeps a pair that the matrix forbids
  // today. If the matrix later allows it, the pair is still there and Dispatcher lets it through.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return impl_.pairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                             static_cast<const btCollisionObject*>(p1->m_clientObject), false);
  }

 private:
  const PhysicsWorld::Impl& impl_;
};

// The half of the pair test that knows about layers. Bullet asks it before working out a pair's
// contacts, so a change of the layer matrix takes effect without finding the overlaps anew.
class Dispatcher : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* configuration, const PhysicsWorld::Impl& impl)
      : btCollisionDispatcher(configuration), impl_(impl) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return impl_.pairAllowed(a, b, true);
  }

 private:
  const PhysicsWorld::Impl& impl_;
};

}  // namespace physics_detail

void preTick(btDynamicsWorld* world, btScalar timeStep);

namespace {
// Contact manifolds and pair algorithms kept ready in pools.
constexpr int kContactPoolSize = 256;
}  // namespace

// Bullet's parts refer to each other by raw pointer, so configuration, dispatcher, broadphase,
// filter and solver must outlive world. The member order in Impl sees to that: world is declared
// after them and so destroyed before them. layers is still null here; PhysicsWorld's constructor
// sets it.
PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o) {
  btDefaultCollisionConstructionInfo info;
  // A race touches at most a dozen or two pairs at once; Bullet's default
  // pools of 4,096 cost megabytes, and a fuller pool falls back to the heap.
  info.m_defaultMaxPersistentManifoldPoolSize = kContactPoolSize;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kContactPoolSize;
  configuration = std::make_unique<btDefaultCollisionConfiguration>(info);
  // Boxes resting on a plane or convex ground get a full contact patch, not one point.
  configuration->setPlaneConvexMultipointIterations();
  dispatcher = std::make_unique<Dispatcher>(configuration.get(), *this);
  broadphase = std::make_unique<btDbvtBroadphase>();
  filter = std::make_unique<PairFilter>(*this);
  broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), configuration.get());
  world->setGravity(toBt(owner.gravity()));
  // Same order every run: no randomised solver order.
  world->getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
  // Static scenery is never moved by Bullet; we refresh the bounds of what game code moves.
  world->setForceUpdateAllAabbs(false);
  // The final true asks for the callback before each internal step, so the wheels act ahead of
  // Bullet's solve. The this pointer comes back in preTick() through getWorldUserInfo().
  world->setInternalTickCallback(&preTick, this, true);
  // One global for all worlds in Bullet. That works because onContactAdded() keeps no state of a
  // world and finds the materials through the objects' tags.
  gContactAddedCallback = &onContactAdded;
}

// Objects are taken out of the Bullet world by hand: the record maps are declared after world, so
// they are destroyed before it and would leave it pointing at freed objects. Clearing world_ keeps
// components that outlive this world from calling back into it.
PhysicsWorld::Impl::~Impl() {
  for (auto& [serial, rec] : colliders) {
    detachCollider(*rec);
    if (rec->collider) rec->collider->world_ = nullptr;
  }
  for (auto& [serial, rec] : bodies) {
    removeBodyObject(*rec);
    if (rec->body) rec->body->world_ = nullptr;
  }
  for (auto& [serial, rec] : wheels)
    if (rec->wheel) rec->wheel->world_ = nullptr;
}

// Reads the layer recorded at the last build, not the scene object's present one; pollLayers()
// marks a record dirty when the two differ.
int PhysicsWorld::Impl::layerOf(const btCollisionObject* o) const {
  const ObjectTag* tag = tagOf(o);
  if (!tag) return 0;
  if (tag->collider) return tag->collider->layer;
  if (tag->body) return tag->body->layer;
  return 0;
}

// Maps a Bullet hit back to a collider. A tag with a collider ignores childIndex, which for a mesh
// may be a triangle number. For a body the index picks the child; without a usable index a body
// with one child still gives that child, while one with several gives null.
ColliderRec* PhysicsWorld::Impl::colliderAt(const btCollisionObject* o, int childIndex) const {
  const ObjectTag* tag = tagOf(o);
  if (!tag) return nullptr;
  if (tag->collider) return tag->collider;
  if (tag->body) {
    const auto& list = tag->body->children;
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < list.size())
      return list[static_cast<std::size_t>(childIndex)];
    if (list.size() == 1) return list.front();  // may be null: removed, not yet rebuilt
  }
  return nullptr;
}

// A pair with a trigger passes when either side belongs to a body, kinematic ones included; a
// solid pair needs at least one body that is not kinematic. So a kinematic lift is not tested
// against static ground, while a trigger riding on that lift is. Passing checkLayers as false
// skips the layer matrix, as does a null layers.
bool PhysicsWorld::Impl::pairAllowed(const btCollisionObject* a, const btCollisionObject* b, bool checkLayers) const {
  const ObjectTag* ta = tagOf(a);
  const ObjectTag* tb = tagOf(b);
  if (!ta || !tb) return false;
  const BodyRec* bodyA = ta->body ? ta->body : (ta->collider ? ta->collider->owner : nullptr);
  const BodyRec* bodyB = tb->body ? tb->body : (tb->collider ? tb->collider->owner : nullptr);
  if (bodyA && bodyA == bodyB) return false;
  if (checkLayers && layers && !layers->collides(layerOf(a), layerOf(b))) return false;
  const bool trigger = isTriggerObject(a) || isTriggerObject(b);
  if (trigger) return bodyA != nullptr || bodyB != nullptr;
  const bool dynamicA = ta->body && !ta->body->kinematic;
  const bool dynamicB = tb->body && !tb->body->kinematic;
  return dynamicA || dynamicB;
}

// ---------------------------------------------------------------------------
// Building Bullet objects from components.

void PhysicsWorld::Impl::detachCollider(ColliderRec& rec) {
  // Both the scenery list and what was gathered around a vehicle hold raw record pointers, so both
  // are marked stale before anything is taken down.
  posedStaticsStale = true;
  ++sceneryVersion;
  if (rec.object) {
    // The world has to let go of the object before it is freed, and the object goes before its
    // shape, which it refers to by raw pointer.
    world->removeCollisionObject(rec.object.get());
    rec.object.reset();
  }
  rec.shape.reset();
  if (rec.owner) {
    BodyRec& body = *rec.owner;
    body.members.erase(std::remove(body.members.begin(), body.members.end(), &rec), body.members.end());
    body.triggers.erase(std::remove(body.triggers.begin(), body.triggers.end(), &rec), body.triggers.end());
    // The compound keeps its shape until the rebuild at the next step; until
    // then contacts and rays on that part find no collider rather than a stale one.
    std::replace(body.children.begin(), body.children.end(), &rec, static_cast<ColliderRec*>(nullptr));
    // Marks the body alone. The rebuild waits until ensureBuilt() gets past its structureDirty and
    // ownershipDirty test, and removeCollider() sets the first of these for that.
    body.dirty = true;
    rec.owner = nullptr;
  }
}

// Expects rec to have no Bullet object left, which is why both callers run detachCollider() first,
// and rec.trigger and rec.material to be copied from the component already.
void PhysicsWorld::Impl::buildStaticCollider(ColliderRec& rec) {
  posedStaticsStale = true;
  ++sceneryVersion;
  Collider& c = *rec.collider;
  const Transform& t = c.transform();
  // The clock is read along with the pose: syncFromScene() skips this collider as long as no stamp
  // on it or its parent is newer than this.
  rec.poseReadAt = Transform::changeClock();
  rec.lastPosition = t.position();
  rec.lastRotation = t.rotation();
  rec.lastScale = t.lossyScale();
  rec.shape.reset(c.buildShape(rec.lastScale));
  rec.object = std::make_unique<btCollisionObject>();
  rec.object->setCollisionShape(rec.shape.get());
  // A Bullet pose holds no scale, so the scale goes into the shape through buildShape() and into
  // the centre through transformPoint().
  const Vector3 centre = t.transformPoint(c.shapeCenter());
  rec.object->setWorldTransform(btTransform(toBt(rec.lastRotation), toBt(centre)));
  int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (rec.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  rec.object->setCollisionFlags(flags);
  rec.object->setFriction(rec.material.dynamicFriction);
  rec.object->setRestitution(rec.material.bounciness);
  rec.tag = ObjectTag{&rec, nullptr};
  rec.object->setUserPointer(&rec.tag);
  // Static scenery takes no part in islands; its bounds are refreshed when it moves.
  rec.object->setActivationState(ISLAND_SLEEPING);
  world->addCollisionObject(rec.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

// Takes down what the body has in the Bullet world but keeps members, from which gatherBodyParts()
// refills children and triggers. rb goes before shape and shape before childShapes, because each
// refers to the next by raw pointer.
void PhysicsWorld::Impl::removeBodyObject(BodyRec& body) {
  for (ColliderRec* trig : body.triggers)
    if (trig->object) {
      world->removeCollisionObject(trig->object.get());
      trig->object.reset();
      trig->shape.reset();
    }
  body.triggers.clear();
  if (body.rb) {
    world->removeRigidBody(body.rb.get());
    body.rb.reset();
  }
  body.shape.reset();
  body.childShapes.clear();
  body.children.clear();
}

namespace {

// kg·m² per kg: what a body with no solid collider turns with.
constexpr float kShapelessInertiaPerKg = 0.1f;
// m²: the least moment per kg of mass on any axis, so thin parts cannot spin without bound.
constexpr double kMinInertiaPerKg = 1e-4;
// Friction of a body with no solid collider to take a material from.
constexpr float kShapelessFriction = 0.6f;

// Diagonal of R·diag(d)·Rᵀ: a child's principal moments seen in the body's axes.
btVector3 rotatedMoments(const btMatrix3x3& r, const btVector3& d) {
  // The terms off the diagonal are dropped, since Bullet takes three principal moments. For a
  // quarter turn about z the x row is (0, -1, 0), so d = (1, 2, 3) becomes (2, 1, 3).
  btVector3 out;
  for (int i = 0; i < 3; ++i) out[i] = r[i][0] * r[i][0] * d[0] + r[i][1] * r[i][1] * d[1] + r[i][2] * r[i][2] * d[2];
  return out;
}

}  // namespace

// Builds the body anew in stages that depend on each other: gatherBodyParts() fills rebuildParts
// and rebuildShares, placeCentreOfMass() turns them into comOffset, buildCompound() shifts the
// children by it and finds the inertia, and createRigidBody() needs both. The velocity comes from
// the old Bullet body if there is one, otherwise from the values stored on the component.
void PhysicsWorld::Impl::rebuildBody(BodyRec& rec) {
  RigidBody& body = *rec.body;
  // Keep the motion across a rebuild.
  btVector3 linear = toBt(body.velocity_), angular = toBt(body.angularVelocity_);
  if (rec.rb) {
    linear = rec.rb->getLinearVelocity();
    angular = rec.rb->getAngularVelocity();
  }
  // Has to follow the velocity read above, because it frees the old body. It also empties children
  // and triggers, to which gatherBodyParts() appends.
  removeBodyObject(rec);

  const Transform& t = body.transform();
  const Vector3 position = t.position();
  const Quaternion rotation = t.rotation();
  // Position and rotation without scale, so distances in the object's frame are world metres.
  const btTransform objectPose(toBt(rotation), toBt(position));
  rec.kinematic = body.isKinematic();
  rec.layer = body.sceneObject().layer();
  rec.mass = body.mass();

  gatherBodyParts(rec, objectPose.inverse());
  placeCentreOfMass(rec);
  buildCompound(rec);
  createRigidBody(rec, objectPose, linear, angular);
  // Remembered so that the next syncFromScene() does not take the present pose for a move by game
  // code.
  rec.writtenPosition = position;
  rec.writtenRotation = rotation;
  // Equal ends mean no kinematic move is under way.
  rec.moveFrom = rec.moveTo = rec.rb->getWorldTransform();
  attachBodyTriggers(rec, objectPose);
  rec.dirty = false;
}

namespace {

// Each part's share of the body's mass, by volume; even shares when no part has a volume.
void massShares(const std::vector<BodyPart>& parts, std::vector<float>& shares) {
  // Volumes 1 and 3 give shares 0.25 and 0.75; four parts without volume get 0.25 each. The shares
  // keep the order of the parts, because the later stages index both lists with the same i.
  float totalVolume = 0.0f;
  for (const BodyPart& p : parts) totalVolume += p.volume;
  shares.clear();
  for (const BodyPart& p : parts)
    shares.push_back(totalVolume > 0.0f ? p.volume / totalVolume : 1.0f / static_cast<float>(parts.size()));
}

}  // namespace

// Splits the members into triggers, which get a shape and a pose but no share of the mass, and
// solids. For a solid one entry goes to each of childShapes, children and parts; these lists must
// stay equal in length and order, since a compound child index is later used to look up its
// collider in children.
void PhysicsWorld::Impl::gatherBodyParts(BodyRec& rec, const btTransform& toObject) {
  // Children in serial order so two identical scenes build identical bodies.
  std::sort(rec.members.begin(), rec.members.end(),
            [](const ColliderRec* x, const ColliderRec* y) { return x->serial < y->serial; });
  std::vector<BodyPart>& parts = rebuildParts;
  parts.clear();
  for (ColliderRec* c : rec.members) {
    RICKSHAW_ASSERT(c->collider != nullptr, "a body's member collider has a component");
    Collider& col = *c->collider;
    const Transform& ct = col.transform();
    const Vector3 scale = ct.lossyScale();
    const btTransform placed(toBt(ct.rotation()), toBt(ct.transformPoint(col.shapeCenter())));
    const btTransform local = toObject * placed;
    if (c->trigger) {
      c->shape.reset(col.buildShape(scale));
      c->localOnBody = local;
      rec.triggers.push_back(c);
      continue;
    }
    // The sign is dropped because a mirrored collider still has a positive volume: a scale of (-2,
    // 1, 1) doubles it.
    const Vector3 sv{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    rec.childShapes.emplace_back(col.buildShape(scale));
    rec.children.push_back(c);
    parts.push_back({local, col.volume() * sv.x * sv.y * sv.z});
  }
  massShares(parts, rebuildShares);
}

// Keeps the centre in two units: comOffset in scaled metres for Bullet and comLocal in unscaled
// units for readBodyCenterOfMass(). An automatic centre at x = 1 on an object scaled by 2 gives a
// comLocal x of 0.5; an axis with scale 0 gives 0 rather than a division by it.
void PhysicsWorld::Impl::placeCentreOfMass(BodyRec& rec) {
  const std::vector<BodyPart>& parts = rebuildParts;
  const std::vector<float>& shares = rebuildShares;
  const RigidBody& body = *rec.body;
  btVector3 com(0, 0, 0);
  const Vector3 objScale = body.transform().lossyScale();
  if (body.automaticCenterOfMass_) {
    // Weights the shape centres by share: shares 0.25 and 0.75 at x = 0 and x = 4 put the centre
    // at x = 3. With no solid parts it stays at the object's origin.
    for (std::size_t i = 0; i < parts.size(); ++i) com += parts[i].local.getOrigin() * shares[i];
    rec.comLocal = {objScale.x != 0.0f ? com.x() / objScale.x : 0.0f, objScale.y != 0.0f ? com.y() / objScale.y : 0.0f,
                    objScale.z != 0.0f ? com.z() / objScale.z : 0.0f};
  } else {
    rec.comLocal = body.centerOfMass_;
    com = toBt(Vector3::scale(body.centerOfMass_, objScale));
  }
  rec.setComOffset(com);
}

// Places the child shapes around the centre of mass, because Bullet takes a rigid body's origin to
// be that point, and sums the children's moments of inertia about it. Needs comOffset to be set.
void PhysicsWorld::Impl::buildCompound(BodyRec& rec) {
  const std::vector<BodyPart>& parts = rebuildParts;
  const std::vector<float>& shares = rebuildShares;
  const RigidBody& body = *rec.body;
  const btVector3& com = rec.comOffset;
  btVector3 inertia(0, 0, 0);
  if (parts.empty()) {
    rec.shape = std::make_unique<btEmptyShape>();
    // The same on each axis: a body of 50 kg gets 5 kg·m².
    inertia = btVector3(1, 1, 1) * (kShapelessInertiaPerKg * rec.mass);
  } else {
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(parts.size()));
    for (std::size_t i = 0; i < parts.size(); ++i) {
      btTransform child = parts[i].local;
      child.setOrigin(child.getOrigin() - com);
      compound->addChildShape(child, rec.childShapes[i].get());
      const float m = rec.mass * shares[i];
      btVector3 own(0, 0, 0);
      const int type = rec.childShapes[i]->getShapeType();
      // Bullet works out no moments for a moving triangle mesh or an empty shape. For these own
      // stays zero, and the part counts just through its distance from the centre of mass.
      if (type != TRIANGLE_MESH_SHAPE_PROXYTYPE && type != EMPTY_SHAPE_PROXYTYPE)
        rec.childShapes[i]->calculateLocalInertia(m, own);
      const btVector3 d = child.getOrigin();
      // Parallel axis rule: an axis gains the mass times the squared distance from it. A part of 2
      // kg at (3, 0, 0) adds nothing about x and 18 kg·m² about y and about z.
      btVector3 parallel(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(), d.x() * d.x() + d.y() * d.y());
      inertia += rotatedMoments(child.getBasis(), own) + parallel * m;
    }
    rec.shape = std::move(compound);
  }
  // For 50 kg the floor is 0.005 kg·m² on each axis. An inertia set by hand replaces the result
  // after this line, so it is used as given.
  for (int i = 0; i < 3; ++i) inertia[i] = std::max(inertia[i], btScalar(kMinInertiaPerKg) * rec.mass);
  if (!body.automaticInertia_) inertia = toBt(body.inertiaTensor_);
  rec.inertia = inertia;
}

void PhysicsWorld::Impl::createRigidBody(BodyRec& rec, const btTransform& objectPose, const btVector3& linear,
                                         const btVector3& angular) {
  const RigidBody& body = *rec.body;
  // Bullet takes mass 0 to mean that forces cannot move the body, which is what a kinematic body
  // needs.
  btRigidBody::btRigidBodyConstructionInfo info(rec.kinematic ? 0.0f : rec.mass, nullptr, rec.shape.get(),
                                                rec.kinematic ? btVector3(0, 0, 0) : rec.inertia);
  // Bullet's pose for the body is that of its centre of mass; objectPose() undoes this shift when
  // the object's pose is wanted.
  info.m_startWorldTransform = objectPose * btTransform(btQuaternion::getIdentity(), rec.comOffset);
  // The first solid child speaks for the whole body here; onContactAdded() puts in the values of
  // the child actually touched.
  info.m_friction = rec.children.empty() ? kShapelessFriction : rec.children.front()->material.dynamicFriction;
  info.m_restitution = rec.children.empty() ? 0.0f : rec.children.front()->material.bounciness;
  // Sleeping is ours (RigidBody's rest count), not Bullet's.
  info.m_linearSleepingThreshold = 0.0f;
  info.m_angularSleepingThreshold = 0.0f;
  rec.rb = std::make_unique<btRigidBody>(info);
  int flags = rec.rb->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (rec.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rec.rb->setCollisionFlags(flags);
  rec.rb->setFlags(body.useGravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);
  // Set before the body is added: Bullet puts a body of mass 0 to sleep on adding, but leaves this
  // state alone, so a kinematic body stays awake and its bounds go on being refreshed.
  rec.rb->setActivationState(DISABLE_DEACTIVATION);
  // beginSubstep() applies the drag itself, so Bullet's damping is off to keep it from counting
  // twice.
  rec.rb->setDamping(0.0f, 0.0f);
  const std::uint32_t k = body.constraints_;
  // A factor of 0 keeps forces and impulses from changing the velocity along a frozen world axis.
  // beginSubstep() and applyBodyState() multiply by the same factors where they set velocities
  // themselves.
  rec.rb->setLinearFactor(btVector3((k & FreezePositionX) ? 0.0f : 1.0f, (k & FreezePositionY) ? 0.0f : 1.0f,
                                    (k & FreezePositionZ) ? 0.0f : 1.0f));
  rec.rb->setAngularFactor(btVector3((k & FreezeRotationX) ? 0.0f : 1.0f, (k & FreezeRotationY) ? 0.0f : 1.0f,
                                     (k & FreezeRotationZ) ? 0.0f : 1.0f));
  rec.tag = ObjectTag{nullptr, &rec};
  rec.rb->setUserPointer(&rec.tag);
  world->addRigidBody(rec.rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // Comes after addRigidBody(), because adding a body can give it the world's gravity.
  rec.rb->setGravity(body.useGravity_ ? toBt(owner.gravity()) : btVector3(0, 0, 0));
  if (!rec.kinematic) {
    // The factors remove carried-over velocity along an axis that was frozen since the last build.
    rec.rb->setLinearVelocity(linear * rec.rb->getLinearFactor());
    rec.rb->setAngularVelocity(angular * rec.rb->getAngularFactor());
  }
}

void PhysicsWorld::Impl::attachBodyTriggers(BodyRec& rec, const btTransform& objectPose) {
  for (ColliderRec* trig : rec.triggers) {
    // A trigger gets an object of its own instead of a place in the compound, because the
    // no-response flag holds for a whole Bullet object. gatherBodyParts() has already set its
    // shape and localOnBody.
    trig->object = std::make_unique<btCollisionObject>();
    trig->object->setCollisionShape(trig->shape.get());
    trig->object->setWorldTransform(objectPose * trig->localOnBody);
    trig->object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    trig->tag = ObjectTag{trig, nullptr};
    trig->object->setUserPointer(&trig->tag);
    trig->object->setActivationState(DISABLE_DEACTIVATION);
    world->addCollisionObject(trig->object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  }
}

// Links colliders and wheels to the body that attachedRigidbody() names; a body without a record
// in this world counts as none. With ownershipDirty, set when a body comes or goes, all of them
// are looked up again, otherwise those with ownerCheck set.
void PhysicsWorld::Impl::resolveOwners() {
  for (ColliderRec* rec : (ownershipDirty || collidersPending) ? colliderOrder : noColliders) {
    if (!rec->ownerCheck && !ownershipDirty) continue;
    rec->ownerCheck = false;
    RigidBody* body = rec->collider->attachedRigidbody();
    auto it = body ? bodyOf.find(body) : bodyOf.end();
    BodyRec* found = it == bodyOf.end() ? nullptr : it->second;
    if (found != rec->owner) {
      // Takes the collider out of the old owner's lists and removes any object of its own. It also
      // clears rec->owner, so the new owner must be set after it.
      detachCollider(*rec);
      rec->dirty = true;
      collidersPending = true;
      rec->owner = found;
      if (found) {
        found->members.push_back(rec);
        found->dirty = true;
      }
    }
  }
  for (auto& [serial, rec] : wheels) {
    if (!ownershipDirty && !wheelsPending) break;  // none left to find its body
    if (!rec->ownerCheck && !ownershipDirty) continue;
    rec->ownerCheck = false;
    BodyRec* before = rec->owner;
    RigidBody* body = rec->wheel->attachedRigidbody();
    auto it = body ? bodyOf.find(body) : bodyOf.end();
    rec->owner = it == bodyOf.end() ? nullptr : it->second;
    if (before != rec->owner) {
      if (before) before->wheels.erase(std::remove(before->wheels.begin(), before->wheels.end(), rec.get()), before->wheels.end());
      if (rec->owner) {
        rec->owner->wheels.push_back(rec.get());
        // Serial order makes the order of a body's wheels independent of when each one found its
        // body.
        std::sort(rec->owner->wheels.begin(), rec->owner->wheels.end(),
                  [](const WheelRec* x, const WheelRec* y) { return x->serial < y->serial; });
      }
    }
  }
  ownershipDirty = false;
  wheelsPending = false;
}

// Brings the Bullet objects up to date with the records. step() gets here through syncFromScene()
// and the ray queries call it directly, so a collider added a moment ago can be hit at once.
// Scenery that is already built keeps its pose here; syncFromScene() is what follows its
// Transform.
void PhysicsWorld::Impl::ensureBuilt() {
  if (layers && layers->matrixVersion() != matrixVersion) {
    // Contacts kept from before the change would go on pushing: drop them all.
    matrixVersion = layers->matrixVersion();
    ++sceneryVersion;
    // Cleaning frees a pair's contacts but leaves the pair itself in the cache, so Dispatcher is
    // asked about it again under the new matrix.
    auto* cache = broadphase->getOverlappingPairCache();
    btCollisionObjectArray& all = world->getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i)
      if (all[i]->getBroadphaseHandle()) cache->cleanProxyFromPairs(all[i]->getBroadphaseHandle(), dispatcher.get());
  }
  if (!structureDirty && !ownershipDirty) return;
  resolveOwners();
  // Colliders come before bodies: a dirty collider marks its owner dirty, and the loop over bodies
  // below then rebuilds it with the fresh trigger flag and material.
  for (ColliderRec* rec : collidersPending ? colliderOrder : noColliders) {
    if (!rec->dirty) continue;
    Collider& c = *rec->collider;
    rec->layer = c.sceneObject().layer();
    rec->trigger = c.isTrigger();
    // A copy, so an edit to the component's material shows once the collider is marked dirty and
    // built again.
    rec->material = c.material() ? *c.material() : PhysicMaterial{};
    if (rec->owner) {
      rec->owner->dirty = true;
    } else {
      detachCollider(*rec);
      buildStaticCollider(*rec);
    }
    rec->dirty = false;
  }
  collidersPending = false;
  for (auto& [serial, rec] : bodies)
    if (rec->dirty || !rec->rb) rebuildBody(*rec);
  structureDirty = false;
}

// Marks records whose layer or trigger flag no longer matches what was built. The ensureBuilt()
// call that follows it in syncFromScene() does the rebuilding.
void PhysicsWorld::Impl::pollLayers() {
  for (ColliderRec* rec : colliderOrder) {
    const Collider& c = *rec->collider;
    if (c.sceneObject().layer() != rec->layer || c.isTrigger() != rec->trigger) {
      rec->dirty = true;
      collidersPending = true;
      structureDirty = true;
    }
  }
  for (auto& [serial, rec] : bodies) {
    if (rec->body->sceneObject().layer() != rec->layer) {
      rec->dirty = true;
      structureDirty = true;
    }
  }
}

void PhysicsWorld::Impl::syncFromScene() {
  for (const ColliderRec* rec : colliderOrder)
    RICKSHAW_ASSERT(rec->collider != nullptr && rec->collider->isAlive() && rec->collider->attached(),
                    "a collider leaves the world before its object is gone");
  for (const auto& [serial, rec] : bodies)
    RICKSHAW_ASSERT(rec->body != nullptr && rec->body->isAlive() && rec->body->attached(),
                    "a body leaves the world before its object is gone");
  // Layers are plain fields on the object: look for changes when some object's
  // layer changed since the last look (trigger flags report their own changes).
  if (SceneObject::layerChangeCount() != layersSeenAt) {
    layersSeenAt = SceneObject::layerChangeCount();
    ++sceneryVersion;
    pollLayers();
  }
  ensureBuilt();

  // Scenery moved by its Transform (doors, lifts, props on a mover). Siblings
  // come in runs: their parents' stamp is read once per run.
  const Transform* lastParent = nullptr;
  std::uint64_t parentStamp = 0;
  // A rebuild inside this loop marks the list stale, but it is refilled at the next scenery()
  // call, so the walk is not disturbed.
  for (ColliderRec* rec : scenery()) {
    const Transform& t = *rec->transform;
    if (t.parent() != lastParent) {
      lastParent = t.parent();
      parentStamp = lastParent ? lastParent->worldPoseStamp() : 0;
    }
    // Nothing to do when neither the collider nor its parent changed since the last read: stamps
    // 40 and 55 against a read at 60 are skipped, a parent stamp of 61 is not.
    if (std::max(t.localPoseStamp(), parentStamp) <= rec->poseReadAt) continue;
    Collider& c = *rec->collider;
    rec->poseReadAt = Transform::changeClock();
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    const Vector3 s = t.lossyScale();
    // A new scale needs a new shape and so a full rebuild; a move or turn just re-poses the
    // object.
    if (!(s == rec->lastScale)) {
      detachCollider(*rec);
      buildStaticCollider(*rec);
    } else if (!(p == rec->lastPosition) || !(q == rec->lastRotation)) {
      rec->lastPosition = p;
      rec->lastRotation = q;
      rec->object->setWorldTransform(btTransform(toBt(q), toBt(t.transformPoint(c.shapeCenter()))));
      world->updateSingleAabb(rec->object.get());
      ++sceneryVersion;
    }
  }

  for (auto& [serial, rec] : bodies) {
    RICKSHAW_ASSERT(rec->rb != nullptr, "every body is built before it is synced");
    RigidBody& body = *rec->body;
    btRigidBody& rb = *rec->rb;
    const Transform& t = body.transform();
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    const btTransform comShift(btQuaternion::getIdentity(), rec->comOffset);
    // Without a target the Transform's own pose is the goal, so a kinematic body moved through its
    // Transform also travels there over the step. The targets are used up here and must be given
    // again for the next step.
    if (rec->kinematic) {
      Vector3 targetP = body.hasMoveTarget_ ? body.movePositionTarget_ : p;
      Quaternion targetQ = body.hasMoveRotationTarget_ ? body.moveRotationTarget_ : q;
      body.hasMoveTarget_ = body.hasMoveRotationTarget_ = false;
      rec->moveFrom = rb.getWorldTransform();
      rec->moveTo = btTransform(toBt(targetQ), toBt(targetP)) * comShift;
    } else if (!(p == rec->writtenPosition) || !(q == rec->writtenRotation)) {
      // Game code put the body somewhere new: teleport, keeping its motion.
      const btTransform pose = btTransform(toBt(q), toBt(p)) * comShift;
      // Both poses are set, so that the old one is not left behind for Bullet to interpolate from.
      rb.setWorldTransform(pose);
      rb.setInterpolationWorldTransform(pose);
      rec->writtenPosition = p;
      rec->writtenRotation = q;
    }
  }
}

// Filled on demand and kept in serial order. The entries are raw pointers, so whatever builds,
// detaches or removes a collider has to set posedStaticsStale.
const std::vector<ColliderRec*>& PhysicsWorld::Impl::scenery() {
  if (posedStaticsStale) {
    posedStatics.clear();
    for (ColliderRec* rec : colliderOrder)
      if (!rec->owner && rec->object) posedStatics.push_back(rec);
    posedStaticsStale = false;
  }
  return posedStatics;
}

// One count serves the whole world: the largest that a body with wheels asks for, and at least 1.
// Say the threshold is 5 m/s with 8 sub-steps below it and 4 above: 3 m/s asks for 8, and exactly
// 5 m/s asks for 4.
int PhysicsWorld::Impl::chooseSubsteps() const {
  int n = 1;
  for (const auto& [serial, rec] : bodies) {
    if (rec->wheels.empty() || !rec->rb) continue;
    const RigidBody& body = *rec->body;
    const float speed = rec->rb->getLinearVelocity().length();
    n = std::max(n, speed < body.substepSpeedThreshold_ ? body.substepsBelow_ : body.substepsAbove_);
  }
  return n;
}

// Bullet calls this once per sub-step, after beginSubstep() has set the bodies' motion. The bounds
// of the bodies are gathered before the first vehicleSubstep().
void preTick(btDynamicsWorld* world, btScalar timeStep) {
  auto* impl = static_cast<PhysicsWorld::Impl*>(world->getWorldUserInfo());
  impl->gatherBodyBounds();
  for (auto& [serial, rec] : impl->bodies)
    if (!rec->wheels.empty() && rec->rb) impl->vehicleSubstep(*rec, timeStep);
}

// Adds one sub-step's contacts to current, which step() emptied at its start. A pair that touched
// in one sub-step is thus reported for the whole step. Its contact list is from the last sub-step
// in which it touched, its impulse is the sum over the sub-steps, and its relative velocity is
// from the first contact.
void PhysicsWorld::Impl::collectContacts() {
  const int n = dispatcher->getNumManifolds();
  for (int m = 0; m < n; ++m) {
    btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
    const int points = manifold->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    const bool trigger = isTriggerObject(o0) || isTriggerObject(o1);
    for (int i = 0; i < points; ++i) {
      const btManifoldPoint& pt = manifold->getContactPoint(i);
      // Triggers count real overlaps only; bodies count touching within a hair.
      if (trigger ? pt.getDistance() >= 0.0f : pt.getDistance() > 0.01f) continue;
      ColliderRec* ca = colliderAt(o0, pt.m_index0);
      ColliderRec* cb = colliderAt(o1, pt.m_index1);
      // A null side is a child detached since its body was built, or an index that names no child.
      if (!ca || !cb || ca == cb) continue;
      // The lower serial becomes a, so the key is the same whichever way round Bullet holds the
      // two objects. The normal and the point below are turned to match.
      const bool swap = ca->serial > cb->serial;
      ColliderRec* a = swap ? cb : ca;
      ColliderRec* b = swap ? ca : cb;
      PairKey key{a->serial, b->serial};
      auto [it, fresh] = current.try_emplace(key);
      PairState& s = it->second;
      if (fresh) {
        s.a = a->ref;
        s.b = b->ref;
        s.bodyA = a->owner ? a->owner->ref : Ref<RigidBody>();
        s.bodyB = b->owner ? b->owner->ref : Ref<RigidBody>();
        s.trigger = trigger;
      }
      // The pair's first point in this sub-step drops the points of an earlier one; further points
      // of the same sub-step are added.
      if (s.substep != substepIndex) {
        s.substep = substepIndex;
        s.contacts.clear();
      }
      // Bullet's normal points from body 1 to body 0.
      btVector3 normalToA = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
      // In both cases the point on b's surface.
      const btVector3& where = swap ? pt.m_positionWorldOnA : pt.m_positionWorldOnB;
      s.contacts.push_back({fromBt(where), fromBt(normalToA), pt.getDistance(), a->collider, b->collider});
      s.impulseOnA += normalToA * pt.getAppliedImpulse();
      // velocityBefore dates from before the solve, so this is the speed at which the two met, not
      // what is left after the bounce. It is the motion of the centres of mass without spin, and
      // scenery counts as still.
      if (!s.haveVelocity) {
        const btVector3 va = a->owner && a->owner->rb ? a->owner->velocityBefore : btVector3(0, 0, 0);
        const btVector3 vb = b->owner && b->owner->rb ? b->owner->velocityBefore : btVector3(0, 0, 0);
        s.relativeVelocityForA = vb - va;
        s.haveVelocity = true;
      }
    }
  }
}

void PhysicsWorld::Impl::writeBack() {
  for (auto& [serial, rec] : bodies) {
    if (!rec->rb) continue;
    RigidBody& body = *rec->body;
    btRigidBody& rb = *rec->rb;
    const btTransform pose = rec->objectPose();
    const Vector3 p = fromBt(pose.getOrigin());
    const Quaternion q = fromBt(pose.getRotation()).normalized();
    // Kinematic bodies too: a movePosition target shows up on the Transform.
    body.transform().setPositionAndRotation(p, q);
    // Read back instead of reusing p and q: going through a parent's frame may round them, and
    // syncFromScene() compares exactly, so a tiny difference would pass for a move by game code.
    rec->writtenPosition = body.transform().position();
    rec->writtenRotation = body.transform().rotation();
    // Energy per kilogram, with the spin squared added as it is: 0.1 m/s without spin gives 0.005.
    // Steps below the threshold count up to kRestStepsToSleep, and one at or above it starts the
    // count again.
    const float energy = 0.5f * (rb.getLinearVelocity().length2() + rb.getAngularVelocity().length2());
    if (!rec->kinematic && energy < body.sleepThreshold_)
      body.restSteps_ = std::min(body.restSteps_ + 1, RigidBody::kRestStepsToSleep);
    else
      body.restSteps_ = 0;
  }
}

// ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>(*this)) {
  impl_->layers = &Layers::of(scene.engine());
  // Taking the version now keeps the first ensureBuilt() from seeing the matrix as changed.
  impl_->matrixVersion = impl_->layers->matrixVersion();
}

PhysicsWorld::~PhysicsWorld() = default;

// Finds the scene's world or makes one. The scene owns a new one after setPhysics(), so the
// reference is taken before the pointer is moved away.
PhysicsWorld& PhysicsWorld::of(Scene& scene) {
  if (auto* existing = dynamic_cast<PhysicsWorld*>(scene.physics())) return *existing;
  auto made = std::make_unique<PhysicsWorld>(scene);
  PhysicsWorld& ref = *made;
  scene.setPhysics(std::move(made));
  return ref;
}

// Makes nothing, unlike of(): the result is null when the scene has no physics or physics of
// another type.
PhysicsWorld* PhysicsWorld::find(const Scene& scene) { return dynamic_cast<PhysicsWorld*>(scene.physics()); }

Layers& PhysicsWorld::layers() const { return Layers::of(scene_.engine()); }

// Bodies that ignore gravity keep the zero given to them by createRigidBody(), and bodies not yet
// built take the new value there.
void PhysicsWorld::setGravity(const Vector3& g) {
  gravity_ = g;
  impl_->world->setGravity(toBt(g));
  for (auto& [serial, rec] : impl_->bodies)
    if (rec->rb && rec->body->useGravity()) rec->rb->setGravity(toBt(g));
}

std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }

// The order matters: the scene is synced before wheels and nearby statics are prepared, queued
// motion is cleared after the last sub-step because each one reads it, and the poses are written
// last. A step of zero or less changes nothing and leaves forces queued.
void PhysicsWorld::step(float seconds) {
  if (seconds <= 0.0f) return;
  Impl& im = *impl_;
  im.syncFromScene();
  for (auto& [serial, rec] : im.bodies) {
    im.prepareWheels(*rec);
    if (!rec->wheels.empty() && rec->rb) im.gatherNearbyStatics(*rec, seconds);
  }

  const int n = im.chooseSubsteps();
  lastSubsteps_ = n;
  // A step of 0.02 s in 4 sub-steps gives h = 0.005, with along at 0.25, 0.5, 0.75 and 1, so a
  // kinematic body reaches its target in the last one.
  const float h = seconds / static_cast<float>(n);
  im.substepSeconds = h;
  im.current.clear();

  for (int i = 0; i < n; ++i) {
    im.substepIndex = i;
    const float along = static_cast<float>(i + 1) / static_cast<float>(n);
    for (auto& [serial, rec] : im.bodies) im.beginSubstep(*rec, i, along, h);
    // With the fixed step equal to the time passed in, Bullet runs one internal step of h and has
    // no time left over to carry into the next call.
    im.world->stepSimulation(h, 1, h);
    for (auto& [serial, rec] : im.bodies)
      if (!rec->kinematic) im.limitSpin(*rec);
    im.collectContacts();
  }
  for (auto& [serial, rec] : im.bodies) im.clearQueuedMotion(*rec->body);
  im.writeBack();
  ++stepCount_;
}

void PhysicsWorld::Impl::beginSubstep(BodyRec& rec, int index, float along, float h) {
  btRigidBody& rb = *rec.rb;
  RigidBody& body = *rec.body;
  if (rec.kinematic) {
    // Written every sub-step so Bullet sees the right velocity for what it pushes.
    btTransform pose;
    pose.setOrigin(rec.moveFrom.getOrigin().lerp(rec.moveTo.getOrigin(), along));
    pose.setRotation(rec.moveFrom.getRotation().slerp(rec.moveTo.getRotation(), along));
    rb.setWorldTransform(pose);
  } else {
    const btVector3 lf = rb.getLinearFactor();
    const btVector3 af = rb.getAngularFactor();
    btVector3 v = rb.getLinearVelocity();
    btVector3 w = rb.getAngularVelocity();
    // Accelerations go straight into the velocity, a slice in each sub-step: 10 m/s² over 4
    // sub-steps of 0.005 s adds 0.2 m/s in all.
    v += toBt(body.queuedAcceleration_) * h * lf;
    w += toBt(body.queuedAngularAcceleration_) * h * af;
    // Impulses and velocity changes land once, at the first sub-step.
    if (index == 0) {
      v += (toBt(body.queuedVelocityChange_) + toBt(body.queuedImpulse_) * rb.getInvMass()) * lf;
      w += (toBt(body.queuedAngularVelocityChange_) + rb.getInvInertiaTensorWorld() * toBt(body.queuedAngularImpulse_)) *
           af;
    }
    // Dividing keeps the factor between 0 and 1 for any drag from 0 up, so strong drag slows a
    // body but cannot reverse it. Drag 1 with h = 0.02 keeps about 98% of the velocity.
    v *= 1.0f / (1.0f + body.drag_ * h);
    w *= 1.0f / (1.0f + body.angularDrag_ * h);
    rb.setLinearVelocity(v);
    rb.setAngularVelocity(w);
    // Bullet clears forces after every sub-step: queue them again.
    rb.applyCentralForce(toBt(body.queuedForce_));
    rb.applyTorque(toBt(body.queuedTorque_));
  }
  // Taken after queued motion and drag but before the solve, for the relative velocity in
  // collectContacts().
  rec.velocityBefore = rb.getLinearVelocity();
  // Triggers are not part of the compound, so each one is carried to the body's pose before Bullet
  // looks for overlaps.
  const btTransform objectPose = rec.objectPose();
  for (ColliderRec* trig : rec.triggers)
    if (trig->object) {
      trig->object->setWorldTransform(objectPose * trig->localOnBody);
      world->updateSingleAabb(trig->object.get());
    }
}

// Shortens the spin and keeps its axis: with a limit of 7, (6, 8, 0) has length 10 and becomes
// (4.2, 5.6, 0). A spin of zero fails the test, so the division by the length is not reached.
void PhysicsWorld::Impl::limitSpin(BodyRec& rec) {
  btRigidBody& rb = *rec.rb;
  const float maxW = rec.body->maxAngularVelocity_;
  const btVector3 w = rb.getAngularVelocity();
  if (w.length2() > maxW * maxW) rb.setAngularVelocity(w * (maxW / w.length()));
}

// Runs for kinematic bodies too, so what was queued on them is dropped instead of piling up until
// they turn dynamic.
void PhysicsWorld::Impl::clearQueuedMotion(RigidBody& body) {
  body.queuedForce_ = body.queuedAcceleration_ = body.queuedImpulse_ = body.queuedVelocityChange_ = Vector3::zero();
  body.queuedTorque_ = body.queuedAngularAcceleration_ = body.queuedAngularImpulse_ =
      body.queuedAngularVelocityChange_ = Vector3::zero();
}

namespace {

// Holds a copy of the pair's state, so a callback that changes the world does not alter events
// still to be delivered. An Exit carries the state from when the pair was last seen touching.
struct ContactEvent {
  enum Kind { Enter, Stay, Exit } kind;
  PairState state;
};

// This step's pairs against the last step's: new ones enter, kept ones stay, missing ones exit.
std::vector<ContactEvent> contactEvents(const std::map<PairKey, PairState>& current,
                                        const std::map<PairKey, PairState>& previous) {
  // Enter and Stay events come first, mixed in key order, followed by the Exit events in key
  // order.
  std::vector<ContactEvent> events;
  for (auto& [key, s] : current) {
    const bool was = previous.count(key) > 0;
    events.push_back({was ? ContactEvent::Stay : ContactEvent::Enter, s});
  }
  for (auto& [key, s] : previous)
    if (!current.count(key)) events.push_back({ContactEvent::Exit, s});
  return events;
}

// The behaviours on a collider's object and on its body's object (if that is
// another one); the physics components themselves are not told.
std::vector<Ref<Behaviour>> contactReceivers(Collider& self, RigidBody* body) {
  // Refs rather than raw pointers: a callback may destroy a behaviour further down the list, and
  // dispatchEvents() then gets null for it.
  std::vector<Ref<Behaviour>> out;
  auto add = [&](SceneObject& o) {
    for (const auto& c : o.components())
      if (auto* b = componentAs<Behaviour>(c.get()); b && !componentAs<Collider>(c.get()) &&
                                                      !componentAs<RigidBody>(c.get()) && !componentAs<WheelCollider>(c.get()))
        out.emplace_back(b);
  };
  add(self.sceneObject());
  if (body && &body->sceneObject() != &self.sceneObject()) add(body->sceneObject());
  return out;
}

// A pair's contact as one side sees it: the other collider, normals pointing at this side.
Collision collisionFor(const PairState& s, bool forA) {
  // The state is stored as a sees it. For b the normals, relative velocity and impulse change sign
  // and the two colliders of each point swap: a normal (0, 1, 0) for a is (0, -1, 0) for b.
  Collision c;
  Collider* other = forA ? s.b.get() : s.a.get();
  c.collider = other;
  c.rigidbody = forA ? s.bodyB.get() : s.bodyA.get();
  c.sceneObject = other ? &other->sceneObject() : nullptr;
  c.transform = other ? &other->transform() : nullptr;
  const float sign = forA ? 1.0f : -1.0f;
  for (const ContactPoint& p : s.contacts) {
    ContactPoint q = p;
    q.normal = p.normal * sign;
    if (!forA) std::swap(q.thisCollider, q.otherCollider);
    c.contacts.push_back(q);
  }
  c.relativeVelocity = fromBt(s.relativeVelocityForA) * sign;
  c.impulse = fromBt(s.impulseOnA) * sign;
  return c;
}

// Live behaviours hear contacts; so does a disabled one that asked to, once
// it has woken on an active object that is not being destroyed.
bool hearsContacts(const Behaviour& b) {
  if (b.isActiveAndEnabled()) return true;
  return b.receivesContactsWhileDisabled() && b.created() && !b.destroyPending() && !b.sceneObject().destroyPending() &&
         b.sceneObject().activeInHierarchy();
}

// A trigger pair hands over just the other collider. dispatchEvents() leaves collision empty for
// such a pair, so it must not be read on that branch.
void deliver(Behaviour& hook, const ContactEvent& e, Collider& other, const Collision& collision) {
  if (e.state.trigger) {
    switch (e.kind) {
      case ContactEvent::Enter: hook.onTriggerEnter(other); break;
      case ContactEvent::Stay: hook.onTriggerStay(other); break;
      case ContactEvent::Exit: hook.onTriggerExit(other); break;
    }
  } else {
    switch (e.kind) {
      case ContactEvent::Enter: hook.onCollisionEnter(collision); break;
      case ContactEvent::Stay: hook.onCollisionStay(collision); break;
      case ContactEvent::Exit: hook.onCollisionExit(collision); break;
    }
  }
}

}  // namespace

// Meant to follow step(), whose pairs it reads from current. The events are listed and previous is
// replaced before the first callback runs, so callbacks may add or remove colliders without
// disturbing this walk.
void PhysicsWorld::dispatchEvents() {
  Impl& im = *impl_;
  const std::vector<ContactEvent> events = contactEvents(im.current, im.previous);
  im.previous = im.current;

  for (const ContactEvent& e : events) {
    Collider* a = e.state.a.get();
    Collider* b = e.state.b.get();
    // A collider destroyed since the step: its partner hears nothing rather
    // than being handed something that is gone.
    if (!a || !b) continue;
    for (int side = 0; side < 2; ++side) {
      Collider* self = side == 0 ? a : b;
      Collider* other = side == 0 ? b : a;
      RigidBody* body = side == 0 ? e.state.bodyA.get() : e.state.bodyB.get();
      // Tested for each side, since the callbacks of side a may have marked a collider destroyed
      // before side b has its turn.
      if (!self->isAlive() || !other->isAlive()) break;
      const std::vector<Ref<Behaviour>> list = contactReceivers(*self, body);
      Collision collision;
      if (!e.state.trigger) collision = collisionFor(e.state, side == 0);
      for (const Ref<Behaviour>& r : list) {
        Behaviour* hook = r.get();
        if (!hook || !hearsContacts(*hook)) continue;
        // A hook before this one may have destroyed either collider.
        if (!e.state.a.get() || !e.state.b.get()) break;
        deliver(*hook, e, *other, collision);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Registration.

void PhysicsWorld::addCollider(Collider& collider) {
  // No Bullet object is made here: a new record starts out dirty with ownerCheck set, and the next
  // ensureBuilt() finds its body and builds it. A collider held by another world leaves that one
  // first, so it has one record at a time.
  if (collider.world_ == this) return;
  if (collider.world_) collider.world_->removeCollider(collider);
  auto rec = std::make_unique<ColliderRec>();
  rec->collider = &collider;
  rec->transform = &collider.transform();
  rec->ref = Ref<Collider>(&collider);
  rec->serial = impl_->nextSerial++;
  collider.world_ = this;
  collider.serial_ = rec->serial;
  impl_->colliderOrder.push_back(rec.get());  // serials only grow: the list stays in order
  impl_->colliders.emplace(rec->serial, std::move(rec));
  impl_->collidersPending = true;
  impl_->structureDirty = true;
}

void PhysicsWorld::removeCollider(Collider& collider) {
  if (collider.world_ != this) return;
  auto it = impl_->colliders.find(collider.serial_);
  RICKSHAW_ASSERT(it != impl_->colliders.end(), "a collider this world holds has its record");
  if (it != impl_->colliders.end()) {
    // Detach first, while the record still exists, then drop its pointer from colliderOrder, and
    // erase it from the map last, as that frees it.
    impl_->detachCollider(*it->second);
    auto& order = impl_->colliderOrder;
    // The binary search relies on colliderOrder being sorted by serial.
    const auto at = std::lower_bound(order.begin(), order.end(), collider.serial_,
                                     [](const ColliderRec* r, std::uint64_t serial) { return r->serial < serial; });
    if (at != order.end() && *at == it->second.get()) order.erase(at);
    impl_->posedStaticsStale = true;
    impl_->colliders.erase(it);
    impl_->structureDirty = true;
  }
  // Pairs it was in are missing from the next step, so a partner still
  // alive hears an exit then (or nothing, once this one is destroyed).
  collider.world_ = nullptr;
}

void PhysicsWorld::addBody(RigidBody& body) {
  if (body.world_ == this) return;
  if (body.world_) body.world_->removeBody(body);
  auto rec = std::make_unique<BodyRec>();
  rec->body = &body;
  rec->ref = Ref<RigidBody>(&body);
  rec->serial = impl_->nextSerial++;
  body.world_ = this;
  body.serial_ = rec->serial;
  impl_->bodyOf[&body] = rec.get();
  impl_->bodies.emplace(rec->serial, std::move(rec));
  // Colliders and wheels registered earlier may belong to this body, so all of them have to be
  // asked again.
  impl_->ownershipDirty = true;
}

void PhysicsWorld::removeBody(RigidBody& body) {
  if (body.world_ != this) return;
  auto it = impl_->bodies.find(body.serial_);
  RICKSHAW_ASSERT(it != impl_->bodies.end(), "a body this world holds has its record");
  if (it != impl_->bodies.end()) {
    BodyRec& rec = *it->second;
    if (rec.rb) {
      // Handed back to the component so the motion is not lost: rebuildBody() starts from these
      // values if the body is added again.
      body.velocity_ = fromBt(rec.rb->getLinearVelocity());
      body.angularVelocity_ = fromBt(rec.rb->getAngularVelocity());
    }
    impl_->removeBodyObject(rec);
    // The owner is cleared directly, because detachCollider() would erase from the very list being
    // walked. Marked dirty, each collider is built again as scenery or as part of another body.
    for (ColliderRec* c : rec.members) {
      c->owner = nullptr;
      c->dirty = true;
      impl_->collidersPending = true;
    }
    for (WheelRec* w : rec.wheels) w->owner = nullptr;
    impl_->bodyOf.erase(&body);
    impl_->bodies.erase(it);
  }
  impl_->ownershipDirty = true;
  body.world_ = nullptr;
}

void PhysicsWorld::addWheel(WheelCollider& wheel) {
  if (wheel.world_ == this) return;
  if (wheel.world_) wheel.world_->removeWheel(wheel);
  auto rec = std::make_unique<WheelRec>();
  rec->wheel = &wheel;
  rec->ref = Ref<WheelCollider>(&wheel);
  rec->serial = impl_->nextSerial++;
  wheel.world_ = this;
  wheel.serial_ = rec->serial;
  impl_->wheels.emplace(rec->serial, std::move(rec));
  impl_->wheelsPending = true;
}

void PhysicsWorld::removeWheel(WheelCollider& wheel) {
  if (wheel.world_ != this) return;
  auto it = impl_->wheels.find(wheel.serial_);
  RICKSHAW_ASSERT(it != impl_->wheels.end(), "a wheel this world holds has its record");
  if (it != impl_->wheels.end()) {
    // The owner's list holds a raw pointer to the record, which the erase below frees.
    if (BodyRec* owner = it->second->owner)
      owner->wheels.erase(std::remove(owner->wheels.begin(), owner->wheels.end(), it->second.get()), owner->wheels.end());
    impl_->wheels.erase(it);
  }
  wheel.world_ = nullptr;
}

void PhysicsWorld::colliderChanged(Collider& collider) {
  RICKSHAW_ASSERT(collider.world_ == this, "only a collider of this world reports its changes here");
  auto it = impl_->colliders.find(collider.serial_);
  if (it != impl_->colliders.end()) {
    // Each flag opens one gate in ensureBuilt(): structureDirty gets past the early return,
    // collidersPending starts the loop over colliders, and dirty picks out this one.
    it->second->dirty = true;
    impl_->collidersPending = true;
    impl_->structureDirty = true;
  }
}

void PhysicsWorld::bodyChanged(RigidBody& body) {
  RICKSHAW_ASSERT(body.world_ == this, "only a body of this world reports its changes here");
  auto it = impl_->bodyOf.find(&body);
  if (it != impl_->bodyOf.end()) {
    // collidersPending is not needed: the rebuild works from the members the body already has.
    it->second->dirty = true;
    impl_->structureDirty = true;
  }
}

// Pushes the component's velocity and pose into Bullet at once, without a rebuild. A body not yet
// built needs nothing, since rebuildBody() will read the same values.
void PhysicsWorld::applyBodyState(RigidBody& body) {
  RICKSHAW_ASSERT(body.world_ == this, "only a body of this world has its state applied here");
  auto it = impl_->bodyOf.find(&body);
  if (it == impl_->bodyOf.end() || !it->second->rb) return;
  BodyRec& rec = *it->second;
  btRigidBody& rb = *rec.rb;
  if (!rec.kinematic) {
    rb.setLinearVelocity(toBt(body.velocity_) * rb.getLinearFactor());
    rb.setAngularVelocity(toBt(body.angularVelocity_) * rb.getAngularFactor());
  }
  const Transform& t = body.transform();
  const Vector3 p = t.position();
  const Quaternion q = t.rotation();
  if (!(p == rec.writtenPosition) || !(q == rec.writtenRotation)) {
    const btTransform pose = btTransform(toBt(q), toBt(p)) * btTransform(btQuaternion::getIdentity(), rec.comOffset);
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    // Equal ends, so a kinematic body jumps to the new pose instead of travelling to it.
    rec.moveFrom = rec.moveTo = pose;
    rec.writtenPosition = p;
    rec.writtenRotation = q;
  }
}

// Gives false and leaves both outputs as they were when the body has no Bullet object yet, so the
// caller must check the result. The other read functions below do the same.
bool PhysicsWorld::readBodyVelocity(const RigidBody& body, Vector3& linear, Vector3& angular) const {
  auto it = impl_->bodyOf.find(&body);
  if (it == impl_->bodyOf.end() || !it->second->rb) return false;
  linear = fromBt(it->second->rb->getLinearVelocity());
  angular = fromBt(it->second->rb->getAngularVelocity());
  return true;
}

bool PhysicsWorld::readBodyPose(const RigidBody& body, Vector3& position, Quaternion& rotation) const {
  auto it = impl_->bodyOf.find(&body);
  if (it == impl_->bodyOf.end() || !it->second->rb) return false;
  // Bullet holds the pose of the centre of mass; this is the object's own, as the Transform has
  // it.
  const btTransform pose = it->second->objectPose();
  position = fromBt(pose.getOrigin());
  rotation = fromBt(pose.getRotation()).normalized();
  return true;
}

bool PhysicsWorld::readBodyCenterOfMass(const RigidBody& body, Vector3& local) const {
  auto it = impl_->bodyOf.find(&body);
  if (it == impl_->bodyOf.end() || !it->second->rb) return false;
  // In unscaled local units, unlike comOffset.
  local = it->second->comLocal;
  return true;
}

bool PhysicsWorld::readBodyInertia(const RigidBody& body, Vector3& moments) const {
  auto it = impl_->bodyOf.find(&body);
  if (it == impl_->bodyOf.end() || !it->second->rb) return false;
  // The moments found by buildCompound(), also for a kinematic body, whose Bullet object was given
  // zero inertia.
  moments = fromBt(it->second->inertia);
  return true;
}

}  // namespace engine
