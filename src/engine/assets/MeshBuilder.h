#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

enum class Axis { X, Y, Z };

// Builds low-poly meshes out of simple parts. Every face gets its own
// vertices with the face's normal, which is what gives the flat-shaded look.
// Parts go in through the current transform and colour, so a rickshaw is a
// handful of calls: body, canopy, wheels, lamps, each placed and painted.
//
// Triangles wind clockwise seen from outside (our left-handed world).
class MeshBuilder {
 public:
  // Placement of the parts added from now on (in the mesh's own space).
  void setTransform(const Matrix4x4& m) { transform_ = m; }
  void setTransform(Vector3 position, Quaternion rotation = Quaternion::identity(), Vector3 scale = Vector3::one()) {
    transform_ = Matrix4x4::trs(position, rotation, scale);
  }
  void resetTransform() { transform_ = Matrix4x4::identity(); }
  void setColor(Color c) { color_ = c; }
  // For shapes nobody will see (scenery in a run that draws no frames): every
  // shape is taken and dropped, so what the builder builds is empty.
  void setDiscarding(bool discarding) { discarding_ = discarding; }

  // A box centred on `center`; uvs run 0..1 across each face.
  MeshBuilder& box(Vector3 center, Vector3 size);
  // A box with its edges cut off by `bevel` (clamped to a third of the
  // smallest side): panels and cushions that catch the light on their edges.
  MeshBuilder& roundedBox(Vector3 center, Vector3 size, float bevel);
  // Capped cylinder along an axis through `center`.
  MeshBuilder& cylinder(Vector3 center, float radius, float length, int segments = 12, Axis axis = Axis::Y);
  // Cone (radius at the base, apex length along the axis); lamp reflectors, palm trunks.
  MeshBuilder& cone(Vector3 baseCenter, float radius, float length, int segments = 12, Axis axis = Axis::Y);
  // Latitude-longitude sphere; 6 rings by 8 segments already reads as round at a distance.
  MeshBuilder& sphere(Vector3 center, float radius, int rings = 6, int segments = 8);
  // Flat grid on y = 0 centred on the origin, facing up, uvs 0..1 over the whole grid.
  MeshBuilder& planeGrid(float width, float depth, int cellsX = 1, int cellsZ = 1);
  // A 2D outline (x, y; any simple polygon, either winding) pulled along +z
  // from z = 0 to z = depth, with both caps: shop signs, canopies in profile.
  MeshBuilder& extrude(const std::vector<Vector2>& outline, float depth);
  // Another mesh, moved by m; recoloured (vertex colours replaced) when tint is given.
  MeshBuilder& append(const Mesh& mesh, const Matrix4x4& m, const Color* tint = nullptr);

  // One triangle and one quad in the current transform and colour (corners clockwise from outside).
  MeshBuilder& triangle(Vector3 a, Vector3 b, Vector3 c, Vector2 ua = {0, 0}, Vector2 ub = {1, 0}, Vector2 uc = {0, 1});
  MeshBuilder& quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d);

  std::size_t vertexCount() const { return positions_.size(); }
  std::size_t triangleCount() const { return indices_.size() / 3; }

  Mesh build(std::string name = {}) const;
  std::shared_ptr<Mesh> buildShared(std::string name = {}) const {
    return std::make_shared<Mesh>(build(std::move(name)));
  }

 private:
  Matrix4x4 transform_;
  Color color_ = Color::white();
  bool discarding_ = false;
  std::vector<Vector3> positions_;
  std::vector<Vector3> normals_;
  std::vector<Color> colors_;
  std::vector<Vector2> uvs_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace engine
