/*
 * Runs the gameplay scene in simulated time and checks the start hold, light, sound, pausing,
 * coins, crashes, the health offer and the result screen. Tests call handler methods directly
 * where a button or the physics would, then often step time to just before a delay ends and again
 * to just after. Tests of hits, coins and crashes first run 4.5 seconds to get past the
 * four-second hold. The offer and result tests go on from crashOut, which leaves the drive with no
 * health.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "HighwayDriveKit.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "packages/ads/AdService.h"
#include "packages/camera/CarCameraRig.h"
#include "packages/racingkit/GameProperties.h"
#include "packages/vehicle/RoadPool.h"
#include "progress/ProgressRules.h"

namespace {

namespace keys = progress::keys;
using gameplay_testing::HighwayDrive;

// The checks fall at 3.8 seconds (0.1 + 3.7) and at 4.1 seconds (0.3 more), one on each side of
// the four-second hold.
TEST(HighwayDriveTest, TheRickshawSpawnsRollingAndAnswersTheControlsOnlyAfterFourSeconds) {
  HighwayDrive drive({});
  drive.taps.run(0.1f);
  ASSERT_NE(drive.car(), nullptr);
  const auto* body = drive.play()->player->getComponent<engine::RigidBody>();
  EXPECT_GT(body->velocity().z, 1.0f) << "it starts already rolling along the road";
  drive.taps.run(3.7f);
  EXPECT_FALSE(drive.car()->canControl);
  EXPECT_FALSE(drive.play()->gameStarted);
  drive.taps.run(0.3f);
  EXPECT_TRUE(drive.car()->canControl);
  EXPECT_TRUE(drive.play()->gameStarted);
}

// The spawned rickshaw announces itself once, and the four-second hold counts from then.
TEST(HighwayDriveTest, TheSpawnedRickshawIsAnnouncedOnceAndItsStartHeldFromThen) {
  engine::TrackedObject listener;
  int announced = 0;
  // The event is static and does not belong to a drive, so the listener can subscribe before the
  // rickshaw spawns. The callback holds a reference to the local counter, so the token has to be
  // given back before the test returns.
  auto token = play::Tarvo_PlayerHandler::OnPlayerSpawned.subscribe(listener, [&announced] { ++announced; });
  {
    // The inner scope ends the drive, scene and all, while the listener and its counter are still
    // alive.
    HighwayDrive drive({});
    drive.taps.run(0.1f);
    EXPECT_EQ(announced, 1);
    drive.taps.run(3.7f);
    EXPECT_FALSE(drive.play()->gameStarted);
    drive.taps.run(0.3f);
    EXPECT_TRUE(drive.play()->gameStarted);
    EXPECT_EQ(announced, 1) << "once a drive";
  }
  play::Tarvo_PlayerHandler::OnPlayerSpawned.unsubscribe(token);
}

TEST(HighwayDriveTest, OnlyTheNightEnvironmentStartsWithTheLowBeamsOn) {
  // Each pass builds a new drive, and the previous one has unloaded its scene by then.
  for (const int environment : {0, 1, 2, 3}) {
    HighwayDrive drive({.environment = environment});
    drive.taps.run(0.1f);
    ASSERT_NE(drive.car(), nullptr) << environment;
    EXPECT_EQ(drive.car()->lowBeamHeadLightsOn, environment == 1) << environment;
    // The number in this log line is the environment, not the value stored under kModeNo, which is
    // the same for all four drives.
    EXPECT_TRUE(drive.logged("Mode No: " + std::to_string(environment))) << environment;
  }
}

TEST(HighwayDriveTest, TheAudioIsSilentAtTheStartAndFullAboutASecondAndAHalfLater) {
  HighwayDrive drive({});
  auto& audio = drive.engine.services().getOrCreate<engine::AudioSystem>();
  // The samples fall at 0.2, 1.2 and 1.6 seconds: silent, partly up, then full. The middle one
  // shows that the volume climbs gradually and does not jump.
  drive.taps.run(0.2f);
  EXPECT_FLOAT_EQ(audio.volume(), 0.0f);
  drive.taps.run(1.0f);
  EXPECT_GT(audio.volume(), 0.0f);
  EXPECT_LT(audio.volume(), 1.0f);
  drive.taps.run(0.4f);
  EXPECT_FLOAT_EQ(audio.volume(), 1.0f);
}

TEST(HighwayDriveTest, TwoPausePressesPauseThenResumeAndEachShowsTheManualPause) {
  HighwayDrive drive({});
  drive.taps.run(1.0f);
  auto* options = drive.options();
  // ResumeGame is a toggle: called on a running game it pauses, and called again it resumes.
  options->ResumeGame();
  EXPECT_TRUE(drive.play()->paused);
  EXPECT_TRUE(HighwayDrive::shown(options->pausedMenu));
  EXPECT_FLOAT_EQ(drive.engine.time().timeScale(), 0.0f);
  EXPECT_TRUE(HighwayDrive::shown(options->manualpause));
  // Switched off by hand so that the last check proves the second press shows it again, and does
  // not just see it left on from the first.
  options->manualpause->setActive(false);
  options->ResumeGame();
  EXPECT_FALSE(drive.play()->paused);
  EXPECT_FALSE(HighwayDrive::shown(options->pausedMenu));
  EXPECT_FLOAT_EQ(drive.engine.time().timeScale(), 1.0f);
  EXPECT_TRUE(HighwayDrive::shown(options->manualpause));
}

TEST(HighwayDriveTest, TheFirstDayNightPressGivesNightWithTheLightAtATenthAndTheHeadlightsOn) {
  HighwayDrive drive({});
  drive.taps.run(0.5f);
  drive.options()->SkyChange();
  EXPECT_FLOAT_EQ(drive.options()->mainLight->intensity, 0.1f);
  // The headlights are the first child of the object named Light, found at any depth under the
  // rickshaw. activeSelf reads their own switch, whatever state their parents are in.
  engine::Transform* light = drive.play()->player->transform().findDeep("Light");
  ASSERT_TRUE(light && light->childCount() > 0);
  EXPECT_TRUE(light->child(0)->sceneObject().activeSelf());
  drive.options()->SkyChange();
  EXPECT_FLOAT_EQ(drive.options()->mainLight->intensity, 1.0f);
  EXPECT_FALSE(light->child(0)->sceneObject().activeSelf());
}

TEST(HighwayDriveTest, TwoCoinsWithinTheCreditDelayAddTwentyAndPlayTheClipTwice) {
  HighwayDrive drive({});
  drive.taps.run(4.5f);
  auto* driver = drive.driver();
  ASSERT_NE(driver, nullptr);
  const float before = driver->score;
  // A Ref gives null once its object is destroyed, which the last check relies on; a raw pointer
  // would dangle.
  engine::Ref<engine::SceneObject> coins[2];
  for (auto& coin : coins) {
    coin = &drive.engine.scenes().activeScene()->createObject("Test Coin");
    coin->setTag("coins");
    auto& trigger = coin->addComponent<engine::SphereCollider>(engine::Vector3::zero(), 0.5f);
    // Handing the trigger to the driver directly spares the test from steering into a coin.
    driver->onTriggerEnter(trigger);
    drive.taps.run(0.1f);
  }
  // By now 0.2 seconds have passed since the first coin and 0.1 since the second, so neither has
  // been credited. Half a second later both have, ten each.
  EXPECT_EQ(drive.play()->coinsVal, 0) << "the counter moves when the flying coin lands";
  EXPECT_EQ(drive.play()->audi.oneShots, 2);
  drive.taps.run(0.5f);
  EXPECT_EQ(drive.play()->coinsVal, 20);
  EXPECT_EQ(drive.play()->coinShow->text, "20");
  EXPECT_GE(driver->score - before, 20.0f) << "each coin adds ten to the score, beside the points for speed";
  for (const auto& coin : coins) EXPECT_EQ(coin.get(), nullptr) << "a picked coin is gone";
}

// A hit of the player's rickshaw, as the physics would report it.
engine::Collision hitBy(engine::SceneObject& other, float metresPerSecond) {
  // Just the struck object and the relative velocity are set. The speed lies wholly along z, so
  // the vector's length equals metresPerSecond.
  engine::Collision collision;
  collision.sceneObject = &other;
  collision.relativeVelocity = {0.0f, 0.0f, metresPerSecond};
  return collision;
}

TEST(HighwayDriveTest, ASoftOrANonTrafficHitOnlyResetsTheCombo) {
  HighwayDrive drive({});
  drive.taps.run(4.5f);
  auto* driver = drive.driver();
  auto& scene = *drive.engine.scenes().activeScene();
  engine::SceneObject& traffic = scene.createObject("Test Traffic");
  // The layer is what marks this object as traffic; the wall keeps its default layer.
  traffic.setLayer(packages::GameProperties{}.trafficCarLayer);
  engine::SceneObject& wall = scene.createObject("Test Wall");
  // Each row fails one condition for damage: the first has the traffic layer but too little speed,
  // the second has the speed but not the layer.
  const struct {
    const char* name;
    engine::SceneObject* other;
    float speed;  // m/s
  } hits[] = {{"soft traffic", &traffic, 1.0f}, {"hard wall", &wall, 20.0f}};
  for (const auto& hit : hits) {
    // The combo is raised to 1 before each hit, or its reset to 0 could not be seen. The name
    // differs between the rows, so each near miss is with another car.
    driver->nearMiss(std::string("car ") + hit.name, true);
    ASSERT_EQ(driver->combo, 1) << hit.name;
    driver->onCollisionEnter(hitBy(*hit.other, hit.speed));
    EXPECT_EQ(driver->combo, 0) << hit.name;
    EXPECT_EQ(drive.healthNumber(), "3") << hit.name;
  }
  // The counter-check: the same traffic object at 20 m/s meets both conditions, and the health
  // drops from 3 to 2.
  driver->onCollisionEnter(hitBy(traffic, 20.0f));
  EXPECT_EQ(drive.healthNumber(), "2") << "a hard hit with traffic costs health";
}

// Crashes the rickshaw until its health is gone and the offer is open.
void crashOut(HighwayDrive& drive) {
  // Expects a drive at full health, as the label must read 2, 1 and 0 in turn. No time passes in
  // here, and the offer opens about a second later, so callers run the drive on before they answer
  // it.
  auto* driver = drive.driver();
  for (const char* shown : {"2", "1", "0"}) {
    driver->OnGameOver(0.0f);
    EXPECT_EQ(drive.healthNumber(), shown);
  }
}

TEST(HighwayDriveTest, ThreeCrashesEmptyTheHealthAndOneSecondLaterTheOfferFreezesTheGame) {
  HighwayDrive drive({});
  drive.taps.run(4.5f);
  EXPECT_EQ(drive.healthNumber(), "3");
  crashOut(drive);
  EXPECT_TRUE(HighwayDrive::shown(drive.options()->carCrash));
  EXPECT_FALSE(HighwayDrive::shown(drive.options()->HealthMenu));
  // The looks at 0.9 and 1.1 seconds after the last crash bracket the one-second delay.
  drive.taps.run(0.9f);
  EXPECT_FALSE(HighwayDrive::shown(drive.options()->HealthMenu));
  drive.taps.run(0.2f);
  EXPECT_TRUE(HighwayDrive::shown(drive.options()->HealthMenu));
  EXPECT_FALSE(HighwayDrive::shown(drive.options()->carCrash));
  // The stored value runs against the label: it is 3 when the label shows 0.
  EXPECT_EQ(drive.engine.store().getInt(keys::kGameHealth), 3);
  EXPECT_FLOAT_EQ(drive.engine.time().timeScale(), 0.0f);
  EXPECT_FALSE(drive.car()->canControl);
}

enum class Answer { Pay, WatchToTheEnd, CloseTheVideoEarly };

struct OfferCase {
  // Becomes part of the test's name, so it must be unique and hold just letters, digits and
  // underscores.
  const char* name;
  int coins;
  Answer answer;
  bool restored;
  int coinsAfter;
};

class HighwayOfferTest : public testing::TestWithParam<OfferCase> {};

TEST_P(HighwayOfferTest, TheOfferRestoresHealthOnlyWhenPaidOrWatched) {
  const OfferCase& c = GetParam();
  HighwayDrive drive({});
  drive.taps.run(4.5f);
  crashOut(drive);
  drive.taps.run(1.2f);
  // Set after the drive and just before the answer, so nothing earned on the way can shift the
  // balance being tested.
  drive.engine.store().setInt(keys::kCurrency, c.coins);
  auto& ads = drive.engine.services().getOrCreate<packages::AdService>();
  switch (c.answer) {
    case Answer::Pay:
      drive.options()->GetHealthCash();
      break;
    case Answer::WatchToTheEnd:
      drive.options()->WatchVideo();
      // Half a second beyond the video's length, so that it has surely ended, although the offer
      // holds the time scale at zero.
      drive.taps.run(packages::AdService::kRewardedVideoSeconds + 0.5f);
      break;
    case Answer::CloseTheVideoEarly:
      drive.options()->WatchVideo();
      drive.taps.run(1.0f);
      ads.closeOverlay(drive.log);
      drive.taps.run(0.1f);
      break;
  }
  EXPECT_EQ(progress::coins(drive.engine.store()), c.coinsAfter);
  EXPECT_EQ(HighwayDrive::shown(drive.options()->HealthMenu), !c.restored);
  if (!c.restored) {
    EXPECT_FLOAT_EQ(drive.engine.time().timeScale(), 0.0f);
    // The short-of-coins pop-up belongs to a refused payment; a video closed early must not raise
    // it.
    EXPECT_EQ(HighwayDrive::shown(drive.options()->CoinsBg), c.answer == Answer::Pay);
    return;
  }
  // Restored health is 2, not the 3 a drive starts with, which is why two crashes are enough
  // below.
  EXPECT_EQ(drive.healthNumber(), "2");
  EXPECT_FLOAT_EQ(drive.options()->healthFillImg->fillAmount(), 0.2f);
  EXPECT_EQ(drive.engine.store().getInt(keys::kGameHealth), 0);
  EXPECT_FLOAT_EQ(drive.engine.time().timeScale(), 1.0f);
  EXPECT_TRUE(drive.car()->canControl);
  // Two more crash steps bring the offer back.
  drive.driver()->OnGameOver(0.0f);
  drive.driver()->OnGameOver(0.0f);
  drive.taps.run(1.2f);
  EXPECT_TRUE(HighwayDrive::shown(drive.options()->HealthMenu));
}

// The price is 200 coins, so 199 is refused and 200 leaves 0. A video watched to the end adds 100,
// taking 50 to 150.
const OfferCase kOfferCases[] = {
    {"PayingWith199ShowsTheShortPopUp", 199, Answer::Pay, false, 199},
    {"PayingWith200LeavesNothing", 200, Answer::Pay, true, 0},
    {"AVideoWatchedWith50Leaves150", 50, Answer::WatchToTheEnd, true, 150},
    {"AVideoClosedEarlyChangesNothing", 50, Answer::CloseTheVideoEarly, false, 50},
};

INSTANTIATE_TEST_SUITE_P(Offers, HighwayOfferTest, testing::ValuesIn(kOfferCases),
                         [](const testing::TestParamInfo<OfferCase>& tested) { return tested.param.name; });

TEST(HighwayDriveTest, GivingUpShowsTheResultScreenAndStoresTheRunTruncated) {
  HighwayDrive drive({.playMode = 1});
  // Both keys start at 200 so that a run of 87 tells them apart: the best score is overwritten
  // with 87, while the top score keeps the higher 200.
  drive.engine.store().setInt(keys::kBestScoreTwoWay, 200);
  drive.engine.store().setInt(keys::kTopScoreTwoWay, 200);
  drive.taps.run(4.5f);
  crashOut(drive);
  drive.taps.run(1.2f);
  // Set while the offer has the game frozen. The fraction shows that the score is cut and not
  // rounded, since rounding 87.9 would store 88.
  drive.driver()->score = 87.9f;
  drive.options()->NotWatchVideo();
  EXPECT_FALSE(HighwayDrive::shown(drive.play()->gameplayCanvas));
  EXPECT_FALSE(HighwayDrive::shown(drive.play()->gameoverCanvas));
  drive.taps.run(1.2f);
  EXPECT_TRUE(HighwayDrive::shown(drive.play()->gameoverCanvas));
  EXPECT_FALSE(HighwayDrive::shown(drive.options()->pausedMenu)) << "the result screen stands in for the pause menu";
  EXPECT_EQ(drive.engine.store().getInt(keys::kBestScoreTwoWay), 87) << "the last run, even below the stored one";
  EXPECT_EQ(drive.engine.store().getInt(keys::kTopScoreTwoWay), 200);
  EXPECT_EQ(drive.engine.store().getInt(keys::kTotalPlayedCount), 1);
  EXPECT_TRUE(drive.logged("Result: Score 87"));
}

TEST(HighwayDriveTest, TheRatePromptComesOnTheEighthAndSixteenthRequest) {
  // The counter is static and carries over between drives, so it is reset to make the loop's first
  // request number one.
  play::Tarvo_OptionsHandler::rateUsCounter() = {};
  HighwayDrive drive({});
  drive.taps.run(0.5f);
  auto* options = drive.options();
  for (int request = 1; request <= 16; ++request) {
    options->TakeRateUs();
    EXPECT_EQ(HighwayDrive::shown(options->RateUsMenu), request == 8 || request == 16) << request;
    // Closes the prompt after each request, or the one from the eighth would still be showing at
    // the ninth.
    options->RateMeNo();
  }
}

TEST(HighwayDriveTest, TheCameraButtonStepsThroughThreeViews) {
  HighwayDrive drive({});
  drive.taps.run(0.5f);
  auto* rig = drive.engine.scenes().activeScene()->findObjectOfType<packages::CarCameraRig>();
  ASSERT_NE(rig, nullptr);
  int views[4];
  for (int& view : views) {
    // The view is read before each press, so the four values are the starting view and those after
    // one, two and three presses; the last shows the wrap from 2 back to 0.
    view = rig->view();
    drive.play()->ChangeCam();
  }
  EXPECT_EQ(views[0], 0);
  EXPECT_EQ(views[1], 1);
  EXPECT_EQ(views[2], 2);
  EXPECT_EQ(views[3], 0);
}

}  // namespace
