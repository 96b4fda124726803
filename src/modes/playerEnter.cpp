/*
 * Changes the level over from walking to driving when this object enters the boarding zone. The
 * trigger callback does most of it at once, behind the fade: it hides mainPlayer, enables the
 * vehicle's driverLoad and shows the current level's pick-up point and arrows. It then schedules
 * InvokeFade by its bound name, which takes the fade away and shows the controls.
 */
#include "modes/playerEnter.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/store/ProgressStore.h"
#include "modes/GameplayHandlerCarrier.h"
#include "modes/driverLoad.h"
#include "play/GameController.h"
#include "play/SceneObjectSwitch.h"
#include "progress/ProgressKeys.h"

namespace modes {

playerEnter::playerEnter() { bindMethod("InvokeFade", &playerEnter::InvokeFade); }

void playerEnter::listRequiredReferences(engine::ReferenceCheck& check) const {
  check.require("mainPlayer", mainPlayer);
  check.require("kestroCam", kestroCam);
  check.require("fadein", fadein);
  check.require("mobileCntrl", mobileCntrl);
  check.require("bgSnd", bgSnd);
}

void playerEnter::onTriggerEnter(engine::Collider& other) {
  if (!other.sceneObject().compareTag(kEntryTag)) return;
  GameplayHandlerCarrier* handler = GameplayHandlerCarrier::instance.get();
  const auto& s = store();
  const int level = s.getInt(progress::keys::kLevelNo);
  play::switchObject(mainPlayer, false);
  // Without a carrier handler the vehicle and pick-up parts are skipped, but the camera, fade and
  // controls still change over.
  if (handler) {
    if (engine::SceneObject* rickshaw = handler->currentVehicle())
      if (auto* load = rickshaw->getComponent<driverLoad>()) load->setEnabled(true);
    play::switchObject(handler->joystart, false);
    if (engine::SceneObject* arrows = handler->levelEntry(handler->pickArrow, level)) arrows->setActive(true);
    if (engine::SceneObject* pick = handler->levelEntry(handler->pickPoint, level)) pick->setActive(true);
  }
  play::switchObject(kestroCam, true);
  play::switchObject(fadein, true);
  play::switchObject(bgSnd, true);
  invoke("InvokeFade", kFadeSeconds);
  // Switching off the parent takes the zone with it, so boarding is not triggered again; a zone
  // without a parent stays active.
  if (engine::Transform* zoneParent = other.sceneObject().transform().parent())
    zoneParent->sceneObject().setActive(false);
  if (s.getInt(progress::keys::kModeNo) == progress::values::kModeCarrier)
    if (play::GameController* controller = play::GameController::instance.get())
      play::switchObject(controller->fuelImgMain, true);
}

void playerEnter::InvokeFade() {
  play::switchObject(fadein, false);
  play::switchObject(mobileCntrl, true);
  play::switchObject(dashboard, true);
}

}  // namespace modes
