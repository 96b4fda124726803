#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIPointerHandler.h"
#include "engine/ui/UIRect.h"

namespace engine {

// A window onto a larger content rectangle, scrolled by dragging or the wheel.
//
// The normalized position is the scroll state, each axis 0..1 and kept in
// range: x 0 shows the content's left edge and 1 its right edge; y 0 shows
// its bottom and 1 its top (the start for a vertical list). Setting it moves
// the content so the viewport shows that part; with content no larger than
// the viewport the position is kept but nothing moves and a drag does nothing.
// Dragging the pointer right moves the content right (towards x 0). With
// inertia the content glides on after release, slowing by decelerationRate
// each second, in real time so menus still scroll while the game is paused.
// Descendants outside the viewport are neither drawn nor hit.
//
// The position is the truth: each frame the content is put where it says, so
// scroll by setting the position rather than by moving the content.
class UIScrollView : public Behaviour, public UIPointerHandler {
 public:
  UIScrollView() = default;
  // A copy keeps the position but not a drag or glide in progress.
  UIScrollView(const UIScrollView& other);
  ~UIScrollView() override = default;

  bool horizontal = true;
  bool vertical = false;
  Ref<UIRect> content;
  // Unset: the scroll view's own rectangle.
  Ref<UIRect> viewport;
  bool inertia = true;
  // Fraction of the velocity left after a second.
  float decelerationRate = 0.135f;
  // Canvas units per wheel step.
  float scrollSensitivity = 40.0f;
  bool clipContent = true;
  UIEvent<Vector2> onValueChanged;

  Vector2 normalizedPosition() const { return normalized_; }
  void setNormalizedPosition(Vector2 position);
  float horizontalNormalizedPosition() const { return normalized_.x; }
  void setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalized_.y}); }
  float verticalNormalizedPosition() const { return normalized_.y; }
  void setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalized_.x, y}); }

  // Normalized units per second of the glide after a drag.
  Vector2 velocity() const { return velocity_; }
  void stopMovement() { velocity_ = Vector2::zero(); }
  bool dragging() const { return dragging_; }

  // How far the content reaches past the viewport, in canvas units (0 when it fits).
  Vector2 hiddenSize() const;
  // The viewport in use, or none when this object has no UIRect.
  UIRect* viewportRect() const;

  UIPointerEvents handledEvents() const override { return UIPointerEvents::Drag | UIPointerEvents::Scroll; }
  bool acceptsPointer() const override;
  void onBeginDrag(const PointerEvent& event) override;
  void onDrag(const PointerEvent& event) override;
  void onEndDrag(const PointerEvent& event) override;
  void onScroll(const PointerEvent& event) override;

  void onFrame() override;

  std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const CloneMap& map) override;

 private:
  // Moves the position by a distance in canvas units; returns the normalized step taken.
  Vector2 scrollBy(Vector2 canvasDelta);
  void apply(Vector2 position, bool notify);
  void placeContent();

  Vector2 normalized_{0.0f, 1.0f};
  Vector2 velocity_;
  bool dragging_ = false;
};

}  // namespace engine
