#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "content/gameplay/GameplayScene.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "packages/controls/DrivingControlsVisibility.h"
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

// A desktop player: a key hides the buttons, a press of the mouse on the
// driving area brings them back, and a mouse that only wanders, or a press
// high on the screen, leaves them hidden.
TEST_F(OnScreenControlsTest, TheButtonsHideForKeysAndComeBackForThePointer) {
  frames(static_cast<int>(5.0f / kFrame), kFrame);
  ASSERT_TRUE(shown("Gas"));
  const auto* area = racing->mobileCOntrol->getComponent<engine::UIRect>();
  ASSERT_NE(area, nullptr);
  const engine::Rect screen = area->screenRect();

  engine.input().pressKey("w");
  frames(2, kFrame);
  for (const char* name : {"Gas", "Brake", "Left", "Right", "Handbrake", "Boost"}) EXPECT_FALSE(shown(name)) << name;
  EXPECT_GT(car->gasInput, 0.5f) << "the key still drives";
  engine.input().releaseKey("w");

  engine.input().movePointer(screen.center());
  engine.input().movePointer({screen.xMin() + 10.0f, screen.yMax() - 10.0f});
  frames(2, kFrame);
  EXPECT_FALSE(shown("Gas")) << "a stray mouse move doesn't flash them";

  const engine::Vector2 sky{screen.center().x, screen.yMin() + 0.3f * screen.height};
  engine.input().pressPointer(sky);
  frames(2, kFrame);
  engine.input().releasePointer(sky);
  EXPECT_FALSE(shown("Gas")) << "a click above the driving area is not driving";

  const engine::Vector2 road{screen.center().x, screen.yMax() - 0.1f * screen.height};
  engine.input().pressPointer(road);
  frames(2, kFrame);
  engine.input().releasePointer(road);
  for (const char* name : {"Gas", "Brake", "Left", "Right", "Handbrake", "Boost"}) EXPECT_TRUE(shown(name)) << name;

  // Once shown, the buttons drive as before; their own handbrake key doesn't hide them.
  frames(static_cast<int>(packages::DrivingControlsVisibility::kSettleSeconds / kFrame) + 2, kFrame);
  holdMouseOn("Handbrake", 0.5f);
  EXPECT_TRUE(shown("Handbrake"));
  EXPECT_FLOAT_EQ(car->handbrakeInput, 1.0f);
  letGo();
  holdMouseOn("Gas", 2.0f);
  EXPECT_GT(car->forwardVelocity(), 2.0f);
  letGo();
  EXPECT_TRUE(shown("Gas"));
}

// The dashboard reads the player's own rickshaw: standing on the grid it
// shows 0, and under gas the speed the controller reports, in a forward gear.
TEST_F(OnScreenControlsTest, TheDashboardShowsThePlayersSpeedAndGear) {
  engine::SceneObject* dash = engine.scenes().activeScene()->find("HUD/Dashboard");
  ASSERT_NE(dash, nullptr);
  const auto text = [&](const char* name) {
    engine::Transform* t = dash->transform().find(name);
    const auto* label = t ? t->sceneObject().getComponent<engine::UIText>() : nullptr;
    return label ? label->text : std::string("<missing>");
  };
  frames(static_cast<int>(5.0f / kFrame), kFrame);
  EXPECT_EQ(text("Speed"), "0");
  EXPECT_EQ(text("Units"), "km/h");

  engine.input().pressKey("w");
  frames(static_cast<int>(3.0f / kFrame), kFrame);
  ASSERT_GT(car->speed, 10.0f);
  EXPECT_EQ(text("Speed"), std::to_string(static_cast<int>(std::lround(car->speed))));
  const std::string gear = text("Gear Badge/Gear");
  EXPECT_TRUE(gear == "N" || (gear >= "1" && gear <= "9")) << gear;
  engine.input().releaseKey("w");
}

// The pause panel lists the keys under it; on a short, wide screen the list
// moves up to stay whole instead of dropping off the bottom.
TEST_F(OnScreenControlsTest, ThePauseKeyHintsStayOnAWideScreen) {
  auto* controller = play::GameController::instance.get();
  ASSERT_NE(controller, nullptr);
  engine::SceneObject* hud = engine.scenes().activeScene()->find("HUD");
  ASSERT_NE(hud, nullptr);
  for (const engine::Vector2 screen : {engine::Vector2{1280.0f, 720.0f}, engine::Vector2{2560.0f, 1080.0f}, engine::Vector2{1024.0f, 768.0f}}) {
    SCOPED_TRACE(screen.x);
    hud->getComponent<engine::Canvas>()->setScreenSize(screen);
    frames(static_cast<int>(5.0f / kFrame), kFrame);
    controller->PauseBtn();
    for (int i = 0; i < 60 * 30 && !(controller->pausePanel && controller->pausePanel->activeInHierarchy()); ++i) frames(1, kFrame);
    ASSERT_TRUE(controller->pausePanel->activeInHierarchy());
    engine::Transform* hints = controller->pausePanel->transform().find("Key Hints");
    ASSERT_NE(hints, nullptr);
    const engine::Rect onScreen = hints->sceneObject().getComponent<engine::UIRect>()->screenRect();
    EXPECT_GE(onScreen.yMin(), 0.0f);
    EXPECT_LE(onScreen.yMax(), screen.y);
    EXPECT_GE(onScreen.xMin(), 0.0f);
    EXPECT_LE(onScreen.xMax(), screen.x);
    engine::Transform* gas = hints->find("Hint 0/Keys");
    ASSERT_NE(gas, nullptr);
    EXPECT_EQ(gas->sceneObject().getComponent<engine::UIText>()->text, "W / Up");
    controller->ResumeBtn();
    frames(2, kFrame);
  }
}

}  // namespace
