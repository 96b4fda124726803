#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

// A part of the screen in fractions of its size, from the top-left corner.
struct ViewportRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 1.0f;
  float height = 1.0f;
};

// A ray from the camera into the world through a point of the screen.
struct ScreenRay {
  Vector3 origin;
  Vector3 direction;  // unit length
  Vector3 pointAt(float distance) const { return origin + direction * distance; }
};

enum class CameraClear { Sky, SolidColor, DepthOnly, Nothing };

// A perspective view from its object's position along its forward axis.
// Every enabled camera of the scene draws, lowest depth first, so a higher
// depth draws on top (a mirror or a minimap in a corner).
//
// Screen points are window pixels with the origin at the top-left corner and
// y growing downwards, the same space as the pointer: screenPointToRay of the
// pointer position picks what is under the mouse.
class Camera : public Component {
 public:
  Camera() = default;
  std::unique_ptr<Component> clone() const override { return cloneAs(*this); }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;
  ViewportRect rect;
  CameraClear clear = CameraClear::Sky;
  Color backgroundColor = Color::fromHex(0x314D79);
  // Layers drawn: bit n for layer n.
  std::uint32_t cullingMask = 0xFFFFFFFFu;

  // The camera's area in pixels of a screen of the given size (the game's
  // screen when not given).
  struct PixelRect {
    int x, y, width, height;
  };
  PixelRect pixelRect(int screenWidth, int screenHeight) const;
  PixelRect pixelRect() const;
  float aspect() const;

  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;

  // x, y in screen pixels; z is the distance in front of the camera along its
  // forward axis (negative: behind it, where x and y mean nothing).
  Vector3 worldToScreenPoint(const Vector3& world) const;
  // The point at distance screen.z in front of the camera (z 0: the near plane).
  Vector3 screenToWorldPoint(const Vector3& screen) const;
  ScreenRay screenPointToRay(const Vector2& screen) const;

 private:
  Vector2 screenSize() const;
  bool enabled_ = true;
};

}  // namespace engine
