// The carrier mode's passengers: mixed groups of men and women, figures that
// walk when moved, and seats in the rickshaw that hold them inside its body
// and under its roof.
#include "content/models/PassengerLooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "EngineFixture.h"
#include "content/models/RickshawModel.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Animator.h"
#include "play/WalkCycle.h"

namespace {

using content::models::kPassengerSeats;
using content::models::PersonLook;
using engine::Vector3;
using Figure = PersonLook::Figure;
using Dress = PersonLook::Dress;

// Levels are counted from 0 here, so the checks cover 0 to 19.
constexpr int kLevels = 20;

TEST(PassengerLooksTest, EveryLevelsGroupMixesMenAndWomenDressedApartAndEachLevelStartsDifferently) {
  for (int level = 0; level < kLevels; ++level) {
    SCOPED_TRACE(level);
    int men = 0;
    // Seats are numbered from 1, unlike levels, and the same numbers serve as the figures' names.
    for (int seat = 1; seat <= kPassengerSeats; ++seat) {
      const PersonLook look = content::models::seatLook(level, seat);
      if (look.figure == Figure::Man) {
        ++men;
        EXPECT_EQ(look.dress, Dress::Shirt);
      } else {
        EXPECT_NE(look.dress, Dress::Shirt) << "women wear a sari or a kurta";
      }
      // Seat 1 has no neighbour before it. Two neighbours fail only if both figure and shirt
      // colour match, so two men side by side are fine in different shirts.
      if (seat > 1) {
        const PersonLook before = content::models::seatLook(level, seat - 1);
        EXPECT_FALSE(before.figure == look.figure && before.shirt == look.shirt) << "neighbours differ at a glance";
      }
    }
    EXPECT_EQ(men, kPassengerSeats / 2);
    // Seat 1 must switch between man and woman from one level to the next, because a level with
    // one passenger shows that seat alone. Level 0 has nothing to compare with.
    if (level > 0) {
      EXPECT_NE(content::models::seatLook(level, 1).figure, content::models::seatLook(level - 1, 1).figure)
          << "a one-passenger level is not always a man";
    }
  }
}

class PassengerFiguresTest : public testing_support::EngineFixture {
 protected:
  // The corners of a figure's mesh, in the space of `frame`.
  static engine::Bounds boundsIn(const engine::SceneObject& figure, const engine::Transform& frame) {
    // Reads the mesh rather than anything drawn, so it also measures figures that are switched
    // off.
    const engine::Bounds local = figure.getComponent<engine::MeshRenderer>()->mesh()->bounds();
    // Starts inside out, with min at the largest float and max at the lowest, so the first corner
    // sets both.
    engine::Bounds out{Vector3::one() * std::numeric_limits<float>::max(), Vector3::one() * -std::numeric_limits<float>::max()};
    // The three bits of the counter choose max or min on x, y and z. Corner 5 is binary 101: max
    // x, min y, max z.
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 p{corner & 1 ? local.max.x : local.min.x, corner & 2 ? local.max.y : local.min.y,
                      corner & 4 ? local.max.z : local.min.z};
      // Goes from figure space to world space to the frame. All eight corners are needed because a
      // turned box can have its extremes at any of them; the result encloses the mesh but may be
      // looser than it.
      const Vector3 q = frame.inverseTransformPoint(figure.transform().transformPoint(p));
      out.min = Vector3::min(out.min, q);
      out.max = Vector3::max(out.max, q);
    }
    return out;
  }
};

