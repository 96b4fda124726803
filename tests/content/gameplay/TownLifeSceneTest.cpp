/*
 * Runs the real gameplay scene and checks the town's life in it: which groups are active in which
 * mode, that the purely decorative ones have no colliders, and what moves when no frames are
 * drawn. A shared fixture writes mode and level to the store, starts the scene and finds the life
 * groups by name. Settings such as frame drawing or the debug view are made before the scene
 * starts, and each test then inspects the components under those groups.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "content/gameplay/GameplayScene.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "modes/FlyingAi.h"
#include "modes/GizmoShower.h"
#include "modes/GizmoView.h"
#include "packages/motion/SpinMover.h"
#include "packages/racingkit/GameProperties.h"
#include "play/GameController.h"
#include "progress/ProgressKeys.h"

namespace {

namespace keys = progress::keys;
namespace values = progress::values;

// The name becomes the test's suffix; trafficRuns is whether the traffic group should be active in
// that mode.
struct ModeCase {
  std::string name;
  int mode;
  bool trafficRuns;
};

// A gameplay scene of level 0 in a mode, and the town's groups of life.
class TownLifeFixture : public testing_support::EngineFixture {
 protected:
  // Mode and level are stored before the scene starts, so they are in place for its build and
  // first frames. An empty main menu is registered beside it, and two frames are run before a test
  // looks at anything.
  void start(int mode) {
    engine.store().setInt(keys::kModeNo, mode);
    engine.store().setInt(keys::kLevelNo, 0);
    addScene({"MainMenu"}, [](engine::Scene&) {});
    const int gameplay = addScene({"Gameplay", "Gameplay1", "GamePlay1"}, content::buildGameplayScene);
    engine.scenes().startWith(gameplay);
    frames(2, 1.0f / 60.0f);
  }
  // Searches through the Town's transform, which also finds a group that is switched off, as the
  // traffic is in a race.
  engine::SceneObject& group(const char* name) {
    engine::Transform* found = scene().find("Town")->transform().find(std::string("Town Life/") + name);
    EXPECT_NE(found, nullptr) << name;
    return found->sceneObject();
  }
};

class TownLifeSceneTest : public TownLifeFixture, public testing::WithParamInterface<ModeCase> {};

TEST_P(TownLifeSceneTest, PeopleBirdsWaterAndPropsLiveInEveryModeAndTrafficOnlyOutsideARace) {
  const ModeCase& c = GetParam();
  start(c.mode);
  engine::SceneObject& traffic = group("Town Traffic");
  EXPECT_EQ(play::GameController::instance->trafficCar.get(), &traffic) << "the level controller's traffic group";
  EXPECT_EQ(traffic.activeInHierarchy(), c.trafficRuns);
  const int trafficLayer = engine.services().require<packages::GameProperties>().trafficCarLayer;
  int vehicles = 0;
  // The true argument includes inactive objects. Without it the racing case would find no drivers,
  // since their group is off.
  for (modes::FlyingAi* driver : traffic.getComponentsInChildren<modes::FlyingAi>(true)) {
    ++vehicles;
    EXPECT_EQ(driver->sceneObject().layer(), trafficLayer) << driver->sceneObject().name();
  }
  EXPECT_GE(vehicles, 3);

  for (const char* name : {"Town People", "Town Sky", "Town Props"}) {
    engine::SceneObject& life = group(name);
    EXPECT_TRUE(life.activeInHierarchy()) << name;
    EXPECT_TRUE(life.getComponentsInChildren<engine::Collider>(true).empty())
        << name << " must never get in a racer's way";
  }
  // No true here: the movers must be active, not merely present.
  EXPECT_FALSE(group("Town People").getComponentsInChildren<modes::FlyingAi>().empty());
  EXPECT_FALSE(group("Town Sky").getComponentsInChildren<modes::FlyingAi>().empty());
}

// Nothing dents or recolours town life: its meshes are let go on the CPU once
// uploaded, and a headless run, which never uploads, holds them whole.
TEST_P(TownLifeSceneTest, EveryLifeMeshIsFreedAfterUploadAndKeptUntilThen) {
  start(GetParam().mode);
  for (const char* name : {"Town Traffic", "Town People", "Town Sky", "Town Props"}) {
    std::size_t meshes = 0;
    for (engine::MeshRenderer* r : group(name).getComponentsInChildren<engine::MeshRenderer>(true)) {
      ASSERT_TRUE(r->mesh()) << r->sceneObject().name();
      EXPECT_TRUE(r->mesh()->freedAfterUpload()) << r->sceneObject().name();
      EXPECT_FALSE(r->mesh()->arraysReleased()) << r->sceneObject().name();
      ++meshes;
    }
    EXPECT_GT(meshes, 0u) << name;
  }
}

const ModeCase kModeCases[] = {
    {"Racing", values::kModeRacing, false},
    {"Carrier", values::kModeCarrier, true},
};

INSTANTIATE_TEST_SUITE_P(Modes, TownLifeSceneTest, testing::ValuesIn(kModeCases),
                         [](const testing::TestParamInfo<ModeCase>& tested) { return tested.param.name; });

// Declared with TEST_F on a parameterised fixture, so it runs once and must not call GetParam; the
// mode is given directly.
TEST_F(TownLifeSceneTest, TheWaypointsAreDrawnOnlyInTheDebugView) {
  start(values::kModeCarrier);
  for (modes::GizmoShower* chain : scene().findObjectsOfType<modes::GizmoShower>(true))
    EXPECT_EQ(chain->drawing(), nullptr) << chain->sceneObject().name();
  // The first scene has to go before the second start, so that the search below does not meet its
  // undrawn chains.
  engine.scenes().unloadAll();

  // Switched on before the start, so the new scene is built with the view already showing.
  engine.services().getOrCreate<modes::GizmoView>().shown = true;
  start(values::kModeCarrier);
  int drawn = 0;
  // Adds 1 for each chain that has a drawing, as the comparison converts to 0 or 1.
  for (modes::GizmoShower* chain : scene().findObjectsOfType<modes::GizmoShower>(true)) drawn += chain->drawing() != nullptr;
  EXPECT_GT(drawn, 5);
}

struct DrawingCase {
  std::string name;
  bool framesDrawn;
};

class TownLifeWhileUnseenTest : public TownLifeFixture, public testing::WithParamInterface<DrawingCase> {};

// Walkers, fliers and windmill sails are only looked at, so a run nobody watches leaves them
// where they started; the traffic that racers and passengers meet drives on
// either way.
TEST_P(TownLifeWhileUnseenTest, PassersByMoveOnlyWhereFramesAreDrawnAndTrafficAlways) {
  const DrawingCase& c = GetParam();
  // Must come before start, because the town is built differently when no frames are drawn.
  engine.setFramesDrawn(c.framesDrawn);
  // Carrier mode keeps the traffic group active; in a race its drivers would be missing from the
  // active-only search below.
  start(values::kModeCarrier);
  struct Watched {
    engine::Transform* mover;
    engine::Vector3 at;
    bool onlyLooks;
  };
  std::vector<Watched> watched;
  for (const char* name : {"Town Traffic", "Town People", "Town Sky"})
    for (modes::FlyingAi* driver : group(name).getComponentsInChildren<modes::FlyingAi>())
      watched.push_back({&driver->transform(), driver->transform().position(), std::string(name) != "Town Traffic"});
  ASSERT_GT(watched.size(), 5u);
  // Sails turn on the spot, so their resting rotation is kept instead of a position.
  std::vector<std::pair<engine::Transform*, engine::Quaternion>> sails;
  for (packages::SpinMover* spin : group("Town Props").getComponentsInChildren<packages::SpinMover>())
    sails.emplace_back(&spin->transform(), spin->transform().localRotation());
  ASSERT_FALSE(sails.empty());
  frames(60, 1.0f / 60.0f);
  for (const Watched& w : watched) {
    const bool moved = engine::Vector3::distance(w.mover->position(), w.at) > 0.01f;
    // With frames drawn everything must have moved; unseen, only the traffic may. The 60 frames
    // make one second, and a shift of 1 cm or less counts as standing still.
    EXPECT_EQ(moved, c.framesDrawn || !w.onlyLooks) << w.mover->sceneObject().name();
  }
  for (const auto& [rotor, rest] : sails)
    EXPECT_EQ(!(rotor->localRotation() == rest), c.framesDrawn) << rotor->sceneObject().name();
}

const DrawingCase kDrawingCases[] = {
    {"Drawn", true},
    {"Unseen", false},
};

INSTANTIATE_TEST_SUITE_P(Frames, TownLifeWhileUnseenTest, testing::ValuesIn(kDrawingCases),
                         [](const testing::TestParamInfo<DrawingCase>& tested) { return tested.param.name; });

}  // namespace
