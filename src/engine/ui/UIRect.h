#pragma once

#include <memory>
#include <optional>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class SceneObject;

// Where a UI element sits inside its parent's rectangle.
//
// Layout is in canvas units, y up (see Canvas.h). The anchors are fractions of
// the parent rectangle: anchorMin = anchorMax pins a point, different values
// stretch the element with the parent. sizeDelta is added to the anchor span,
// so with equal anchors it is the size. anchoredPosition moves the pivot away
// from the point the pivot would have between the anchors. The pivot is a
// fraction of the element's own size (0.5, 0.5 = centre).
//
// The parent rectangle is that of the nearest parent with a UIRect, or the
// whole canvas at the canvas object; an object in between with no UIRect
// passes its parent's rectangle through. The transform's local scale (x, y)
// scales the element and its children about its pivot; its rotation is left to
// the drawer and does not change hit testing.
class UIRect : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100.0f, 100.0f};

  void setAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Sets sizeDelta so the resolved size is the given one in the current parent.
  void setSize(Vector2 size);

  // Resolved size in the element's own units (before scale).
  Vector2 size() const;
  // The element's rectangle relative to its pivot, in its own units.
  Rect rect() const;
  // In canvas units, y up, origin at the canvas's bottom-left.
  Rect canvasRect() const;
  // In screen pixels, y down, origin at the top-left of the window.
  Rect screenRect() const;
  // The canvas this element is laid out in; none when it isn't under one.
  Canvas* canvas() const;

  bool containsScreenPoint(Vector2 screenPixels) const;
  // A screen point in the element's own units relative to its pivot, y up;
  // none when the element is under no canvas.
  std::optional<Vector2> screenPointToLocal(Vector2 screenPixels) const;
  Vector2 localToScreenPoint(Vector2 local) const;

  std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
};

// The resolved frame of any object in a UI tree: the mapping from its own
// units (relative to its pivot, y up) to canvas units, and its rectangle.
struct UIFrame {
  const Canvas* canvas = nullptr;  // none: not under a canvas
  Vector2 origin;                  // the pivot, in canvas units
  Vector2 scale{1.0f, 1.0f};       // canvas units per own unit
  Rect local;                      // own units, relative to the pivot

  Vector2 toCanvas(Vector2 localPoint) const { return origin + Vector2::scale(scale, localPoint); }
  Vector2 fromCanvas(Vector2 canvasPoint) const;
  Rect canvasRect() const;
};
UIFrame resolveUIFrame(const SceneObject& object);
// The same for a rectangle whose parent's frame is known, as in a walk down
// the tree: it saves resolving every parent again.
UIFrame resolveUIFrameWithin(const UIFrame& parentFrame, const UIRect& rect);

}  // namespace engine
