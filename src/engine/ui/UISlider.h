#pragma once

#include <memory>

#include "engine/scene/Ref.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISelectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between a minimum and a maximum, set from code or by pressing and
// dragging along the slider's own rectangle. The value always lies in range
// (a minimum above the maximum is read as the two swapped) and, with whole
// numbers on, is rounded to an integer. Listeners hear every change of value,
// not sets that change nothing.
class UISlider : public UISelectable {
 public:
  UIEvent<float> onValueChanged;
  SliderDirection direction = SliderDirection::LeftToRight;
  // Optional parts the slider keeps in step with its value, for the drawer:
  // the fill is stretched from the start to the value, the handle's anchors
  // sit at the value.
  Ref<UIRect> fillRect;
  Ref<UIRect> handleRect;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  // Changing the range or the rounding brings the value back into it, and
  // tells the listeners when that changed it.
  void setMinValue(float value);
  void setMaxValue(float value);
  void setRange(float min, float max);
  void setWholeNumbers(bool whole);

  float value() const { return value_; }
  void setValue(float value);
  void setValueWithoutNotify(float value);
  // The value as 0..1 of the range (0 for an empty range).
  float normalizedValue() const;
  void setNormalizedValue(float t);

  // The value a screen point (pixels, y down) stands for along the slider.
  float valueAtScreenPoint(Vector2 screenPixels) const;

  UIPointerEvents handledEvents() const override {
    return UIPointerEvents::Hover | UIPointerEvents::Press | UIPointerEvents::Drag;
  }
  void onPointerDown(const PointerEvent& event) override;
  void onDrag(const PointerEvent& event) override;

  std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const CloneMap& map) override;

 private:
  float constrain(float value) const;
  void apply(float value, bool notify);
  void updateVisuals();

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
};

}  // namespace engine
