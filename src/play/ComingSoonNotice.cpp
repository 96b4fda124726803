#include "play/ComingSoonNotice.h"

#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/Scene.h"
#include "play/SceneObjectSwitch.h"

namespace play {

ComingSoonNotice::ComingSoonNotice() { bindMethod("BackToMenu", &ComingSoonNotice::BackToMenu); }

void ComingSoonNotice::onFirstFrame() {
  switchObject(panel, true);
  invoke("BackToMenu", secondsShown);
}

void ComingSoonNotice::BackToMenu() {
  // A tap and the timer can both land before the menu is up.
  if (leaving_) return;
  leaving_ = true;
  cancelInvoke("BackToMenu");
  // The level may have been paused under the panel; the menu runs at full speed.
  mutableTime().setTimeScale(1.0f);
  scenes().loadScene("MainMenu");
}

void ComingSoonNotice::listRequiredReferences(engine::ReferenceCheck& check) const { check.require("panel", panel); }

}  // namespace play
