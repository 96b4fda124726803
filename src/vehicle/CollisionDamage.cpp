/*
 * Dents a vehicle's body meshes where they are hit, throws sparks, triggers the crash sound and
 * eases the meshes back on request. At creation it gathers the meshes and copies their vertex
 * positions as rest shapes; that list and those copies run in parallel by index. Each collision
 * then passes a force test, and a hard enough one moves vertices near the contact points, limited
 * by their distance from rest. Every frame the repair step moves vertices towards the same rest
 * shapes. The vehicle's repaired and repairNow flags link the two: a dent clears repaired, and a
 * finished repair clears repairNow.
 */
#include "vehicle/CollisionDamage.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "packages/vehicle/VehicleSettings.h"
#include "vehicle/Kestro_CarControllerV3.h"
#include "vehicle/VehicleAudio.h"

namespace vehicle {

using engine::Vector3;

namespace {

// The root itself counts as under it. An unassigned root matches nothing, so an empty wheel slot
// excludes no mesh.
bool under(const engine::SceneObject& object, const engine::Ref<engine::SceneObject>& root) {
  if (!root) return false;
  return &object == root.get() || object.transform().isChildOf(root->transform());
}

}  // namespace

// Points the meshes, sparks and their holder at the copied vehicle's own objects, so its dents and
// sparks don't land on the original.
void CollisionDamage::remapReferences(const engine::CloneMap& map) {
  for (auto& r : deformableMeshFilters) r.remap(map);
  for (auto& r : contactSparkeList) r.remap(map);
  allContactParticles.remap(map);
}

// --- Set-up ------------------------------------------------------------------

void CollisionDamage::vehicleCreated(CarControllerCore& car) {
  if (!car.useDamage) return;
  // The list has to be filled before the rest shapes are taken, since they are stored one per list
  // entry.
  collectDeformableMeshes(car);
  LoadOriginalMeshData();

  if (engine::Transform* group = car.transform().find("All Contact Particles")) allContactParticles = group->sceneObject();
  const engine::Ref<engine::SceneObject>& sparkle = car.KestroSettings().contactParticles;
  // A list that already has entries is kept, so the pool isn't built twice.
  if (!sparkle || !allContactParticles || !contactSparkeList.empty()) return;
  for (int i = 0; i < car.maximumContactSparkle; ++i) {
    engine::SceneObject& copy =
        car.scene().instantiate(*sparkle, car.transform().position(), engine::Quaternion::identity());
    copy.transform().setParent(&allContactParticles->transform(), true);
    copy.setActive(true);
    if (auto* ps = copy.getComponentInChildren<engine::ParticleSystem>(true)) {
      // Silent until sparksAt turns emission on at a contact point.
      ps->setEmissionEnabled(false);
      contactSparkeList.emplace_back(ps);
    }
  }
}

void CollisionDamage::collectDeformableMeshes(CarControllerCore& car) {
  if (!deformableMeshFilters.empty()) {
    // Meshes named by hand, or carried over from the vehicle this one was
    // copied from: they still share their shapes with it.
    for (const auto& r : deformableMeshFilters)
      if (r && r->mesh()) r->makeUniqueMesh();
    return;
  }
  const engine::Ref<engine::SceneObject>* wheels[4] = {&car.FrontLeftWheelTransform, &car.FrontRightWheelTransform,
                                                       &car.RearLeftWheelTransform, &car.RearRightWheelTransform};
  for (engine::MeshRenderer* r : car.sceneObject().getComponentsInChildren<engine::MeshRenderer>(false)) {
    // Renderers on or below the four wheel models are left out, so wheels never dent.
    const bool wheel = std::any_of(std::begin(wheels), std::end(wheels),
                                   [r](const auto* w) { return under(r->sceneObject(), *w); });
    if (wheel || !r->mesh()) continue;
    // This vehicle's own copy: a dent must not spread to every rickshaw
    // sharing the model.
    r->makeUniqueMesh();
    deformableMeshFilters.emplace_back(r);
  }
}

// Missing meshes still get an empty entry, which keeps both lists aligned by index.
void CollisionDamage::LoadOriginalMeshData() {
  originalMeshData.assign(deformableMeshFilters.size(), {});
  for (std::size_t i = 0; i < deformableMeshFilters.size(); ++i)
    if (const auto& r = deformableMeshFilters[i]; r && r->mesh()) originalMeshData[i].meshVerts = r->mesh()->positions();
}

// Guards every loop that walks current and rest positions together: equal vertex counts keep the
// shared index in range for both.
bool CollisionDamage::restDataMatches(std::size_t i) const {
  const auto& r = deformableMeshFilters[i];
  return r && r->mesh() && i < originalMeshData.size() &&
         originalMeshData[i].meshVerts.size() == r->mesh()->vertexCount();
}

// Largest distance of any vertex from its rest position, in mesh units; 0 when nothing is dented
// or no mesh has matching rest data.
float CollisionDamage::deepestDent() const {
  float deepest = 0.0f;
  for (std::size_t i = 0; i < deformableMeshFilters.size(); ++i) {
    if (!restDataMatches(i)) continue;
    const auto& now = deformableMeshFilters[i]->mesh()->positions();
    const auto& rest = originalMeshData[i].meshVerts;
    for (std::size_t v = 0; v < now.size(); ++v) deepest = std::max(deepest, Vector3::distance(now[v], rest[v]));
  }
  return deepest;
}

// --- Collisions --------------------------------------------------------------

void CollisionDamage::vehicleCollision(CarControllerCore& car, const engine::Collision& collision) {
  // The empty check also protects crashSound and dent, which both read the first contact.
  if (collision.contacts.empty() || collision.relativeSpeed() < minimumCollisionForce) return;
  // For this controller the damage switch and layer filter silence the crash too; for others the
  // sound plays even with damage off. A collision without an object counts as layer 0.
  if (auto* play = dynamic_cast<Kestro_CarControllerV3*>(&car)) {
    const int layer = collision.sceneObject ? collision.sceneObject->layer() : 0;
    if (!car.useDamage || !play->damageFilter.contains(layer)) return;
    dent(car, collision);
    // Heard even when the hit was too glancing to dent.
    crashSound(car, collision);
    return;
  }
  crashSound(car, collision);
  if (car.useDamage) dent(car, collision);
}

void CollisionDamage::crashSound(CarControllerCore& car, const engine::Collision& collision) {
  auto* audio = car.sceneObject().getComponent<VehicleAudio>();
  if (!audio) return;
  const engine::Collider* mine = collision.contacts.front().thisCollider;
  const engine::Transform* parent = car.transform().parent();
  // No sound when the vehicle's side of the first contact is a collider on its parent object.
  if (mine && parent && &mine->sceneObject() == &parent->sceneObject()) return;
  audio->playCrashSound(car);
}

void CollisionDamage::dent(CarControllerCore& car, const engine::Collision& collision) {
  const engine::ContactPoint& first = collision.contacts.front();
  // Sparks come before the force test below, so a glancing hit still sparks without denting.
  sparksAt(first.point);
  // Only the part of the impact across the vehicle's up axis dents: landing
  // from a jump or being dropped on the road doesn't crumple the roof.
  const Vector3 v = collision.relativeVelocity * (1.0f - std::fabs(Vector3::dot(car.transform().up(), first.normal)));
  // Cosine between the remaining velocity and the contact normal. Speed times this is the part
  // driven into the surface: 10 at a cosine of 0.5 counts as 5.
  const float c = std::fabs(Vector3::dot(first.normal, v.normalized()));
  if (v.magnitude() * c < minimumCollisionForce) return;
  car.repaired = false;
  // Impact in the vehicle's own axes, scaled down: a speed of 10 with a multiplier of 1 gives a
  // push 0.2 long.
  localVector = car.transform().inverseTransformDirection(v) * (car.damageMultiplier / 50.0f);
  // When the mesh list has changed length, the shapes as they are now become the rest shapes.
  if (originalMeshData.size() != deformableMeshFilters.size()) LoadOriginalMeshData();
  for (std::size_t i = 0; i < deformableMeshFilters.size(); ++i) deformMesh(car, i, collision, c);
}

void CollisionDamage::deformMesh(CarControllerCore& car, std::size_t i, const engine::Collision& collision,
                                 float cosine) {
  if (!restDataMatches(i)) return;
  engine::MeshRenderer& renderer = *deformableMeshFilters[i];
  engine::Mesh& mesh = *renderer.mesh();
  const std::vector<Vector3>& rest = originalMeshData[i].meshVerts;
  std::vector<Vector3>& verts = mesh.editPositions();
  const float radius = car.damageRadius;
  const float scatter = car.randomizeVertices / 500.0f;
  for (const engine::ContactPoint& contact : collision.contacts) {
    const Vector3 p = renderer.transform().inverseTransformPoint(contact.point);
    for (std::size_t k = 0; k < verts.size(); ++k) {
      Vector3& x = verts[k];
      const float r = Vector3::distance(p, x);
      // Written as a negation so a NaN distance is skipped too; a radius of 0 lets no vertex
      // through, so the division below never sees it.
      if (!(r < radius)) continue;
      // The push fades linearly with distance: with radius 0.5, a vertex 0.1 away takes 0.8 of it,
      // times the cosine.
      Vector3 offset = localVector * ((radius - r) / radius * cosine);
      // The same vertex always scatters the same way, so a dent has a
      // crumpled look without any randomness between runs.
      const Vector3 s{std::sin(1000.0f * x.y), std::sin(1000.0f * x.z), std::sin(100.0f * x.x)};
      offset += s.normalized() * scatter;
      x += rot * offset;
      // Measured from rest, not from the last position, so repeated hits can't add up past the
      // limit. With a limit of 0.5, a vertex 0.8 out is pulled back to 0.5 along the same line.
      // Zero or less turns the limit off.
      if (car.maximumDamage > 0.0f) {
        const Vector3 moved = x - rest[k];
        if (moved.magnitude() > car.maximumDamage) x = rest[k] + moved.normalized() * car.maximumDamage;
      }
    }
  }
  // Lighting would otherwise still follow the shape before the dent.
  mesh.recalculateNormals();
}

void CollisionDamage::sparksAt(const Vector3& point) {
  for (const auto& ref : contactSparkeList) {
    engine::ParticleSystem* ps = ref.get();
    if (!ps) continue;
    if (ps->isPlaying()) break;
    ps->transform().setPosition(point);
    ps->setEmissionEnabled(true);
    ps->play();
  }
}

// --- Repair ------------------------------------------------------------------

void CollisionDamage::vehicleFrame(CarControllerCore& car) {
  if (car.useDamage) repairStep(car, time().deltaTime());
}

void CollisionDamage::repairStep(CarControllerCore& car, float frameSeconds) {
  if (!car.repairNow || car.repaired) return;
  // Assumed finished until some vertex below proves to be still too far from rest. Meshes without
  // matching rest data are skipped and don't hold the repair open.
  car.repaired = true;
  if (originalMeshData.size() != deformableMeshFilters.size()) LoadOriginalMeshData();
  for (std::size_t i = 0; i < deformableMeshFilters.size(); ++i) {
    if (!restDataMatches(i)) continue;
    engine::Mesh& mesh = *deformableMeshFilters[i]->mesh();
    const std::vector<Vector3>& rest = originalMeshData[i].meshVerts;
    std::vector<Vector3>& verts = mesh.editPositions();
    // A long frame closes the gap, it never carries a vertex past its rest.
    const float share = std::clamp(frameSeconds * 2.0f, 0.0f, 1.0f);
    // Each frame closes a share of the remaining gap, so the motion slows as it nears rest: 0.02 s
    // closes 4 percent, 0.5 s or more closes all of it.
    for (std::size_t k = 0; k < verts.size(); ++k) {
      verts[k] += (rest[k] - verts[k]) * share;
      if (Vector3::distance(rest[k], verts[k]) >= minimumVertDistanceForDamagedMesh) car.repaired = false;
    }
    mesh.recalculateNormals();
  }
  // The request stays set across frames until every vertex is within the minimum distance.
  if (car.repaired) car.repairNow = false;
}

}  // namespace vehicle
