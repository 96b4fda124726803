/*
 * Fetches the animators of the title objects on each enabling and writes one flag value to all of
 * them. onEnabled writes false, which shows the buttons, and BackAnimation writes true, which
 * plays them out. setAll works on the references that onEnabled has filled, so a BackAnimation
 * before the first enabling changes nothing.
 */
#include "menu/MainPlayAnimation.h"

#include "engine/scene/ReferenceCheck.h"

namespace menu {
namespace {

engine::Animator* animatorOf(const engine::Ref<engine::SceneObject>& object) {
  return object ? object->getComponent<engine::Animator>() : nullptr;
}

// An object that is unset or has no animator ends up here as an empty reference and is skipped, so
// the others still animate.
void setParameter(const engine::Ref<engine::Animator>& animator, const char* parameter, bool value) {
  if (engine::Animator* a = animator.get()) a->setBool(parameter, value);
}

}  // namespace

void MainPlayAnimation::onEnabled() {
  animator1 = animatorOf(play);
  animator2 = animatorOf(more);
  animator3 = animatorOf(rate);
  animator4 = animatorOf(ads);
  animator5 = animatorOf(Privacy);
  animator6 = animatorOf(setting);
  animator7 = animatorOf(exit);
  animator8 = animatorOf(logo);
  setAll(false);
}

void MainPlayAnimation::BackAnimation() { setAll(true); }

void MainPlayAnimation::setAll(bool value) {
  setParameter(animator1, "play", value);
  setParameter(animator2, "more", value);
  setParameter(animator3, "rate", value);
  setParameter(animator4, "ads", value);
  // The privacy button's animator was made from the ads button's and shares its parameter.
  setParameter(animator5, "ads", value);
  setParameter(animator6, "setting", value);
  setParameter(animator7, "exit", value);
  setParameter(animator8, "logo", value);
}

void MainPlayAnimation::listRequiredReferences(engine::ReferenceCheck& check) const {
  check.require("play", play);
  check.require("more", more);
  check.require("rate", rate);
  check.require("ads", ads);
  check.require("Privacy", Privacy);
  check.require("setting", setting);
  check.require("exit", exit);
  check.require("logo", logo);
}

}  // namespace menu
