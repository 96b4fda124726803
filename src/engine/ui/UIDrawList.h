#pragma once

#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Scene;
class SceneObject;
class UIImage;
class UIText;
class UISelectable;
class UIPointerHandler;

// One element to draw, back to front. Everything is resolved for the drawer:
// rectangles in screen pixels (y down, origin top-left), final colours with
// the state tint of buttons and the like multiplied in.
struct UIDrawItem {
  SceneObject* object = nullptr;
  const Canvas* canvas = nullptr;
  Rect screenRect;
  // Draw only inside this (a scroll view's viewport); none: no clipping.
  std::optional<Rect> clip;
  // Screen pixels per canvas unit at this element (font sizes, borders).
  float pixelsPerUnit = 1.0f;
  // Turn about the pivot, degrees counter-clockwise as seen on screen.
  float rotationDegrees = 0.0f;
  Vector2 pivotScreen;
  // Drawn first, then the text on top; either may be absent.
  const UIImage* image = nullptr;
  Color imageColor;
  const UIText* text = nullptr;
  Color textColor;
  // The element's hover, press and interactable state, when it has one.
  const UISelectable* selectable = nullptr;
  // Order in the list; also the order of hits from the bottom up.
  int order = 0;
};

// Every visible element of the scene's enabled canvases in draw order:
// canvases by sort order (equal orders by scene order), and within a canvas
// parents before children, siblings in order. Inactive objects, hidden
// canvases and switched-off graphics are left out.
std::vector<UIDrawItem> collectDrawItems(const Scene& scene);

// What a point (screen pixels) hits, top-most first: elements that take the
// pointer there (a graphic with its raycast target on, or a pointer handler)
// inside their clip.
struct UIHit {
  SceneObject* object = nullptr;
  Rect screenRect;
};
std::vector<UIHit> raycastAll(const Scene& scene, Vector2 screenPixels);
// The top-most hit, or none.
SceneObject* hitTest(const Scene& scene, Vector2 screenPixels);

}  // namespace engine
