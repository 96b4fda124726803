/*
 * Maps between world space and window pixels for one camera. The viewport fractions become a pixel
 * rectangle, whose shape gives the aspect ratio used by both the projection and the picking rays.
 * Nothing is cached: each call reads the current fields, transform and screen size, so changes
 * take effect at once. A camera without an object still answers, with a fixed screen size and a
 * view from the origin.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

Vector2 Camera::screenSize() const {
  if (!attached()) return {1280.0f, 720.0f};
  const Screen& s = scene().engine().services().getOrCreate<Screen>();
  return {static_cast<float>(std::max(1, s.width)), static_cast<float>(std::max(1, s.height))};
}

Camera::PixelRect Camera::pixelRect(int screenWidth, int screenHeight) const {
  const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
  const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  PixelRect r;
  r.x = static_cast<int>(std::lround(x0 * w));
  r.y = static_cast<int>(std::lround(y0 * h));
  // The width is the difference of two rounded edges, so neighbouring viewports meet without a gap
  // or overlap. On a 101 pixel screen split at 0.5, both round the shared edge to 51, giving
  // widths 51 and 50.
  r.width = std::max(0, static_cast<int>(std::lround(x1 * w)) - r.x);
  r.height = std::max(0, static_cast<int>(std::lround(y1 * h)) - r.y);
  return r;
}

Camera::PixelRect Camera::pixelRect() const {
  const Vector2 s = screenSize();
  return pixelRect(static_cast<int>(s.x), static_cast<int>(s.y));
}

float Camera::aspect() const {
  const PixelRect r = pixelRect();
  return r.height > 0 && r.width > 0 ? static_cast<float>(r.width) / static_cast<float>(r.height) : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  if (!attached()) return Matrix4x4::identity();
  // Scale on the camera's object must not squash the view.
  return Matrix4x4::trs(transform().position(), transform().rotation(), Vector3::one()).inverseAffine();
}

Matrix4x4 Camera::projectionMatrix() const {
  const float nearPlane = std::max(nearClipPlane, 0.001f);
  // Keeps the far plane beyond the near one; equal planes would make the projection's depth range
  // zero.
  const float farPlane = std::max(farClipPlane, nearPlane + 0.01f);
  const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
  return Matrix4x4::perspective(fov, aspect(), nearPlane, farPlane);
}

Vector3 Camera::worldToScreenPoint(const Vector3& world) const {
  const Vector3 view = worldToCameraMatrix().multiplyPoint3x4(world);
  const Vector3 ndc = projectionMatrix().multiplyPoint(view);
  const PixelRect r = pixelRect();
  const float sx = static_cast<float>(r.x) + (ndc.x * 0.5f + 0.5f) * static_cast<float>(r.width);
  // NDC y grows upwards and pixels downwards, hence the minus: ndc.y = 1 lands on the viewport's
  // top edge, r.y.
  const float sy = static_cast<float>(r.y) + (0.5f - ndc.y * 0.5f) * static_cast<float>(r.height);
  return {sx, sy, view.z};
}

Vector3 Camera::screenToWorldPoint(const Vector3& screen) const {
  const ScreenRay ray = screenPointToRay({screen.x, screen.y});
  const Vector3 fwd = attached() ? transform().forward() : Vector3::forward();
  const float along = Vector3::dot(ray.direction, fwd);
  const float depthAlong = screen.z > 0.0f ? screen.z : std::max(nearClipPlane, 0.001f);
  // Dividing by the cosine to the forward axis turns a depth into a distance along the ray: at 60
  // degrees off axis, depth 10 needs 20 units.
  return attached() ? transform().position() + ray.direction * (depthAlong / (along > kEpsilon ? along : 1.0f))
                    : ray.direction * depthAlong;
}

ScreenRay Camera::screenPointToRay(const Vector2& screen) const {
  const PixelRect r = pixelRect();
  const float w = static_cast<float>(std::max(1, r.width)), h = static_cast<float>(std::max(1, r.height));
  const float ndcX = ((screen.x - static_cast<float>(r.x)) / w) * 2.0f - 1.0f;
  const float ndcY = 1.0f - ((screen.y - static_cast<float>(r.y)) / h) * 2.0f;
  // The same clamp as in projectionMatrix, so rays match what is drawn.
  const float tanHalf = std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
  const Vector3 local{ndcX * tanHalf * aspect(), ndcY * tanHalf, 1.0f};
  if (!attached()) return {Vector3::zero(), local.normalized()};
  return {transform().position(), (transform().rotation() * local).normalized()};
}

}  // namespace engine
