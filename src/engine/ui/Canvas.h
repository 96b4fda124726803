#pragma once

#include <memory>
#include <optional>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Engine;

// The size of the window the UI is shown in, in pixels, one per engine (a
// service). The window layer sets it when the window opens or changes size;
// headless runs leave it unset and every canvas then uses its own reference
// resolution, so scripts written in reference pixels hit what they aim at.
class UIScreen {
 public:
  std::optional<Vector2> size() const { return size_; }
  void setSize(Vector2 pixels) { size_ = pixels; }
  void clear() { size_.reset(); }

 private:
  std::optional<Vector2> size_;
};

// The root of a UI tree. Layout happens in canvas units: the reference
// resolution is what a designer lays the screen out for, and the canvas scales
// it to the real screen by one factor, blended between fitting the width
// (matchWidthOrHeight 0) and fitting the height (1).
//
// Spaces:
//  - canvas units: y up, origin at the bottom-left of the screen; anchors,
//    pivots and anchored positions are in this sense (anchor (0, 0) is the
//    bottom-left corner of the parent, a positive anchored y moves up).
//  - screen pixels: window pixels, y down, origin at the top-left, as the
//    pointer reports them and as the drawer draws.
// At a 1280x720 window with the default reference the two differ only by the
// direction of y.
//
// A canvas always covers the whole screen. A canvas below another canvas is a
// root of its own (full screen, its own sort order), not laid out in its
// parent's rectangle.
class Canvas : public Component {
 public:
  Vector2 referenceResolution{1280.0f, 720.0f};
  // 0 fits the width, 1 the height, between blends the two (logarithmically,
  // so a screen twice as wide and half as high keeps scale 1 at 0.5).
  float matchWidthOrHeight = 0.5f;
  // Higher draws later, on top, and is hit first.
  int sortOrder = 0;
  // A hidden canvas is neither drawn nor hit.
  bool enabled = true;

  // The screen this canvas is shown on: its own override, else the engine's
  // UIScreen, else the reference resolution. Sizes below one pixel count as
  // unset.
  Vector2 screenSize() const;
  void setScreenSize(Vector2 pixels) { screenSizeOverride_ = pixels; }
  void clearScreenSize() { screenSizeOverride_.reset(); }

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The whole screen in canvas units (x, y at 0).
  Vector2 size() const;
  Rect rect() const { return {0.0f, 0.0f, size().x, size().y}; }

  // Conversions between the two spaces above.
  Vector2 screenToCanvas(Vector2 screenPixels) const;
  Vector2 canvasToScreen(Vector2 canvasPoint) const;
  Rect canvasToScreen(const Rect& canvasRect) const;

  std::unique_ptr<Component> clone() const override { return cloneAs(*this); }

 private:
  std::optional<Vector2> screenSizeOverride_;
};

namespace ui {
// The window layer's call when the window opens or is resized.
void setScreenSize(Engine& engine, Vector2 pixels);
}  // namespace ui

}  // namespace engine
