#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace modes {

// Sits on the parent of a waypoint chain. The game draws nothing of it; with
// the debug view on (GizmoView) it draws the chain as WaypointDrawing says,
// on an object of its own that follows the chain about.
class GizmoShower : public engine::Behaviour {
 public:
  engine::Color GizmosColor = engine::Color::fromHex(0xFFC107);  // the markers between the ends

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }

  void onFirstFrame() override;
  void onFrameEnd() override;
  void onDestroyed() override;

  // The object that draws the chain: none unless the debug view is on.
  engine::SceneObject* drawing() const { return drawing_.get(); }

 private:
  engine::Ref<engine::SceneObject> drawing_;
};

}  // namespace modes
