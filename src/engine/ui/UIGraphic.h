#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// Something drawn on a canvas: a colour, whether the pointer can hit it, and
// whether it is drawn at all (a toggle hides its check mark this way).
class UIGraphic : public Component {
 public:
  UIGraphic() = default;
  UIGraphic(const UIGraphic&) = default;
  ~UIGraphic() override = default;

  Color color = Color::white();
  // On: the graphic takes the pointer and blocks what lies below it.
  bool raycastTarget = true;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

 private:
  bool enabled_ = true;
};

}  // namespace engine
