#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

// A soft dark patch on the ground under a moving object, so it stands on the
// road instead of floating over it. It lies in the object's own x-z plane at
// its origin (where the object touches the ground), lifted a little along the
// object's up, and tilts and turns with the object.
class BlobShadow : public Component {
 public:
  BlobShadow() = default;
  BlobShadow(Vector2 size, float dark) : halfSize(size), darkness(dark) {}
  std::unique_ptr<Component> clone() const override { return cloneAs(*this); }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

  Vector2 halfSize{0.5f, 0.5f};  // metres: x across, y along the object's z
  float darkness = 0.5f;         // 0..1, how much light the middle takes away
  float lift = 0.03f;            // metres above the origin, clear of the ground it lies on

 private:
  bool enabled_ = true;
};

}  // namespace engine
