/*
 * Races one level on autopilot in the real gameplay scene and checks how a best run is kept and
 * replayed as a ghost. The fixture puts a shelf over a temporary directory into the engine's
 * services, and startRace must come after that so the scene finds it. One test wins twice and
 * compares the second run with the track kept from the first; the other puts a quicker track on
 * the shelf beforehand. Both read the outcome back from the shelf.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "TempDir.h"
#include "content/gameplay/GameplayScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIToggle.h"
#include "engine/store/ProgressStore.h"
#include "modes/DriverName.h"
#include "modes/GameplayHandlerRacing.h"
#include "play/AutopilotSetting.h"
#include "play/GameController.h"
#include "play/GhostDriver.h"
#include "play/GhostShelf.h"
#include "progress/ProgressKeys.h"

namespace {

namespace keys = progress::keys;
// Serves both as the stored level number and as the shelf's key; the two must agree or the tests
// would look up a different track from the one raced.
constexpr int kLevel = 3;
constexpr float kFrame = 1.0f / 60.0f;  // seconds, as headless runs step
// Simulated time, not wall time: 300 seconds at 60 steps a second is about 18000 frames, after
// which a race that doesn't end fails instead of looping on.
constexpr float kMostRaceSeconds = 300.0f;

// Level 3 raced by the autopilot in the real scene, twice: the first win is
// kept, and the second race is driven beside its ghost.
class RaceGhostTest : public testing_support::EngineFixture {
 protected:
  testing_support::TempDir dir{"race-ghost"};
  play::GhostShelf* shelf = nullptr;

  void SetUp() override {
    shelf = &engine.services().set(std::make_shared<play::GhostShelf>(dir.path()));
    engine.services().getOrCreate<play::AutopilotSetting>().enabled = true;
    addScene({"MainMenu"}, [](engine::Scene&) {});
    addScene({"Gameplay", "Gameplay1", "GamePlay1"}, content::buildGameplayScene);
  }

  // Loads the scene afresh on each call, so one test can race twice. Pointers into the previous
  // scene must be fetched again afterwards.
  void startRace() {
    auto& s = engine.store();
    s.setInt(keys::kModeNo, progress::values::kModeRacing);
    s.setInt(keys::kLevelNo, kLevel);
    s.setInt(keys::kVehNo, 0);
    engine.scenes().loadScene("Gameplay1");
    frames(3, kFrame);
  }
  play::GhostDriver* ghost() { return scene().findObjectOfType<play::GhostDriver>(true); }
  engine::SceneObject* player() const {
    auto* racing = modes::GameplayHandlerRacing::instance.get();
    return racing ? racing->player.get() : nullptr;
  }
  // A missing controller counts as over too, so the frame loop stops if the scene goes away.
  bool raceOver() const {
    auto* controller = play::GameController::instance.get();
    return !controller || controller->gameEnd;
  }
  // The callback runs after each frame has been stepped, so it sees that frame's final positions.
  // The win is looked up in the shared log, so a second race needs the log cleared first, or the
  // earlier win would satisfy the check.
  void raceToTheEnd(const std::function<void()>& eachFrame = [] {}) {
    for (float played = 0.0f; !raceOver() && played < kMostRaceSeconds; played += kFrame) {
      frames(1, kFrame);
      eachFrame();
    }
    ASSERT_TRUE(raceOver());
    ASSERT_TRUE(log.contains("Win Race"));
  }
  // Returns -1 when no track is kept, which fails the finish time checks in the tests. Loading
  // writes to its own log and leaves the shared one alone.
  float keptFinish() {
    engine::Log quiet;
    const auto kept = shelf->load(kLevel, quiet);
    return kept ? kept->finishSeconds() : -1.0f;
  }
};

TEST_F(RaceGhostTest, AWonRaceIsKeptAndTheNextRaceDrivesBesideItsGhostOnTheSameLine) {
  startRace();
  EXPECT_EQ(ghost(), nullptr) << "no ghost before a race is kept";
  EXPECT_FALSE(log.contains("Ghost:"));
  raceToTheEnd();
  const float firstFinish = keptFinish();
  ASSERT_GT(firstFinish, 10.0f) << "the win is kept with its time";

  log.clear();
  startRace();
  play::GhostDriver* driver = ghost();
  ASSERT_NE(driver, nullptr);
  EXPECT_TRUE(log.contains("Ghost: racing your best time " + play::GhostTrack::formatTime(firstFinish)));
  engine::SceneObject& body = driver->sceneObject();
  // Drawn only: nothing of it collides, moves by physics, lights, sounds or races.
  EXPECT_TRUE(body.getComponentsInChildren<engine::Collider>(true).empty());
  EXPECT_TRUE(body.getComponentsInChildren<engine::RigidBody>(true).empty());
  EXPECT_TRUE(body.getComponentsInChildren<engine::AudioSource>(true).empty());
  EXPECT_TRUE(body.getComponentsInChildren<modes::DriverName>(true).empty());
  // Lamps may stay on the ghost as long as they are switched off, unlike the parts above, which
  // must be absent.
  for (const auto* lamp : body.getComponentsInChildren<engine::Light>(true)) EXPECT_FALSE(lamp->enabled());
  const auto surfaces = body.getComponentsInChildren<engine::MeshRenderer>(true);
  ASSERT_FALSE(surfaces.empty());
  for (const auto* surface : surfaces) EXPECT_LT(surface->material()->color.a, 0.5f) << "see-through";

  // At every sampled moment the ghost is where the kept race was; the
  // autopilot drives the same line again, so the player is beside it all along.
  engine::Log quiet;
  const auto kept = shelf->load(kLevel, quiet);
  ASSERT_TRUE(kept);
  float offTheLine = 0.0f;     // metres, at sampled moments
  float offThePlayer = 0.0f;   // metres, on every frame
  std::size_t sampledMoments = 0;
  std::size_t nextSample = 0;
  raceToTheEnd([&] {
    play::GhostDriver* now = ghost();
    if (!player() || !now) return;
    const engine::Vector3 at = now->transform().position();
    offThePlayer = std::max(offThePlayer, engine::Vector3::distance(player()->transform().position(), at));
    // The index moves only forward, passing samples the clock has left behind. With the clock at
    // 2.0, a sample at 1.9 is skipped and one at 2.0 is compared; one at 2.1 waits for a later
    // frame.
    const auto& samples = kept->samples();
    while (nextSample < samples.size() && samples[nextSample].seconds < now->clock().seconds - 1e-4f) ++nextSample;
    if (now->clock().running && nextSample < samples.size() &&
        std::abs(samples[nextSample].seconds - now->clock().seconds) < 1e-4f) {
      offTheLine = std::max(offTheLine, engine::Vector3::distance(samples[nextSample].position, at));
      ++sampledMoments;
    }
  });
  // Guards the distance check below, which would pass at its starting value of 0 if no moment had
  // matched. With 100 samples, at least 91 must have been compared.
  EXPECT_GT(sampledMoments, kept->samples().size() * 9 / 10);
  EXPECT_LT(offTheLine, 0.05f);
  EXPECT_LT(offThePlayer, 1.0f) << "a race driven again runs at most a frame or so off the first";
  EXPECT_FLOAT_EQ(keptFinish(), firstFinish) << "an equal time keeps the first ghost";
}

TEST_F(RaceGhostTest, ASlowerRaceLeavesAQuickerGhostAndThePauseSwitchHidesIt) {
  // A made-up track with a single sample and a 5 second finish, well under the 10 seconds the
  // other test demands of a real win on this level.
  play::GhostTrack quick(kLevel);
  quick.add({0.0f, {0.0f, -50.0f, 0.0f}, engine::Quaternion::identity()});
  quick.setFinishSeconds(5.0f);
  ASSERT_TRUE(shelf->keepIfQuicker(quick, log));
  startRace();
  play::GhostDriver* driver = ghost();
  ASSERT_NE(driver, nullptr);
  EXPECT_TRUE(log.contains("Ghost: racing your best time 0:05.0"));
  engine::UIToggle* ghostSwitch = nullptr;
  // Inactive objects are searched as well, because the test doesn't open the pause panel.
  for (auto* toggle : scene().findObjectsOfType<engine::UIToggle>(true))
    if (toggle->sceneObject().name() == "Ghost") ghostSwitch = toggle;
  ASSERT_NE(ghostSwitch, nullptr) << "the pause panel has the switch";
  EXPECT_TRUE(ghostSwitch->isOn()) << "shown unless the player hid it";
  // Passing false leaves out renderers on inactive objects, so the count falls to 0 when the ghost
  // is hidden, while the driver pointer stays usable.
  const auto drawnParts = [&] { return driver->sceneObject().getComponentsInChildren<engine::MeshRenderer>(false).size(); };
  EXPECT_GT(drawnParts(), 0u);

  ghostSwitch->setIsOn(false);
  frames(1, kFrame);
  EXPECT_EQ(drawnParts(), 0u) << "hidden at once";
  // The fallback is 1, so reading 0 proves that the switch wrote its choice to the store.
  EXPECT_EQ(engine.store().getInt(keys::kGhostShown, 1), 0) << "and for the races after";
  ghostSwitch->setIsOn(true);
  frames(1, kFrame);
  EXPECT_GT(drawnParts(), 0u) << "shown again";

  raceToTheEnd();
  EXPECT_FLOAT_EQ(keptFinish(), 5.0f) << "the slower win leaves the quicker ghost";
}

}  // namespace
