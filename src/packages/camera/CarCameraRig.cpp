/*
 * Steps through the views and copies the chosen one into the follow camera's settings, which its
 * own frame update then acts on; without a camera only the index moves.
 */
#include "packages/camera/CarCameraRig.h"

#include "engine/scene/ReferenceCheck.h"

namespace packages {

void CarCameraRig::listRequiredReferences(engine::ReferenceCheck& check) const { check.require("camera", camera); }

void CarCameraRig::nextView() {
  view_ = (view_ + 1) % static_cast<int>(kViews.size());
  apply();
}

void CarCameraRig::apply() {
  FollowCamera* follow = camera.get();
  if (!follow) return;
  const View& v = kViews[static_cast<std::size_t>(view_)];
  follow->distance = v.distance;
  follow->height = v.height;
  follow->lookHeight = v.lookHeight;
}

}  // namespace packages
