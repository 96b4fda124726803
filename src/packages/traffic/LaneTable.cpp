/*
 * Holds the fixed lane tables, one per road layout, and hands out views of them. The arrays last
 * as long as the program, so callers may keep a span.
 */
#include "packages/traffic/LaneTable.h"

#include <array>

namespace packages {

namespace {

constexpr float kOneWaySpacing = 3.4f;  // metres
constexpr float kTwoWaySpacing = 2.6f;  // metres

constexpr std::array<Lane, 3> kOneWay = {{{-kOneWaySpacing, 1}, {0.0f, 1}, {kOneWaySpacing, 1}}};
// Centres fall at -3.9, -1.3, 1.3 and 3.9, with the centre line half-way between the middle two.
constexpr std::array<Lane, 4> kTwoWay = {{{-1.5f * kTwoWaySpacing, -1},
                                          {-0.5f * kTwoWaySpacing, -1},
                                          {0.5f * kTwoWaySpacing, 1},
                                          {1.5f * kTwoWaySpacing, 1}}};

}  // namespace

std::span<const Lane> lanesOf(RoadLayout layout) {
  if (layout == RoadLayout::TwoWay) return kTwoWay;
  return kOneWay;
}

float laneSpacing(RoadLayout layout) { return layout == RoadLayout::TwoWay ? kTwoWaySpacing : kOneWaySpacing; }

}  // namespace packages
