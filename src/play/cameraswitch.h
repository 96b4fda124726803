#pragma once

#include <array>

#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace play {

// The view buttons of a level: the main chase view or one of two others,
// exactly one of the three cameras on at a time.
class cameraswitch : public engine::Behaviour {
 public:
  cameraswitch();
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override {
    for (auto& c : cams) c.remap(map);
  }

  std::array<engine::Ref<engine::Camera>, 3> cams;

  void camMainMove() { only(0); }
  void camOneMove() { only(1); }
  void camTwoMove() { only(2); }

 private:
  void only(std::size_t index);
};

}  // namespace play
