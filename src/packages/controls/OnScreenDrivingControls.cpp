#include "packages/controls/OnScreenDrivingControls.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/DeviceAxes.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIBuilders.h"
#include "engine/ui/UIRect.h"
#include "packages/vehicle/VehicleSettings.h"

namespace packages {

void OnScreenDrivingControls::onFirstFrame() {
  // The keys the vehicle listens to for handbrake and boost.
  const VehicleSettings& settings = service<VehicleSettings>();
  verticalAxis = settings.verticalInput;
  horizontalAxis = settings.horizontalInput;
  handbrakeKey = settings.handbrakeKB;
  boostKey = settings.boostKB;
  drivingKeys_.clear();
  for (const auto* keys : {&settings.verticalPositiveKeys, &settings.verticalNegativeKeys, &settings.horizontalPositiveKeys,
                           &settings.horizontalNegativeKeys})
    drivingKeys_.insert(drivingKeys_.end(), keys->begin(), keys->end());
  for (const std::string* key : {&settings.handbrakeKB, &settings.boostKB, &settings.startEngineKB, &settings.lowBeamHeadlightsKB,
                                 &settings.highBeamHeadlightsKB, &settings.rightIndicatorKB, &settings.leftIndicatorKB,
                                 &settings.hazardIndicatorKB, &settings.shiftGearUp, &settings.shiftGearDown, &settings.NGear})
    drivingKeys_.push_back(*key);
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

namespace {

void show(const engine::Ref<engine::UIButton>& button, bool shown) {
  if (button && button->sceneObject().activeSelf() != shown) button->sceneObject().setActive(shown);
}

}  // namespace

bool OnScreenDrivingControls::anyHeld() const {
  for (const auto* button : {&gas, &brake, &left, &right, &handbrake, &boost})
    if (held(*button)) return true;
  return false;
}

void OnScreenDrivingControls::showSteeringButtons(bool shown) {
  for (const auto* button : {&left, &right}) show(*button, shown && visibility_.shown());
  for (const auto* button : {&gas, &brake, &handbrake, &boost}) show(*button, visibility_.shown());
}

// Steering follows the player's choice: the two arrow buttons, or tilting
// the device, which leaves the arrows off the screen. The pedals, the
// handbrake and the boost are buttons either way.
void OnScreenDrivingControls::followSteeringChoice() {
  showSteeringButtons(service<VehicleSettings>().mobileController == MobileController::TouchScreen);
}

bool OnScreenDrivingControls::pointerPressedOnDrivingArea() const {
  if (!input().pointerPressed()) return false;
  const auto* area = sceneObject().getComponent<engine::UIRect>();
  if (!area) return true;
  const engine::Rect screen = area->screenRect();
  // Screen pixels grow downwards: the driving area ends at the bottom edge.
  return input().pointerPosition().y >= screen.yMax() - screen.height * kDrivingAreaShare;
}

// A driving key or pad button that went down this frame, other than the two
// these buttons press themselves, or an axis moved while no button drives it.
bool OnScreenDrivingControls::deviceUsed() const {
  // Most frames no key goes down at all: then no driving key is asked for by name.
  if (!input().keysDown().empty())
    for (const std::string& key : drivingKeys_)
      if (!key.empty() && input().getKeyDown(key) && !(key == handbrakeKey && handbrakeDown_) &&
          !(key == boostKey && boostDown_))
        return true;
  const auto moved = [&](const std::string& axis, bool ours) {
    return !ours && std::fabs(input().getAxis(axis)) > engine::DeviceAxes::kDeadZone;
  };
  return moved(verticalAxis, drivingVertical_) || moved(horizontalAxis, drivingHorizontal_);
}

void OnScreenDrivingControls::followLastInput() {
  DrivingControlsVisibility::Frame frame;
  frame.pointerPressedOnDrivingArea = pointerPressedOnDrivingArea();
  frame.deviceUsed = deviceUsed();
  frame.buttonHeld = anyHeld();
  frame.seconds = time().unscaledDeltaTime();
  visibility_.update(frame);
}

// Shown at GO already as chosen, not a frame later.
void OnScreenDrivingControls::onEnabled() { followSteeringChoice(); }

void OnScreenDrivingControls::onFrame() {
  followLastInput();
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

namespace {

// The buttons span shares of the screen's width, so a square screen keeps the
// middle free for the dashboard as a wide one does: steering and handbrake in
// the left 37 %, boost and pedals in the right 37 %. Heights are canvas units
// on the 1280x720 reference, inside the bottom quarter (180 units).
constexpr float kBottomMargin = 16.0f;
constexpr float kButtonHeight = 150.0f;
const engine::Color kFace{1.0f, 1.0f, 1.0f, 0.55f};

struct ButtonSpot {
  const char* name;
  const char* label;
  engine::Ref<engine::UIButton> OnScreenDrivingControls::*slot;
  float from;  // left edge, share of the screen's width
  float to;    // right edge
};

engine::ui::Layout bottomRow(float from, float to) {
  engine::ui::Layout layout;
  layout.anchorMin = {from, 0.0f};
  layout.anchorMax = {to, 0.0f};
  layout.pivot = {0.5f, 0.0f};
  layout.position = {0.0f, kBottomMargin};
  layout.size = {0.0f, kButtonHeight};
  return layout;
}

}  // namespace

OnScreenDrivingControls& buildOnScreenDrivingControls(engine::SceneObject& parent) {
  using Controls = OnScreenDrivingControls;
  auto& controls = parent.addComponent<Controls>();
  const ButtonSpot spots[] = {
      {"Left", "<", &Controls::left, 0.02f, 0.145f},
      {"Right", ">", &Controls::right, 0.157f, 0.282f},
      {"Handbrake", "HAND", &Controls::handbrake, 0.294f, 0.37f},
      {"Boost", "BOOST", &Controls::boost, 0.63f, 0.706f},
      {"Brake", "BRAKE", &Controls::brake, 0.718f, 0.843f},
      {"Gas", "GAS", &Controls::gas, 0.855f, 0.98f},
  };
  for (const ButtonSpot& spot : spots)
    controls.*spot.slot = &engine::ui::makeButton(parent, spot.name, bottomRow(spot.from, spot.to), spot.label, {}, "rounded", kFace);
  return controls;
}

}  // namespace packages
