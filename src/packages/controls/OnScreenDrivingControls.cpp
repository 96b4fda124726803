#include "packages/controls/OnScreenDrivingControls.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIBuilders.h"
#include "packages/vehicle/VehicleSettings.h"

namespace packages {

void OnScreenDrivingControls::onFirstFrame() {
  // The keys the vehicle listens to for handbrake and boost.
  const VehicleSettings& settings = service<VehicleSettings>();
  verticalAxis = settings.verticalInput;
  horizontalAxis = settings.horizontalInput;
  handbrakeKey = settings.handbrakeKB;
  boostKey = settings.boostKB;
}

void OnScreenDrivingControls::holdKey(const std::string& key, bool down, bool& wasDown) {
  if (down == wasDown) return;
  if (down)
    input().pressKey(key);
  else
    input().releaseKey(key);
  wasDown = down;
}

// A button off the screen is not held, whatever it last saw of the pointer.
bool OnScreenDrivingControls::held(const engine::Ref<engine::UIButton>& button) {
  return button && button->sceneObject().activeInHierarchy() && button->pressed();
}

void OnScreenDrivingControls::showSteeringButtons(bool shown) {
  for (const auto& button : {left, right})
    if (button && button->sceneObject().activeSelf() != shown) button->sceneObject().setActive(shown);
}

// Steering follows the player's choice: the two arrow buttons, or tilting
// the device, which leaves the arrows off the screen. The pedals, the
// handbrake and the boost are buttons either way.
void OnScreenDrivingControls::followSteeringChoice() {
  showSteeringButtons(service<VehicleSettings>().mobileController == MobileController::TouchScreen);
}

// Shown at GO already as chosen, not a frame later.
void OnScreenDrivingControls::onEnabled() { followSteeringChoice(); }

void OnScreenDrivingControls::onFrame() {
  followSteeringChoice();

  const float vertical = (held(gas) ? 1.0f : 0.0f) - (held(brake) ? 1.0f : 0.0f);
  const bool verticalHeld = held(gas) || held(brake);
  if (verticalHeld || drivingVertical_) input().setAxis(verticalAxis, vertical);
  drivingVertical_ = verticalHeld;

  const float horizontal = (held(right) ? 1.0f : 0.0f) - (held(left) ? 1.0f : 0.0f);
  const bool horizontalHeld = held(left) || held(right);
  if (horizontalHeld || drivingHorizontal_) input().setAxis(horizontalAxis, horizontal);
  drivingHorizontal_ = horizontalHeld;

  holdKey(handbrakeKey, held(handbrake), handbrakeDown_);
  holdKey(boostKey, held(boost), boostDown_);
}

void OnScreenDrivingControls::onDisabled() {
  // Hidden mid-press (the race ended): nothing stays held down.
  if (drivingVertical_) input().setAxis(verticalAxis, 0.0f);
  if (drivingHorizontal_) input().setAxis(horizontalAxis, 0.0f);
  drivingVertical_ = drivingHorizontal_ = false;
  holdKey(handbrakeKey, false, handbrakeDown_);
  holdKey(boostKey, false, boostDown_);
}

OnScreenDrivingControls& buildOnScreenDrivingControls(engine::SceneObject& parent) {
  namespace ui = engine::ui;
  auto& controls = parent.addComponent<OnScreenDrivingControls>();
  const engine::Color face{1.0f, 1.0f, 1.0f, 0.55f};
  const engine::Vector2 size{120.0f, 120.0f};
  controls.left = &ui::makeButton(parent, "Left", ui::Layout::anchored({0.0f, 0.0f}, size, {30.0f, 30.0f}), "<", {}, {}, face);
  controls.right = &ui::makeButton(parent, "Right", ui::Layout::anchored({0.0f, 0.0f}, size, {170.0f, 30.0f}), ">", {}, {}, face);
  controls.gas = &ui::makeButton(parent, "Gas", ui::Layout::anchored({1.0f, 0.0f}, size, {-30.0f, 30.0f}), "GAS", {}, {}, face);
  controls.brake = &ui::makeButton(parent, "Brake", ui::Layout::anchored({1.0f, 0.0f}, size, {-170.0f, 30.0f}), "BRAKE", {}, {}, face);
  controls.handbrake = &ui::makeButton(parent, "Handbrake", ui::Layout::anchored({1.0f, 0.0f}, {100.0f, 70.0f}, {-170.0f, 170.0f}),
                                       "HAND", {}, {}, face);
  controls.boost = &ui::makeButton(parent, "Boost", ui::Layout::anchored({1.0f, 0.0f}, {100.0f, 70.0f}, {-30.0f, 170.0f}),
                                   "BOOST", {}, {}, face);
  return controls;
}

}  // namespace packages
