#pragma once

#include <array>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

// The space a camera sees, as six inward-facing planes taken from its
// view-projection matrix. Used to skip objects that cannot put a single
// pixel on screen, so the tests lean towards keeping: a box that merely
// touches a plane stays.
class ViewFrustum {
 public:
  explicit ViewFrustum(const Matrix4x4& viewProj);

  bool intersects(const Bounds& worldBox) const;

  // The box around a mesh's own bounds once placed by `model`.
  static Bounds worldBounds(const Bounds& local, const Matrix4x4& model);
  // Whether a lamp's reach (a sphere) touches a box.
  static bool sphereTouchesBox(Vector3 center, float radius, const Bounds& box);

 private:
  struct Plane {
    Vector3 normal;
    float d;
  };
  std::array<Plane, 6> planes_{};
};

}  // namespace engine
