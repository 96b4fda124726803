#pragma once

#include <array>
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "packages/camera/FollowCamera.h"

namespace packages {

// The switchable vehicle camera: three views of the player's car (the chase
// view, a low close view and a high far view), each a placement of the chase
// camera it steers. Views go 0, 1, 2, then 0 again.
class CarCameraRig : public engine::Behaviour {
 public:
  struct View {
    float distance;    // metres behind the car
    float height;      // metres above it
    float lookHeight;  // metres above the car's origin the camera aims at
  };
  static constexpr std::array<View, 3> kViews{{{7.0f, 3.0f, 1.0f}, {3.5f, 1.6f, 1.2f}, {12.0f, 6.5f, 0.5f}}};

  engine::Ref<FollowCamera> camera;

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override { camera.remap(map); }
  void listRequiredReferences(engine::ReferenceCheck& check) const override;
  void onEnabled() override { apply(); }

  void nextView();
  int view() const { return view_; }

 private:
  void apply();
  int view_ = 0;
};

}  // namespace packages
