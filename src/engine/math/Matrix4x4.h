#pragma once

#include <cassert>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Column-major like OpenGL expects, so m can be uploaded as is: element
// (row, col) lives at m[col * 4 + row] and the translation of an affine
// matrix is m[12..14]. Matrices act on column vectors, so (a * b) applies b
// first. A default-constructed matrix is identity.
struct Matrix4x4 {
  float m[16] = {1.0f, 0.0f, 0.0f, 0.0f,  //
                 0.0f, 1.0f, 0.0f, 0.0f,  //
                 0.0f, 0.0f, 1.0f, 0.0f,  //
                 0.0f, 0.0f, 0.0f, 1.0f};

  static constexpr Matrix4x4 identity() { return {}; }
  static constexpr Matrix4x4 zero() {
    Matrix4x4 r;
    for (float& e : r.m) e = 0.0f;
    return r;
  }

  constexpr float get(int row, int col) const {
    assert(row >= 0 && row < 4 && col >= 0 && col < 4);
    return m[col * 4 + row];
  }
  constexpr void set(int row, int col, float value) {
    assert(row >= 0 && row < 4 && col >= 0 && col < 4);
    m[col * 4 + row] = value;
  }

  constexpr bool operator==(const Matrix4x4&) const = default;

  constexpr Matrix4x4 operator*(const Matrix4x4& b) const {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col) {
      for (int row = 0; row < 4; ++row) {
        float sum = 0.0f;
        for (int k = 0; k < 4; ++k) sum += get(row, k) * b.get(k, col);
        r.set(row, col, sum);
      }
    }
    return r;
  }

  constexpr Matrix4x4 transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
      for (int col = 0; col < 4; ++col) r.set(row, col, get(col, row));
    }
    return r;
  }

  static constexpr Matrix4x4 translation(Vector3 t) {
    Matrix4x4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
  }
  static constexpr Matrix4x4 scaling(Vector3 s) {
    Matrix4x4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
  }
  static Matrix4x4 rotation(Quaternion q);
  // Scale first, then rotate, then translate: the usual object-to-world transform.
  static Matrix4x4 trs(Vector3 t, Quaternion r, Vector3 s);

  // Full inverse for any invertible matrix, projections included. A singular
  // matrix gives zero() so the mistake shows as collapsed geometry, not NaN.
  Matrix4x4 inverse() const;
  // Cheaper inverse for matrices whose bottom row is (0, 0, 0, 1), such as
  // anything built from trs(). Handles non-uniform scale. Singular gives zero().
  Matrix4x4 inverseAffine() const;

  // Full 4x4 transform with the divide by w, for projecting. A point that lands
  // at w == 0 comes back undivided rather than as infinities.
  constexpr Vector3 multiplyPoint(Vector3 p) const {
    const Vector3 r = multiplyPoint3x4(p);
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    return w != 0.0f ? r / w : r;
  }
  // Affine transforms only: skips the bottom row and the divide.
  constexpr Vector3 multiplyPoint3x4(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  // Directions: rotation and scale, no translation.
  constexpr Vector3 multiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z,
            m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
  }

  // Camera conventions. Our world is left-handed and view space keeps that:
  // the camera sits at the origin looking along +Z, with +X right and +Y up.
  // OpenGL's clip space is also left-handed (x right, y up, depth into the
  // screen) so nothing is mirrored on the way: perspective() maps view-space
  // z = near to depth -1 and z = far to +1, with clip w = +z. There is no
  // flip of z as in right-handed OpenGL setups where the camera looks down -Z.
  //
  // fovYDegrees is the full vertical field of view; aspect is width / height.
  static Matrix4x4 perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  // World-to-view matrix for a camera at eye looking at target: target ends up
  // on view-space +Z and up as close to view-space +Y as it can be. Degenerate
  // input (target == eye, up parallel to the view) behaves like
  // Quaternion::lookRotation rather than producing NaN.
  static Matrix4x4 lookAt(Vector3 eye, Vector3 target, Vector3 up = Vector3::up());
};

}  // namespace engine
