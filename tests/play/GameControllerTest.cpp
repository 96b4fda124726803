/*
 * Runs a complete level scene and checks what the game controller does to the progress store, the
 * scene objects and its own fields. Tests usually fill the store first, may set the extra hook to
 * add objects or controller data, and then call startLevel, because the start reads what is
 * already there. Buttons are pressed by calling the controller's methods directly, and time passes
 * only through frames and runFor. A scene change asked for by a button is checked one frame later.
 * The tables cover the unlock and next-level rules, and a fixture of its own sets up the rickshaw
 * announcements.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "LevelSceneKit.h"
#include "content/models/RickshawModel.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "modes/GameplayHandlerRacing.h"
#include "progress/ProgressKeys.h"
#include "vehicle/RickshawBuilder.h"
#include "vehicle/RickshawTuning.h"

namespace {

using play_test::keys::kCurrency;
using play_test::keys::kLevelNo;
using play_test::keys::kModeNo;
using play_test::keys::kRacingUnlock;
using play_test::keys::kRewardVideo;
using play_test::keys::kVehNo;

class GameControllerTest : public play_test::LevelSceneFixture {};

TEST_F(GameControllerTest, FirstStartWithNoStoredVolumesPlaysEverythingAtFullVolume) {
  // No volume is written to the store here, so the 1.0 on sliders and sources has to come from the
  // defaults for missing keys.
  startLevel();
  EXPECT_FLOAT_EQ(controller->Soundbar->value(), 1.0f);
  EXPECT_FLOAT_EQ(controller->musicbar->value(), 1.0f);
  EXPECT_FLOAT_EQ(controller->gp.volume, 1.0f);
  EXPECT_FLOAT_EQ(controller->clip.volume, 1.0f);
  // The number follows the words without a space and without trailing zeros: 1.0f reads "is1" and
  // 0.25f reads "is0.25".
  EXPECT_TRUE(log.contains("SoundBar Value is1"));
}

TEST_F(GameControllerTest, StoredVolumesReachSlidersAndSources) {
  // The two values differ, so a mix-up of the sound and music keys would show in the checks below.
  progressStore().setFloat(play_test::keys::kSoundValue, 0.25f);
  progressStore().setFloat(play_test::keys::kMusicValue, 0.5f);
  startLevel();
  EXPECT_FLOAT_EQ(controller->Soundbar->value(), 0.25f);
  EXPECT_FLOAT_EQ(controller->clip.volume, 0.25f);
  EXPECT_FLOAT_EQ(controller->gp.volume, 0.5f);
  EXPECT_TRUE(log.contains("SoundBar Value is0.25"));
}

TEST_F(GameControllerTest, RewardVideoNoneBecomesMinusOneButAVideoLevelStays) {
  progressStore().setInt(kRewardVideo, 0);
  startLevel();
  EXPECT_EQ(progressStore().getInt(kRewardVideo), -1);

  // The rewrite of the stored value happens at level start, so the second half needs a new start.
  // The store lives on across the unload, and the new scene finds the 5 written here.
  engine.scenes().unloadAll();
  progressStore().setInt(kRewardVideo, 5);
  engine.scenes().startWith(levelIndex);
  frames(1);
  EXPECT_EQ(progressStore().getInt(kRewardVideo), 5);
}

TEST_F(GameControllerTest, StartShowsTheLevelsHitAllowanceAndTheCoinCounterFollowsTheStore) {
  progressStore().setInt(kLevelNo, 2);
  // Only the entry for the stored level 2 is changed, so a "7" on screen shows that the allowance
  // was looked up by level number.
  extra = [](engine::Scene&, play::GameController& c) { c.Noofhits[2] = 7; };
  startLevel();
  EXPECT_EQ(controller->hitTxt->text, "7");
  // The store is changed directly, without telling the controller. One frame must be enough for
  // the text to catch up, so the coin count can't be read just once at the start.
  progressStore().setInt(kCurrency, 345);
  frames(1);
  EXPECT_EQ(controller->totalCoins->text, "345");
}

// One row of the unlock rule: the stored counter before the win, the reward video value at the
// moment of the win (-1 for none), and the counter expected afterwards.
struct UnlockCase {
  int counterBefore;
  int rewardVideo;
  int counterAfter;
};

// The scene fixture is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second testing::Test base.
class UnlockCounterTest : public play_test::LevelSceneFixture, public testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockCounterTest, RacingWinOnLevelThreeAdvancesTheCounterByTheRule) {
  const UnlockCase c = GetParam();
  progressStore().setInt(kModeNo, 2);
  progressStore().setInt(kLevelNo, 3);
  progressStore().setInt(kRacingUnlock, c.counterBefore);
  startLevel();
  // Written after startLevel, because the start may rewrite this key (a stored 0 becomes -1). This
  // way the win sees exactly the value from the row.
  progressStore().setInt(kRewardVideo, c.rewardVideo);
  controller->RaceWinFunction();
  EXPECT_EQ(progressStore().getInt(kRacingUnlock), c.counterAfter);
  bool bareLine = false;
  // The whole line must equal the number, so a longer message that merely contains the digit
  // doesn't count. For 3 becoming 4 a line "4" must exist; for 5 staying 5 no line "5" may appear.
  for (const auto& line : log.lines()) bareLine = bareLine || line.text == std::to_string(c.counterAfter);
  EXPECT_EQ(bareLine, c.counterAfter != c.counterBefore) << "a new counter is logged as a bare number";
}

// GoogleTest accepts only letters, digits and underscores in these names, so a video of -1 is left
// out instead of printed with its minus sign. {3, -1, 4} gives "Counter3Becomes4" and {3, 3, 3}
// gives "Counter3WithVideo3Becomes3".
std::string unlockCaseName(const testing::TestParamInfo<UnlockCase>& info) {
  const UnlockCase& c = info.param;
  const std::string video = c.rewardVideo < 0 ? "" : "WithVideo" + std::to_string(c.rewardVideo);
  return "Counter" + std::to_string(c.counterBefore) + video + "Becomes" + std::to_string(c.counterAfter);
}

// All rows win level 3. Without a video the counters 2, 3 and 4 go up by one, while 5 and 9 stay.
// With the video value equal to the level, 3 and 4 stay as well.
INSTANTIATE_TEST_SUITE_P(Table, UnlockCounterTest,
                         testing::Values(UnlockCase{3, -1, 4}, UnlockCase{4, -1, 5}, UnlockCase{5, -1, 5},
                                         UnlockCase{9, -1, 9}, UnlockCase{3, 3, 3}, UnlockCase{4, 3, 4},
                                         UnlockCase{2, -1, 3}),
                         unlockCaseName);

TEST_F(GameControllerTest, WinPaysBothRewardsOnceShowsThemAndOpensThePanelAfterTwoSeconds) {
  progressStore().setInt(kModeNo, 2);
  progressStore().setInt(kLevelNo, 4);
  progressStore().setInt(kCurrency, 100);
  engine::SceneObject* controls = nullptr;
  // The hook captures by reference and runs inside startLevel, so controls is filled once that
  // call returns. It must not run after this test body has ended, since the local would be gone.
  extra = [&](engine::Scene& s, play::GameController& c) {
    c.timeReward[4] = 35;
    c.levelReward[4] = 150;
    auto& racing = s.createObject("Racing").addComponent<modes::GameplayHandlerRacing>();
    controls = &s.createObject("MobileControls");
    racing.mobileCOntrol = controls;
    // Twenty entries give the level numbers 0 to 19 a valid index, including level 4 used here.
    racing.levelPlayers.assign(20, 1);
  };
  startLevel();
  controller->RaceWinFunction();

  // 100 stored coins plus 35 for time plus 150 for the level make 285. They are in the store as
  // soon as the call returns, before any game time has passed.
  EXPECT_EQ(progressStore().getInt(kCurrency), 285);
  EXPECT_EQ(controller->wintimeReward->text, "35");
  EXPECT_EQ(controller->wintxtReward->text, "150");
  EXPECT_EQ(controller->totalEarnwin->text, "185");
  EXPECT_TRUE(controller->gameEnd);
  EXPECT_FALSE(backgroundSound->activeSelf());
  EXPECT_FALSE(controls->activeSelf());

  // The two checks bracket the two-second delay: closed after 1.9 s, open after 2.1 s. The margin
  // of 0.1 s on each side keeps the test from depending on the exact frame.
  runFor(1.9f);
  EXPECT_FALSE(winPanel->activeSelf());
  runFor(0.2f);
  EXPECT_TRUE(winPanel->activeSelf());
  // Plays on well past the opening of the panel, so a second payment made by a delayed step would
  // show.
  runFor(3.0f);
  EXPECT_EQ(progressStore().getInt(kCurrency), 285) << "coins are paid once per win";
}

TEST_F(GameControllerTest, LossOpensTheLossPanelAfterOneSecond) {
  progressStore().setInt(kModeNo, 2);
  startLevel();
  controller->RaceLooseFunction();
  EXPECT_TRUE(controller->gameEnd);
  // Brackets the one-second delay of a loss: closed after 0.9 s, open after 1.1 s.
  runFor(0.9f);
  EXPECT_FALSE(loosePanel->activeSelf());
  runFor(0.2f);
  EXPECT_TRUE(loosePanel->activeSelf());
  EXPECT_FALSE(winPanel->activeSelf());
}

TEST_F(GameControllerTest, PausingWhileTheWinPanelIsPendingHoldsItUntilResume) {
  progressStore().setInt(kModeNo, 2);
  startLevel();
  controller->RaceWinFunction();
  // One of the two seconds is used up before the pause. The 5 s spent paused must not count, so
  // the panel is still closed 0.9 s after resuming (1.9 s in all) and open 0.2 s later (2.1 s).
  runFor(1.0f);
  controller->PauseBtn();
  EXPECT_TRUE(pausePanel->activeSelf());
  runFor(5.0f);
  EXPECT_FALSE(winPanel->activeSelf());
  controller->ResumeBtn();
  EXPECT_FALSE(pausePanel->activeSelf());
  runFor(0.9f);
  EXPECT_FALSE(winPanel->activeSelf());
  runFor(0.2f);
  EXPECT_TRUE(winPanel->activeSelf());
}

// One row of the next-level rule: the level just played, the stored racing unlock counter and the
// level that should load.
struct NextCase {
  int level;
  int counter;
  int expectedLevel;  // -1: back to the menu, level unchanged
};

class NextButtonTest : public play_test::LevelSceneFixture, public testing::WithParamInterface<NextCase> {};

TEST_P(NextButtonTest, NextPicksTheLevelByTheRuleAndNeverOneWithoutData) {
  const NextCase c = GetParam();
  progressStore().setInt(kModeNo, 2);
  progressStore().setInt(kLevelNo, c.level);
  progressStore().setInt(kRacingUnlock, c.counter);
  // Seeded with the level number, so that in the rows above level 0 the reset to 0 is a visible
  // change.
  progressStore().setInt(kRewardVideo, c.level);
  startLevel();
  // Time is stopped as it would be behind a pause. The button has to bring the scale back to 1, or
  // the scene it loads would stand still.
  engine.time().setTimeScale(0.0f);
  controller->NextBtn();
  EXPECT_EQ(progressStore().getInt(kRewardVideo), 0);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
  frames(1);
  if (c.expectedLevel >= 0) {
    EXPECT_EQ(progressStore().getInt(kLevelNo), c.expectedLevel);
    EXPECT_EQ(activeSceneIndex(), levelIndex);
  } else {
    EXPECT_EQ(progressStore().getInt(kLevelNo), c.level);
    EXPECT_EQ(activeSceneIndex(), menuIndex);
  }
}

// An expected level of -1 becomes "TheMenu", which also keeps the minus sign out of the test name.
// {4, 2, 5} reads "Level4Counter2GoesToLevel5".
std::string nextCaseName(const testing::TestParamInfo<NextCase>& info) {
  const NextCase& c = info.param;
  const std::string next = c.expectedLevel < 0 ? "TheMenu" : "Level" + std::to_string(c.expectedLevel);
  return "Level" + std::to_string(c.level) + "Counter" + std::to_string(c.counter) + "GoesTo" + next;
}

// From level 0 the counter picks the level, so 6 leads to level 6. From level 4 the next is 5
// whether the counter is 2 or 12. Level 19 is the last one reached here: a step beyond it, or a
// counter of 20 from level 0, ends in the menu.
INSTANTIATE_TEST_SUITE_P(Table, NextButtonTest,
                         testing::Values(NextCase{0, 6, 6}, NextCase{4, 2, 5}, NextCase{4, 12, 5},
                                         NextCase{18, 19, 19}, NextCase{19, 20, -1}, NextCase{0, 20, -1}),
                         nextCaseName);

TEST_F(GameControllerTest, HomeForgetsTheVideoLevelAndLoadsTheMenu) {
  progressStore().setInt(kRewardVideo, 7);
  startLevel();
  engine.time().setTimeScale(0.0f);
  controller->HomeBtn();
  EXPECT_EQ(progressStore().getInt(kRewardVideo), 0);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
  frames(1);
  EXPECT_EQ(activeSceneIndex(), menuIndex);
}

TEST_F(GameControllerTest, RestartReloadsTheLevelAtFullSpeed) {
  startLevel();
  // Kept only to compare addresses. After the reload the fixture's controller belongs to the new
  // scene, and this older pointer must not be followed.
  play::GameController* first = controller;
  // Pausing first gives the restart a stopped clock to undo, which the last check relies on.
  controller->PauseBtn();
  controller->RestartBtn();
  frames(1);
  EXPECT_EQ(activeSceneIndex(), levelIndex);
  EXPECT_NE(controller, first) << "a fresh level was built";
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
}

TEST_F(GameControllerTest, RadioCyclesStationsOneToFiveAndNeverPicksStationZero) {
  extra = [](engine::Scene&, play::GameController& c) {
    c.radioaudi = {"off-air", "station-1", "station-2", "station-3", "station-4", "station-5"};
  };
  startLevel();
  // Six presses over stations 1 to 5: the sixth must wrap to index 1, not to the "off-air" entry
  // at index 0.
  const char* expected[] = {"station-1", "station-2", "station-3", "station-4", "station-5", "station-1"};
  for (const char* station : expected) {
    controller->RadioChange();
    EXPECT_EQ(controller->gp.clip, station);
    EXPECT_TRUE(controller->gp.playing);
  }
}

TEST_F(GameControllerTest, DayNightTogglesLightSkyAndTheRickshawsHeadlight) {
  progressStore().setInt(kModeNo, 2);
  progressStore().setInt(kVehNo, 0);
  engine::Light* sun = nullptr;
  engine::SceneObject* headlight = nullptr;
  // Copies of the presets give each sky an object of its own. The skybox checks below compare
  // addresses, so the controller must hand over these very objects.
  auto nightSky = std::make_shared<engine::SkyMaterial>(*engine::SkyMaterial::preset("night"));
  auto daySky = std::make_shared<engine::SkyMaterial>(*engine::SkyMaterial::preset("day"));
  extra = [&](engine::Scene& s, play::GameController& c) {
    sun = &s.createObject("Sun").addComponent<engine::Light>();
    c.mainLight = sun;
    c.night = nightSky;
    c.day = daySky;
    // Builds the chain Rickshaw0, Light, Headlight by hand. The headlight starts switched off so
    // that the first press has to turn it on, and the rickshaw sits at index 0 to match the stored
    // vehicle number.
    auto& rickshaw = s.createObject("Rickshaw0");
    auto& lights = s.createObject("Light", &rickshaw.transform());
    headlight = &s.createObject("Headlight", &lights.transform());
    headlight->setActive(false);
    auto& racing = s.createObject("Racing").addComponent<modes::GameplayHandlerRacing>();
    racing.playerRikshaw = {&rickshaw};
    racing.levelPlayers.assign(20, 1);
  };
  startLevel();
  // Fetched once and read after each press, so the controller has to change this shared settings
  // object in place.
  auto& sky = engine.services().getOrCreate<engine::RenderSettings>();

  controller->SkyChange();
  EXPECT_FLOAT_EQ(sun->intensity, 0.1f);
  EXPECT_EQ(sky.skybox, nightSky);
  EXPECT_EQ(sky.fogColor, nightSky->horizon) << "no band of the day's haze along the night's horizon";
  EXPECT_TRUE(headlight->activeSelf());

  controller->SkyChange();
  EXPECT_FLOAT_EQ(sun->intensity, 1.0f);
  EXPECT_EQ(sky.skybox, daySky);
  EXPECT_EQ(sky.fogColor, daySky->horizon);
  EXPECT_FALSE(headlight->activeSelf());

  // A third press shows that the switch keeps alternating after a full round of night and day.
  controller->SkyChange();
  EXPECT_FLOAT_EQ(sun->intensity, 0.1f);
}

// The same switch on the rickshaw the gameplay scene builds: its headlamp
// beam casts light at night only, and the lamps themselves stay in view.
TEST_F(GameControllerTest, DayNightSwitchesTheDressedRickshawsHeadlampBeam) {
  // The rickshaw is built as the game builds it, from the shipped tuning.
  auto tuning = std::make_shared<vehicle::RickshawTuningTable>();
  // The table must be loaded and registered before startLevel, because the hook builds the
  // rickshaw during the start. ASSERT ends the test here if the asset can't be read.
  ASSERT_TRUE(tuning->load(std::string(RICKSHAW_SOURCE_ASSETS) + "/vehicles.json", log));
  engine.services().set(tuning);
  progressStore().setInt(kModeNo, 2);
  progressStore().setInt(kVehNo, 0);
  engine::SceneObject* rickshaw = nullptr;
  extra = [&](engine::Scene& s, play::GameController&) {
    rickshaw = &vehicle::buildRickshaw(s, 0, {0.0f, 0.0f, 0.0f}, 0.0f);
    // Dressing works on the finished rickshaw, so it comes after buildRickshaw. The object paths
    // looked up below exist only once both have run.
    content::models::dressRickshaw(*rickshaw, 0);
    auto& racing = s.createObject("Racing").addComponent<modes::GameplayHandlerRacing>();
    racing.playerRikshaw = {rickshaw};
    racing.levelPlayers.assign(20, 1);
  };
  startLevel();
  engine::Transform* beam = rickshaw->transform().find("Body/Light/MainLight");
  engine::Transform* lens = rickshaw->transform().find("Body/Light/Headlight");
  // Both pointers are followed further down, so a missing object has to end the test here.
  ASSERT_NE(beam, nullptr);
  ASSERT_NE(lens, nullptr);
  // Looks through the scene's lights for the one on the beam's own object and returns whether it
  // is enabled. If none is found the answer is false, so a missing light passes the day checks but
  // fails at night.
  const auto beamShines = [&] {
    for (const engine::Light* light : scene().findObjectsOfType<engine::Light>())
      if (&light->sceneObject() == &beam->sceneObject()) return light->enabled();
    return false;
  };
  EXPECT_FALSE(beamShines()) << "levels start by day";
  // Levels start by day, so the first press brings the night and the values alternate from there.
  for (const bool night : {true, false, true}) {
    controller->SkyChange();
    EXPECT_EQ(beamShines(), night) << (night ? "night" : "day");
    EXPECT_TRUE(lens->sceneObject().activeInHierarchy()) << "the headlamp itself shows by day and night";
  }
}

// The street lamps follow the sky: out at the start whatever state they were
// built in, on with the night, out again with the day.
TEST_F(GameControllerTest, StreetLampsComeOnAtNightAndGoOutByDay) {
  engine::SceneObject* lamps = nullptr;
  extra = [&](engine::Scene& s, play::GameController& c) {
    // The lamps are not switched off here, so finding them out after the start is the controller's
    // doing.
    lamps = &s.createObject("Street Lights");
    s.createObject("Street Light", &lamps->transform()).addComponent<engine::Light>(engine::LightType::Point);
    c.streetLights = lamps;
  };
  startLevel();
  EXPECT_FALSE(lamps->activeSelf()) << "levels start by day";
  for (const bool night : {true, false, true, false}) {
    controller->SkyChange();
    EXPECT_EQ(controller->nightOn(), night);
    EXPECT_EQ(lamps->activeSelf(), night);
  }
}

TEST_F(GameControllerTest, MusicAndSoundButtonsToggleOnEveryOtherPress) {
  engine::SceneObject* rickshawSounds = nullptr;
  extra = [&](engine::Scene& s, play::GameController& c) {
    rickshawSounds = &s.createObject("All Audio Sources");
    c.sndRikshaw = rickshawSounds;
  };
  startLevel();
  // Playback is started by hand so that the first press has something to stop.
  controller->gp.play();
  controller->MusicOnOff();
  EXPECT_FALSE(controller->gp.playing);
  controller->MusicOnOff();
  EXPECT_TRUE(controller->gp.playing);
  controller->SoundOnOff();
  EXPECT_FALSE(rickshawSounds->activeSelf());
  controller->SoundOnOff();
  EXPECT_TRUE(rickshawSounds->activeSelf());
}

TEST_F(GameControllerTest, VolumeSlidersStoreTheirValues) {
  startLevel();
  // Moving the slider and calling its handler are two steps here, and the handler reads the
  // slider, so the value must be set first. VolumeChange belongs to the music and SoundChange to
  // the other sounds.
  controller->musicbar->setValue(0.3f);
  controller->VolumeChange();
  controller->Soundbar->setValue(0.6f);
  controller->SoundChange();
  EXPECT_FLOAT_EQ(progressStore().getFloat(play_test::keys::kMusicValue), 0.3f);
  EXPECT_FLOAT_EQ(progressStore().getFloat(play_test::keys::kSoundValue), 0.6f);
  EXPECT_FLOAT_EQ(controller->gp.volume, 0.3f);
  EXPECT_FLOAT_EQ(controller->clip.volume, 0.6f);
  EXPECT_TRUE(log.contains("Music is0.3"));
  EXPECT_TRUE(log.contains("Sound is0.6"));
}

// Sets up three rickshaws with the player driving number 0, so number 1 at 500 coins is the next
// to announce. Prices, model names, announcement panels and the panels list share one index, and
// the entries must stay in step.
class AnnouncementTest : public play_test::LevelSceneFixture {
 protected:
  // Points to objects owned by the scene and is filled during startLevel, so it is empty until
  // startWithCoins has run.
  std::vector<engine::SceneObject*> panels;
  void startWithCoins(int coins) {
    progressStore().setInt(kModeNo, 2);
    progressStore().setInt(kVehNo, 0);
    progressStore().setInt(kCurrency, coins);
    extra = [&](engine::Scene& s, play::GameController& c) {
      c.BikePrices = {0, 500, 900};
      c.BikeModels = {"Classic", "City Runner", "Night Owl"};
      for (int i = 0; i < 3; ++i) {
        auto& panel = s.createObject("Announcement" + std::to_string(i));
        // Panels start closed, so an open one can only be the result of an announcement.
        panel.setActive(false);
        panels.push_back(&panel);
        c.announcments.emplace_back(&panel);
      }
    };
    startLevel();
  }
};

TEST_F(AnnouncementTest, AffordableUnownedNextRickshawIsAnnouncedOnce) {
  // 600 coins cover the price of 500. The panel is closed by hand before the second win, so only
  // the stored "opened" mark can keep it shut then.
  startWithCoins(600);
  controller->RaceWinFunction();
  EXPECT_TRUE(panels[1]->activeSelf());
  EXPECT_EQ(progressStore().getInt(progress::keys::announcementOpenedKey(1)), 1);
  panels[1]->setActive(false);
  controller->RaceWinFunction();
  EXPECT_FALSE(panels[1]->activeSelf());
}

TEST_F(AnnouncementTest, OwnedOrUnaffordableRickshawIsNotAnnounced) {
  progressStore().setInt(progress::keys::unlockedRickshawKey(1), 1);
  startWithCoins(600);
  // Calls the announcement directly instead of winning, so no reward changes the coin count. First
  // ownership alone blocks it with 600 coins; then, unowned, 400 coins fall short of 500. No mark
  // is stored, which leaves the announcement free to appear later.
  controller->Announcment_Open();
  EXPECT_FALSE(panels[1]->activeSelf());

  progressStore().setInt(progress::keys::unlockedRickshawKey(1), 0);
  progressStore().setInt(kCurrency, 400);
  controller->Announcment_Open();
  EXPECT_FALSE(panels[1]->activeSelf());
  EXPECT_FALSE(progressStore().hasKey(progress::keys::announcementOpenedKey(1)));
}

// The showroom marks a bought rickshaw only under its copy's name.
TEST_F(AnnouncementTest, ARickshawBoughtInTheShowroomIsNotAnnounced) {
  // The name must match entry 1 of BikeModels letter for letter, since the key is built from it.
  progressStore().setInt(progress::keys::ownedKey("City Runner"), 1);
  startWithCoins(600);
  controller->RaceWinFunction();
  EXPECT_FALSE(panels[1]->activeSelf());
  EXPECT_FALSE(progressStore().hasKey(progress::keys::announcementOpenedKey(1)));
  EXPECT_FALSE(progressStore().hasKey(progress::keys::unlockedRickshawKey(1))) << "the free flag is the menu's to write";
}

TEST_F(AnnouncementTest, CloseUncoversTheWinPanelAndStaysInTheLevel) {
  startWithCoins(600);
  controller->RaceWinFunction();
  ASSERT_TRUE(panels[1]->activeSelf());
  // Runs past the two-second delay so that the win panel is open under the announcement before it
  // is closed.
  runFor(2.5f);
  EXPECT_TRUE(winPanel->activeSelf());
  controller->Announcment_CloseBtn();
  frames(1);
  EXPECT_FALSE(panels[1]->activeSelf());
  EXPECT_TRUE(winPanel->activeSelf());
  EXPECT_EQ(activeSceneIndex(), levelIndex);
  EXPECT_FALSE(progressStore().hasKey(progress::keys::kAnnouncementDone)) << "only OK sends the player to the showroom";
  EXPECT_EQ(progressStore().getInt(progress::keys::announcementOpenedKey(1)), 1) << "closed is still shown once";
}

TEST_F(AnnouncementTest, DrivingTheLastRickshawAnnouncesNothing) {
  startWithCoins(100000);
  // Vehicle 2 is the last of three, so there is no next index to look up. The 100000 coins rule
  // out the price as the reason for the silence.
  progressStore().setInt(kVehNo, 2);
  controller->Announcment_Open();
  for (auto* panel : panels) EXPECT_FALSE(panel->activeSelf());
}

TEST_F(AnnouncementTest, OkTakesThePlayerToTheShowroom) {
  // With no coins nothing is announced, so the button is tested on its own. The stored "Opened" is
  // what sets OK apart from closing, which leaves that key unset.
  startWithCoins(0);
  controller->Announcment_OkBtn();
  frames(1);
  EXPECT_EQ(progressStore().getString(progress::keys::kAnnouncementDone), "Opened");
  EXPECT_EQ(activeSceneIndex(), menuIndex);
}

}  // namespace
