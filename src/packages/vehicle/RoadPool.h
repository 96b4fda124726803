#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"

namespace packages {

// The scrolling highway of the environment mode. Vehicles read only how wide
// its road is, to keep the player between its edges; recycling the road
// pieces is the racing kit's own business and lives with it.
class RoadPool : public engine::Behaviour {
 public:
  // Distance from the road's centre line (world x = 0) to either edge, metres.
  float roadHalfWidth = 5.0f;

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
};

}  // namespace packages
