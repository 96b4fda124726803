/*
 * Scrolls a content rectangle behind a viewport by keeping a normalized position and moving the
 * content to match. Drags and the wheel go through scrollBy, which ends in apply like the glide
 * and the setters: it clamps the position, places the content and then tells listeners of a
 * change. onDrag also measures a velocity, which onFrame spends as a glide once the drag is over.
 * On frames with neither, onFrame places the content again.
 */
#include "engine/ui/UIScrollView.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// The decay only multiplies the velocity, so without a floor a glide would creep on long after it
// looks still.
constexpr float kStopSpeed = 1e-3f;  // normalized units per second
float clean(float v) { return std::isnan(v) ? 0.0f : clamp01(v); }
}  // namespace

UIScrollView::UIScrollView(const UIScrollView& other)
    : Behaviour(other), UIPointerHandler(other), horizontal(other.horizontal), vertical(other.vertical),
      content(other.content), viewport(other.viewport), inertia(other.inertia),
      decelerationRate(other.decelerationRate), scrollSensitivity(other.scrollSensitivity),
      clipContent(other.clipContent), onValueChanged(other.onValueChanged), normalized_(other.normalized_) {}

UIRect* UIScrollView::viewportRect() const {
  if (UIRect* v = viewport.get()) return v;
  return attached() ? sceneObject().getComponent<UIRect>() : nullptr;
}

Vector2 UIScrollView::hiddenSize() const {
  const UIRect* view = viewportRect();
  const UIRect* list = content.get();
  if (!view || !list) return {};
  const Rect v = view->canvasRect();
  const Rect c = list->canvasRect();
  return {std::fmax(0.0f, c.width - v.width), std::fmax(0.0f, c.height - v.height)};
}

void UIScrollView::setNormalizedPosition(Vector2 position) { apply(position, true); }

// The position is stored and the content placed before listeners run, so they see the new state.
// Placement happens even if the position is unchanged, as the layout may have moved.
void UIScrollView::apply(Vector2 position, bool notify) {
  const Vector2 next{clean(position.x), clean(position.y)};
  const bool changed = next != normalized_;
  normalized_ = next;
  placeContent();
  if (changed && notify) onValueChanged.invoke(normalized_);
}

void UIScrollView::placeContent() {
  UIRect* list = content.get();
  const UIRect* view = viewportRect();
  if (!list || !view) return;
  const Rect v = view->canvasRect();
  const Rect c = list->canvasRect();
  const Vector2 hidden = hiddenSize();
  Vector2 shift;  // canvas units
  // With the view starting at 0, 300 units hidden and a position of 0.5, the content's left edge
  // belongs at -150; if it is at -100 the shift is -50.
  if (horizontal && hidden.x > 0.0f) shift.x = (v.xMin() - normalized_.x * hidden.x) - c.xMin();
  if (vertical && hidden.y > 0.0f) shift.y = (v.yMin() - normalized_.y * hidden.y) - c.yMin();
  if (shift == Vector2::zero()) return;
  // The content moves in its parent's units.
  const Transform* parent = list->sceneObject().transform().parent();
  const UIFrame parentFrame = parent ? resolveUIFrame(parent->sceneObject()) : UIFrame{};
  // Adding the origin cancels the one fromCanvas subtracts, leaving just the shift divided by the
  // parent's scale: 50 canvas units become 25 under a scale of 2.
  const Vector2 local = parentFrame.fromCanvas(parentFrame.origin + shift);
  list->anchoredPosition += local;
}

Vector2 UIScrollView::scrollBy(Vector2 canvasDelta) {
  const Vector2 hidden = hiddenSize();
  const Vector2 before = normalized_;
  Vector2 next = normalized_;
  // Moving the content right shows more of its left side.
  if (horizontal && hidden.x > 0.0f) next.x -= canvasDelta.x / hidden.x;
  // With 300 units hidden, a delta of 30 lowers the position by 0.1.
  if (vertical && hidden.y > 0.0f) next.y -= canvasDelta.y / hidden.y;
  apply(next, true);
  // The step is measured after clamping, so pushing against an edge returns 0 and onDrag builds up
  // no speed there.
  return normalized_ - before;
}

bool UIScrollView::acceptsPointer() const {
  return enabled() && attached() && !destroyPending() && sceneObject().activeInHierarchy();
}

namespace {
Vector2 toCanvasDelta(const UIRect* rect, Vector2 screenDelta) {
  const Canvas* canvas = rect ? rect->canvas() : nullptr;
  // At a scale factor of 2, a drag of 20 pixels down becomes (0, -10).
  const float s = canvas ? canvas->scaleFactor() : 1.0f;
  // Screen y runs down, canvas y up.
  return {screenDelta.x / s, -screenDelta.y / s};
}
}  // namespace

void UIScrollView::onBeginDrag(const PointerEvent&) {
  dragging_ = true;
  velocity_ = Vector2::zero();
}

void UIScrollView::onDrag(const PointerEvent& event) {
  if (!dragging_) dragging_ = true;
  const Vector2 step = scrollBy(toCanvasDelta(viewportRect(), event.delta));
  if (event.unscaledDeltaTime > 0.0f) {
    const Vector2 measured = step / event.unscaledDeltaTime;
    // Blends in each measurement by frame time, 20% for a frame of 0.02 s, so one jerky frame does
    // not decide the glide.
    velocity_ = Vector2::lerp(velocity_, measured, event.unscaledDeltaTime * 10.0f);
  }
}

void UIScrollView::onEndDrag(const PointerEvent&) {
  dragging_ = false;
  if (!inertia) velocity_ = Vector2::zero();
}

void UIScrollView::onScroll(const PointerEvent& event) {
  // One wheel step up shows what lies above or, on a horizontal list, to the left.
  const float distance = event.scrollDelta * scrollSensitivity;
  // When both axes are on, the wheel moves only the vertical one.
  if (vertical) scrollBy({0.0f, -distance});
  else if (horizontal) scrollBy({distance, 0.0f});
}

void UIScrollView::onFrame() {
  // During a drag the velocity is kept for the release but not applied, or the content would
  // outrun the pointer.
  if (dragging_) return;
  const float dt = time().unscaledDeltaTime();
  if (inertia && dt > 0.0f && velocity_ != Vector2::zero()) {
    const Vector2 before = normalized_;
    apply(normalized_ + velocity_ * dt, true);
    // An edge stops the glide on that axis.
    if (normalized_.x == before.x) velocity_.x = 0.0f;
    if (normalized_.y == before.y) velocity_.y = 0.0f;
    // Raising the rate to dt makes the decay independent of frame rate: at a rate of 0.25, two
    // frames of 0.5 s each halve the speed and leave 0.25 after a second.
    velocity_ *= std::pow(clamp01(decelerationRate), dt);
    if (std::fabs(velocity_.x) < kStopSpeed) velocity_.x = 0.0f;
    if (std::fabs(velocity_.y) < kStopSpeed) velocity_.y = 0.0f;
  } else {
    // Content that grew or was laid out anew stays where the position says.
    placeContent();
  }
}

// Covers the references the copy constructor takes over; one left out here would still point into
// the original.
void UIScrollView::remapReferences(const CloneMap& map) {
  content.remap(map);
  viewport.remap(map);
  onValueChanged.remapReferences(map);
}

}  // namespace engine
