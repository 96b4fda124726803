#include "packages/vehicle/RoadRecycler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using packages::RoadRecycler;

constexpr RoadRecycler::Layout kLayout{50.0f, 2, 6};

// The pieces lie end to end from the near end with no gap and no overlap.
void expectContiguous(const RoadRecycler& road) {
  std::vector<float> starts;
  for (int s = 0; s < road.pieceCount(); ++s) starts.push_back(road.startOf(s));
  std::sort(starts.begin(), starts.end());
  for (std::size_t i = 0; i < starts.size(); ++i)
    EXPECT_FLOAT_EQ(starts[i], road.nearEnd() + kLayout.pieceLength * static_cast<float>(i)) << i;
}

struct Drive {
  std::string name;
  std::vector<float> followerZ;  // metres, one call each
  int moves;                     // pieces moved over the whole drive
};

class RoadRecyclerDrive : public testing::TestWithParam<Drive> {};

// Wherever the follower goes, the road keeps its pieces behind and ahead of
// it, laid end to end, and moves only what it must.
TEST_P(RoadRecyclerDrive, KeepsTheRoadRoundTheFollower) {
  RoadRecycler road(kLayout, -100.0f);
  const int count = road.pieceCount();
  ASSERT_EQ(count, 9);
  int moves = 0;
  for (float z : GetParam().followerZ) {
    const float before = road.nearEnd();
    moves += static_cast<int>(road.follow(z).size());
    EXPECT_EQ(road.pieceCount(), count);
    expectContiguous(road);
    EXPECT_GE(road.farEnd() - z, kLayout.pieceLength * static_cast<float>(kLayout.piecesAhead)) << "at " << z;
    EXPECT_GE(road.nearEnd(), before) << "the road never moves back";
    if (road.nearEnd() > before) {
      EXPECT_LE(road.nearEnd(), z - kLayout.pieceLength * static_cast<float>(kLayout.piecesBehind)) << z;
    }
  }
  EXPECT_EQ(moves, GetParam().moves);
}

INSTANTIATE_TEST_SUITE_P(
    Drives, RoadRecyclerDrive,
    testing::Values(Drive{"standing_at_the_start", {0.0f, 0.0f, 0.0f}, 0},
                    Drive{"inside_the_first_piece_ahead", {0.0f, 49.0f}, 0},
                    Drive{"one_piece_on", {0.0f, 50.0f}, 1},
                    Drive{"steadily_for_a_kilometre", [] {
                            std::vector<float> z;
                            for (int i = 0; i <= 1000; ++i) z.push_back(static_cast<float>(i));
                            return z;
                          }(), 20},
                    Drive{"backing_up_moves_nothing", {120.0f, 20.0f, -60.0f}, 2},
                    Drive{"jumping_far_ahead", {0.0f, 5000.0f, 5010.0f}, 9}),
    [](const testing::TestParamInfo<Drive>& test) { return test.param.name; });

// The pieces moved are always the rearmost, in ring order, each put at the
// far end.
TEST(RoadRecycler, MovesTheRearmostPieceToTheFarEnd) {
  RoadRecycler road(kLayout, 0.0f);
  const auto moved = road.follow(175.0f);  // three pieces wholly behind, two may stay
  ASSERT_EQ(moved, (std::vector<int>{0}));
  EXPECT_FLOAT_EQ(road.startOf(0), 450.0f);
  EXPECT_EQ(road.follow(260.0f), (std::vector<int>{1, 2}));
  EXPECT_FLOAT_EQ(road.startOf(2), 550.0f);
}

}  // namespace
