#pragma once

#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "vehicle/CarControllerCore.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace vehicle {

// The undented shape of one body mesh, in that mesh's own space.
struct originalMeshVerts {
  std::vector<engine::Vector3> meshVerts;
};

// Dents, sparks and the crash sound of a vehicle. A hard enough hit pushes
// the body mesh's vertices near each contact along the impact (never further
// than maximumDamage from where they started), fires the spark pool at the
// contact and plays the crash. A repair request eases the body back frame by
// frame. Only what you see and hear changes: the collision shapes stay as
// they are. The switches and strengths are the controller's (useDamage,
// damageRadius, maximumDamage...); this keeps the meshes and the pool.
class CollisionDamage : public engine::Behaviour, public VehicleAddOn {
 public:
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override;

  // Meshes to dent; when left empty, every active mesh of the vehicle that
  // is not part of a wheel.
  std::vector<engine::Ref<engine::MeshRenderer>> deformableMeshFilters;
  std::vector<originalMeshVerts> originalMeshData;
  // The smallest impact speed (m/s) that counts at all.
  float minimumCollisionForce = 5.0f;
  // A repair is done once every vertex is this close to where it belongs.
  float minimumVertDistanceForDamagedMesh = 0.002f;
  engine::Vector3 localVector;
  engine::Quaternion rot = engine::Quaternion::identity();
  engine::Ref<engine::SceneObject> allContactParticles;
  std::vector<engine::Ref<engine::ParticleSystem>> contactSparkeList;

  void vehicleCreated(CarControllerCore& vehicle) override;
  void vehicleFrame(CarControllerCore& vehicle) override;
  void vehicleCollision(CarControllerCore& vehicle, const engine::Collision& collision) override;

  // Pieces, for tests and the hooks above.
  void collectDeformableMeshes(CarControllerCore& vehicle);
  void LoadOriginalMeshData();
  void dent(CarControllerCore& vehicle, const engine::Collision& collision);
  void sparksAt(const engine::Vector3& point);
  void repairStep(CarControllerCore& vehicle, float frameSeconds);
  // The largest distance of any vertex from where it started.
  float deepestDent() const;

 private:
  void crashSound(CarControllerCore& vehicle, const engine::Collision& collision);
  void deformMesh(CarControllerCore& vehicle, std::size_t index, const engine::Collision& collision, float cosine);
  bool restDataMatches(std::size_t index) const;
};

}  // namespace vehicle
