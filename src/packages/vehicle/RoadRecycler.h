#pragma once

#include <vector>

namespace packages {

// Which road pieces go where on an endless straight road along +z, apart
// from any scene: a fixed ring of equal pieces laid end to end, and as the
// one being followed moves on, the piece furthest behind is moved to the far
// end. The road so always reaches `piecesAhead` whole pieces past the piece
// under the follower and keeps `piecesBehind` behind it, with the same
// pieces for ever.
class RoadRecycler {
 public:
  struct Layout {
    float pieceLength = 50.0f;  // metres
    int piecesBehind = 2;
    int piecesAhead = 8;
  };

  // The road starts at `startZ` (metres), the near end of the first piece.
  RoadRecycler(Layout layout, float startZ);

  int pieceCount() const { return static_cast<int>(starts_.size()); }
  // Near end (lowest z) of the piece in `slot`, metres.
  float startOf(int slot) const { return starts_[static_cast<std::size_t>(slot)]; }
  float nearEnd() const { return nearEnd_; }
  float farEnd() const { return nearEnd_ + layout_.pieceLength * static_cast<float>(pieceCount()); }
  const Layout& layout() const { return layout_; }

  // Moves pieces from behind to the front for a follower at `followerZ`
  // (metres) and returns the slots moved, in the order they were moved.
  // Backing up moves nothing: the pieces behind are kept for that.
  std::vector<int> follow(float followerZ);

 private:
  Layout layout_;
  std::vector<float> starts_;
  int rear_ = 0;  // slot of the piece furthest behind
  float nearEnd_ = 0.0f;
};

}  // namespace packages
