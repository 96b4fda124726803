/*
 * Keeps an image's fill amount in range and cuts a screen rectangle down to the strip the fill
 * shows.
 */
#include "engine/ui/UIImage.h"

#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine {

void UIImage::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : clamp01(amount); }

Rect UIImage::filledScreenRect(const Rect& screen) const {
  if (!filled()) return screen;
  Rect out = screen;
  switch (fillMethod) {
    case FillMethod::Horizontal:
      out.width = screen.width * fillAmount_;
      if (fillFromEnd) out.x = screen.xMax() - out.width;
      break;
    case FillMethod::Vertical:
      // Screen y runs down: filling from the bottom keeps the lower edge.
      out.height = screen.height * fillAmount_;
      // With y 100, height 40 and a fill of 0.25, the strip is 10 high and starts at 130.
      if (!fillFromEnd) out.y = screen.yMax() - out.height;
      break;
    case FillMethod::Radial:
      break;
  }
  return out;
}

}  // namespace engine
