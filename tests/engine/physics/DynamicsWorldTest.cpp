// The physics world's Bullet world walks only the objects that can move each
// sub-step. It must step exactly like Bullet's own world: the same scene,
// built and changed the same way, gives the same bits.

#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/DynamicsWorld.h"

namespace {

constexpr float kStepSeconds = 0.02f;  // s
constexpr int kSteps = 150;
constexpr int kStaticBoxes = 40;
constexpr int kBodies = 6;

// One Bullet world with a row of static boxes, a ground, and bodies dropped on
// them; kinematic bodies and a static trigger among them, like a race scene.
template <class World>
class Playground {
 public:
  Playground()
      : dispatcher_(&configuration_),
        world_(std::make_unique<World>(&dispatcher_, &broadphase_, &solver_, &configuration_)),
        ground_(btVector3(100, 1, 100)),
        box_(btVector3(1, 1, 1)) {
    world_->setForceUpdateAllAabbs(false);
    world_->getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
    addStatic(ground_, btVector3(0, -1, 0), false);
    for (int i = 0; i < kStaticBoxes; ++i)
      addStatic(box_, btVector3(static_cast<float>(i % 8) * 3.0f, 0.5f, static_cast<float>(i / 8) * 3.0f), i % 7 == 3);
    for (int i = 0; i < kBodies; ++i) addBody(i);
  }

  ~Playground() {
    for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i)
      world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
  }

  void addBody(int i) {
    const bool kinematic = i % 3 == 2;
    btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0.0f : 5.0f, nullptr, &box_);
    if (!kinematic) box_.calculateLocalInertia(5.0f, info.m_localInertia);
    info.m_startWorldTransform.setOrigin(btVector3(static_cast<float>(i) * 2.5f + 0.4f, 3.0f + static_cast<float>(i), 1.2f));
    auto body = std::make_unique<btRigidBody>(info);
    if (kinematic) body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setActivationState(DISABLE_DEACTIVATION);
    body->setAngularVelocity(btVector3(0.3f * static_cast<float>(i), 0.1f, -0.2f));
    world_->addRigidBody(body.get());
    bodies_.push_back(std::move(body));
  }

  void removeBody(std::size_t index) { world_->removeRigidBody(bodies_[index].get()); }
  void addScenery() { addStatic(box_, btVector3(-6.0f, 0.5f, 4.0f), false); }

  void step(int frame) {
    // Kinematic bodies carried by hand, so their saved poses give them velocity.
    for (auto& body : bodies_)
      if (body->isKinematicObject() && body->isInWorld()) {
        btTransform pose = body->getWorldTransform();
        pose.setOrigin(pose.getOrigin() + btVector3(0.01f * static_cast<float>(frame % 5), 0, 0.02f));
        body->setWorldTransform(pose);
      }
    world_->stepSimulation(kStepSeconds, 1, kStepSeconds);
  }

  // Every body's pose and velocity, as raw bits.
  std::vector<unsigned char> state() const {
    std::vector<unsigned char> out;
    for (const auto& body : bodies_) {
      append(out, body->getWorldTransform().getOrigin());
      append(out, body->getWorldTransform().getRotation());
      append(out, body->getLinearVelocity());
      append(out, body->getAngularVelocity());
    }
    return out;
  }

  // Every object's island marks, in the world's order, each object named by where it was made.
  std::vector<int> islandMarks() const {
    std::vector<int> out;
    const btCollisionObjectArray& all = world_->getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
      const btCollisionObject* o = all[i];
      out.push_back(nameOf(o));
      out.push_back(o->getIslandTag());
      out.push_back(o->getCompanionId());
      out.push_back(o->getActivationState());
      int fraction = 0;
      const btScalar hit = o->getHitFraction();
      static_assert(sizeof(fraction) == sizeof(hit));
      std::memcpy(&fraction, &hit, sizeof(hit));
      out.push_back(fraction);
    }
    return out;
  }

 private:
  int nameOf(const btCollisionObject* o) const {
    for (std::size_t i = 0; i < statics_.size(); ++i)
      if (statics_[i].get() == o) return static_cast<int>(i);
    for (std::size_t i = 0; i < bodies_.size(); ++i)
      if (bodies_[i].get() == o) return static_cast<int>(statics_.size() + i);
    return -1;
  }

  template <class T>
  static void append(std::vector<unsigned char>& out, const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.insert(out.end(), bytes, bytes + sizeof(T));
  }

  void addStatic(btCollisionShape& shape, const btVector3& at, bool trigger) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(&shape);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    o->setActivationState(ISLAND_SLEEPING);
    world_->addCollisionObject(o.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    statics_.push_back(std::move(o));
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  std::unique_ptr<World> world_;
  btBoxShape ground_;
  btBoxShape box_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

struct Run {
  std::vector<std::vector<unsigned char>> states;
  std::vector<std::vector<int>> islands;
};

// Bodies leave and come back part way, which reorders Bullet's object list; scenery is added late.
template <class World>
Run run() {
  Playground<World> p;
  Run out;
  for (int frame = 0; frame < kSteps; ++frame) {
    if (frame == 40) p.removeBody(1);
    if (frame == 60) p.removeBody(4);
    if (frame == 80) p.addBody(kBodies);
    if (frame == 100) p.addScenery();
    p.step(frame);
    out.states.push_back(p.state());
    out.islands.push_back(p.islandMarks());
  }
  return out;
}

TEST(DynamicsWorldTest, StepsBitForBitLikeBulletsOwnWorldAsBodiesComeAndGo) {
  const auto ours = run<engine::physics_detail::DynamicsWorld>().states;
  const auto bullets = run<btDiscreteDynamicsWorld>().states;
  ASSERT_EQ(ours.size(), bullets.size());
  for (std::size_t frame = 0; frame < ours.size(); ++frame) ASSERT_EQ(ours[frame], bullets[frame]) << "step " << frame;
}

// The island ids, the solver marks and the hit fractions every object carries
// out of a step, sleeping scenery included, as bodies come and go.
TEST(DynamicsWorldTest, MarksEveryObjectsIslandLikeBulletsOwnWorld) {
  const auto ours = run<engine::physics_detail::DynamicsWorld>().islands;
  const auto bullets = run<btDiscreteDynamicsWorld>().islands;
  ASSERT_EQ(ours.size(), bullets.size());
  for (std::size_t frame = 0; frame < ours.size(); ++frame) ASSERT_EQ(ours[frame], bullets[frame]) << "step " << frame;
}

}  // namespace
