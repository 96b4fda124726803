#include "content/gameplay/HighwayWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "content/models/EnvironmentSky.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/store/ProgressStore.h"
#include "packages/traffic/CoinSweeper.h"
#include "packages/traffic/NearMissCheck.h"
#include "packages/traffic/RoadCoins.h"
#include "packages/traffic/RollingWheels.h"
#include "packages/traffic/TrafficPool.h"
#include "packages/vehicle/RoadPool.h"
#include "play/SkyBox.h"
#include "progress/ProgressKeys.h"
#include "vehicle/RickshawBuilder.h"
#include "vehicle/RickshawTuning.h"

namespace {

namespace keys = progress::keys;
namespace values = progress::values;
using engine::SceneObject;

struct HighwayDrive {
  std::string name;
  int environment;  // "Level_Number"
  int playMode;     // "SelectedModeIndex"
};

// A rickshaw of the catalogue on the highway, driven as the environment mode
// drives it (the controller's lane keeping and highway helpers on), by a
// test driver that keeps to the emptiest lane of its own direction.
class HighwayWorldDrive : public testing_support::EngineFixture, public testing::WithParamInterface<HighwayDrive> {
 protected:
  content::HighwayWorld world;
  SceneObject* rickshaw = nullptr;
  packages::NearMissCheck* nearMisses = nullptr;

  void SetUp() override {
    auto table = std::make_shared<vehicle::RickshawTuningTable>();
    ASSERT_TRUE(table->load(std::string(RICKSHAW_SOURCE_ASSETS) + "/vehicles.json", log));
    engine.services().set(table);
    engine.store().setInt(keys::kModeNo, values::kModeEnvironment);
    engine.store().setInt(keys::kControlModeNo, values::kControlManualThrottle);
    engine.store().setInt(keys::kLevelNumber, GetParam().environment);
    engine.store().setInt(keys::kSelectedModeIndex, GetParam().playMode);
    startScene([this](engine::Scene& s) {
      auto& sun = s.createObject("Sun").addComponent<engine::Light>(engine::LightType::Directional);
      play::SkyBox& sky = content::models::addEnvironmentSky(s, sun);
      world = content::buildHighwayWorld(s, content::highwayLayoutFor(GetParam().playMode), &sky);
      rickshaw = &vehicle::buildRickshaw(s, 0, world.spawnPoint->transform().position(), 0.0f);
      nearMisses = &content::followPlayer(world, *rickshaw, GetParam().environment);
    });
  }

  // What the highway has made, but for its coins (which come and go): its
  // pieces, traffic and holders, counted down from "Highway".
  std::size_t objectsBesideCoins() const {
    const auto count = [](const engine::Transform& t, auto& self) -> std::size_t {
      if (t.sceneObject().compareTag("coins")) return 0;
      std::size_t n = 1;
      for (std::size_t i = 0; i < t.childCount(); ++i) n += self(*t.child(i), self);
      return n;
    };
    const engine::Transform* highway = world.road->transform().parent();
    return count(*highway, count);
  }

  const packages::TrafficPool& traffic() const {
    return *world.traffic[static_cast<std::size_t>(GetParam().environment)];
  }

  // Metres of clear road ahead of the rickshaw in a lane.
  float clearAhead(const packages::Lane& lane, const engine::Vector3& at) const {
    float clear = 1.0e9f;
    const auto& model = *traffic().model();
    for (const auto& car : model.cars()) {
      if (!car.active || std::abs(car.x - lane.centreX) > 1.0f || car.z < at.z - 3.0f) continue;
      clear = std::min(clear, car.z - at.z);
    }
    return clear;
  }

  // Keeps to its lane unless something is near ahead, then takes the clearest
  // lane of its own direction; steers for a point down that lane.
  void drive(float& targetX) {
    const engine::Vector3 at = rickshaw->transform().position();
    const auto lanes = traffic().model()->lanes();
    const packages::Lane* best = nullptr;
    float bestClear = -1.0f;
    for (const auto& lane : lanes) {
      if (lane.direction < 0) continue;
      const float clear = clearAhead(lane, at) - 0.3f * std::abs(lane.centreX - targetX);
      if (std::abs(lane.centreX - targetX) < 0.1f && clear > 45.0f) return steerFor(targetX, at);
      if (clear > bestClear) {
        bestClear = clear;
        best = &lane;
      }
    }
    if (best) targetX = best->centreX;
    steerFor(targetX, at);
  }

