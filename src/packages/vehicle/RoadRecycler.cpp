#include "packages/vehicle/RoadRecycler.h"

#include <cmath>

#include "engine/core/Assert.h"

namespace packages {

RoadRecycler::RoadRecycler(Layout layout, float startZ) : layout_(layout), nearEnd_(startZ) {
  RICKSHAW_ASSERT(layout.pieceLength > 0.0f, "road pieces need a length");
  RICKSHAW_ASSERT(layout.piecesBehind >= 0 && layout.piecesAhead >= 1, "the road needs a piece ahead");
  const int count = layout.piecesBehind + layout.piecesAhead + 1;
  for (int i = 0; i < count; ++i) starts_.push_back(startZ + layout.pieceLength * static_cast<float>(i));
}

std::vector<int> RoadRecycler::follow(float followerZ) {
  std::vector<int> moved;
  // Pieces wholly behind the follower, counted from the near end.
  const float behind = std::floor((followerZ - nearEnd_) / layout_.pieceLength);
  const int surplus = static_cast<int>(behind) - layout_.piecesBehind;
  if (surplus <= 0) return moved;
  if (surplus >= pieceCount()) {
    // A jump past the whole road (a restart, a teleport): lay it again round
    // the follower, every piece keeping its place in the ring.
    nearEnd_ += layout_.pieceLength * static_cast<float>(surplus - pieceCount());
  }
  const int steps = surplus >= pieceCount() ? pieceCount() : surplus;
  for (int i = 0; i < steps; ++i) {
    starts_[static_cast<std::size_t>(rear_)] = farEnd();
    nearEnd_ += layout_.pieceLength;
    moved.push_back(rear_);
    rear_ = (rear_ + 1) % pieceCount();
  }
  return moved;
}

}  // namespace packages
