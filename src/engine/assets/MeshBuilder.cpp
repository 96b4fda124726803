/*
 * Turns simple shapes into a triangle list held in parallel position, normal, colour and uv arrays
 * plus an index list. The shape methods compute corners and hand them to triangle() or quad(), and
 * triangle() applies the current transform, derives the flat normal and appends the data. Closed
 * solids go through ConvexEmitter, which fixes the winding of a face by comparing it with a point
 * inside the solid. Those methods fold the current transform into the emitter, set it to identity
 * while they emit, and restore it at the end. append() is the exception that writes the arrays
 * directly, and build() copies them into a Mesh.
 */
#include "engine/assets/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Gives the rotation that takes the local +y axis, along which cylinders and cones are modelled,
// onto the requested axis. Y needs no turn and falls through to identity.
Quaternion axisRotation(Axis axis) {
  switch (axis) {
    case Axis::X:
      return Quaternion::fromToRotation(Vector3::up(), Vector3::right());
    case Axis::Z:
      return Quaternion::fromToRotation(Vector3::up(), Vector3::forward());
    case Axis::Y:
      break;
  }
  return Quaternion::identity();
}

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. The square
// (0,0), (1,0), (1,1), (0,1) sums to 2 and returns 1.
float signedArea(const std::vector<Vector2>& poly) {
  float a = 0.0f;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Vector2 p = poly[i], q = poly[(i + 1) % poly.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a * 0.5f;
}

// Checks on which side of each edge p lies; mixed signs mean outside. A zero counts as neither
// sign, so points on the border are inside, and either winding of a, b, c works.
bool pointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  auto side = [](Vector2 o, Vector2 u, Vector2 v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
  const float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
  const bool neg = d1 < 0.0f || d2 < 0.0f || d3 < 0.0f;
  const bool pos = d1 > 0.0f || d2 > 0.0f || d3 > 0.0f;
  return !(neg && pos);
}

// Ear clipping of a simple polygon given counter-clockwise; index triples.
std::vector<std::size_t> triangulate(const std::vector<Vector2>& poly) {
  // The triples index into poly and keep its counter-clockwise order, because erasing from `left`
  // preserves the order of the remaining corners. A simple polygon of n corners yields n - 2
  // triples, so 6 corners give 4; fewer than 3 corners give none.
  std::vector<std::size_t> out;
  std::vector<std::size_t> left(poly.size());
  for (std::size_t i = 0; i < poly.size(); ++i) left[i] = i;
  std::size_t guard = 0;
  // Each pass clips one ear or leaves the loop, so the guard is only an upper bound on the work.
  while (left.size() > 3 && guard < poly.size() * poly.size() + 8) {
    ++guard;
    bool clipped = false;
    for (std::size_t i = 0; i < left.size(); ++i) {
      const std::size_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i], ic = left[(i + 1) % left.size()];
      const Vector2 a = poly[ia], b = poly[ib], c = poly[ic];
      const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
      // A zero cross product, meaning three corners in a line, is skipped here too, since it would
      // make a triangle without area.
      if (cross <= 0.0f) continue;  // reflex corner
      bool inside = false;
      // Only corners still in the polygon can block an ear; those already clipped lie outside what
      // remains.
      for (std::size_t k : left) {
        if (k == ia || k == ib || k == ic) continue;
        if (pointInTriangle(poly[k], a, b, c)) {
          inside = true;
          break;
        }
      }
      if (inside) continue;
      out.insert(out.end(), {ia, ib, ic});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not a simple polygon: keep what we have
  }
  if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
  return out;
}

}  // namespace

// The shapes built here end in this method, so the transform, colour and discard flag take effect
// in one place. It adds three entries to every vertex array, which keeps the arrays the same
// length.
MeshBuilder& MeshBuilder::triangle(Vector3 a, Vector3 b, Vector3 c, Vector2 ua, Vector2 ub, Vector2 uc) {
  if (discarding_) return *this;
  const Vector3 pa = transform_.multiplyPoint3x4(a), pb = transform_.multiplyPoint3x4(b), pc = transform_.multiplyPoint3x4(c);
  // Taking the normal from the transformed corners keeps it right under uneven scale without an
  // inverse transpose. Corner order decides which way it points.
  Vector3 n = Vector3::cross(pb - pa, pc - pa).normalized();
  // A triangle without area has no direction of its own, so it gets up instead of a zero normal.
  if (n == Vector3::zero()) n = Vector3::up();
  // Must be read before the insert below, so that it is the index of the first new vertex.
  const auto base = static_cast<std::uint32_t>(positions_.size());
  positions_.insert(positions_.end(), {pa, pb, pc});
  normals_.insert(normals_.end(), {n, n, n});
  colors_.insert(colors_.end(), {color_, color_, color_});
  uvs_.insert(uvs_.end(), {ua, ub, uc});
  indices_.insert(indices_.end(), {base, base + 1, base + 2});
  return *this;
}

