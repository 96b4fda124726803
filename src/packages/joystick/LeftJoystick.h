#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIPointerHandler.h"

namespace engine {
class SceneObject;
class UIRect;
}  // namespace engine

namespace packages {

// The walking stick: a round pad with a knob, for the mouse or a finger, on
// the pad's own object (its image is the pad, its first child's the knob).
// The direction it gives (x right, y up, inside the unit circle) comes from
// the finger while one is on the pad, else from the keyboard (w a s d or the
// arrows) and else from a gamepad's left stick through the input's axes. A
// finger dragged past the rim pulls a movable pad along, within the left
// half of the screen.
class LeftJoystick : public engine::Behaviour, public engine::UIPointerHandler {
 public:
  bool joystickStaysInFixedPosition = false;
  // The knob travels the pad's size divided by this from the centre at the rim.
  int joystickHandleDistance = 4;
  engine::Ref<engine::UIImage> bgImage;
  engine::Ref<engine::UIImage> joystickKnobImage;
  engine::Vector3 inputVector;
  engine::Vector3 unNormalizedInput;
  // The pad's corners in canvas units: bottom-left, top-left, top-right, bottom-right.
  std::array<engine::Vector3, 4> fourCornersArray{};
  engine::Vector3 bgImageStartPosition;

  // The axes a gamepad's stick (or the window's eased keys) writes.
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override {
    bgImage.remap(map);
    joystickKnobImage.remap(map);
  }

  void onFirstFrame() override;
  void onFrame() override;
  void onDisabled() override;

  engine::UIPointerEvents handledEvents() const override {
    return engine::UIPointerEvents::Press | engine::UIPointerEvents::Drag;
  }
  bool acceptsPointer() const override { return enabled(); }
  void onPointerDown(const engine::PointerEvent& event) override { OnDrag(event); }
  void onDrag(const engine::PointerEvent& event) override { OnDrag(event); }
  void onPointerUp(const engine::PointerEvent& event) override { OnPointerUp(event); }

  void OnDrag(const engine::PointerEvent& event);
  void OnPointerUp(const engine::PointerEvent& event);
  engine::Vector3 GetInputDirection() const { return {inputVector.x, inputVector.y, 0.0f}; }
  // True while a finger (or the mouse) holds the pad.
  bool touched() const { return touched_; }

 private:
  engine::UIRect* padRect() const;
  engine::UIRect* knobRect() const;
  void placeKnob();
  void followFinger(engine::Vector2 screenDelta);
  engine::Vector2 keysAndStick() const;

  bool touched_ = false;
};

// A pad with its knob in the bottom-left corner of a full-screen UI object,
// and the joystick behaviour on it.
LeftJoystick& buildLeftJoystick(engine::SceneObject& parent);

}  // namespace packages
