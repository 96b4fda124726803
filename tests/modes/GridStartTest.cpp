#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "RacingSceneKit.h"
#include "engine/input/Input.h"
#include "vehicle/Kestro_CarControllerV3.h"
#include "vehicle/ProvingGround.h"
#include "vehicle/RickshawBuilder.h"
#include "vehicle/RickshawTuning.h"

namespace {

namespace values = progress::values;

// How the player meets the start: the control scheme the menu stored (none
// for a new player) and what they hold down from the very first frame.
struct GridCase {
  const char* name;
  std::optional<int> scheme;
  enum class Holding { Nothing, GasKey, PadStick } holding;
  bool drivesOffAtGo;
};

// The level's grid with the player's real rickshaw on flat ground, its
// wheels, engine and controller as in a race.
class GridStart : public racing_test::RacingSceneFixture, public testing::WithParamInterface<GridCase> {
 protected:
  static constexpr float kGridZ = -200.0f;  // spot 0 of every level of the kit

  void SetUp() override {
    auto table = std::make_shared<vehicle::RickshawTuningTable>();
    ASSERT_TRUE(table->load(std::string(RICKSHAW_SOURCE_ASSETS) + "/vehicles.json", log));
    engine.services().set(table);
  }

  engine::SceneObject& makePlayerCar(engine::Scene& s) override {
    vehicle::buildProvingGround(s, 1000.0f);
    engine::SceneObject& car = vehicle::buildRickshaw(s, 0, {-2.0f, 0.0f, kGridZ}, 0.0f);
    car.setTag("Player");
    car.addComponent<modes::checkDistancewaypoint>();
    car.addComponent<modes::DriverName>().name = "You";
    car.setActive(false);
    return car;
  }

  // Metres along the ground from the grid spot.
  float travelled() const {
    const engine::Vector3 at = playerCar->transform().position();
    return std::hypot(at.x + 2.0f, at.z - kGridZ);
  }

  bool goShown() const { return countdown[3]->activeSelf(); }
};

TEST_P(GridStart, NothingMovesTheRickshawBeforeGoAndTheThrottleDecidesAfter) {
  const GridCase& c = GetParam();
  if (c.scheme) progressStore().setInt(racing_test::keys::kControlModeNo, *c.scheme);
  if (c.holding == GridCase::Holding::GasKey) engine.input().pressKey("w");
  if (c.holding == GridCase::Holding::PadStick) engine.input().setAxis("Vertical", 1.0f);

  startRace(0);
  float creptBeforeGo = 0.0f;
  int countdownFrames = 0;
  while (!goShown() && countdownFrames < 50 * 6) {
    frames(1);
    ++countdownFrames;
    if (!goShown()) creptBeforeGo = std::max(creptBeforeGo, travelled());
  }
  ASSERT_TRUE(goShown());
  // GO comes 4.5 s after the start: the frames before it cover GO - 0.1 s.
  ASSERT_GE(countdownFrames * 0.02f, 4.4f);
  EXPECT_LT(creptBeforeGo, 0.05f) << "off the grid before GO";

  runFor(3.0f);
  if (c.drivesOffAtGo)
    EXPECT_GT(travelled(), 5.0f) << "still on the grid 3 s after GO";
  else
    EXPECT_LT(travelled(), 0.1f) << "rolled away with nothing pressed";
}

INSTANTIATE_TEST_SUITE_P(
    StartsOfAPlayer, GridStart,
    testing::Values(GridCase{"NewPlayerPressingNothing", std::nullopt, GridCase::Holding::Nothing, true},
                    GridCase{"AutomaticThrottlePressingNothing", values::kControlAutomaticThrottle,
                             GridCase::Holding::Nothing, true},
                    GridCase{"ManualThrottlePressingNothing", values::kControlManualThrottle,
                             GridCase::Holding::Nothing, false},
                    GridCase{"ManualThrottleGasKeyHeldFromTheStart", values::kControlManualThrottle,
                             GridCase::Holding::GasKey, true},
                    GridCase{"ManualThrottlePadStickHeldFromTheStart", values::kControlManualThrottle,
                             GridCase::Holding::PadStick, true},
                    GridCase{"AutomaticThrottleGasKeyHeldFromTheStart", values::kControlAutomaticThrottle,
                             GridCase::Holding::GasKey, true}),
    [](const testing::TestParamInfo<GridCase>& startCase) { return std::string(startCase.param.name); });

}  // namespace