// Splits along the a-c diagonal, with uvs (0,0), (0,1), (1,1), (1,0) for a, b, c, d. The four
// corners should lie in one plane, or the two halves get different normals.
MeshBuilder& MeshBuilder::quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
  triangle(a, b, c, {0, 0}, {0, 1}, {1, 1});
  triangle(a, c, d, {0, 0}, {1, 1}, {1, 0});
  return *this;
}

namespace {

// A convex polygon of a solid centred on `center`, turned to face away from it.
struct ConvexEmitter {
  MeshBuilder& b;
  // Full placement from the solid's own space to the mesh, with the builder's transform already
  // multiplied in. The builder's transform_ must therefore be identity during face(), or it would
  // apply twice.
  Matrix4x4 local;
  // A point inside the solid, in the same space as the points given to face() and before `local`
  // is applied.
  Vector3 center;
  // Takes its points by value because it may reverse them and then moves them in place. They must
  // go round the perimeter in order, in either direction.
  void face(std::vector<Vector3> pts) {
    if (pts.size() < 3) return;
    Vector3 centroid;
    for (const auto& p : pts) centroid += p;
    centroid /= static_cast<float>(pts.size());
    const Vector3 n = Vector3::cross(pts[1] - pts[0], pts[2] - pts[0]);
    // A normal pointing back towards the center means the winding is inward. For a face at x = -1
    // around the origin, a normal along +x gives a negative dot, and the points are reversed.
    if (Vector3::dot(n, centroid - center) < 0.0f) std::reverse(pts.begin(), pts.end());
    for (auto& p : pts) p = local.multiplyPoint3x4(p);
    if (pts.size() == 4) {
      b.quad(pts[0], pts[1], pts[2], pts[3]);
      return;
    }
    // A fan from the first point, valid because the polygon is convex: 12 points make 10
    // triangles.
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) b.triangle(pts[0], pts[i], pts[i + 1]);
  }
};

}  // namespace

// With a bevel of zero only the six main faces are emitted, which is 12 triangles and 36 vertices.
MeshBuilder& MeshBuilder::box(Vector3 center, Vector3 size) { return roundedBox(center, size, 0.0f); }

// Emits six inset faces, then, if there is a bevel, twelve edge strips and eight corner triangles:
// 44 triangles in all. Negative sizes are treated as positive.
MeshBuilder& MeshBuilder::roundedBox(Vector3 center, Vector3 size, float bevel) {
  if (discarding_) return *this;
  const Vector3 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
  // The limit is 0.66 of the smallest half side, so the inset h - b stays positive and faces can't
  // turn inside out. A 2 x 1 x 4 box has halves 1, 0.5 and 2, so the bevel stops at 0.33.
  const float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.66f);
  const Matrix4x4 saved = transform_;
  ConvexEmitter e{*this, Matrix4x4::translation(center), Vector3::zero()};
  // The emitter carries the saved transform from here on, so the builder's own must be neutral
  // until it is restored below.
  transform_ = Matrix4x4::identity();
  const Matrix4x4 full = saved * e.local;
  e.local = full;
  // Main faces, inset by the bevel.
  for (int axis = 0; axis < 3; ++axis) {
    // The other two axes in cyclic order; axis 1 gives u = 2 and v = 0.
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float s : {-1.0f, 1.0f}) {
      std::vector<Vector3> pts(4);
      // Walks the four corners round the perimeter. The order is the same for both signs of s, and
      // face() reverses whichever side comes out inward.
      const float du[4] = {-1, -1, 1, 1}, dv[4] = {-1, 1, 1, -1};
      for (int k = 0; k < 4; ++k) {
        Vector3 p;
        p[axis] = s * h[axis];
        p[u] = du[k] * (h[u] - b);
        p[v] = dv[k] * (h[v] - b);
        pts[static_cast<std::size_t>(k)] = p;
      }
      e.face(pts);
    }
  }
  if (b > 0.0f) {
    // Edge strips between two faces.
    for (int axis = 0; axis < 3; ++axis) {  // the edge runs along this axis
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      for (float su : {-1.0f, 1.0f}) {
        for (float sv : {-1.0f, 1.0f}) {
          std::vector<Vector3> pts(4);
          for (int k = 0; k < 4; ++k) {
            Vector3 p;
            p[axis] = (k < 2 ? -1.0f : 1.0f) * (h[axis] - b);
            // Points 0 and 3 lie on the u face, 1 and 2 on the v face. They equal the inset
            // corners of those main faces, so no gap opens between strip and face.
            const bool onU = (k == 0 || k == 3);
            p[u] = su * (onU ? h[u] : h[u] - b);
            p[v] = sv * (onU ? h[v] - b : h[v]);
            pts[static_cast<std::size_t>(k)] = p;
          }
          e.face(pts);
        }
      }
    }
    // Corner triangles.
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
          // One point on each of the x, y and z faces, matching the ends of the three strips that
          // meet at this corner.
          e.face({Vector3{sx * h.x, sy * (h.y - b), sz * (h.z - b)}, Vector3{sx * (h.x - b), sy * h.y, sz * (h.z - b)},
                  Vector3{sx * (h.x - b), sy * (h.y - b), sz * h.z}});
        }
  }
  transform_ = saved;
  return *this;
}

