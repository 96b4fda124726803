#include "engine/physics/DynamicsWorld.h"

#include <algorithm>

#include "engine/core/Assert.h"

namespace engine::physics_detail {

namespace {

// What Bullet's walks pass over: a sleeping static object asks nothing of a step.
bool sleepingScenery(const btCollisionObject& o) {
  return o.isStaticObject() && o.getActivationState() == ISLAND_SLEEPING;
}

}  // namespace

// Bullet may reorder its object list when one leaves; the movers follow its
// order, sorted by the index it keeps on each object.
void DynamicsWorld::noteAdded(btCollisionObject* object) {
  if (object->getWorldArrayIndex() < 0 || sleepingScenery(*object)) return;
  if (std::find(movers_.begin(), movers_.end(), object) != movers_.end()) return;
  movers_.push_back(object);
  moversUnsorted_ = true;
}

void DynamicsWorld::forget(btCollisionObject* object) {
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