TEST_F(PassengerFiguresTest, AWaitingPassengerSwingsItsLegsWhileMovedAndStandsStillOnceLeft) {
  std::array<engine::SceneObject*, kPassengerSeats> figures{};
  engine::SceneObject* group = nullptr;
  startScene([&](engine::Scene& s) {
    group = &s.createObject("Passengers Level 3");
    figures = content::models::addPassengerGroup(*group, 3, content::models::passengersInARow());
  });
  frames(1);
  for (int s = 0; s < kPassengerSeats; ++s) {
    // Each child of the group is a slot in seat order, and the figure is the first child of its
    // slot, so array index 0 is the figure named 1.
    engine::Transform* slot = group->transform().child(static_cast<std::size_t>(s));
    ASSERT_NE(slot, nullptr);
    ASSERT_GT(slot->childCount(), 0u);
    EXPECT_EQ(&slot->child(0)->sceneObject(), figures[static_cast<std::size_t>(s)]);
    EXPECT_EQ(figures[static_cast<std::size_t>(s)]->name(), std::to_string(s + 1)) << "named by the seat";
    auto* animator = figures[static_cast<std::size_t>(s)]->getComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->hasParameter("walk"));
  }
  EXPECT_GT(Vector3::distance(figures[0]->transform().position(), figures[1]->transform().position()), 0.8f)
      << "room between the waiting passengers";

  engine::SceneObject& walker = *figures[0];
  // The gait sits on the figure's Body child, while the test moves the figure above it.
  const auto* gait = walker.transform().find("Body")->sceneObject().getComponent<play::WalkCycle>();
  ASSERT_NE(gait, nullptr);
  constexpr float kWalkMetresPerSecond = 1.2f;
  constexpr float kFrame = 0.02f;
  float widest = 0.0f;
  // Each step moves the figure 1.2 * 0.02 = 0.024 m, 2.4 m in all. Only the position is changed,
  // so the gait has to start from the movement itself.
  for (int i = 0; i < 100; ++i) {
    walker.transform().setPosition(walker.transform().position() + Vector3{0.0f, 0.0f, kWalkMetresPerSecond * kFrame});
    frames(1, kFrame);
    // The leg angle passes through zero in each stride and changes sign, so the largest absolute
    // value is kept instead of the last one.
    widest = std::max(widest, std::abs(gait->currentPose().leftLeg));
  }
  EXPECT_GT(widest, 10.0f) << "the legs swing while the passenger is moved";
  EXPECT_GT(gait->footfalls(), 2);
  // A second without movement gives the pose time to return to rest.
  runFor(1.0f);
  EXPECT_NEAR(gait->currentPose().leftLeg, 0.0f, 1e-3f) << "and settle once it stops";
}

TEST_F(PassengerFiguresTest, SeatsHoldEachPassengerInsideTheRickshawAndTheDroppedOffStandAtTheKerb) {
  engine::SceneObject* rickshaw = nullptr;
  content::models::RickshawPassengers seats;
  startScene([&](engine::Scene& s) {
    rickshaw = &content::models::buildRickshawModel(s, "Rickshaw", content::models::RickshawLook{});
    seats = content::models::addRickshawPassengers(*rickshaw, 0);
  });
  frames(1);
  // The seated group may hang at any depth, but the dropped-off group must be a direct child of
  // the rickshaw.
  ASSERT_EQ(rickshaw->transform().findDeep("Character"), &seats.seated->transform());
  ASSERT_EQ(rickshaw->transform().find("Character1"), &seats.droppedOff->transform());
  ASSERT_EQ(seats.seated->transform().childCount(), static_cast<std::size_t>(kPassengerSeats));
  ASSERT_EQ(seats.droppedOff->transform().childCount(), static_cast<std::size_t>(kPassengerSeats));

  constexpr float kHullHalfWidthM = 0.66f;
  constexpr float kRoofUnderSideM = 1.78f;
  const engine::Transform& frame = rickshaw->transform();
  // Right edge of the passenger before. It starts at the hull's left side, so the first seat is
  // compared with the wall.
  float lastRight = -kHullHalfWidthM;
  for (int s = 0; s < kPassengerSeats; ++s) {
    SCOPED_TRACE(s + 1);
    engine::SceneObject& seated = seats.seated->transform().child(static_cast<std::size_t>(s))->sceneObject();
    engine::SceneObject& standing = seats.droppedOff->transform().child(static_cast<std::size_t>(s))->sceneObject();
    EXPECT_EQ(seated.name(), std::to_string(s + 1));
    EXPECT_EQ(standing.name(), std::to_string(s + 1));
    EXPECT_FALSE(seated.activeSelf()) << "shown seat by seat as passengers board";
    EXPECT_FALSE(standing.activeSelf());
    const engine::Bounds in = boundsIn(seated, frame);
    EXPECT_GT(in.min.x, -kHullHalfWidthM);
    EXPECT_LT(in.max.x, kHullHalfWidthM);
    EXPECT_LT(in.max.y, kRoofUnderSideM) << "heads clear the roof";
    // Seats 1 to 3 run from left to right and may overlap by 6 cm. If one passenger ends at x =
    // -0.20, the next must begin to the right of -0.26. Later seats are not compared this way.
    if (s < 3) {
      EXPECT_GT(in.min.x, lastRight - 0.06f) << "the bench's three sit side by side, not in one another";
      lastRight = in.max.x;
    }
    const engine::Bounds out = boundsIn(standing, frame);
    // The kerb is on the negative x side, so even the figure's rightmost point must lie beyond the
    // hull's left wall.
    EXPECT_LT(out.max.x, -kHullHalfWidthM) << "off the rickshaw, on the kerb side";
    EXPECT_NEAR(out.min.y, 0.0f, 0.02f) << "feet on the ground";
  }
}

}  // namespace
