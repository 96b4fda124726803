/*
 * Casts rays into the Bullet world for game code, finding the nearest collider or a sorted list of
 * those crossed. Each cast first has pending scene changes built, then hands rayQuery() a callback
 * that turns Bullet's fractions along the ray into distances and points. What the callback returns
 * decides how far Bullet goes on looking.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsInternals.h"

namespace engine {

using namespace physics_detail;

namespace {

// Longest ray we cast: further than any level, short enough to keep floats sane.
constexpr float kMaxRayLength = 100000.0f;

}  // namespace

bool PhysicsWorld::raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                           LayerMask mask, QueryTriggers triggers) const {
  const Vector3 dir = direction.normalized();
  // Written as !(x > 0) so that a NaN distance is refused along with zero and negative ones.
  if (dir == Vector3::zero() || !(maxDistance > 0.0f)) return false;
  const float length = std::min(maxDistance, kMaxRayLength);
  impl_->ensureBuilt();
  const btVector3 from = physics_detail::toBt(origin);
  const btVector3 to = physics_detail::toBt(origin + dir * length);
  bool found = false;
  // Above any fraction on the ray, which run from 0 to 1, so the first collider reported is
  // accepted.
  float best = 2.0f;
  impl_->rayQuery(from, to, mask, triggers, nullptr, false, 0,
                  [&](ColliderRec& rec, float fraction, const btVector3& normal, float closest) -> float {
                    // Of two hits at the same fraction the first reported stays.
                    if (fraction >= best) return closest;
                    best = fraction;
                    found = true;
                    hit.collider = rec.collider;
                    hit.rigidbody = rec.owner ? rec.owner->body : nullptr;
                    // A fraction of 0.25 on a 40 m ray gives 10 m.
                    hit.distance = fraction * length;
                    hit.point = origin + dir * hit.distance;
                    hit.normal = physics_detail::fromBt(normal.normalized());
                    // Returning the new nearest fraction lets Bullet skip what lies beyond it.
                    return fraction;
                  });
  // Without a hit, hit is left as the caller passed it.
  return found;
}

bool PhysicsWorld::raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                           QueryTriggers triggers) const {
  RaycastHit hit;
  return raycast(origin, direction, maxDistance, hit, mask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 LayerMask mask, QueryTriggers triggers) const {
  std::vector<RaycastHit> hits;
  const Vector3 dir = direction.normalized();
  if (dir == Vector3::zero() || !(maxDistance > 0.0f)) return hits;
  const float length = std::min(maxDistance, kMaxRayLength);
  impl_->ensureBuilt();
  impl_->rayQuery(physics_detail::toBt(origin), physics_detail::toBt(origin + dir * length), mask, triggers, nullptr,
                  false, 0, [&](ColliderRec& rec, float fraction, const btVector3& normal, float closest) -> float {
                    // One hit per collider, its nearest (a mesh reports a hit per triangle).
                    for (RaycastHit& h : hits)
                      if (h.collider == rec.collider) {
                        if (fraction * length < h.distance) {
                          h.distance = fraction * length;
                          h.point = origin + dir * h.distance;
                          h.normal = physics_detail::fromBt(normal.normalized());
                        }
                        return closest;
                      }
                    RaycastHit h;
                    h.collider = rec.collider;
                    h.rigidbody = rec.owner ? rec.owner->body : nullptr;
                    h.distance = fraction * length;
                    h.point = origin + dir * h.distance;
                    h.normal = physics_detail::fromBt(normal.normalized());
                    hits.push_back(h);
                    // Leaves the ray at its full length, so colliders behind this one are reported
                    // too.
                    return closest;
                  });
  // Bullet reports in no order of distance; equal distances keep the order they were reported in.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

}  // namespace engine
