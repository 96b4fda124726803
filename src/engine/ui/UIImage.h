#pragma once

#include <memory>
#include <string>

#include "engine/ui/Rect.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

// How much of a filled image shows. Horizontal and vertical reveal a strip
// from the fill origin; radial sweeps a pie about the centre.
enum class FillMethod { Horizontal, Vertical, Radial };
enum class ImageType { Simple, Filled };

// A sprite (by name; the drawer knows the art) tinted by a colour. An empty
// sprite name draws a plain rectangle in the colour.
class UIImage : public UIGraphic {
 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: false fills from the left, true from the right. Vertical:
  // false from the bottom, true from the top. Radial: false clockwise from
  // the top, true counter-clockwise.
  bool fillFromEnd = false;
  bool preserveAspect = false;

  // 0..1; values outside are brought into range, and NaN reads as 0.
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);
  bool filled() const { return type == ImageType::Filled; }

  // For the drawer: the part of a screen rectangle (pixels, y down) that a
  // horizontal or vertical fill shows; the whole rectangle when not filled or
  // radial.
  Rect filledScreenRect(const Rect& screen) const;

  std::unique_ptr<Component> clone() const override { return cloneAs(*this); }

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
