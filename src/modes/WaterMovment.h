#pragma once

#include <memory>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace modes {

// Scrolls the textures of its object's surface with game time, so a canal or
// a pond seems to flow: both texture slots move together, `scrollSpeed`
// texture widths a second.
class WaterMovment : public engine::Behaviour {
 public:
  float scrollSpeed = 0.5f;  // texture widths per second
  engine::Ref<engine::MeshRenderer> rend;  // the object's renderer, found when it starts

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override { rend.remap(map); }

  void onFirstFrame() override;
  void onFrame() override;
};

}  // namespace modes
