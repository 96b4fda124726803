#include "play/cameraswitch.h"

namespace play {

cameraswitch::cameraswitch() {
  bindMethod("camMainMove", &cameraswitch::camMainMove);
  bindMethod("camOneMove", &cameraswitch::camOneMove);
  bindMethod("camTwoMove", &cameraswitch::camTwoMove);
}

void cameraswitch::only(std::size_t index) {
  // A missing camera is skipped; the others still follow the choice.
  for (std::size_t i = 0; i < cams.size(); ++i)
    if (engine::Camera* cam = cams[i].get()) cam->setEnabled(i == index);
}

}  // namespace play
