/*
 * Reduces a view-projection matrix to six planes once, then tests world-space boxes against them.
 * A box is dropped as soon as one plane has it wholly behind, so one near a frustum corner may be
 * kept though it is out of sight.
 */
#include "engine/render/ViewFrustum.h"

#include <algorithm>
#include <cmath>

namespace engine {

ViewFrustum::ViewFrustum(const Matrix4x4& vp) {
  // A point is inside when -w <= x, y, z <= w in clip space; each inequality
  // is a plane built from the matrix rows (Gribb and Hartmann).
  auto row = [&vp](int r) { return std::array<float, 4>{vp.get(r, 0), vp.get(r, 1), vp.get(r, 2), vp.get(r, 3)}; };
  const auto x = row(0), y = row(1), z = row(2), w = row(3);
  const std::array<std::array<float, 4>, 6> raw = {{
      {w[0] + x[0], w[1] + x[1], w[2] + x[2], w[3] + x[3]},
      {w[0] - x[0], w[1] - x[1], w[2] - x[2], w[3] - x[3]},
      {w[0] + y[0], w[1] + y[1], w[2] + y[2], w[3] + y[3]},
      {w[0] - y[0], w[1] - y[1], w[2] - y[2], w[3] - y[3]},
      {w[0] + z[0], w[1] + z[1], w[2] + z[2], w[3] + z[3]},
      {w[0] - z[0], w[1] - z[1], w[2] - z[2], w[3] - z[3]},
  }};
  // Scaled to unit normals so that d and the distances are in world units, which the slack in
  // intersects relies on. A plane with no direction becomes one that every box passes.
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const Vector3 n{raw[i][0], raw[i][1], raw[i][2]};
    const float len = n.magnitude();
    planes_[i] = len > 0.0f ? Plane{n / len, raw[i][3] / len} : Plane{Vector3::zero(), 1.0f};
  }
}

bool ViewFrustum::intersects(const Bounds& box) const {
  const Vector3 c = box.center();
  const Vector3 e = box.size() * 0.5f;
  for (const Plane& p : planes_) {
    // How far the box extends from its centre along the normal: with a reach of 1, a centre 0.5
    // behind the plane still has a corner 0.5 in front.
    const float reach = e.x * std::fabs(p.normal.x) + e.y * std::fabs(p.normal.y) + e.z * std::fabs(p.normal.z);
    const float dist = Vector3::dot(p.normal, c) + p.d;
    // A little slack for rounding: a sliver at the screen edge must not vanish.
    if (dist + reach < -1e-3f * (1.0f + std::fabs(p.d))) return false;
  }
  return true;
}

// Absolute matrix entries add up each local axis's share of a world axis, which saves transforming
// eight corners. A quarter turn about y swaps the x and z half-sizes.
Bounds ViewFrustum::worldBounds(const Bounds& local, const Matrix4x4& model) {
  const Vector3 c = model.multiplyPoint3x4(local.center());
  const Vector3 e = local.size() * 0.5f;
  Vector3 r;
  r.x = std::fabs(model.get(0, 0)) * e.x + std::fabs(model.get(0, 1)) * e.y + std::fabs(model.get(0, 2)) * e.z;
  r.y = std::fabs(model.get(1, 0)) * e.x + std::fabs(model.get(1, 1)) * e.y + std::fabs(model.get(1, 2)) * e.z;
  r.z = std::fabs(model.get(2, 0)) * e.x + std::fabs(model.get(2, 1)) * e.y + std::fabs(model.get(2, 2)) * e.z;
  return {c - r, c + r};
}

// Clamping the centre to the box gives the box's nearest point; a centre inside is its own nearest
// point, at distance zero.
bool ViewFrustum::sphereTouchesBox(Vector3 center, float radius, const Bounds& box) {
  const Vector3 nearest = Vector3::min(Vector3::max(center, box.min), box.max);
  return (nearest - center).sqrMagnitude() <= radius * radius * 1.0001f + 1e-6f;
}

}  // namespace engine
