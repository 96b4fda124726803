/*
 * Works out the screen size, derives one scale factor from it and converts points and rectangles
 * between canvas units and screen pixels. Nothing is cached, so a new window size or reference
 * resolution counts from the next call. Both directions flip y against the height from size(),
 * which is the screen divided by the factor.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
bool usable(Vector2 size) { return size.x >= 1.0f && size.y >= 1.0f && std::isfinite(size.x) && std::isfinite(size.y); }
}  // namespace

Vector2 Canvas::screenSize() const {
  if (screenSizeOverride_ && usable(*screenSizeOverride_)) return *screenSizeOverride_;
  if (attached())
    if (const UIScreen* screen = scene().engine().services().find<UIScreen>())
      if (screen->size() && usable(*screen->size())) return *screen->size();
  return usable(referenceResolution) ? referenceResolution : Vector2{1280.0f, 720.0f};
}

float Canvas::scaleFactor() const {
  const Vector2 screen = screenSize();
  const Vector2 reference = usable(referenceResolution) ? referenceResolution : Vector2{1280.0f, 720.0f};
  // Blending the logarithms keeps the scale the same for screens that trade
  // width for height in proportion, which a straight blend would not.
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  const float match = std::isnan(matchWidthOrHeight) ? 0.5f : matchWidthOrHeight;
  // For 2560x720 against 1280x720 at match 0.5, the logarithms are 1 and 0, the blend 0.5 and the
  // scale about 1.41.
  return std::exp2(lerp(logWidth, logHeight, match));
}

Vector2 Canvas::size() const { return screenSize() / scaleFactor(); }

Vector2 Canvas::screenToCanvas(Vector2 screenPixels) const {
  const float s = scaleFactor();
  return {screenPixels.x / s, size().y - screenPixels.y / s};
}

Vector2 Canvas::canvasToScreen(Vector2 canvasPoint) const {
  const float s = scaleFactor();
  return {canvasPoint.x * s, (size().y - canvasPoint.y) * s};
}

Rect Canvas::canvasToScreen(const Rect& canvasRect) const {
  const float s = scaleFactor();
  // The flip swaps top and bottom, so yMax gives the screen corner: at scale 1 and height 720, y
  // 100 with height 50 lands at 570.
  return {canvasRect.x * s, (size().y - canvasRect.yMax()) * s, canvasRect.width * s, canvasRect.height * s};
}

namespace ui {
void setScreenSize(Engine& engine, Vector2 pixels) { engine.services().getOrCreate<UIScreen>().setSize(pixels); }
}  // namespace ui

}  // namespace engine
