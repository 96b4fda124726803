#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "content/gameplay/GameplayScene.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "modes/GameplayHandlerRacing.h"
#include "packages/vehicle/VehicleSettings.h"
#include "play/AutopilotSetting.h"
#include "play/GameController.h"
#include "progress/ProgressKeys.h"
#include "vehicle/Kestro_CarControllerV3.h"

namespace {

namespace keys = progress::keys;
constexpr float kFrame = 1.0f / 60.0f;

// The race's driving buttons, played with the mouse in the real gameplay
// scene: manual throttle, so the rickshaw moves only when the player asks.
class OnScreenControlsTest : public testing_support::EngineFixture {
 protected:
  modes::GameplayHandlerRacing* racing = nullptr;
  vehicle::Kestro_CarControllerV3* car = nullptr;

  void SetUp() override {
    engine.store().setInt(keys::kModeNo, 2);
    engine.store().setInt(keys::kLevelNo, 0);
    engine.store().setInt("modeNo", 1);
    engine.services().getOrCreate<play::AutopilotSetting>().enabled = false;
    addScene({"MainMenu"}, [](engine::Scene&) {});
    engine.scenes().startWith(addScene({"Gameplay", "Gameplay1", "GamePlay1"}, content::buildGameplayScene));
    frames(2, kFrame);
    racing = modes::GameplayHandlerRacing::instance.get();
    ASSERT_NE(racing, nullptr);
    car = racing->player->getComponent<vehicle::Kestro_CarControllerV3>();
    ASSERT_NE(car, nullptr);
  }
  engine::UIButton* button(const char* name) {
    engine::Transform* t = racing->mobileCOntrol->transform().find(name);
    return t ? t->sceneObject().getComponent<engine::UIButton>() : nullptr;
  }
  bool shown(const char* name) {
    engine::UIButton* b = button(name);
    return b && b->sceneObject().activeInHierarchy();
  }
  // Holds the mouse down on a button for a while, then lets go.
  void holdMouseOn(const char* name, float seconds) {
    engine::UIButton* b = button(name);
    ASSERT_NE(b, nullptr) << name;
    const engine::Vector2 spot = b->sceneObject().getComponent<engine::UIRect>()->screenRect().center();
    engine.input().movePointer(spot);
    engine.input().pressPointer(spot);
    frames(static_cast<int>(seconds / kFrame), kFrame);
  }
  void letGo() {
    engine.input().releasePointer(engine.input().pointerPosition());
    frames(2, kFrame);
  }
};

TEST_F(OnScreenControlsTest, HiddenUntilGoThenTheMouseDrivesTheRickshaw) {
  EXPECT_FALSE(racing->mobileCOntrol->activeInHierarchy()) << "no controls on the grid";
  frames(static_cast<int>(5.0f / kFrame), kFrame);
  ASSERT_TRUE(racing->mobileCOntrol->activeInHierarchy());
  for (const char* name : {"Gas", "Brake", "Left", "Right", "Handbrake", "Boost"}) EXPECT_TRUE(shown(name)) << name;

  // Nobody on the pedals: it stays on the grid.
  const engine::Vector3 start = racing->player->transform().position();
  frames(60, kFrame);
  EXPECT_LT(engine::Vector3::distance(racing->player->transform().position(), start), 0.5f);

  holdMouseOn("Gas", 3.0f);
  EXPECT_GT(car->forwardVelocity(), 3.0f) << "the gas button drives it forward";
  letGo();
  EXPECT_FLOAT_EQ(engine.input().getAxis("Vertical"), 0.0f) << "letting go hands the pedal back";

  holdMouseOn("Left", 0.5f);
  EXPECT_LT(car->steerInput, -0.2f);
  letGo();
  holdMouseOn("Right", 0.5f);
  EXPECT_GT(car->steerInput, 0.2f);
  letGo();

  holdMouseOn("Brake", 2.0f);
  EXPECT_LT(car->forwardVelocity(), 1.5f) << "the brake button stops it";
  letGo();
}

TEST_F(OnScreenControlsTest, TheSteeringButtonsFollowTheTouchOrTiltChoice) {
  frames(static_cast<int>(5.0f / kFrame), kFrame);
  auto* controller = play::GameController::instance.get();
  ASSERT_NE(controller, nullptr);

  controller->TiltBtn();
  frames(1, kFrame);
  EXPECT_FALSE(shown("Left"));
  EXPECT_FALSE(shown("Right"));
  for (const char* name : {"Gas", "Brake", "Handbrake", "Boost"}) EXPECT_TRUE(shown(name)) << name << " stays for tilt";

  controller->TouchBtns();
  frames(1, kFrame);
  EXPECT_TRUE(shown("Left"));
  EXPECT_TRUE(shown("Right"));

  // Chosen in the menu before the race, tilt keeps the arrows off from GO.
  controller->TiltBtn();
  const engine::Ref<modes::GameplayHandlerRacing> before = racing;
  controller->RestartBtn();
  for (int i = 0; i < 60 && (before || !modes::GameplayHandlerRacing::instance); ++i) frames(1, kFrame);
  racing = modes::GameplayHandlerRacing::instance.get();
  ASSERT_NE(racing, nullptr);
  for (int i = 0; i < 600 && !racing->mobileCOntrol->activeInHierarchy(); ++i) frames(1, kFrame);
  ASSERT_TRUE(racing->mobileCOntrol->activeInHierarchy());
  // The very frame GO shows them.
  EXPECT_FALSE(shown("Left"));
  EXPECT_TRUE(shown("Gas"));
  EXPECT_EQ(engine.services().getOrCreate<packages::VehicleSettings>().mobileController, packages::MobileController::Gyro);
}

}  // namespace
