/*
 * Builds small physics scenes for tests and writes down which contacts reach an object. The
 * builders create objects in the scene they are given and return references into it, so a test can
 * go on adding components. Recorders append to a journal as hooks fire, and count() tallies its
 * entries afterwards.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace physics_test {

// Writes every contact hook it gets into a journal as "<hook> <other's name>".
class ContactRecorder : public engine::Behaviour {
 public:
  explicit ContactRecorder(std::vector<std::string>& journal) : journal_(journal) {}
  void onTriggerEnter(engine::Collider& other) override { note("triggerEnter", other); }
  void onTriggerStay(engine::Collider& other) override { note("triggerStay", other); }
  void onTriggerExit(engine::Collider& other) override { note("triggerExit", other); }
  void onCollisionEnter(const engine::Collision& c) override {
    note("collisionEnter", *c.collider);
    // A copy, so a test can look at the contact after the hook has returned; each new enter
    // overwrites it.
    lastEnter = c;
  }
  void onCollisionStay(const engine::Collision& c) override { note("collisionStay", *c.collider); }
  void onCollisionExit(const engine::Collision& c) override { note("collisionExit", *c.collider); }

  engine::Collision lastEnter;

 private:
  void note(const char* what, engine::Collider& other) {
    // Objects are told apart by name alone, so two with the same name share their entries.
    journal_.push_back(std::string(what) + " " + other.sceneObject().name());
  }
  // Held by reference: the journal must outlive the recorder, and clearing it between phases of a
  // test affects every recorder that writes to it.
  std::vector<std::string>& journal_;
};

class PhysicsFixture : public testing_support::EngineFixture {
 protected:
  // A 200 m slab whose top face is at y = 0.
  engine::SceneObject& boxGround(engine::Scene& s) {
    engine::SceneObject& g = s.createObject("Ground");
    // The box is 1 m high and centred here, so its top is at -0.5 + 0.5 = 0.
    g.transform().setPosition({0.0f, -0.5f, 0.0f});
    g.addComponent<engine::BoxCollider>(engine::Vector3{}, engine::Vector3{200.0f, 1.0f, 200.0f});
    return g;
  }
  // A flat triangle mesh at y = 0 in 4 m cells.
  engine::SceneObject& meshGround(engine::Scene& s, float size = 200.0f, int cells = 50) {
    engine::SceneObject& g = s.createObject("Ground");
    // A cell is size / cells wide: 200 / 50 = 4 m with the defaults, but other arguments change
    // it.
    g.addComponent<engine::MeshCollider>(engine::MeshCollider::grid(size, size, cells, cells));
    return g;
  }
  // The position is the centre, so a default box at y = 0.5 stands exactly on the ground.
  engine::SceneObject& box(engine::Scene& s, const std::string& name, engine::Vector3 at, float mass = 1.0f,
                           engine::Vector3 size = {1.0f, 1.0f, 1.0f}) {
    engine::SceneObject& o = s.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<engine::BoxCollider>(engine::Vector3{}, size);
    o.addComponent<engine::RigidBody>().setMass(mass);
    return o;
  }
  engine::SceneObject& sphere(engine::Scene& s, const std::string& name, engine::Vector3 at, float radius = 0.5f) {
    engine::SceneObject& o = s.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<engine::SphereCollider>(engine::Vector3{}, radius);
    o.addComponent<engine::RigidBody>();
    return o;
  }
  engine::PhysicsWorld& world() { return engine::PhysicsWorld::of(scene()); }
  int count(const std::string& entry) const {
    int n = 0;
    // Whole entries are compared, so the hook and the name must both match exactly.
    for (const auto& j : journal) n += j == entry ? 1 : 0;
    return n;
  }
};

}  // namespace physics_test
