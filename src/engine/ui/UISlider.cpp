/*
 * Keeps a slider's value inside its range and mirrors it in the anchors of the fill and handle.
 * Code and pointer both end in apply(), which constrains the value, stores it, moves the parts and
 * only then tells the listeners. A change to direction or to the part references shows at the next
 * apply().
 */
#include "engine/ui/UISlider.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
bool vertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
bool reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
}  // namespace

float UISlider::constrain(float value) const {
  const float lo = std::min(minValue_, maxValue_);
  const float hi = std::max(minValue_, maxValue_);
  // NaN would pass through round and clamp, and as it differs from itself, each later apply()
  // would count as a change.
  if (std::isnan(value)) value = lo;
  if (wholeNumbers_) value = std::round(value);
  value = std::clamp(value, lo, hi);
  // A range with fractional ends can round past them; the next whole number
  // inside the range keeps the value both whole and in range.
  if (wholeNumbers_ && value != std::round(value)) {
    // With a range of 0.5 to 3.5, the value 3.5 rounds to 4, is clamped back to 3.5 and becomes 3
    // here. A range of 0.2 to 0.8 holds no whole number, so the clamped value stays.
    const float inside = value <= lo ? std::ceil(lo) : std::floor(hi);
    value = (inside >= lo && inside <= hi) ? inside : value;
  }
  return value;
}

void UISlider::apply(float value, bool notify) {
  const float next = constrain(value);
  const bool changed = next != value_;
  // Stored before the listeners run, so one that reads value() sees the new value, and one that
  // sets the same value again ends there without another call.
  value_ = next;
  updateVisuals();
  if (changed && notify) onValueChanged.invoke(value_);
}

void UISlider::setMinValue(float value) { setRange(value, maxValue_); }
void UISlider::setMaxValue(float value) { setRange(minValue_, value); }

void UISlider::setRange(float min, float max) {
  minValue_ = std::isnan(min) ? 0.0f : min;
  // A NaN maximum falls back to the minimum already cleaned above, giving an empty range rather
  // than a NaN end.
  maxValue_ = std::isnan(max) ? minValue_ : max;
  // Passing the current value through again pulls it into the new range: 8 becomes 5 when 0 to 10
  // shrinks to 0 to 5, and listeners hear 5.
  apply(value_, true);
}

void UISlider::setWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  apply(value_, true);
}

void UISlider::setValue(float value) { apply(value, true); }
void UISlider::setValueWithoutNotify(float value) { apply(value, false); }

float UISlider::normalizedValue() const { return inverseLerp(minValue_, maxValue_, value_); }

void UISlider::setNormalizedValue(float t) {
  if (std::isnan(t)) t = 0.0f;
  setValue(lerp(minValue_, maxValue_, t));
}

// Returns the current value when the point can't be resolved, so the pointer handlers then set
// what is already there and no listener is called.
float UISlider::valueAtScreenPoint(Vector2 screenPixels) const {
  if (!attached()) return value_;
  const UIRect* rect = sceneObject().getComponent<UIRect>();
  if (!rect) return value_;
  const std::optional<Vector2> local = rect->screenPointToLocal(screenPixels);
  if (!local) return value_;
  const Rect area = rect->rect();
  float t = vertical(direction) ? inverseLerp(area.yMin(), area.yMax(), local->y)
                                : inverseLerp(area.xMin(), area.xMax(), local->x);
  // For right to left, a press a quarter of the way from the left gives 0.75, which is 75 on a
  // range of 0 to 100.
  if (reversed(direction)) t = 1.0f - t;
  return lerp(minValue_, maxValue_, t);
}

void UISlider::onPointerDown(const PointerEvent& event) {
  // The base goes first so the press is already recorded when setValue() calls the listeners.
  UISelectable::onPointerDown(event);
  if (isInteractableNow()) setValue(valueAtScreenPoint(event.position));
}

void UISlider::onDrag(const PointerEvent& event) {
  if (isInteractableNow()) setValue(valueAtScreenPoint(event.position));
}

void UISlider::updateVisuals() {
  const float t = normalizedValue();
  const bool alongY = vertical(direction);
  const bool back = reversed(direction);
  if (UIRect* fill = fillRect.get()) {
    // The fill spans from the slider's start to the value.
    Vector2 lo{0.0f, 0.0f};
    Vector2 hi{1.0f, 1.0f};
    float& loAxis = alongY ? lo.y : lo.x;
    float& hiAxis = alongY ? hi.y : hi.x;
    // At t = 0.3 a reversed fill spans 0.7 to 1, a forward one 0 to 0.3.
    if (back) loAxis = 1.0f - t;
    else hiAxis = t;
    fill->setAnchors(lo, hi);
  }
  if (UIRect* handle = handleRect.get()) {
    Vector2 lo = handle->anchorMin;
    Vector2 hi = handle->anchorMax;
    // Both anchors get this same position along the slider, while across it they span the full
    // width.
    const float at = back ? 1.0f - t : t;
    if (alongY) {
      lo = {0.0f, at};
      hi = {1.0f, at};
    } else {
      lo = {at, 0.0f};
      hi = {at, 1.0f};
    }
    handle->setAnchors(lo, hi);
  }
}

void UISlider::remapReferences(const CloneMap& map) {
  UISelectable::remapReferences(map);
  onValueChanged.remapReferences(map);
  fillRect.remap(map);
  handleRect.remap(map);
}

}  // namespace engine
