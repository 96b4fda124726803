/*
 * Reacts to what the player's vehicle touches. A "finish" trigger settles the race once: the place
 * is read from the DriverName on the same object, and it sends the controller down its win or its
 * loss path. Coins are handled apart from that, so they can still be collected after the race is
 * decided. The follow camera is let go a moment later by a delayed call.
 */
#include "engine/store/ProgressStore.h"
#include "play/PlayerRaceEnd.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/Scene.h"
#include "modes/DriverName.h"
#include "modes/GameplayHandlerRacing.h"
#include "play/GameController.h"
#include "play/GhostRecorder.h"
#include "play/SceneObjectSwitch.h"
#include "progress/ProgressKeys.h"

namespace play {

// invoke finds the method by this string, so it must match the one used in onTriggerEnter.
PlayerRaceEnd::PlayerRaceEnd() { bindMethod("afteroneseccom", &PlayerRaceEnd::afteroneseccom); }

void PlayerRaceEnd::remapReferences(const engine::CloneMap& map) {
  posTxtFail.remap(map);
  posTxtcomplete.remap(map);
  cam.remap(map);
  drivermale.remap(map);
  driverFemale.remap(map);
  drivermale1.remap(map);
  camPart.remap(map);
  spr.remap(map);
}

void PlayerRaceEnd::showSprite(const std::string& sprite) {
  if (engine::UIImage* image = spr.get()) image->sprite = sprite;
}

void PlayerRaceEnd::onFirstFrame() {
  switch (store().getInt(progress::keys::kCharacterNo)) {
    case 0:
      switchObject(drivermale, true);
      showSprite(sprmale);
      break;
    case 1:
      switchObject(driverFemale, true);
      showSprite(sprfemale);
      break;
    case 2:
      switchObject(drivermale1, true);
      showSprite(sprmale);
      break;
    // An unknown character number leaves the drivers and the picture as the scene has them.
    default:
      break;
  }
}

void PlayerRaceEnd::onTriggerEnter(engine::Collider& other) {
  engine::SceneObject& touched = other.sceneObject();
  auto* racing = modes::GameplayHandlerRacing::instance.get();
  GameController* controller = GameController::instance.get();
  // One finish per level: a second contact, or a finish after the clock ran
  // out, must not pay or decide again.
  const bool decided = gameend || (controller && controller->gameEnd);
  if (touched.compareTag("finish") && !decided) {
    invoke("afteroneseccom", kCameraReleaseDelay);
    // Set on this object as well as checked on the controller, so a second contact is refused even
    // in a scene without a controller.
    gameend = true;
    if (racing) switchObject(racing->positioncontrol, false);
    auto* label = sceneObject().getComponent<modes::DriverName>();
    // Without a DriverName the place is 0, which counts as a loss.
    const int place = label ? label->position : 0;
    const std::string line = "YOU GOT " + std::to_string(place) + " POSITION";
    if (place == 1) {
      // The ghost is offered only after a win; a lost race never reaches the recorder.
      if (auto* ghost = sceneObject().getComponent<GhostRecorder>()) ghost->keepIfQuickest();
      if (controller) controller->RaceWinFunction();
      switchObject(camPart, true);
      if (posTxtcomplete) posTxtcomplete->text = line;
      log().info("Win Race");
    } else {
      if (controller) controller->RaceLooseFunction();
      if (posTxtFail) posTxtFail->text = line;
      log().info("Fail Race");
    }
  }
  // A coin waiting to be destroyed can still be touched; this check keeps it from sounding again.
  if (touched.compareTag("coins") && !touched.destroyPending()) {
    if (racing) racing->CoinsSound();
    scene().destroy(touched);
  }
}

void PlayerRaceEnd::afteroneseccom() {
  // Emptying the handle leaves the camera without a car to follow; the car itself is untouched.
  if (packages::FollowCamera* camera = cam.get()) camera->playerCar.reset();
}

void PlayerRaceEnd::listRequiredReferences(engine::ReferenceCheck& check) const {
  check.require("posTxtFail", posTxtFail);
  check.require("posTxtcomplete", posTxtcomplete);
  check.require("cam", cam);
}

}  // namespace play
