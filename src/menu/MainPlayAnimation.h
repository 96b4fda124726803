#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Animator.h"

namespace menu {

// Shows the title buttons (their animators' show states) whenever the title
// comes up, and plays them out again on BackAnimation.
class MainPlayAnimation : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> play, more, rate, ads, Privacy, setting, exit, logo;

  MainPlayAnimation() { bindMethod("BackAnimation", &MainPlayAnimation::BackAnimation); }
  void listRequiredReferences(engine::ReferenceCheck& check) const override;
  void onEnabled() override;
  void BackAnimation();

 private:
  void setAll(bool value);
  engine::Ref<engine::Animator> animator1, animator2, animator3, animator4, animator5, animator6, animator7, animator8;
};

}  // namespace menu