// Modelled around the origin along local y, then placed by the emitter. Segments are held to
// 3..256; the default 12 gives 24 side and 20 cap triangles.
MeshBuilder& MeshBuilder::cylinder(Vector3 center, float radius, float length, int segments, Axis axis) {
  if (discarding_) return *this;
  segments = std::clamp(segments, 3, 256);
  const Matrix4x4 saved = transform_;
  ConvexEmitter e{*this, saved * Matrix4x4::trs(center, axisRotation(axis), Vector3::one()), Vector3::zero()};
  transform_ = Matrix4x4::identity();
  const float hl = length * 0.5f;
  std::vector<Vector3> top, bottom;
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    const Vector3 p0{radius * std::cos(a0), 0.0f, radius * std::sin(a0)};
    const Vector3 p1{radius * std::cos(a1), 0.0f, radius * std::sin(a1)};
    e.face({p0 + Vector3{0, -hl, 0}, p0 + Vector3{0, hl, 0}, p1 + Vector3{0, hl, 0}, p1 + Vector3{0, -hl, 0}});
    // Only p0 is stored, since p1 is the next segment's p0 and would put duplicates in the cap.
    top.push_back(p0 + Vector3{0, hl, 0});
    bottom.push_back(p0 + Vector3{0, -hl, 0});
  }
  e.face(top);
  e.face(bottom);
  transform_ = saved;
  return *this;
}

// The base ring sits at local y = 0 and the apex at y = length, so baseCenter is the middle of the
// base and not of the cone.
MeshBuilder& MeshBuilder::cone(Vector3 baseCenter, float radius, float length, int segments, Axis axis) {
  if (discarding_) return *this;
  segments = std::clamp(segments, 3, 256);
  const Matrix4x4 saved = transform_;
  // Centre of mass a quarter up, inside the cone, so faces can tell out from in.
  ConvexEmitter e{*this, saved * Matrix4x4::trs(baseCenter, axisRotation(axis), Vector3::one()),
                  Vector3{0.0f, length * 0.25f, 0.0f}};
  transform_ = Matrix4x4::identity();
  std::vector<Vector3> base;
  const Vector3 apex{0.0f, length, 0.0f};
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    const Vector3 p0{radius * std::cos(a0), 0.0f, radius * std::sin(a0)};
    const Vector3 p1{radius * std::cos(a1), 0.0f, radius * std::sin(a1)};
    e.face({p0, apex, p1});
    base.push_back(p0);
  }
  // The base is where the raised center matters: measured from the origin its centroid offset
  // would be about zero and give no direction. With length 4 the center is at y = 1, so the base
  // clearly lies below it.
  e.face(base);
  transform_ = saved;
  return *this;
}

