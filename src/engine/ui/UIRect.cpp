/*
 * Works out where UI elements lie, from the canvas down. resolveUIFrame climbs the parents by
 * recursion until it meets a canvas, and frameWithin lays out each rectangle in its parent's frame
 * on the way back. These functions cache nothing: each UIRect query resolves the chain again, so
 * it sees current anchors and scales at the cost of a walk up the tree.
 */
#include "engine/ui/UIRect.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Scale of zero would make points unmappable; a vanishingly small scale still
// maps and hit tests nothing visible.
float safeDivide(float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; }

UIFrame frameWithin(const UIFrame& parent, const UIRect& rect, const Transform& transform) {
  UIFrame frame;
  frame.canvas = parent.canvas;
  const Vector2 parentMin = parent.local.min();
  const Vector2 parentSize = parent.local.size();
  const Vector2 anchorLo = parentMin + Vector2::scale(rect.anchorMin, parentSize);
  const Vector2 anchorHi = parentMin + Vector2::scale(rect.anchorMax, parentSize);
  // Anchors 0 and 1 in a parent 800 wide, with a sizeDelta.x of -20, give a width of 780.
  const Vector2 size = (anchorHi - anchorLo) + rect.sizeDelta;
  const Vector2 anchorAtPivot{lerpUnclamped(anchorLo.x, anchorHi.x, rect.pivot.x),
                              lerpUnclamped(anchorLo.y, anchorHi.y, rect.pivot.y)};
  const Vector2 pivotInParent = anchorAtPivot + rect.anchoredPosition;
  // The pivot goes through the parent's frame alone. The element's own scale enters only the new
  // frame, so scaling leaves the pivot in place.
  frame.origin = parent.toCanvas(pivotInParent);
  const Vector3 s = transform.localScale();
  // Scales multiply down the tree: 0.5 inside a parent at 2 gives 1.
  frame.scale = Vector2::scale(parent.scale, {s.x, s.y});
  frame.local = {-rect.pivot.x * size.x, -rect.pivot.y * size.y, size.x, size.y};
  return frame;
}

}  // namespace

// The inverse of toCanvas, except that an axis with almost no scale yields 0.
Vector2 UIFrame::fromCanvas(Vector2 canvasPoint) const {
  const Vector2 d = canvasPoint - origin;
  return {safeDivide(d.x, scale.x), safeDivide(d.y, scale.y)};
}

Rect UIFrame::canvasRect() const {
  const Vector2 a = toCanvas(local.min());
  const Vector2 b = toCanvas(local.max());
  // A negative scale swaps the corners, so they are sorted again.
  return Rect::fromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
}

UIFrame resolveUIFrame(const SceneObject& object) {
  // The canvas is tested first and ends the climb, so a canvas nested in another starts a frame of
  // its own and a UIRect on the same object is ignored.
  if (const Canvas* canvas = object.getComponent<Canvas>()) {
    UIFrame frame;
    frame.canvas = canvas;
    frame.local = canvas->rect();
    return frame;
  }
  const Transform* parent = object.transform().parent();
  if (!parent) return {};
  UIFrame parentFrame = resolveUIFrame(parent->sceneObject());
  if (!parentFrame.canvas) return {};
  if (const UIRect* rect = object.getComponent<UIRect>()) return frameWithin(parentFrame, *rect, object.transform());
  // The local scale of an object without a UIRect is not applied to its children.
  return parentFrame;
}

// parentFrame must be the frame of the element's actual parent; this is not checked.
UIFrame resolveUIFrameWithin(const UIFrame& parentFrame, const UIRect& rect) {
  if (!parentFrame.canvas) return {};
  return frameWithin(parentFrame, rect, rect.transform());
}

void UIRect::setSize(Vector2 size) {
  const Vector2 current = this->size();
  // The size is the anchor span plus sizeDelta, so adding the difference is enough. With a span of
  // 300 and sizeDelta -20 the size is 280; asking for 200 adds -80, and 300 - 100 is 200.
  sizeDelta += size - current;
}

Vector2 UIRect::size() const { return rect().size(); }

Rect UIRect::rect() const {
  if (!attached()) return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
  const UIFrame frame = resolveUIFrame(sceneObject());
  if (!frame.canvas) {
    // Not under a canvas: the parent counts as empty, so only sizeDelta remains.
    return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
  }
  return frame.local;
}

Rect UIRect::canvasRect() const {
  if (!attached()) return {};
  return resolveUIFrame(sceneObject()).canvasRect();
}

Rect UIRect::screenRect() const {
  if (!attached()) return {};
  const UIFrame frame = resolveUIFrame(sceneObject());
  if (!frame.canvas) return {};
  return frame.canvas->canvasToScreen(frame.canvasRect());
}

Canvas* UIRect::canvas() const {
  if (!attached()) return nullptr;
  return const_cast<Canvas*>(resolveUIFrame(sceneObject()).canvas);
}

bool UIRect::containsScreenPoint(Vector2 screenPixels) const {
  if (!attached()) return false;
  const UIFrame frame = resolveUIFrame(sceneObject());
  if (!frame.canvas) return false;
  return frame.canvas->canvasToScreen(frame.canvasRect()).contains(screenPixels);
}

std::optional<Vector2> UIRect::screenPointToLocal(Vector2 screenPixels) const {
  if (!attached()) return std::nullopt;
  const UIFrame frame = resolveUIFrame(sceneObject());
  if (!frame.canvas) return std::nullopt;
  return frame.fromCanvas(frame.canvas->screenToCanvas(screenPixels));
}

Vector2 UIRect::localToScreenPoint(Vector2 local) const {
  if (!attached()) return {};
  const UIFrame frame = resolveUIFrame(sceneObject());
  if (!frame.canvas) return {};
  return frame.canvas->canvasToScreen(frame.toCanvas(local));
}

}  // namespace engine
