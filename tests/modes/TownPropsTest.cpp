/*
 * Exercises the small behaviours that move or change single objects in a scene: tilting, turning,
 * scrolling water, showing one look and changing layer. The tilt's arithmetic is checked first as
 * a plain function of yaw, axis and seconds. The behaviours then run in an engine: a test builds a
 * scene around one object, advances frames and reads the object back. The prop pointer is set
 * while the scene is built, so nothing may use it earlier.
 */
#include <string>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "modes/AutoMove.h"
#include "modes/SteeringTilt.h"
#include "modes/TranslateMove.h"
#include "modes/WaterMovment.h"
#include "modes/layerchange.h"
#include "modes/randomActive.h"

namespace {

using engine::SceneObject;
using modes::SteeringTilt;

// A quarter is a power of two, so four frames make exactly one second and a test can stop one
// frame short of a deadline.
constexpr float kFrameSeconds = 0.25f;  // adds up exactly

struct TiltCase {
  std::string name;
  float yaw;      // degrees, before
  float axis;
  float seconds;
  float after;    // degrees
};

class SteeringTiltTest : public testing::TestWithParam<TiltCase> {};

TEST_P(SteeringTiltTest, TurnsThirtyDegreesASecondAtFullInputAndNoFurtherThanFourEitherWay) {
  const TiltCase& c = GetParam();
  EXPECT_FLOAT_EQ(SteeringTilt::nextYaw(c.yaw, c.axis, c.seconds), c.after);
}

// Each result is yaw + axis * 30 * seconds, then limited: 0 + 0.5 * 30 * 0.1 is 1.5, and -3 - 3
// would be -6 but stops at -4. The last row shows that the limit applies even without input.
const TiltCase kTiltCases[] = {
    {"HalfInputForATenth", 0.0f, 0.5f, 0.1f, 1.5f},
    {"FullLeftStopsAtMinusFour", -3.0f, -1.0f, 0.1f, -4.0f},
    {"HeldAtTheLimitStaysThere", -4.0f, -1.0f, 0.02f, -4.0f},
    {"ReleasedKeepsItsTurn", -4.0f, 0.0f, 1.0f, -4.0f},
    {"RightFromTheLeftLimit", -4.0f, 1.0f, 0.1f, -1.0f},
    {"AYawBeyondTheLimitIsBroughtIn", 30.0f, 0.0f, 0.02f, 4.0f},
};

INSTANTIATE_TEST_SUITE_P(Inputs, SteeringTiltTest, testing::ValuesIn(kTiltCases),
                         [](const testing::TestParamInfo<TiltCase>& tested) { return tested.param.name; });

class TownPropTest : public testing_support::EngineFixture {
 protected:
  SceneObject* prop = nullptr;

  // Starts a scene holding one object with the given behaviour. The component is made inside the
  // callback, so its address is carried out through b, which is null until startScene has run the
  // callback.
  template <class Behaviour>
  Behaviour& build() {
    Behaviour* b = nullptr;
    startScene([&](engine::Scene& s) {
      prop = &s.createObject("Prop");
      b = &prop->addComponent<Behaviour>();
    });
    return *b;
  }
  // A turn of -4 degrees can read back as 356, so the difference from zero is taken to get a
  // signed angle.
  float signedYaw() const { return engine::deltaAngle(0.0f, prop->transform().localEulerAngles().y); }
};

TEST_F(TownPropTest, TranslateMoveHeldLeftTurnsToMinusFourAndStaysThereWhenReleased) {
  auto& tilt = build<modes::TranslateMove>();
  prop->transform().setLocalEulerAngles({10.0f, 0.0f, 0.0f});
  engine.input().setAxis("Horizontal", -1.0f);
  // Two seconds at thirty degrees a second would be 60 degrees, so a result of -4 shows the limit
  // at work.
  runFor(2.0f, 0.02f);
  EXPECT_NEAR(signedYaw(), -4.0f, 1e-3f);
  EXPECT_NEAR(tilt.y, -4.0f, 1e-3f) << "the yaw it read, signed";
  EXPECT_NEAR(prop->transform().localEulerAngles().x, 10.0f, 1e-3f) << "the pitch is kept";
  engine.input().setAxis("Horizontal", 0.0f);
  runFor(2.0f, 0.02f);
  EXPECT_NEAR(signedYaw(), -4.0f, 1e-3f);
}

TEST_F(TownPropTest, AutoMoveTurnsBackwardsTenDegreesASecond) {
  build<modes::AutoMove>();
  runFor(9.0f, kFrameSeconds);
  // Nine seconds at ten degrees make 90, well short of the half turn where a signed angle would
  // change sign.
  EXPECT_NEAR(signedYaw(), -90.0f, 1e-2f);
}

TEST_F(TownPropTest, WaterAtTheDefaultSpeedHasScrolledBothTexturesFiveWidthsAfterTenSeconds) {
  startScene([&](engine::Scene& s) {
    prop = &s.createObject("Canal");
    prop->addComponent<engine::MeshRenderer>(nullptr, std::make_shared<engine::Material>());
    prop->addComponent<modes::WaterMovment>();
  });
  // Taken before any frame runs, so it is the material the renderer was given. The water must
  // scroll one of its own, which the later call to material() reads.
  const auto shared = prop->getComponent<engine::MeshRenderer>()->material();
  runFor(10.0f, kFrameSeconds);
  const engine::Material& water = *prop->getComponent<engine::MeshRenderer>()->material();
  // Five widths in ten seconds is a default speed of half a width a second.
  EXPECT_FLOAT_EQ(water.mainTexture.offset.x, 5.0f);
  EXPECT_FLOAT_EQ(water.detailTexture.offset.x, 5.0f);
  EXPECT_EQ(water.mainTexture.offset.y, 0.0f);
  EXPECT_EQ(shared->mainTexture.offset.x, 0.0f) << "a look shared with other surfaces is left alone";
}

TEST_F(TownPropTest, WaterWithNoRendererSaysSoAndRunsOn) {
  build<modes::WaterMovment>();
  runFor(1.0f, kFrameSeconds);
  EXPECT_TRUE(log.contains("no renderer to scroll", engine::LogLevel::Warning));
}

TEST_F(TownPropTest, RandomActiveShowsTheFirstLookOnly) {
  SceneObject* looks[2] = {};
  startScene([&](engine::Scene& s) {
    prop = &s.createObject("Stall");
    for (int i = 0; i < 2; ++i) {
      looks[i] = &s.createObject("Look " + std::to_string(i), &prop->transform());
      // Both looks start switched off, so the one found active was switched on by the behaviour.
      looks[i]->setActive(false);
    }
    prop->addComponent<modes::randomActive>();
  });
  frames(1, kFrameSeconds);
  EXPECT_TRUE(looks[0]->activeSelf());
  EXPECT_FALSE(looks[1]->activeSelf());
}

TEST_F(TownPropTest, LayerChangeMovesItsObjectToTheLightLayerTwoSecondsIn) {
  build<modes::layerchange>();
  const int light = engine::Layers::of(engine).nameToLayer("Light");
  // Without a valid layer index the last comparison would prove nothing.
  ASSERT_GE(light, 0);
  frames(1, kFrameSeconds);  // starts
  // Ends one frame short of two seconds after the start, so the next 0.25 seconds reach the
  // change.
  runFor(1.75f, kFrameSeconds);
  EXPECT_EQ(prop->layer(), engine::Layers::kDefault);
  runFor(0.25f, kFrameSeconds);
  EXPECT_EQ(prop->layer(), light);
}

}  // namespace