// Rings run from the +y pole to the -y pole and segments run round y. This makes 2 * segments *
// (rings - 1) triangles, so 6 rings by 8 segments give 80.
MeshBuilder& MeshBuilder::sphere(Vector3 center, float radius, int rings, int segments) {
  if (discarding_) return *this;
  rings = std::clamp(rings, 2, 128);
  segments = std::clamp(segments, 3, 256);
  const Matrix4x4 saved = transform_;
  ConvexEmitter e{*this, saved * Matrix4x4::translation(center), Vector3::zero()};
  transform_ = Matrix4x4::identity();
  auto at = [&](int ring, int seg) {
    const float theta = kPi * static_cast<float>(ring) / static_cast<float>(rings);
    const float phi = 2.0f * kPi * static_cast<float>(seg) / static_cast<float>(segments);
    return Vector3{radius * std::sin(theta) * std::cos(phi), radius * std::cos(theta), radius * std::sin(theta) * std::sin(phi)};
  };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const Vector3 a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
      // At the first ring a and b meet in the pole, and at the last ring c and d do. Leaving one
      // out gives a triangle instead of a quad with a collapsed half, whose normal would be
      // meaningless.
      if (r == 0) e.face({a, c, d});
      else if (r == rings - 1) e.face({a, b, d});
      else e.face({a, b, c, d});
    }
  }
  transform_ = saved;
  return *this;
}

// Needs no emitter, because the winding is fixed and triangle() applies the transform itself.
// Cells share no vertices, so each adds six.
MeshBuilder& MeshBuilder::planeGrid(float width, float depth, int cellsX, int cellsZ) {
  if (discarding_) return *this;
  cellsX = std::clamp(cellsX, 1, 4096);
  cellsZ = std::clamp(cellsZ, 1, 4096);
  for (int z = 0; z < cellsZ; ++z) {
    for (int x = 0; x < cellsX; ++x) {
      // A cell's u1 is computed just like its neighbour's u0, so shared edges match exactly. With
      // 4 cells over a width of 8, cell 1 spans u 0.25..0.5 and x -2..0.
      const float u0 = static_cast<float>(x) / static_cast<float>(cellsX), u1 = static_cast<float>(x + 1) / static_cast<float>(cellsX);
      const float v0 = static_cast<float>(z) / static_cast<float>(cellsZ), v1 = static_cast<float>(z + 1) / static_cast<float>(cellsZ);
      const Vector3 a{(u0 - 0.5f) * width, 0.0f, (v0 - 0.5f) * depth};
      const Vector3 b{(u0 - 0.5f) * width, 0.0f, (v1 - 0.5f) * depth};
      const Vector3 c{(u1 - 0.5f) * width, 0.0f, (v1 - 0.5f) * depth};
      const Vector3 d{(u1 - 0.5f) * width, 0.0f, (v0 - 0.5f) * depth};
      // a -> b -> c runs clockwise seen from above: the face looks up.
      triangle(a, b, c, {u0, v0}, {u0, v1}, {u1, v1});
      triangle(a, c, d, {u0, v0}, {u1, v1}, {u1, v0});
    }
  }
  return *this;
}

