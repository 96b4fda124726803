/*
 * Keeps the lamps nearest to a view's eye and, per surface, passes on those that reach its box.
 * Both touch and upload decide through lights(), so a surface given a lamp-lit shader because
 * touch said yes has at least one lamp to upload. The lamps are held by pointer and must outlive
 * this object. The shader's program must be in use when upload is called, as the uniforms go to
 * the current program.
 */
#include "engine/render/ViewLamps.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/render/Light.h"
#include "engine/render/MeshShader.h"
#include "engine/render/RenderLimits.h"
#include "engine/render/ViewFrustum.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

namespace limits = render_limits;

// Used for both the culling test and the uploaded range, so the two agree.
float reach(const Light& lamp) { return std::max(lamp.range, limits::kMinLampRange); }

// The spot angle is the full cone in degrees, hence the half: 60, if within the limits, gives the
// cosine of 30, about 0.866.
float coneCosine(const Light& lamp) {
  if (lamp.type != LightType::Spot) return limits::kAllRoundCone;
  return std::cos(std::clamp(lamp.spotAngle, limits::kMinSpotAngle, limits::kMaxSpotAngle) * 0.5f * kDeg2Rad);
}

// A spot lights nothing outside its cone, so a box it points away from
// (the road behind a headlamp, the roof above a street lamp) need not pay
// for it per pixel. Tested against the sphere around the box, so a box is
// only left out when the cone surely misses it.
constexpr float kConeMarginRadians = 1e-3f;

bool coneTouchesBox(const Light& lamp, const Bounds& box) {
  if (lamp.type != LightType::Spot) return true;
  const Vector3 toBox = box.center() - lamp.transform().position();
  const float distance = toBox.magnitude();
  const float radius = box.size().magnitude() * 0.5f;
  // The lamp is inside the sphere around the box. Leaving here also keeps the divisions below from
  // a zero distance and asin's argument below 1.
  if (distance <= radius) return true;
  const float halfCone = std::acos(coneCosine(lamp));
  // Rounding can push the cosine just past 1, where acos would give NaN.
  const float offAxis = std::acos(std::clamp(Vector3::dot(toBox, lamp.transform().forward()) / distance, -1.0f, 1.0f));
  // The sphere's angular radius widens the cone: radius 1 at distance 2 adds 30 degrees, so a 30
  // degree half cone keeps centres up to 60 degrees off its axis.
  return offAxis <= halfCone + std::asin(radius / distance) + kConeMarginRadians;
}

bool lights(const Light& lamp, const Bounds& box) {
  return ViewFrustum::sphereTouchesBox(lamp.transform().position(), reach(lamp), box) && coneTouchesBox(lamp, box);
}

}  // namespace

ViewLamps::ViewLamps(const std::vector<const Light*>& lamps, Vector3 eye) : nearest_(lamps) {
  std::sort(nearest_.begin(), nearest_.end(), [eye](const Light* a, const Light* b) {
    return (a->transform().position() - eye).sqrMagnitude() < (b->transform().position() - eye).sqrMagnitude();
  });
  // Cut after sorting, so the farthest go; upload's fixed arrays rely on this limit.
  if (nearest_.size() > static_cast<std::size_t>(limits::kMaxLocalLights)) nearest_.resize(limits::kMaxLocalLights);
}

bool ViewLamps::touch(const Bounds& box) const {
  return std::any_of(nearest_.begin(), nearest_.end(), [&box](const Light* l) { return lights(*l, box); });
}

void ViewLamps::upload(const MeshShader& s, const Bounds& box) const {
  std::array<float, 4 * limits::kMaxLocalLights> posRange{}, spot{};
  std::array<float, 3 * limits::kMaxLocalLights> color{};
  GLsizei count = 0;
  for (const Light* l : nearest_) {
    if (!lights(*l, box)) continue;
    const Vector3 p = l->transform().position();
    const float range = reach(*l);
    // Counts accepted lamps, not list positions, so skipped ones leave no gaps.
    const auto i = static_cast<std::size_t>(count++);
    posRange[i * 4] = p.x, posRange[i * 4 + 1] = p.y, posRange[i * 4 + 2] = p.z, posRange[i * 4 + 3] = range;
    const Color c = l->color * l->intensity;
    color[i * 3] = c.r, color[i * 3 + 1] = c.g, color[i * 3 + 2] = c.b;
    const Vector3 f = l->transform().forward();
    spot[i * 4] = f.x, spot[i * 4 + 1] = f.y, spot[i * 4 + 2] = f.z, spot[i * 4 + 3] = coneCosine(*l);
  }
  // Sent even when zero, since a program keeps its uniforms from the surface before.
  glUniform1i(s.u.localCount, count);
  if (count == 0) return;
  glUniform4fv(s.u.localPosRange, count, posRange.data());
  glUniform3fv(s.u.localColor, count, color.data());
  glUniform4fv(s.u.localSpot, count, spot.data());
}

}  // namespace engine
