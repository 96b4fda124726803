/*
 * Feeds collisions, triggers, near misses and frames into the score sheet, the clock and the bomb
 * gauge, then publishes their values through copySheet. The two OnGameOver overloads differ: the
 * one with a float takes one hit and starts the crash sequence only when no health is left, while
 * the one without ends the run. After the crash sequence AfterCrash stops time and opens the
 * health menu, and the options handler answers with ControlTrue or the final OnGameOver. A
 * finished clock or an exploded bomb ends the run directly, without the health menu.
 */
#include "play/Tarvo_PlayerHandler.h"

#include <charconv>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/UIText.h"
#include "packages/racingkit/GameProperties.h"
#include "packages/traffic/NearMissCheck.h"
#include "packages/traffic/TrafficPool.h"  // NearMissCheck copies its pool reference
#include "packages/vehicle/RoadPool.h"
#include "play/HighwayDashboard.h"
#include "play/SceneObjectSwitch.h"
#include "play/Tarvo_GamePlayHandler.h"
#include "play/Tarvo_OptionsHandler.h"
#include "progress/ProgressKeys.h"
#include "vehicle/Kestro_CarControllerV3.h"

namespace play {

namespace keys = progress::keys;

engine::Ref<Tarvo_PlayerHandler> Tarvo_PlayerHandler::instance;
engine::Notification<> Tarvo_PlayerHandler::OnPlayerSpawned;
engine::Notification<> Tarvo_PlayerHandler::OnNearMiss;
engine::Notification<Tarvo_PlayerHandler&> Tarvo_PlayerHandler::OnPlayerDied;

namespace {

// On a two-way road everything at or left of the centre line is the
// oncoming carriageway (the lane table lays it out the same way).
bool inOncomingLane(float x) { return x <= 0.0f; }

constexpr float kKmhPerMetrePerSecond = 3.6f;
constexpr float kAfterCrashDelay = 1.0f;  // seconds
constexpr std::int32_t kHealthGoneCount = 3;
constexpr int kMaleDriver = 0, kFemaleDriver = 1, kSecondMaleDriver = 2;
constexpr std::string_view kCoinTag = "coins";

// Reads the leading digits and ignores what follows, so "80%" gives 80. Empty, non-numeric or
// overflowing text leaves 0, which the caller takes as no health left.
std::int32_t parseWhole(const std::string& text) {
  std::int32_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

Tarvo_PlayerHandler::Tarvo_PlayerHandler() { bindMethod("AfterCrash", &Tarvo_PlayerHandler::AfterCrash); }

void Tarvo_PlayerHandler::onCreated() {
  instance = this;
  // Leaving here keeps carController, roadPooling and rigid unset, which is one reason the later
  // methods test them before use.
  if (!scene().findObjectOfType<HighwayDashboard>(true)) {
    log().warning("Tarvo_PlayerHandler: no dashboard display in the scene; the highway rules stay off");
    setEnabled(false);
    return;
  }
  carController = sceneObject().getComponentInParent<vehicle::Kestro_CarControllerV3>();
  roadPooling = scene().findObjectOfType<packages::RoadPool>();
  rigid = sceneObject().getComponent<engine::RigidBody>();
  const auto& properties = requiredRecord<packages::GameProperties>();
  // The threshold is compared with the impact speed from onCollisionEnter, so it is in km/h.
  crashRule_ = {.minimumCrashSpeed = properties.crashThreshold, .trafficLayer = properties.trafficCarLayer};
  // Gives the first distance step a starting point on the road; otherwise it would be measured
  // from the origin.
  previousPosition = sceneObject().transform().position();
  if (auto* check = sceneObject().getComponent<packages::NearMissCheck>())
    nearMissWatch_ = check->OnNearMiss.subscribe(
        *this, [this](const packages::NearMissEvent& pass) { nearMiss(pass.vehicleName, pass.onLeft); });
  seatDriver();
}

// The vehicle is on the road: the kit's listeners (the play handler's start hold) start from here.
void Tarvo_PlayerHandler::onFirstFrame() { OnPlayerSpawned.raise(); }

void Tarvo_PlayerHandler::onDestroyed() {
  if (instance.get() == this) instance.reset();
}

void Tarvo_PlayerHandler::seatDriver() {
  const std::int32_t driver = store().getInt(keys::kCharacterNo);
  const std::pair<int, engine::SceneObject*> seats[] = {
      {kMaleDriver, maledriver.get()}, {kFemaleDriver, femaledriver.get()}, {kSecondMaleDriver, drivermale1.get()}};
  // Only switches a model on. The models must start inactive, and a stored number other than 0, 1
  // or 2 seats nobody.
  for (const auto& [index, model] : seats)
    if (model && index == driver) model->setActive(true);
}

// Takes an int because the header does not include the play handler, whose nested Mode enum cannot
// be named there. False when there is no play handler.
bool Tarvo_PlayerHandler::playMode(int which) const {
  const Tarvo_GamePlayHandler* handler = Tarvo_GamePlayHandler::instance.get();
  return handler && static_cast<int>(handler->mode) == which;
}

void Tarvo_PlayerHandler::onCollisionEnter(const engine::Collision& collision) {
  // Comes before the checks, so even a light touch or a contact after the end reaches the sheet.
  sheet_.collision();
  copySheet();
  if (gameOver || !collision.sceneObject) return;
  // An impact at 10 m/s becomes 36 km/h.
  const float impactSpeed = collision.relativeVelocity.magnitude() * kKmhPerMetrePerSecond;
  const bool bombDrive = playMode(static_cast<int>(Tarvo_GamePlayHandler::Mode::Bomb));
  switch (crashRule_.classify(impactSpeed, collision.sceneObject->layer(), bombDrive)) {
    case HighwayHit::ComboOnly:
      return;
    case HighwayHit::BombDamage:
      if (bomb_.hit(impactSpeed)) explode();
      copySheet();
      return;
    case HighwayHit::Health:
      // The argument is there to pick the health overload; its value is not read. Dropping it
      // would end the run on the first hard hit.
      OnGameOver(0.0f);
      return;
  }
}

void Tarvo_PlayerHandler::onTriggerEnter(engine::Collider& other) {
  engine::SceneObject& object = other.sceneObject();
  // A coin already marked for destruction can still report another contact; the second test keeps
  // it from paying twice.
  if (!object.compareTag(kCoinTag) || object.destroyPending()) return;
  if (auto* handler = Tarvo_GamePlayHandler::instance.get()) handler->coinsSound();
  sheet_.coin();
  copySheet();
  scene().destroy(object);
  log().info("Coin: score " + std::to_string(static_cast<int>(score)));
}

void Tarvo_PlayerHandler::OnGameOver(float /*delayTime*/) {
  auto& s = store();
  // The order matters: count the hit, let the options handler lower the meter and rewrite hitTxt,
  // then parse that text. With no options handler or no text the health reads as 0, so the first
  // hit starts the crash sequence.
  s.setInt(keys::kGameHealth, s.getInt(keys::kGameHealth) + 1);
  Tarvo_OptionsHandler* options = Tarvo_OptionsHandler::instance.get();
  if (options) options->Empty_Health_functoin();
  const std::int32_t healthLeft = options && options->hitTxt ? parseWhole(options->hitTxt->text) : 0;
  log().info("Hit: health " + std::to_string(healthLeft));
  if (healthLeft > 0) return;
  OnCarcrash();
  invoke("AfterCrash", kAfterCrashDelay);
}

void Tarvo_PlayerHandler::OnCarcrash() {
  if (auto* options = Tarvo_OptionsHandler::instance.get())
    switchObject(options->carCrash, true);
  log().info("crash");
}

// Runs a second after the last hit, while the crash overlay is showing. It stores the full hit
// count whatever the real number was, then holds the game at time scale 0 until the options
// handler sets it again: to 1 with health restored, or to a crawl on giving up.
void Tarvo_PlayerHandler::AfterCrash() {
  store().setInt(keys::kGameHealth, kHealthGoneCount);
  Tarvo_OptionsHandler* options = Tarvo_OptionsHandler::instance.get();
  if (options) options->ShowVideoPop();
  mutableTime().setTimeScale(0.0f);
  if (auto* car = carController.get()) {
    car->canControl = false;
    car->engineRunning = false;
  }
  if (options) {
    options->TakeRateUs();
    switchObject(options->carCrash, false);
  }
}

void Tarvo_PlayerHandler::OnGameOver() {
  // Raised before gameOver is set and the body is frozen, so listeners still see the vehicle as it
  // was at the end of the drive.
  OnPlayerDied.raise(*this);
  gameOver = true;
  if (auto* car = carController.get()) {
    car->canControl = false;
    car->engineRunning = false;
  }
  if (auto* body = rigid.get()) body->setIsKinematic(true);
}

// Reverses the two switches that AfterCrash turned off; restoreHealth calls it before time runs
// again.
void Tarvo_PlayerHandler::ControlTrue() {
  auto* car = carController.get();
  if (!car) return;
  car->canControl = true;
  car->engineRunning = true;
  car->ResetCar1();
}

void Tarvo_PlayerHandler::nearMiss(const std::string& trafficName, bool leftSide) {
  // Only the latest name on each side is remembered: passes of A, A count once, while A, B, A
  // count three times. The reference makes the assignment below update the member itself.
  std::string& last = leftSide ? currentTrafficCarNameLeft : currentTrafficCarNameRight;
  if (gameOver || last == trafficName) return;
  last = trafficName;
  sheet_.nearMiss();
  copySheet();
  log().info("Near miss: combo " + std::to_string(combo));
  OnNearMiss.raise();
}

void Tarvo_PlayerHandler::onFrame() {
  const Tarvo_GamePlayHandler* handler = Tarvo_GamePlayHandler::instance.get();
  // Nothing is scored and neither clock nor bomb runs during the start hold or after the end.
  if (!handler || !handler->gameStarted || gameOver) return;
  const float frame = time().deltaTime();
  const engine::Vector3 position = sceneObject().transform().position();
  // Distance comes from the change in position, speed from the body: at 25 m/s, a frame of 0.02 s
  // adds 0.5 m and shows 90 km/h.
  const float metres = (position - previousPosition).magnitude();
  previousPosition = position;
  speed = rigid ? rigid->velocity().magnitude() * kKmhPerMetrePerSecond : 0.0f;
  using Mode = Tarvo_GamePlayHandler::Mode;
  const bool twoWay = handler->mode == Mode::TwoWay;
  // The last argument can be true only on a two-way road; on other modes a negative x has no
  // effect on the sheet.
  sheet_.drive(speed, frame, metres, twoWay, twoWay && inOncomingLane(position.x));
  // The mode is tested first, so the clock loses time only in time attack. The fields are copied
  // before OnGameOver so that its listeners read the final values.
  if (handler->mode == Mode::TimeAttack && clock_.tick(frame)) {
    log().info("Time up");
    copySheet();
    OnGameOver();
    return;
  }
  if (handler->mode == Mode::Bomb && bomb_.tick(speed, frame)) explode();
  copySheet();

}

void Tarvo_PlayerHandler::explode() {
  // The scene's effect is inactive and so is its copy until it is switched on; the original stays
  // as it was.
  if (auto* effect = explosionEffect.get()) {
    auto& blast = scene().instantiate(*effect, sceneObject().transform().position(),
                                      sceneObject().transform().rotation());
    blast.setActive(true);
  }
  if (auto* body = rigid.get()) body->setIsKinematic(true);
  log().info("Bomb exploded");
  // Brings the public fields up to date before OnGameOver notifies its listeners.
  copySheet();
  OnGameOver();
}

// The public fields are mirrors: a value written to them directly is lost at the next copy, so
// changes belong in the sheet, the clock or the gauge. Call this after changing any of those.
void Tarvo_PlayerHandler::copySheet() {
  score = sheet_.score();
  distance = sheet_.distanceKm();
  combo = sheet_.combo();
  maxCombo = sheet_.maxCombo();
  nearMisses = sheet_.nearMisses();
  comboTime = sheet_.comboTime();
  highSpeedCurrent = sheet_.highSpeedCurrent();
  highSpeedTotal = sheet_.highSpeedTotal();
  opposideDirectionCurrent = sheet_.oppositeDirectionCurrent();
  opposideDirectionTotal = sheet_.oppositeDirectionTotal();
  timeLeft = clock_.secondsLeft();
  bombTriggered = bomb_.armed();
  bombHealth = bomb_.health();
}

}  // namespace play
