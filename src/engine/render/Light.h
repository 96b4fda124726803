#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

// A light source. Directional lights shine along their object's forward
// axis; the first two enabled ones light the scene, and their bounce
// intensity adds a soft fill from below, as light thrown back by the ground.
// Point and spot lights (lamps) reach `range` metres.
class Light : public Component {
 public:
  Light() = default;
  explicit Light(LightType kind) : type(kind) {}
  std::unique_ptr<Component> clone() const override { return cloneAs(*this); }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1.0f;
  float bounceIntensity = 1.0f;
  float range = 10.0f;
  float spotAngle = 30.0f;  // full cone, degrees

 private:
  bool enabled_ = true;
};

}  // namespace engine
