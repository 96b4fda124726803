#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace packages {

// A path for walking figures. Its points are the children of its object, in
// order, unless points are given in the object's own space; either way they
// move with the object, so a path carried by a vehicle leads to wherever the
// vehicle stands now.
class WaypointPath : public engine::Behaviour {
 public:
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }

  // Uses these points (metres, in the path object's space) instead of the children.
  void setLocalPoints(std::vector<engine::Vector3> points);
  // Back to the children as the points.
  void useChildren();

  // The points as they stand in the world this moment, in metres.
  std::vector<engine::Vector3> worldPoints() const;
  // Metres from the first point to the last.
  float length() const;

 private:
  std::vector<engine::Vector3> localPoints_;
  bool explicitPoints_ = false;
};

}  // namespace packages
