#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

class Light;
struct MeshShader;

// The lamps (point and spot lights) one view lights its surfaces with: the
// nearest the shader can take, nearest first.
class ViewLamps {
 public:
  ViewLamps(const std::vector<const Light*>& lamps, Vector3 eye);

  // Whether any of them reaches into the box (and, for a spot, points at it).
  bool touch(const Bounds& box) const;
  // Hands the shader those that reach into the box, in the view's order.
  void upload(const MeshShader& shader, const Bounds& box) const;

 private:
  std::vector<const Light*> nearest_;
};

}  // namespace engine
