/*
 * Passes a rickshaw through a chain of checkpoints and checks what is shown, heard and counted.
 * The fixture builds two levels of three checkpoints and selects the second, then hands colliders
 * straight to the manager's trigger handler, so no physics contact is needed. A pass hides its
 * checkpoint, shows the next one, plays the chime and switches the burst on for a second. The
 * stored sound value is tested with a separate engine, because it has to be in the store before
 * the scene starts.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "play/CheckPointManager.h"
#include "progress/ProgressKeys.h"

namespace {

class CheckPointManagerTest : public testing_support::EngineFixture {
 protected:
  play::CheckPointManager* manager = nullptr;
  engine::SceneObject* burst = nullptr;
  std::vector<engine::SceneObject*> points;
  engine::BoxCollider* untagged = nullptr;

  void SetUp() override {
    // Level 1 picks the second group, since groups are indexed from 0. It is stored before the
    // scene starts so that the manager finds it.
    engine.store().setInt(progress::keys::kLevelNo, 1);
    startScene([this](engine::Scene& s) {
      manager = &s.createObject("Rickshaw").addComponent<play::CheckPointManager>();
      manager->Pick_CP = "checkpoint";
      burst = &s.createObject("CP Particles");
      burst->setActive(false);
      manager->CP_particels = burst;
      for (int level = 0; level < 2; ++level) {
        auto& group = s.createObject("CheckPoints" + std::to_string(level));
        manager->CheckPoints.emplace_back(&group);
        for (int i = 0; i < 3; ++i) {
          auto& point = s.createObject("CP" + std::to_string(i), &group.transform());
          point.setTag("Check_Point");
          point.addComponent<engine::BoxCollider>().setIsTrigger(true);
          // Only the first checkpoint of a group is visible at the start; passing one reveals the
          // next.
          point.setActive(i == 0);
          // Keeps just the checkpoints of the selected level, the ones the tests drive through.
          if (level == 1) points.push_back(&point);
        }
      }
      // One length for each group, matching the three checkpoints made above. The length tells the
      // manager which pass is the last.
      manager->CheckPointLength = {3, 3};
      untagged = &s.createObject("Lamp post").addComponent<engine::BoxCollider>();
    });
    frames(1);
  }
  void pass(engine::SceneObject& point) { manager->onTriggerEnter(*point.getComponent<engine::BoxCollider>()); }
};

TEST_F(CheckPointManagerTest, EachPassShowsTheNextAndTheLastShowsNothingNew) {
  pass(*points[0]);
  EXPECT_FALSE(points[0]->activeSelf());
  EXPECT_TRUE(points[1]->activeSelf());
  EXPECT_EQ(manager->shownIndex(), 1);
  pass(*points[1]);
  EXPECT_TRUE(points[2]->activeSelf());
  pass(*points[2]);
  EXPECT_FALSE(points[2]->activeSelf());
  // The index went 0, 1, 2 and stays at 2 on the third pass, as there is no fourth checkpoint to
  // show.
  EXPECT_EQ(manager->shownIndex(), 2);
  EXPECT_EQ(manager->CheckPointSound.oneShots, 3);
}

TEST_F(CheckPointManagerTest, BurstShowsForOneSecond) {
  pass(*points[0]);
  EXPECT_TRUE(burst->activeSelf());
  // 0.9 s and then 1.1 s in total lie on either side of the one-second life of the burst.
  runFor(0.9f);
  EXPECT_TRUE(burst->activeSelf());
  runFor(0.2f);
  EXPECT_FALSE(burst->activeSelf());
}

// The burst is a real particle system: each pass sets it off afresh where the
// rickshaw is, and nothing of an earlier burst comes back with it.
TEST_F(CheckPointManagerTest, EachPassSetsOffAFreshBurstWhereTheRickshawIs) {
  // Added while the burst object is inactive, so it is the pass that switches it on and sets it
  // off.
  auto& particles = burst->addComponent<engine::ParticleSystem>(*engine::ParticleSettings::preset("checkpoint"));
  const int burstSize = particles.settings().burst;
  ASSERT_GT(burstSize, 0);
  const engine::Vector3 firstGate{0.0f, 1.0f, 0.0f};
  const engine::Vector3 secondGate{0.0f, 1.0f, 120.0f};

  burst->transform().setPosition(firstGate);
  pass(*points[0]);
  EXPECT_EQ(particles.particleCount(), static_cast<std::size_t>(burstSize)) << "switched on without bursting";
  runFor(0.3f);
  EXPECT_GT(particles.particleCount(), 0u);
  // 1.1 s after the first pass, so the burst has been switched off before the second pass switches
  // it on.
  runFor(0.8f);
  ASSERT_FALSE(burst->activeSelf());

  burst->transform().setPosition(secondGate);
  pass(*points[1]);
  // Exactly one burst again: particles surviving from the first would push the count higher. The
  // gates are 120 m apart, so the position check below would also expose them.
  ASSERT_EQ(particles.particleCount(), static_cast<std::size_t>(burstSize));
  for (const engine::Particle& p : particles.particles())
    EXPECT_LT(engine::Vector3::distance(p.position, secondGate), 0.01f) << "a particle of the first gate's burst";
}

TEST_F(CheckPointManagerTest, UntaggedContactsAreIgnored) {
  manager->onTriggerEnter(*untagged);
  EXPECT_EQ(manager->shownIndex(), 0);
  EXPECT_EQ(manager->CheckPointSound.oneShots, 0);
  EXPECT_FALSE(burst->activeSelf());
}

TEST_F(CheckPointManagerTest, SoundIsSilentUntilAVolumeIsStored) {
  // The fixture stores no sound value, and the volume then falls back to zero.
  EXPECT_FLOAT_EQ(manager->CheckPointSound.volume, 0.0f);
  EXPECT_TRUE(log.contains("cp value is 1"));
}

TEST(CheckPointManagerVolume, StoredSoundValueSetsTheChime) {
  engine::Log log;
  engine::Engine engine{log};
  engine.store().setFloat(progress::keys::kSoundValue, 0.4f);
  play::CheckPointManager* manager = nullptr;
  const int index = engine.scenes().list().add({"Level"}, [&](engine::Scene& s) {
    manager = &s.createObject("Rickshaw").addComponent<play::CheckPointManager>();
  });
  engine.scenes().startWith(index);
  engine.frame(0.02f);
  EXPECT_FLOAT_EQ(manager->CheckPointSound.volume, 0.4f);
  EXPECT_EQ(play::CheckPointManager::instance.get(), manager);
  // Unloading destroys the manager, so the shared instance must read as null afterwards, and the
  // local pointer may no longer be followed.
  engine.scenes().unloadAll();
  EXPECT_EQ(play::CheckPointManager::instance.get(), nullptr);
}

}  // namespace
