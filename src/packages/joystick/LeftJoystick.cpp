#include "packages/joystick/LeftJoystick.h"

#include "engine/core/Log.h"
#include "engine/input/DeviceAxes.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBuilders.h"
#include "engine/ui/UIRect.h"

namespace packages {

namespace {

constexpr engine::Vector2 kBottomRight{1.0f, 0.0f};

engine::Vector2 insideUnitCircle(engine::Vector2 v) {
  const float length = v.magnitude();
  return length > 1.0f ? v / length : v;
}

// The parent's bottom-left corner in canvas units: anchors at (0, 0) count from there.
engine::Vector2 parentOrigin(const engine::SceneObject& pad) {
  const engine::Transform* parent = pad.transform().parent();
  if (!parent) return {};
  return engine::resolveUIFrame(parent->sceneObject()).canvasRect().min();
}

}  // namespace

engine::UIRect* LeftJoystick::padRect() const {
  return bgImage ? bgImage->sceneObject().getComponent<engine::UIRect>() : nullptr;
}

engine::UIRect* LeftJoystick::knobRect() const {
  return joystickKnobImage ? joystickKnobImage->sceneObject().getComponent<engine::UIRect>() : nullptr;
}

void LeftJoystick::onFirstFrame() {
  bgImage = sceneObject().getComponent<engine::UIImage>();
  const engine::Transform* first = transform().child(0);
  joystickKnobImage = first ? first->sceneObject().getComponent<engine::UIImage>() : nullptr;
  if (!bgImage) log().error("There is no joystick image attached to this script.");
  if (!joystickKnobImage) log().error("There is no joystick handle image attached to this script.");
  engine::UIRect* pad = padRect();
  if (!pad) return;

  const engine::Rect r = pad->canvasRect();
  fourCornersArray = {engine::Vector3{r.xMin(), r.yMin(), 0.0f}, engine::Vector3{r.xMin(), r.yMax(), 0.0f},
                      engine::Vector3{r.xMax(), r.yMax(), 0.0f}, engine::Vector3{r.xMax(), r.yMin(), 0.0f}};
  bgImageStartPosition = fourCornersArray[3];
  // Pinned by its bottom-right corner to the parent's bottom-left, so moving
  // the pad is moving that corner.
  const engine::Vector2 size = pad->size();
  pad->pivot = kBottomRight;
  pad->setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  pad->sizeDelta = size;
  pad->anchoredPosition = engine::Vector2{bgImageStartPosition.x, bgImageStartPosition.y} - parentOrigin(sceneObject());
}

void LeftJoystick::OnDrag(const engine::PointerEvent& event) {
  engine::UIRect* pad = padRect();
  if (!pad) return;
  const auto local = pad->screenPointToLocal(event.position);
  const engine::Vector2 size = pad->size();
  if (!local || size.x <= 0.0f || size.y <= 0.0f) return;
  touched_ = true;
  // The pivot is the bottom-right corner: u runs -1..0 and v 0..1 across the pad.
  const float u = local->x / size.x;
  const float v = local->y / size.y;
  unNormalizedInput = {2.0f * u + 1.0f, 2.0f * v - 1.0f, 0.0f};
  inputVector = engine::Vector3::clampMagnitude(unNormalizedInput, 1.0f);
  placeKnob();
  if (!joystickStaysInFixedPosition && unNormalizedInput.magnitude() > inputVector.magnitude())
    followFinger(event.delta);
}

void LeftJoystick::OnPointerUp(const engine::PointerEvent& /*event*/) {
  touched_ = false;
  inputVector = engine::Vector3::zero();
  placeKnob();
}

void LeftJoystick::placeKnob() {
  engine::UIRect* pad = padRect();
  engine::UIRect* knob = knobRect();
  if (!pad || !knob || joystickHandleDistance == 0) return;
  const engine::Vector2 size = pad->size();
  const auto reach = static_cast<float>(joystickHandleDistance);
  knob->anchoredPosition = {inputVector.x * size.x / reach, inputVector.y * size.y / reach};
}

// The finger's movement, in canvas units, moves the pad's bottom-right corner:
// its left edge stays on the screen, its right edge in the left half, and the
// whole pad between the bottom and the top of the screen.
void LeftJoystick::followFinger(engine::Vector2 screenDelta) {
  engine::UIRect* pad = padRect();
  const engine::Canvas* canvas = pad ? pad->canvas() : nullptr;
  if (!canvas) return;
  const float unitsPerPixel = 1.0f / canvas->scaleFactor();
  // Screen pixels run y down, canvas units y up.
  const engine::Vector2 move{screenDelta.x * unitsPerPixel, -screenDelta.y * unitsPerPixel};
  const engine::Vector2 screen = canvas->size();
  const engine::Vector2 size = pad->size();
  const engine::Vector2 origin = parentOrigin(sceneObject());
  engine::Vector2 corner = pad->anchoredPosition + origin + move;
  corner.x = engine::clamp(corner.x, size.x, std::max(size.x, screen.x * 0.5f));
  corner.y = engine::clamp(corner.y, 0.0f, std::max(0.0f, screen.y - size.y));
  pad->anchoredPosition = corner - origin;
}

// The keys point whole ways (a diagonal is cut to the rim, the stick's 45
// degrees); with no key held a gamepad stick past its dead zone counts.
engine::Vector2 LeftJoystick::keysAndStick() const {
  const engine::Input& in = input();
  auto held = [&in](const char* a, const char* b) { return in.getKey(a) || in.getKey(b); };
  const float keyX = (held("d", "right") ? 1.0f : 0.0f) - (held("a", "left") ? 1.0f : 0.0f);
  const float keyY = (held("w", "up") ? 1.0f : 0.0f) - (held("s", "down") ? 1.0f : 0.0f);
  if (keyX != 0.0f || keyY != 0.0f) return insideUnitCircle({keyX, keyY});
  const engine::Vector2 stick{in.getAxis(horizontalAxis), in.getAxis(verticalAxis)};
  if (stick.magnitude() <= engine::DeviceAxes::kDeadZone) return {};
  return insideUnitCircle(stick);
}

void LeftJoystick::onFrame() {
  if (touched_) return;
  const engine::Vector2 direction = keysAndStick();
  unNormalizedInput = inputVector = {direction.x, direction.y, 0.0f};
  placeKnob();
}

void LeftJoystick::onDisabled() {
  // Hidden mid-press (the driver boarded): nothing keeps walking.
  touched_ = false;
  unNormalizedInput = inputVector = engine::Vector3::zero();
  placeKnob();
}

LeftJoystick& buildLeftJoystick(engine::SceneObject& parent) {
  namespace ui = engine::ui;
  constexpr engine::Vector2 kPadSize{220.0f, 220.0f};
  constexpr engine::Vector2 kKnobSize{90.0f, 90.0f};
  constexpr engine::Vector2 kMargin{40.0f, 40.0f};
  auto& pad = ui::makeImage(parent, "LeftJoystick", ui::Layout::anchored({0.0f, 0.0f}, kPadSize, kMargin), "dot",
                            engine::Color{1.0f, 1.0f, 1.0f, 0.35f});
  ui::makeImage(pad.sceneObject(), "Knob", ui::Layout::centered(kKnobSize), "dot", engine::Color{1.0f, 1.0f, 1.0f, 0.8f});
  return pad.sceneObject().addComponent<LeftJoystick>();
}

}  // namespace packages