  void steerFor(float targetX, const engine::Vector3& at) {
    const engine::Vector3 forward = rickshaw->transform().forward();
    const float heading = std::atan2(forward.x, forward.z);
    const float wanted = std::atan2(targetX - at.x, 18.0f);
    engine.input().setAxis("Horizontal", std::clamp((wanted - heading) * 3.0f, -1.0f, 1.0f));
    engine.input().setAxis("Vertical", 1.0f);
  }
};

// Two minutes of driving: the road never runs out ahead nor gives way under
// the wheels, nothing turns to NaN, traffic never overlaps, and the pools
// (road pieces, traffic vehicles, coin rows) stay the same size.
TEST_P(HighwayWorldDrive, TheRoadAndItsTrafficLastForTwoMinutes) {
  constexpr float kFrame = 0.02f;  // s
  constexpr int kFrames = static_cast<int>(120.0f / kFrame);
  frames(1);
  const auto& road = *world.road;
  ASSERT_NE(road.recycler(), nullptr);
  ASSERT_NE(traffic().model(), nullptr) << "the SkyBox switched on this environment's traffic";
  const float spawnX = world.spawnPoint->transform().position().x;
  EXPECT_TRUE(std::any_of(traffic().model()->lanes().begin(), traffic().model()->lanes().end(),
                          [spawnX](const packages::Lane& l) { return l.direction > 0 && l.centreX == spawnX; }))
      << "the run starts in a lane of the player's own direction";
  for (std::size_t e = 0; e < world.traffic.size(); ++e)
    EXPECT_EQ(world.traffic[e]->sceneObject().activeSelf(), static_cast<int>(e) == GetParam().environment);
  int raised = 0;
  nearMisses->OnNearMiss.subscribe(*rickshaw, [&raised](const packages::NearMissEvent& miss) {
    ++raised;
    EXPECT_FALSE(miss.vehicleName.empty());
    EXPECT_GT(miss.clearance, 0.0f);
  });
  const std::size_t pieces = road.pieces().size();
  const std::size_t vehicles = traffic().vehicles().size();
  float targetX = rickshaw->transform().position().x;
  std::size_t objectsAtOneMinute = 0;
  int fewestCars = 1 << 20;
  for (int i = 0; i < kFrames; ++i) {
    drive(targetX);
    frames(1, kFrame);
    const engine::Vector3 at = rickshaw->transform().position();
    ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) << "frame " << i;
    ASSERT_GT(at.y, -0.5f) << "fell through the road at frame " << i;
    ASSERT_GE(road.recycler()->farEnd() - at.z, content::kHighwayPieceLength * static_cast<float>(content::kHighwayPiecesAhead - 1)) << "frame " << i;
    const auto& model = *traffic().model();
    for (std::size_t a = 0; a < model.cars().size(); ++a)
      for (std::size_t b = a + 1; b < model.cars().size(); ++b)
        if (model.cars()[a].active && model.cars()[b].active) {
          ASSERT_FALSE(packages::crowds(model.footprintOf(model.cars()[a]), model.footprintOf(model.cars()[b]), 0.0f,
                                        0.0f))
              << "frame " << i;
        }
    if (i > kFrames / 10) fewestCars = std::min(fewestCars, model.activeCount());
    if (i == kFrames / 2) objectsAtOneMinute = objectsBesideCoins();
  }
  const float travelled = rickshaw->transform().position().z;
  EXPECT_GT(travelled, 1000.0f) << "the rickshaw drove on";
  EXPECT_EQ(road.pieces().size(), pieces);
  EXPECT_EQ(traffic().vehicles().size(), vehicles);
  EXPECT_GE(fewestCars, 4);
  EXPECT_GT(traffic().model()->recycleCount(), 0);
  EXPECT_EQ(raised, nearMisses->nearMisses());
  float mostTurned = 0.0f;  // degrees
  for (const auto& v : traffic().vehicles())
    if (v) mostTurned = std::max(mostTurned, v->getComponent<packages::RollingWheels>()->turnedDegrees());
  EXPECT_GT(mostTurned, 360.0f) << "traffic rolls on its wheels";
  // Rows go where the traffic ahead leaves them for the player.
  int swept = 0;
  for (const auto& v : traffic().vehicles())
    if (v) swept += v->getComponent<packages::CoinSweeper>()->coinsSwept();
  // Traffic that spawns after a row is laid still takes a few (12 to 28 in
  // a hundred over these runs); rows laid blindly lose nearly all of them.
  EXPECT_LT(swept, world.coins->rowsLaid() * world.coins->coinsPerRow / 3) << "traffic took most coins";
  EXPECT_GT(world.coins->rowsLaid(), static_cast<int>(pieces));
  // Coins come and go a row at a time; nothing else is made on the way.
  EXPECT_EQ(objectsBesideCoins(), objectsAtOneMinute) << "objects grew over the second minute";
  EXPECT_LE(scene().findObjectsWithTag("coins").size(), pieces * static_cast<std::size_t>(world.coins->coinsPerRow));
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [&](const engine::LogLine& l) {
                            return l.text == "Mode No: " + std::to_string(GetParam().environment);
                          }),
            1);
}

INSTANTIATE_TEST_SUITE_P(Environments, HighwayWorldDrive,
                         testing::Values(HighwayDrive{"day_one_way", 0, 0}, HighwayDrive{"night_two_way", 1, 1},
                                         HighwayDrive{"desert_time_attack", 2, 2}, HighwayDrive{"snow_two_way", 3, 1}),
                         [](const testing::TestParamInfo<HighwayDrive>& test) { return test.param.name; });

class HighwayWorldTest : public testing_support::EngineFixture {};

// An environment number the road does not know (stored by an older or newer
// game) lays the first environment's road, says so, and leaves the traffic
// switched off as the SkyBox does.
TEST_F(HighwayWorldTest, AnUnknownEnvironmentLaysTheFirstRoad) {
  engine.store().setInt(keys::kLevelNumber, 7);
  content::HighwayWorld world;
  startScene([&world](engine::Scene& s) {
    auto& sun = s.createObject("Sun").addComponent<engine::Light>(engine::LightType::Directional);
    play::SkyBox& sky = content::models::addEnvironmentSky(s, sun);
    world = content::buildHighwayWorld(s, packages::RoadLayout::OneWay, &sky);
  });
  frames(1);
  ASSERT_FALSE(world.road->pieces().empty());
  EXPECT_EQ(world.road->environment(), 0);
  EXPECT_EQ(world.road->pieces().front()->name(), "Road Day 0");
  for (const auto* pool : world.traffic) EXPECT_FALSE(pool->sceneObject().activeSelf());
  const auto said = [this](const std::string& text) {
    return std::any_of(log.lines().begin(), log.lines().end(),
                       [&](const engine::LogLine& l) { return l.text.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(said("Mode No: 7"));
  EXPECT_TRUE(said("no road for environment 7"));
}

}  // namespace
