#pragma once

// Bullet's discrete world, with its per-step walks over every collision object
// (the bounds refresh and the kinematic bodies' saved poses) narrowed to the
// objects that can move. A town holds hundreds of sleeping static colliders and
// a handful of bodies; Bullet's walks ask each of them every sub-step. Static
// scenery moved by game code has its bounds refreshed when it is re-posed
// (PhysicsWorld::Impl::syncFromScene), as before. The islands are found the
// same way: a sleeping static object never joins one, and once it has been
// marked as outside every island it stays so.

#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* configuration);

  void addCollisionObject(btCollisionObject* object, int group, int mask) override;
  void removeCollisionObject(btCollisionObject* object) override;
  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeRigidBody(btRigidBody* body) override;

  // Both visit the same objects in the same order as Bullet's own walks.
  void updateAabbs() override;

 protected:
  void saveKinematicState(btScalar timeStep) override;

 private:
  friend class MoverIslands;

  void noteAdded(btCollisionObject* object);
  void forget(btCollisionObject* object);
  const std::vector<btCollisionObject*>& movers();

  // Every object but the sleeping static ones, in world order. Nothing in a
  // step wakes a static object, and Bullet's walks pass over sleeping ones.
  std::vector<btCollisionObject*> movers_;
  bool moversUnsorted_ = false;
  // Sleeping static objects added since the last island search: that search
  // marks them once, as Bullet's walk would, and never again.
  std::vector<btCollisionObject*> unmarkedScenery_;
};

}  // namespace engine::physics_detail
