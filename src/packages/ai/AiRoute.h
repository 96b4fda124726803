#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "packages/ai/RoutePath.h"

namespace packages {

// A waypoint route for computer drivers. The waypoints are the children of
// the route's object, in order, unless points are given directly.
class AiRoute : public engine::Behaviour {
 public:
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }

  // Uses these points instead of the children.
  void setPoints(std::vector<engine::Vector3> points);
  // Reads the children's positions again (after the route's object moved).
  void refreshFromChildren();

  const RoutePath& path() const;
  float length() const { return path().length(); }

 private:
  mutable RoutePath path_;
  mutable bool built_ = false;
  bool explicitPoints_ = false;
};

}  // namespace packages
