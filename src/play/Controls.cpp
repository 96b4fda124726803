#include "play/Controls.h"

namespace play {

void Controls::Button(const std::string& control) {
  // Both schemes are recognised; neither needs anything done here.
  if (control == "tilt") return;
  if (control == "LftRigjtBtns") return;
}

}  // namespace play
