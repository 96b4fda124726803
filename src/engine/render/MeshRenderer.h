#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws a mesh at its object's transform. Copies share the mesh and the
// material; give a copy its own (makeUniqueMesh) before deforming it.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
      : mesh_(std::move(mesh)), material_(std::move(material)) {}

  std::unique_ptr<Component> clone() const override { return cloneAs(*this); }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  // Replaces a shared mesh by a private copy, so edits touch this object only.
  Mesh& makeUniqueMesh() {
    if (!mesh_) mesh_ = std::make_shared<Mesh>();
    else if (mesh_.use_count() > 1) mesh_ = std::make_shared<Mesh>(*mesh_);
    return *mesh_;
  }

  const std::shared_ptr<Material>& material() const { return material_; }
  void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
  // The material, made private to this renderer first, for per-object tints.
  Material& ownMaterial() {
    if (!material_) material_ = std::make_shared<Material>();
    else if (material_.use_count() > 1) material_ = std::make_shared<Material>(*material_);
    return *material_;
  }

 private:
  std::shared_ptr<Mesh> mesh_;
  std::shared_ptr<Material> material_;
  bool enabled_ = true;
};

}  // namespace engine
