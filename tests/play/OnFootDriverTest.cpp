// The driver on foot on flat ground: walks at a natural pace under a held
// key, stops when it is let go, and walks the way the orbit camera looks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EngineFixture.h"
#include "content/gameplay/OnFootDriver.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Animator.h"
#include "packages/joystick/LeftJoystick.h"
#include "play/LeftJoystickPlayerController.h"
#include "play/MouseOrbitImproved1.h"
#include "play/WalkCycle.h"
#include "progress/ProgressKeys.h"
#include "vehicle/ProvingGround.h"

namespace {

using engine::Vector3;

constexpr float kNaturalPace = 1.5f;  // metres per second at full stick

class OnFootDriverTest : public testing_support::EngineFixture {
 protected:
  // The character number goes into the store before the scene starts, so whatever picks the model
  // at start-up finds it there. Calling this again in one test builds a fresh scene and points
  // driver and camera at the new objects; pointers kept from the earlier call must not be used.
  void startOnFoot(int character) {
    engine.store().setInt(progress::keys::kCharacterNo, character);
    startScene([this](engine::Scene& s) {
      vehicle::buildProvingGround(s, 200.0f);
      driver = content::buildOnFootDriver(s);
      camera = &content::buildOnFootCamera(s, *driver.root);
    });
    frames(1);
  }
  Vector3 position() const { return driver.root->transform().position(); }
  // The model is read from the controller's rotation target, so it is the one the controller
  // turns. It means something once startOnFoot has run its first frame.
  engine::SceneObject* shownModel() const { return driver.controller->rotationTarget.get(); }
  engine::Animator& animator() const { return *shownModel()->getComponent<engine::Animator>(); }
  const engine::AudioSource& footsteps() const { return *driver.controller->walkingsound; }
  // Where the body goes over a stretch of walking, metres per second.
  Vector3 velocityOver(float seconds) {
    // This is distance covered divided by time, an average and not a momentary speed. A spell of
    // speeding up inside the stretch would pull it down, so callers let the walk settle first.
    const Vector3 from = position();
    runFor(seconds);
    return (position() - from) / seconds;
  }
  // Dropping the height keeps the camera's downward tilt out of comparisons of direction along the
  // ground.
  static Vector3 flat(Vector3 v) { return {v.x, 0.0f, v.z}; }
  content::OnFootDriver driver;
  play::MouseOrbitImproved1* camera = nullptr;
};

TEST_F(OnFootDriverTest, IsWiredWhole) {
  startOnFoot(0);
  engine::ReferenceCheck check;
  check.check(scene());
  // The message is built when the expectation fails, so front() is not called on an empty list.
  EXPECT_TRUE(check.misses().empty()) << check.misses().front();
  // A check that looked at nothing would also report no misses; the count rules that out.
  EXPECT_GT(check.checkedCount(), 3u);
  EXPECT_EQ(log.count("", engine::LogLevel::Error), 0u) << "no start-up complaint";
}

TEST_F(OnFootDriverTest, ShowsTheChosenDriver) {
  const char* models[] = {"MaleDriver", "FemaleDriver", "Male1"};
  for (int character = 0; character < 3; ++character) {
    SCOPED_TRACE(models[character]);
    startOnFoot(character);
    ASSERT_NE(shownModel(), nullptr);
    EXPECT_EQ(shownModel()->name(), models[character]);
    for (int other = 0; other < 3; ++other) {
      // The lookup goes through the driver's root, and each of the three models must be there even
      // when switched off, since exactly one may be on.
      engine::Transform* model = driver.root->transform().find(models[other]);
      ASSERT_NE(model, nullptr);
      EXPECT_EQ(model->sceneObject().activeSelf(), other == character);
    }
  }
}

TEST_F(OnFootDriverTest, WalksAtANaturalPaceUnderWAndStopsWhenItIsLetGo) {
  startOnFoot(0);
  runFor(1.0f);
  const Vector3 start = position();
  engine.input().pressKey("w");
  // Half a second to get up to pace, left out of the measured stretch that follows.
  runFor(0.5f);
  const Vector3 v = velocityOver(2.0f);
  EXPECT_NEAR(v.z, kNaturalPace, 0.05f) << "away from the camera, which looks along +z";
  EXPECT_NEAR(v.x, 0.0f, 0.05f);
  EXPECT_NEAR(v.y, 0.0f, 0.05f) << "on the ground, neither sinking nor rising";
  EXPECT_TRUE(animator().getBool("walk"));
  EXPECT_NEAR(animator().getFloat("speed"), 1.0f, 1e-3f);
  EXPECT_TRUE(footsteps().isPlaying());
  EXPECT_NEAR(footsteps().pitch, 1.8f, 1e-3f);
  // The key is down for 2.5 seconds, which at about two steps a second makes five footfalls; four
  // leaves room for the start.
  EXPECT_GE(shownModel()->getComponent<play::WalkCycle>()->footfalls(), 4) << "about two steps a second";

  engine.input().releaseKey("w");
  runFor(0.2f);
  const Vector3 stopped = position();
  runFor(1.0f);
  EXPECT_LT(Vector3::distance(position(), stopped), 0.01f);
  // 2.5 seconds at 1.5 metres per second is 3.75 metres, so 3.5 allows a quarter of a metre for
  // getting going.
  EXPECT_GT(stopped.z - start.z, 3.5f);
  EXPECT_FALSE(animator().getBool("walk"));
  EXPECT_EQ(animator().getFloat("speed"), 0.0f);
  EXPECT_FALSE(footsteps().isPlaying());
}

TEST_F(OnFootDriverTest, WalksTheWayTheCameraLooks) {
  startOnFoot(0);
  runFor(1.0f);
  // A drag turns the camera a quarter round, to look along +x.
  auto& drag = engine.services().getOrCreate<engine::TouchInput>();
  drag.set(0.5f, 0.0f);
  while (camera->GetX() < 90.0f) frames(1);
  drag.set(0.0f, 0.0f);
  // The loop checks the heading after whole frames, so the camera may stop a little past 90. The
  // heading it really reached is kept for the comparison below.
  const float heading = camera->GetX();
  engine.input().pressKey("w");
  runFor(1.5f);  // the figure turns after the camera
  const Vector3 v = flat(velocityOver(1.5f));
  const Vector3 look = flat(camera->transform().forward()).normalized();
  EXPECT_NEAR(v.magnitude(), kNaturalPace, 0.05f);
  // A dot product of 0.995 between unit vectors allows an error of a little under six degrees.
  EXPECT_GT(Vector3::dot(v.normalized(), look), 0.995f) << "heading " << heading;
  // The camera's heading may run past 360 while the body's angle is compared within one turn,
  // hence the remainder: 402 would be compared as 42.
  EXPECT_NEAR(driver.root->transform().eulerAngles().y, std::fmod(heading, 360.0f), 1.0f);

  // Sideways on the stick walks sideways to the camera, and the model turns to face that way.
  engine.input().releaseKey("w");
  engine.input().pressKey("d");
  runFor(1.0f);
  const Vector3 side = flat(velocityOver(1.0f));
  const Vector3 right = flat(camera->transform().right()).normalized();
  EXPECT_GT(Vector3::dot(side.normalized(), right), 0.995f);
  const Vector3 facing = flat(shownModel()->transform().forward()).normalized();
  EXPECT_GT(Vector3::dot(facing, right), 0.98f);
}

// With no body, joystick or rotation target the controller reports three separate errors at
// start-up, and a held key then leaves the object exactly at the origin.
TEST_F(OnFootDriverTest, WithoutABodyItSaysSoAndStands) {
  engine.store().setInt(progress::keys::kCharacterNo, 0);
  engine::Ref<play::LeftJoystickPlayerController> controller;
  startScene([&controller](engine::Scene& s) {
    controller = &s.createObject("Walker").addComponent<play::LeftJoystickPlayerController>();
  });
  frames(1);
  EXPECT_TRUE(log.contains("A RigidBody component is required on this game object.", engine::LogLevel::Error));
  EXPECT_TRUE(log.contains("The left joystick is not attached.", engine::LogLevel::Error));
  EXPECT_TRUE(log.contains("The target rotation game object is not attached.", engine::LogLevel::Error));
  engine.input().pressKey("w");
  runFor(0.5f);
  EXPECT_EQ(controller->sceneObject().transform().position(), Vector3::zero());
}

}  // namespace
