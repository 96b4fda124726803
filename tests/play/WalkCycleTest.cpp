// The driver's gait: limbs that swing while the animator says "walk", at the
// pace the footstep loop keeps, and rest when it stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "engine/assets/ClipLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Animator.h"
#include "play/WalkCycle.h"
#include "play/WalkingRule.h"

namespace {

using engine::Vector3;

constexpr float kFrame = 0.02f;

class WalkCycleTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    startScene([this](engine::Scene& s) {
      engine::SceneObject& figure = s.createObject("Figure");
      animator = &figure.addComponent<engine::Animator>();
      gait = &figure.addComponent<play::WalkCycle>();
      auto limb = [&](const char* name, Vector3 joint) {
        engine::SceneObject& o = s.createObject(name, &figure.transform());
        o.transform().setLocalPosition(joint);
        return &o;
      };
      gait->leftLeg = limb("LeftLeg", {-0.1f, 0.86f, 0.0f});
      gait->rightLeg = limb("RightLeg", {0.1f, 0.86f, 0.0f});
      gait->leftArm = limb("LeftArm", {-0.27f, 1.42f, 0.0f});
      gait->rightArm = limb("RightArm", {0.27f, 1.42f, 0.0f});
    });
    frames(1);
  }
  void walk(bool on, float pace) {
    animator->setBool("walk", on);
    animator->setFloat("speed", pace);
  }
  // Where the bottom of a limb 0.8 m long is, ahead (+z) of its joint.
  static float reachAhead(const engine::Ref<engine::SceneObject>& limb) {
    const engine::Transform& t = limb->transform();
    return (t.transformPoint({0.0f, -0.8f, 0.0f}) - t.position()).z;
  }
  engine::Animator* animator = nullptr;
  play::WalkCycle* gait = nullptr;
};

TEST_F(WalkCycleTest, LimbsSwingInOppositionWhileWalking) {
  walk(true, 1.0f);
  float forwardMost = 0.0f, backMost = 0.0f, dipMost = 0.0f;
  for (int i = 0; i < 100; ++i) {
    frames(1);
    const play::StridePose& p = gait->currentPose();
    EXPECT_FLOAT_EQ(p.rightLeg, -p.leftLeg);
    EXPECT_FLOAT_EQ(p.leftArm, -p.leftLeg * gait->armSwingDegrees / gait->legSwingDegrees) << "each arm goes with the other leg";
    forwardMost = std::max(forwardMost, reachAhead(gait->leftLeg));
    dipMost = std::max(dipMost, -gait->transform().localPosition().y);
    backMost = std::min(backMost, reachAhead(gait->leftLeg));
    // The pose shows on the limbs: a leg swung forward puts its foot ahead.
    if (p.leftLeg > 5.0f) {
      EXPECT_GT(reachAhead(gait->leftLeg), 0.05f);
      EXPECT_LT(reachAhead(gait->rightLeg), -0.05f);
    }
  }
  const float fullReach = 0.8f * std::sin(gait->legSwingDegrees * engine::kDeg2Rad);
  const float lowest = gait->legLengthMetres * (1.0f - std::cos(gait->legSwingDegrees * engine::kDeg2Rad));
  EXPECT_NEAR(dipMost, lowest, 0.005f) << "the hips dip so a swung foot stays down";
  EXPECT_NEAR(forwardMost, fullReach, 0.02f);
  EXPECT_NEAR(backMost, -fullReach, 0.02f);
}

TEST_F(WalkCycleTest, ASlowPaceSwingsLessThanAFullOne) {
  auto widest = [this](float pace) {
    walk(true, pace);
    float widestSwing = 0.0f;
    for (int i = 0; i < 150; ++i) {
      frames(1);
      widestSwing = std::max(widestSwing, std::fabs(gait->currentPose().leftLeg));
    }
    return widestSwing;
  };
  const float slow = widest(0.2f);
  const float full = widest(1.0f);
  EXPECT_LT(slow, full * 0.7f);
  EXPECT_GT(slow, 0.0f) << "a slow walk still shows";
}

TEST_F(WalkCycleTest, LimbsComeToRestWhenTheWalkStops) {
  walk(true, 1.0f);
  frames(13);  // mid-stride
  ASSERT_GT(std::fabs(gait->currentPose().leftLeg), 5.0f);
  walk(false, 0.0f);
  runFor(0.5f);
  for (const auto* limb : {&gait->leftLeg, &gait->rightLeg, &gait->leftArm, &gait->rightArm})
    EXPECT_NEAR(engine::Quaternion::angle((*limb)->transform().localRotation(), engine::Quaternion::identity()), 0.0f, 1e-3f);
  EXPECT_NEAR(gait->transform().localPosition().y, 0.0f, 1e-5f) << "standing tall again";
  const int steps = gait->footfalls();
  runFor(1.0f);
  EXPECT_EQ(gait->footfalls(), steps) << "no steps while standing";
}

// The onsets of the steps in a clip: where it first rises above a share of
// its loudest, then has been quiet for a while.
std::vector<float> stepOnsets(const engine::AudioClip& clip) {
  float loudest = 0.0f;
  for (float s : clip.samples) loudest = std::max(loudest, std::fabs(s));
  std::vector<float> onsets;
  const auto quietGap = static_cast<std::size_t>(0.2f * static_cast<float>(clip.sampleRate));
  std::size_t lastLoud = 0;
  bool any = false;
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    if (std::fabs(clip.samples[i]) < loudest * 0.3f) continue;
    if (!any || i - lastLoud > quietGap) onsets.push_back(static_cast<float>(i) / static_cast<float>(clip.sampleRate));
    any = true;
    lastLoud = i;
  }
  return onsets;
}

TEST_F(WalkCycleTest, StepsFallAsOftenAsTheFootstepLoopPlaysThem) {
  const auto clip = engine::synthesizeClip("footsteps");
  const std::vector<float> onsets = stepOnsets(clip);
  ASSERT_EQ(onsets.size(), 2u) << "a left and a right step";
  // The loop repeats evenly: the gap between the steps is the gap over the seam.
  const float gap = onsets[1] - onsets[0];
  EXPECT_NEAR(clip.length() - gap, gap, 0.02f);

  for (const float pace : {0.3f, 0.7071f, 1.0f}) {
    SCOPED_TRACE(pace);
    const float pitch = pace + play::WalkingRule::kFootstepBasePitch;
    EXPECT_NEAR(play::WalkCycle::stepsPerSecond(pace), pitch / gap, 0.02f);
  }
  // A brisk walker's cadence at full pace: about two steps a second.
  EXPECT_NEAR(play::WalkCycle::stepsPerSecond(1.0f), 2.0f, 0.1f);

  walk(true, 1.0f);
  const int before = gait->footfalls();
  runFor(10.0f, kFrame);
  EXPECT_NEAR(gait->footfalls() - before, 10.0f * play::WalkCycle::stepsPerSecond(1.0f), 1.0f);
}

}  // namespace
