// What a player sees at a checkpoint and at a won finish: real particles, set
// off where the race is and in front of the camera.

#include <cstddef>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "content/gameplay/GameplayScene.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "modes/DriverName.h"
#include "modes/GameplayHandlerRacing.h"
#include "play/CheckPointManager.h"
#include "play/PlayerRaceEnd.h"
#include "progress/ProgressKeys.h"

namespace {

namespace keys = progress::keys;
using engine::Vector3;

// Starts the racing scene at level index 0 and keeps plain pointers to the race handler and the
// player's object, both owned by the scene. The tests call the trigger handlers themselves with
// the scene's own colliders, so no driving is needed to reach a gate or the finish.
class RaceEffectsTest : public testing_support::EngineFixture {
 protected:
  modes::GameplayHandlerRacing* racing = nullptr;
  engine::SceneObject* player = nullptr;

  // The store is filled before the scene starts, so the scene is built for this mode, level and
  // vehicle. A failed assertion here keeps the test body from running, which is why the tests use
  // both pointers unchecked.
  void SetUp() override {
    engine.store().setInt(keys::kModeNo, progress::values::kModeRacing);
    engine.store().setInt(keys::kLevelNo, 0);
    engine.store().setInt(keys::kVehNo, 0);
    addScene({"MainMenu"}, [](engine::Scene&) {});
    const int gameplay = addScene({"Gameplay", "Gameplay1", "GamePlay1"}, content::buildGameplayScene);
    engine.scenes().startWith(gameplay);
    runFor(0.5f, 1.0f / 60.0f);
    racing = modes::GameplayHandlerRacing::instance.get();
    ASSERT_NE(racing, nullptr);
    player = racing->player.get();
    ASSERT_NE(player, nullptr);
  }

  // Passing true counts systems on inactive objects as well, so a count above zero doesn't prove
  // that the effect is showing; the confetti test checks activeInHierarchy separately.
  static std::size_t particlesUnder(const engine::SceneObject& object) {
    std::size_t count = 0;
    for (const engine::ParticleSystem* system : object.getComponentsInChildren<engine::ParticleSystem>(true))
      count += system->particleCount();
    return count;
  }
};

TEST_F(RaceEffectsTest, ACheckpointPassBurstsAroundTheRickshawAndIsGoneAfterASecond) {
  auto* checkpoints = player->getComponent<play::CheckPointManager>();
  ASSERT_NE(checkpoints, nullptr);
  engine::SceneObject* burst = checkpoints->CP_particels.get();
  ASSERT_NE(burst, nullptr);
  ASSERT_NE(burst->getComponentInChildren<engine::ParticleSystem>(true), nullptr) << "the burst is an empty object";
  engine::SceneObject* gate = scene().findWithTag(play::CheckPointManager::kCheckPointTag);
  ASSERT_NE(gate, nullptr);

  checkpoints->onTriggerEnter(*gate->getComponent<engine::BoxCollider>());
  runFor(0.2f, 1.0f / 60.0f);
  ASSERT_GT(particlesUnder(*burst), 0u);
  const Vector3 rickshaw = player->transform().position();
  for (const engine::Particle& p : burst->getComponentInChildren<engine::ParticleSystem>()->particles())
    EXPECT_LT(Vector3::distance(p.position, rickshaw), 5.0f) << "a burst particle far from the gate being passed";
  // By now 0.2 + 1.0 = 1.2 seconds have run since the pass, and the burst object itself must be
  // inactive, not merely out of particles.
  runFor(1.0f, 1.0f / 60.0f);
  EXPECT_FALSE(burst->activeInHierarchy());
}

TEST_F(RaceEffectsTest, WinningTheRaceThrowsConfettiInFrontOfTheCamera) {
  auto* finish = player->getComponent<play::PlayerRaceEnd>();
  ASSERT_NE(finish, nullptr);
  engine::SceneObject* confetti = finish->camPart.get();
  ASSERT_NE(confetti, nullptr) << "the win effect is unset";
  EXPECT_FALSE(confetti->activeInHierarchy()) << "no confetti before the finish";
  engine::SceneObject* line = racing->endpointRace[0].get();
  ASSERT_NE(line, nullptr);

  // The place is set before the trigger fires, so the finish is handled with the player in first.
  player->getComponent<modes::DriverName>()->position = 1;
  finish->onTriggerEnter(*line->getComponent<engine::BoxCollider>());
  runFor(1.0f, 1.0f / 60.0f);
  ASSERT_TRUE(confetti->activeInHierarchy());
  ASSERT_GT(particlesUnder(*confetti), 0u) << "the win effect shows nothing";

  const engine::SceneObject* camera = scene().find("Main Camera");
  ASSERT_NE(camera, nullptr);
  const Vector3 eye = camera->transform().position();
  const Vector3 ahead = camera->transform().forward();
  // The dot product with the camera's forward direction is the depth in front of the eye. A
  // particle 3 ahead and 2 to the side gives 3 and passes; one level with the camera gives 0 and
  // fails, however far to the side it is.
  for (const engine::ParticleSystem* system : confetti->getComponentsInChildren<engine::ParticleSystem>())
    for (const engine::Particle& p : system->particles())
      EXPECT_GT(Vector3::dot(p.position - eye, ahead), 1.0f) << "confetti behind the camera";
}

}  // namespace
