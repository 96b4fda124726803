#include "engine/physics/DynamicsWorld.h"

#include <algorithm>
#include <new>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "engine/core/Assert.h"

namespace engine::physics_detail {

namespace {

// What Bullet's walks pass over: a sleeping static object asks nothing of a step.
bool sleepingScenery(const btCollisionObject& o) {
  return o.isStaticObject() && o.getActivationState() == ISLAND_SLEEPING;
}

}  // namespace

// Bullet's island search numbers the objects that can join an island in world
// order and marks the rest as outside every island, each sub-step, for every
// object. The marks on sleeping static objects never change between two
// searches, so each is marked once, after it is added, and after that only
// the movers are visited: the same numbers, in the same order, on the same
// objects.
class MoverIslands final : public btSimulationIslandManager {
 public:
  explicit MoverIslands(DynamicsWorld& world) : world_(world) {}

  void updateActivationState(btCollisionWorld* colWorld, btDispatcher* dispatcher) override {
    for (btCollisionObject* o : world_.unmarkedScenery_) {
      o->setCompanionId(kNotInSolver);
      o->setHitFraction(btScalar(1));
    }
    int joining = 0;
    for (btCollisionObject* o : world_.movers()) {
      if (!o->isStaticOrKinematicObject()) o->setIslandTag(joining++);
      o->setCompanionId(kNotInSolver);
      o->setHitFraction(btScalar(1));
    }
    initUnionFind(joining);
    findUnions(dispatcher, colWorld);
  }

  void storeIslandActivationState(btCollisionWorld*) override {
    for (btCollisionObject* o : world_.unmarkedScenery_) {
      o->setIslandTag(kNoIsland);
      o->setCompanionId(kOutsideIslands);
    }
    world_.unmarkedScenery_.clear();
    int joining = 0;
    for (btCollisionObject* o : world_.movers()) {
      if (o->isStaticOrKinematicObject()) {
        o->setIslandTag(kNoIsland);
        o->setCompanionId(kOutsideIslands);
        continue;
      }
      o->setIslandTag(getUnionFind().find(joining));
      // The union-find element remembers where its object sits in the world's list.
      getUnionFind().getElement(joining).m_sz = o->getWorldArrayIndex();
      o->setCompanionId(kNotInSolver);
      ++joining;
    }
  }

 private:
  // Bullet's marks: not yet a solver body; no island; outside every island.
  static constexpr int kNotInSolver = -1;
  static constexpr int kNoIsland = -1;
  static constexpr int kOutsideIslands = -2;

  DynamicsWorld& world_;
};

// Bullet's world frees its island manager with Bullet's aligned allocator: ours is made the same way.
DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                             btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
  if (m_ownsIslandManager) {
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
  }
  void* memory = btAlignedAlloc(sizeof(MoverIslands), 16);
  m_islandManager = new (memory) MoverIslands(*this);
  m_ownsIslandManager = true;
}

// Bullet may reorder its object list when one leaves; the movers follow its
// order, sorted by the index it keeps on each object.
void DynamicsWorld::noteAdded(btCollisionObject* object) {
  if (object->getWorldArrayIndex() < 0) return;
  if (sleepingScenery(*object)) {
    if (std::find(unmarkedScenery_.begin(), unmarkedScenery_.end(), object) == unmarkedScenery_.end())
      unmarkedScenery_.push_back(object);
    return;
  }
  if (std::find(movers_.begin(), movers_.end(), object) != movers_.end()) return;
  movers_.push_back(object);
  moversUnsorted_ = true;
}

void DynamicsWorld::forget(btCollisionObject* object) {
  unmarkedScenery_.erase(std::remove(unmarkedScenery_.begin(), unmarkedScenery_.end(), object), unmarkedScenery_.end());
  movers_.erase(std::remove(movers_.begin(), movers_.end(), object), movers_.end());
  moversUnsorted_ = true;
}

void DynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
  btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
  noteAdded(object);
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* object) {
  forget(object);
  btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void DynamicsWorld::addRigidBody(btRigidBody* body) {
  btDiscreteDynamicsWorld::addRigidBody(body);
  noteAdded(body);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
  noteAdded(body);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
  forget(body);
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

const std::vector<btCollisionObject*>& DynamicsWorld::movers() {
  if (moversUnsorted_) {
    std::sort(movers_.begin(), movers_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
      return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
    moversUnsorted_ = false;
  }
#if RICKSHAW_ASSERTS_ON
  std::size_t listed = 0;
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    const btCollisionObject* o = m_collisionObjects[i];
    if (listed < movers_.size() && movers_[listed] == o) {
      ++listed;
      continue;
    }
    RICKSHAW_ASSERT(sleepingScenery(*o), "only sleeping static objects are left out of the step's walks");
  }
  RICKSHAW_ASSERT(listed == movers_.size(), "every listed mover is in the world, in its order");
#endif
  return movers_;
}

void DynamicsWorld::updateAabbs() {
  if (m_forceUpdateAllAabbs) {
    btDiscreteDynamicsWorld::updateAabbs();
    return;
  }
  for (btCollisionObject* o : movers())
    if (o->isActive()) updateSingleAabb(o);
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
  for (btCollisionObject* o : movers()) {
    btRigidBody* body = btRigidBody::upcast(o);
    if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
      body->saveKinematicState(timeStep);
  }
}

}  // namespace engine::physics_detail
