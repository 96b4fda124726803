#pragma once

#include <memory>
#include <string>

#include "engine/ui/UIGraphic.h"

namespace engine {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// A label. The font size is in canvas units; the drawer multiplies it by the
// element's pixels per unit. Labels don't take the pointer unless asked to, so
// a caption never steals a click from what it describes.
class UIText : public UIGraphic {
 public:
  UIText() { raycastTarget = false; }

  std::string text;
  float fontSize = 24.0f;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool bold = false;
  // Off: one line, cut at the edge.
  bool wrap = true;

  std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
};

}  // namespace engine
