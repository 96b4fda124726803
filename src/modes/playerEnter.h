#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace modes {

// On the walking driver of a carrier level: reaching the rickshaw's boarding
// zone ("entry") puts the driver in the saddle, shows the way to the pick-up
// and brings the driving controls up once the fade has passed.
class playerEnter : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> mainPlayer;
  engine::Ref<engine::SceneObject> kestroCam;
  engine::Ref<engine::SceneObject> fadein;
  engine::Ref<engine::SceneObject> mobileCntrl;
  engine::Ref<engine::SceneObject> bgSnd;
  engine::Ref<engine::SceneObject> dashboard;  // shown with the controls, once aboard

  playerEnter();

  void listRequiredReferences(engine::ReferenceCheck& check) const override;
  void onTriggerEnter(engine::Collider& other) override;

  void InvokeFade();

  static constexpr const char* kEntryTag = "entry";
  // Seconds the fade covers the change from walking to driving.
  static constexpr float kFadeSeconds = 1.5f;
};

}  // namespace modes