// Emits one wall per outline edge, then the two caps from a single triangulation. Outlines with
// fewer than three points add nothing.
MeshBuilder& MeshBuilder::extrude(const std::vector<Vector2>& outlineIn, float depth) {
  if (discarding_) return *this;
  if (outlineIn.size() < 3) return *this;
  std::vector<Vector2> outline = outlineIn;
  if (signedArea(outline) < 0.0f) std::reverse(outline.begin(), outline.end());  // counter-clockwise from now on
  const std::size_t n = outline.size();
  float perimeter = 0.0f;
  for (std::size_t i = 0; i < n; ++i) perimeter += Vector2::distance(outline[i], outline[(i + 1) % n]);
  float run = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    const Vector2 p = outline[i], q = outline[(i + 1) % n];
    const float len = Vector2::distance(p, q);
    // u follows the distance walked round the outline: the second wall of a unit square covers
    // 0.25..0.5. A perimeter of zero avoids the division.
    const float u0 = perimeter > 0.0f ? run / perimeter : 0.0f, u1 = perimeter > 0.0f ? (run + len) / perimeter : 1.0f;
    run += len;
    const Vector3 a{p.x, p.y, 0.0f}, b{p.x, p.y, depth}, c{q.x, q.y, depth}, d{q.x, q.y, 0.0f};
    // Outward of a counter-clockwise outline is to the right of each edge.
    const Vector3 out{q.y - p.y, -(q.x - p.x), 0.0f};
    const Vector3 n0 = Vector3::cross(b - a, c - a);
    // The dot works out to -depth times the squared edge length, so a positive depth takes the
    // else branch, which swaps the winding to face outward.
    if (Vector3::dot(n0, out) >= 0.0f) {
      triangle(a, b, c, {u0, 0}, {u0, 1}, {u1, 1});
      triangle(a, c, d, {u0, 0}, {u1, 1}, {u1, 0});
    } else {
      triangle(a, c, b, {u0, 0}, {u1, 1}, {u0, 1});
      triangle(a, d, c, {u0, 0}, {u1, 0}, {u1, 1});
    }
  }
  const auto tris = triangulate(outline);
  // Bounding box of the outline, used to stretch the cap uvs over 0..1; a side without extent maps
  // to 0 instead of dividing by zero.
  Vector2 lo = outline[0], hi = outline[0];
  for (const auto& p : outline) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  auto uv = [&](Vector2 p) {
    return Vector2{hi.x > lo.x ? (p.x - lo.x) / (hi.x - lo.x) : 0.0f, hi.y > lo.y ? (p.y - lo.y) / (hi.y - lo.y) : 0.0f};
  };
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    const Vector2 a = outline[tris[i]], b = outline[tris[i + 1]], c = outline[tris[i + 2]];
    // Seen from -z (x right, y up in our left-handed world) the outline runs
    // counter-clockwise, so the front cap takes it reversed to look along -z.
    triangle({a.x, a.y, 0.0f}, {c.x, c.y, 0.0f}, {b.x, b.y, 0.0f}, uv(a), uv(c), uv(b));
    triangle({a.x, a.y, depth}, {b.x, b.y, depth}, {c.x, c.y, depth}, uv(a), uv(b), uv(c));
  }
  return *this;
}

// Copies vertices as they are, sharing included, rather than going through triangle(). The
// builder's current colour is not used: vertices take the tint, else their own colour, else white.
MeshBuilder& MeshBuilder::append(const Mesh& mesh, const Matrix4x4& m, const Color* tint) {
  if (discarding_) return *this;
  // m applies first and the current transform after it.
  const Matrix4x4 full = transform_ * m;
  // Used below with rows and columns swapped, which gives the transpose. Halving y turns a normal
  // of (0.71, 0.71, 0) into about (0.45, 0.89, 0), leaning towards the squashed axis.
  const Matrix4x4 inv = full.inverseAffine();
  const auto base = static_cast<std::uint32_t>(positions_.size());
  const std::size_t n = mesh.positions().size();
  for (std::size_t i = 0; i < n; ++i) {
    positions_.push_back(full.multiplyPoint3x4(mesh.positions()[i]));
    const Vector3 nn = i < mesh.normals().size() ? mesh.normals()[i] : Vector3::up();
    // Normals go through the inverse transpose so squashed parts stay lit right.
    const Vector3 t{inv.get(0, 0) * nn.x + inv.get(1, 0) * nn.y + inv.get(2, 0) * nn.z,
                    inv.get(0, 1) * nn.x + inv.get(1, 1) * nn.y + inv.get(2, 1) * nn.z,
                    inv.get(0, 2) * nn.x + inv.get(1, 2) * nn.y + inv.get(2, 2) * nn.z};
    normals_.push_back(t.normalized());
    colors_.push_back(tint ? *tint : (i < mesh.colors().size() ? mesh.colors()[i] : Color::white()));
    uvs_.push_back(i < mesh.uvs().size() ? mesh.uvs()[i] : Vector2::zero());
  }
  const auto& src = mesh.indices();
  for (std::size_t i = 0; i + 2 < src.size(); i += 3) {
    // A triangle pointing past the source's vertices is dropped, since after adding base it could
    // refer to another part's vertices or to none.
    if (src[i] >= n || src[i + 1] >= n || src[i + 2] >= n) continue;
    indices_.insert(indices_.end(), {base + src[i], base + src[i + 1], base + src[i + 2]});
  }
  return *this;
}

// Copies the arrays and leaves the builder unchanged, so more parts can be added and build()
// called again.
Mesh MeshBuilder::build(std::string name) const {
  Mesh mesh(std::move(name));
  mesh.editPositions() = positions_;
  mesh.editNormals() = normals_;
  mesh.editColors() = colors_;
  mesh.editUvs() = uvs_;
  mesh.editIndices() = indices_;
  return mesh;
}

}  // namespace engine
