#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UIButton.h"
#include "packages/controls/DrivingControlsVisibility.h"

namespace engine {
class SceneObject;
}

namespace packages {

// Gas, brake, left, right, handbrake and boost buttons for the mouse or a
// finger. While a button is held they drive the same axes and keys the
// keyboard does, so the vehicle reads them like any other input; when every
// button is let go they hand the axes back to the keyboard. The left and right
// buttons show only while the vehicle settings steer by touch, not by tilt.
// On a desktop the buttons follow the last input used (see
// DrivingControlsVisibility): a key or pad hides them, a press of the mouse on
// the driving area (the bottom quarter of the screen) brings them back.
class OnScreenDrivingControls : public engine::Behaviour {
 public:
  engine::Ref<engine::UIButton> gas, brake, left, right, handbrake, boost;
  std::string verticalAxis = "Vertical";
  std::string horizontalAxis = "Horizontal";
  std::string handbrakeKey = "space";
  std::string boostKey = "f";

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }

  void onFirstFrame() override;
  void onEnabled() override;
  void onFrame() override;
  void onDisabled() override;

  // Whether the buttons are on the screen now, as the last input chose.
  bool buttonsShown() const { return visibility_.shown(); }
  // The share of the screen's height, from the bottom, where a press shows the buttons.
  static constexpr float kDrivingAreaShare = 0.25f;

 private:
  static bool held(const engine::Ref<engine::UIButton>& button);
  void showSteeringButtons(bool shown);
  void followSteeringChoice();
  void followLastInput();
  bool anyHeld() const;
  bool pointerPressedOnDrivingArea() const;
  bool deviceUsed() const;
  void holdKey(const std::string& key, bool down, bool& wasDown);

  bool drivingVertical_ = false;
  bool drivingHorizontal_ = false;
  bool handbrakeDown_ = false;
  bool boostDown_ = false;
  DrivingControlsVisibility visibility_;
  // Keys that drive the vehicle; others (a screenshot, a menu key) leave the buttons be.
  std::vector<std::string> drivingKeys_;
};

// Lays the six buttons out along the bottom quarter of a full-screen UI
// object (steering and handbrake on the left, pedals and boost on the right)
// and puts the controls behaviour on it.
OnScreenDrivingControls& buildOnScreenDrivingControls(engine::SceneObject& parent);

}  // namespace packages
