/*
 * Shows the chosen driver, gives the player control of the rickshaw, and then works the pick-up
 * and drop zones. While the rickshaw stays in a zone, each trigger call advances the carrier
 * handler's fill bar; the call that completes it switches the zone off and tells the handler.
 * Collisions are counted separately and passed on to the game controller.
 */
#include "modes/driverLoad.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/store/ProgressStore.h"
#include "modes/BoardingFillBar.h"
#include "modes/GameplayHandlerCarrier.h"
#include "play/GameController.h"
#include "play/HitAllowance.h"
#include "play/SceneObjectSwitch.h"
#include "progress/ProgressKeys.h"
#include "vehicle/Kestro_CarControllerV3.h"

namespace modes {

engine::Ref<driverLoad> driverLoad::instance;

driverLoad::driverLoad() {
  // Contacts arrive even before this component is enabled, so hits count from the start;
  // onTriggerStay therefore has to check enabled() itself.
  receiveContactsWhileDisabled(true);
  bindMethod("wrongfalse", &driverLoad::wrongfalse);
}

void driverLoad::listRequiredReferences(engine::ReferenceCheck& check) const {
  check.require("maledriver", maledriver);
  check.require("femaleDriver", femaleDriver);
  check.require("drivermale1", drivermale1);
  check.require("path", path);
}

void driverLoad::onFirstFrame() {
  instance = this;
  // A stored number other than 0, 1 or 2 switches no driver on.
  const int driver = store().getInt(progress::keys::kCharacterNo);
  if (driver == 0) play::switchObject(maledriver, true);
  if (driver == 1) play::switchObject(femaleDriver, true);
  if (driver == 2) play::switchObject(drivermale1, true);
  // The keys drive the rickshaw only once someone sits in it.
  if (auto* controller = sceneObject().getComponent<vehicle::Kestro_CarControllerV3>()) controller->SetCanControl(true);
}

void driverLoad::onDestroyed() {
  // Clears the shared reference only if it still points here, so a newer instance is not lost.
  if (instance.get() == this) instance.reset();
}

engine::RigidBody* driverLoad::body() const { return sceneObject().getComponent<engine::RigidBody>(); }

// Returns true only on the step that completes the bar. Progress is kept in the bar's own fill
// amount, which pick-up and drop share. Without a handler or bar it returns false, so the zone
// does not complete.
bool driverLoad::fillStepInZone() {
  GameplayHandlerCarrier* handler = GameplayHandlerCarrier::instance.get();
  engine::UIImage* bar = handler ? handler->fillImg.get() : nullptr;
  if (!bar) return false;
  if (engine::Transform* frame = bar->sceneObject().transform().parent()) frame->sceneObject().setActive(true);
  bar->sceneObject().setActive(true);
  const FillBarStep step = BoardingFillBar::afterStepInside(bar->fillAmount());
  bar->setFillAmount(step.fill);
  engine::RigidBody* rigidBody = body();
  // Holds the rickshaw still while the bar fills; the completing step below releases it again.
  if (rigidBody) rigidBody->setIsKinematic(true);
  if (!step.complete) return false;
  if (rigidBody) rigidBody->setIsKinematic(false);
  if (engine::Transform* frame = bar->sceneObject().transform().parent()) frame->sceneObject().setActive(false);
  bar->sceneObject().setActive(false);
  return true;
}

void driverLoad::onTriggerStay(engine::Collider& other) {
  // Zones run from boarding on; until then only hits are heard.
  if (!enabled()) return;
  GameplayHandlerCarrier* handler = GameplayHandlerCarrier::instance.get();
  if (!handler) return;
  const int level = store().getInt(progress::keys::kLevelNo);
  const engine::SceneObject& zone = other.sceneObject();
  // The tag is tested first, because fillStepInZone advances the bar as a side effect and must not
  // run for other triggers.
  if (zone.compareTag(kPickTag) && fillStepInZone()) {
    if (engine::SceneObject* pick = handler->levelEntry(handler->pickPoint, level)) pick->setActive(false);
    handler->FillAmountComPick();
  }
  if (zone.compareTag(kDropTag) && fillStepInZone()) {
    if (engine::SceneObject* drop = handler->levelEntry(handler->dropPoint, level)) drop->setActive(false);
    handler->FillAmountComDrop();
  }
}

void driverLoad::onCollisionEnter(const engine::Collision& collision) {
  const engine::SceneObject* other = collision.sceneObject;
  // A collision that names no scene object skips the tag test and counts as a hit.
  if (other && !play::HitAllowance::countsAsHit(other->tag())) return;
  ++hits_;
  if (play::GameController* controller = play::GameController::instance.get()) controller->HitCar();
}

void driverLoad::wrongfalse() {
  if (GameplayHandlerCarrier* handler = GameplayHandlerCarrier::instance.get()) play::switchObject(handler->wrongDir, true);
}

}  // namespace modes
