/*
 * Runs a race from the starting grid through the camera countdown and keeps the position board up
 * to date. onFirstFrame chooses the rickshaw, sizes the standings for the level, then calls
 * StartAllocation, StartPositioning and StartCam in that order. Delayed calls show the camera
 * shots, release the player at GoCam and the opponents at AiTrue. Meanwhile onFrame has
 * StartAllocation refill posArr and posArr1, sorts them by distance and writes each racer's place
 * to its label and board row. The two arrays run in parallel: the same index means the same racer
 * in both, so they must be resized and reordered together.
 */
#include "engine/store/ProgressStore.h"
#include "modes/GameplayHandlerRacing.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/Scene.h"
#include "modes/DriverName.h"
#include "modes/checkDistancewaypoint.h"
#include "packages/ai/AiDriver.h"
#include "packages/ai/AiRoute.h"
#include "play/SceneObjectSwitch.h"
#include "progress/ProgressKeys.h"
#include "progress/ProgressRules.h"
#include "vehicle/Kestro_CarControllerV3.h"

namespace modes {

engine::Ref<GameplayHandlerRacing> GameplayHandlerRacing::instance;

namespace {

// Null stands for an index outside the list as well as for an entry that is not set, so callers
// need one test only.
template <class T>
T* entry(const std::vector<engine::Ref<T>>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)].get();
}

void placeOn(engine::SceneObject& racer, const engine::Transform& spot) {
  racer.transform().setPositionAndRotation(spot.position(), spot.rotation());
}

// Used both to write a row and to recognise it. If the two ever differed, rowReads would fail each
// time and the rows would be rebuilt every frame.
constexpr std::string_view kRankGap = "     ";

// A board row reads "<rank><gap><name>"; checked in place, so a row that
// already reads right costs no new string.
bool rowReads(const std::string& text, std::size_t rank, const std::string& name) {
  // The longest 64-bit number has 20 digits, so the conversion always fits.
  char digits[24];
  const auto written = std::to_chars(std::begin(digits), std::end(digits), rank);
  const std::string_view rankText(digits, static_cast<std::size_t>(written.ptr - digits));
  const std::string_view row(text);
  // The length is compared first, which also keeps both substr offsets inside the row. For rank 2
  // and the name "Bot" the row must have 1 + 5 + 3 = 9 characters before its parts are looked at.
  return row.size() == rankText.size() + kRankGap.size() + name.size() && row.starts_with(rankText) &&
         row.substr(rankText.size(), kRankGap.size()) == kRankGap &&
         row.substr(rankText.size() + kRankGap.size()) == name;
}

}  // namespace

// The countdown and coin steps are started through invoke by these strings, so the names here and
// in the invoke calls have to match.
GameplayHandlerRacing::GameplayHandlerRacing() {
  bindMethod("StartAllocation", &GameplayHandlerRacing::StartAllocation);
  bindMethod("StartPositioning", &GameplayHandlerRacing::StartPositioning);
  bindMethod("StartCam", &GameplayHandlerRacing::StartCam);
  bindMethod("firstCam", &GameplayHandlerRacing::firstCam);
  bindMethod("SecondCam", &GameplayHandlerRacing::SecondCam);
  bindMethod("ThridCam", &GameplayHandlerRacing::ThridCam);
  bindMethod("GoCam", &GameplayHandlerRacing::GoCam);
  bindMethod("AiTrue", &GameplayHandlerRacing::AiTrue);
  bindMethod("CoinsSound", &GameplayHandlerRacing::CoinsSound);
  bindMethod("coinsGayab", &GameplayHandlerRacing::coinsGayab);
}

void GameplayHandlerRacing::onFirstFrame() {
  instance = this;
  becomeActive();
  auto& s = store();
  level_ = s.getInt(progress::keys::kLevelNo);
  const int vehicle = s.getInt(progress::keys::kVehNo);

  // Only a warning: chosenRickshaw below falls back to another entry by itself.
  if (!entry(playerRikshaw, vehicle))
    log().warning("GameplayHandlerRacing: no player rickshaw for vehNo " + std::to_string(vehicle) +
                  "; racing the first one there is");
  if (engine::SceneObject* chosen = chosenRickshaw()) chosen->setActive(true);
  // Found by tag and not by index, after the chosen rickshaw is switched on. holdPlayer works on
  // this reference, so it has to follow.
  player = scene().findWithTag("Player");
  holdPlayer(true);

  if (engine::SceneObject* finish = entry(endpointRace, level_)) finish->setActive(true);
  if (engine::SceneObject* arrows = entry(arrowsRace, level_)) arrows->setActive(true);

  if (level_ >= 0 && static_cast<std::size_t>(level_) < levelPlayers.size()) {
    opponents_ = levelPlayers[static_cast<std::size_t>(level_)];
  } else {
    log().warning("GameplayHandlerRacing: levelPlayers has no entry for level " + std::to_string(level_) +
                  "; racing one opponent");
    opponents_ = 1;
  }
  // The grid, the slots and the board have room for five opponents at most.
  opponents_ = std::clamp(opponents_, 1, 5);
  // The limit by aiRikshaw comes last and may bring the count down to 0. For example, 7 in
  // levelPlayers becomes 5, and with three computer rickshaws 3, which makes four racers with the
  // player.
  opponents_ = std::min(opponents_, static_cast<int>(aiRikshaw.size()));

  const std::size_t racers = static_cast<std::size_t>(opponents_) + 1;
  // One slot for each racer, the player included. From here on posArr is not empty, which is what
  // lets onFrame start its work.
  posArr.assign(racers, 0.0f);
  posArr1.assign(racers, engine::Ref<engine::SceneObject>{});
  // Takes the shorter of the two lengths, so a board with fewer rows than racers doesn't read past
  // its end. Rows beyond the number of racers are not switched on here.
  positonsTxtfinal.assign(positonsTxt.begin(), positonsTxt.begin() + static_cast<std::ptrdiff_t>(
                                                                          std::min(racers, positonsTxt.size())));
  for (const auto& row : positonsTxtfinal) {
    if (!row) continue;
    row->sceneObject().setActive(true);
    if (engine::Transform* parent = row->transform().parent()) parent->sceneObject().setActive(true);
  }

  // An opponent that StartPositioning has yet to switch on is passed over by this first call and
  // picked up by the one in onFrame.
  StartAllocation();
  StartPositioning();
  StartCam();
}

void GameplayHandlerRacing::onDestroyed() {
  // Cleared only while it still points to this handler, so one that started later is not lost.
  if (instance.get() == this) instance.reset();
  stepDown();
}

engine::SceneObject* GameplayHandlerRacing::currentFinish() const { return entry(endpointRace, level_); }

// The store is read on every call. The rickshaw switched on at the start and the one whose cameras
// are shown are the same only while the stored number stays unchanged during the race.
engine::SceneObject* GameplayHandlerRacing::chosenRickshaw() const {
  if (engine::SceneObject* chosen = entry(playerRikshaw, store().getInt(progress::keys::kVehNo))) return chosen;
  // A stored rickshaw this scene does not have (a newer save, a damaged key):
  // a race with some rickshaw beats a race with none.
  for (const auto& car : playerRikshaw)
    if (car) return car.get();
  return nullptr;
}

// Gives the flag itself, so callers can both read and set it. Slots 0 to 5 have one; beyond that
// the result is null.
bool* GameplayHandlerRacing::slotMark(std::size_t slot) {
  switch (slot) {
    case 0: return &firsttrue;
    case 1: return &secondtrue;
    case 2: return &thirdtrue;
    case 3: return &foutrhtrue;
    case 4: return &fifthtrue;
    case 5: return &sixtrue;
    default: return nullptr;
  }
}

// Keeps each racer's components in a table, so onFrame needn't search for them for each racer. A
// component the racer lacks is null, and callers have to test for it.
GameplayHandlerRacing::RacerParts GameplayHandlerRacing::partsOf(engine::SceneObject& racer) const {
  const RacerTable& table = racerParts_.get([this] {
    const std::array<engine::SceneObject*, kMostRacers> racers = {
        player.get(), enemy1obj.get(), enemy2obj.get(), enemy3obj.get(), enemy4obj.get(), enemy5obj.get()};
    RacerTable found{};
    for (std::size_t k = 0; k < kMostRacers; ++k)
      if (engine::SceneObject* r = racers[k])
        found[k] = {r, r->getComponent<checkDistancewaypoint>(), r->getComponent<DriverName>()};
    return found;
  });
  for (const RacerParts& parts : table)
    if (parts.racer == &racer) return parts;
  // Someone the table was not made with (the slots were re-pointed since).
  return {&racer, racer.getComponent<checkDistancewaypoint>(), racer.getComponent<DriverName>()};
}

// Slots the race doesn't have are ignored. The mark tells StartAllocation that the following slot
// may be used; it is only ever set here, not cleared.
void GameplayHandlerRacing::placeInSlot(std::size_t slot, engine::SceneObject& racer, float distance) {
  if (slot >= posArr.size()) return;
  posArr[slot] = distance;
  // Written only when the racer in the slot has changed, which spares a new reference in frames
  // where the order stays the same.
  if (posArr1[slot].get() != &racer) posArr1[slot] = &racer;
  if (bool* mark = slotMark(slot)) *mark = true;
}

// Goes back to the fixed order, player first and then the enemy slots, before every sort, because
// the previous sort has moved the racers about. Only racers active in the scene are entered.
void GameplayHandlerRacing::StartAllocation() {
  const auto distanceOf = [this](engine::SceneObject& racer) {
    auto* d = partsOf(racer).distance;
    // A racer without the component counts as 0 and so sorts to the front.
    return d ? d->distance : 0.0f;
  };
  if (engine::SceneObject* p = player.get(); p && p->activeInHierarchy()) {
    playerpos1 = distanceOf(*p);
    placeInSlot(0, *p, playerpos1);
  }
  // Guards the subtraction: with an empty list, size() - 1 would wrap round to a huge slot number.
  const std::size_t lastSlot = posArr.empty() ? 0 : posArr.size() - 1;
  engine::SceneObject* opponents[5] = {enemy1obj.get(), enemy2obj.get(), enemy3obj.get(), enemy4obj.get(),
                                       enemy5obj.get()};
  float* lastDistance[5] = {&enemy1, &enemy2, &enemy3, &enemy4, &enemy5};
  for (std::size_t k = 1; k <= 5; ++k) {
    engine::SceneObject* racer = opponents[k - 1];
    if (!racer || !racer->activeInHierarchy()) continue;
    std::size_t slot = 0;
    if (k == 1) {
      // In a race without opponents the last slot is 0, and the test below then skips this racer.
      slot = lastSlot >= 1 ? 1 : 0;
    } else {
      // The highest free-or-taken slot that follows a filled one and that the race has.
      for (std::size_t j = std::min(k, lastSlot); j >= 1; --j)
        if (*slotMark(j - 1)) {
          // Example with three opponents on a first run where enemy 2 is inactive: enemy 3 tries
          // slot 3, finds slot 2 unmarked, and takes slot 2 because slot 1 is filled.
          slot = j;
          break;
        }
    }
    // Slot 0 belongs to the player, so 0 here means that no place was found.
    if (slot == 0) continue;
    *lastDistance[k - 1] = distanceOf(*racer);
    placeInSlot(slot, *racer, *lastDistance[k - 1]);
  }
}

// Nearest the finish first; racers at the same distance keep their slot order.
// An insertion sort in place: the same order a stable sort gives, with no
// buffers for a handful of racers.
void GameplayHandlerRacing::sortByDistance() {
  // Distances 40, 25, 25 become 25, 40, 25 and then 25, 25, 40. The strict comparison stops the
  // last 25 behind its equal.
  for (std::size_t i = 1; i < posArr.size(); ++i) {
    const float distance = posArr[i];
    // Taken out first, because the shifting below overwrites slot i. Each reference moves along
    // with its distance.
    engine::Ref<engine::SceneObject> racer = std::move(posArr1[i]);
    std::size_t j = i;
    for (; j > 0 && distance < posArr[j - 1]; --j) {
      posArr[j] = posArr[j - 1];
      posArr1[j] = std::move(posArr1[j - 1]);
    }
    posArr[j] = distance;
    posArr1[j] = std::move(racer);
  }
}

void GameplayHandlerRacing::onFrame() {
  // Nothing to rank until onFirstFrame has sized the arrays.
  if (posArr.empty()) return;
  StartAllocation();
  sortByDistance();

  for (std::size_t i = 0; i < posArr1.size(); ++i) {
    engine::SceneObject* racer = posArr1[i].get();
    if (!racer) continue;
    DriverName* label = partsOf(*racer).label;
    // Places count from 1, indices from 0.
    if (label) label->position = static_cast<std::int32_t>(i) + 1;
    if (i < positonsTxtfinal.size() && positonsTxtfinal[i]) {
      std::string& row = positonsTxtfinal[i]->text;
      const std::string& name = label ? label->name : racer->name();
      if (!rowReads(row, i + 1, name)) row = std::to_string(i + 1) + std::string(kRankGap) + name;
    }
  }
}

void GameplayHandlerRacing::StartPositioning() {
  engine::SceneObject* grid = entry(startPoint, level_);
  // Without a grid the method ends here: the player stays where it is, and no opponent is switched
  // on or given a route.
  if (!grid) {
    log().warning("GameplayHandlerRacing: no start grid for level " + std::to_string(level_));
    return;
  }
  // The grid's child 0 is the player's spot; opponent i takes child i + 1.
  if (engine::SceneObject* p = player.get())
    if (engine::Transform* spot = grid->transform().child(0)) placeOn(*p, *spot);
  engine::SceneObject* route = entry(waypointrace, level_);
  for (int i = 0; i < opponents_; ++i) {
    engine::SceneObject* racer = entry(aiRikshaw, i);
    if (!racer) continue;
    racer->setActive(true);
    // Held as soon as it is switched on, so it can't roll off before AiTrue releases it.
    holdOnGrid(racer, true);
    if (engine::Transform* spot = grid->transform().child(static_cast<std::size_t>(i) + 1))
      placeOn(*racer, *spot);
    else
      log().warning("GameplayHandlerRacing: the start grid of level " + std::to_string(level_) + " has no spot " +
                    std::to_string(i + 1));
    if (route) route->setActive(true);
    // The route may be null, when the level has none or its object carries no AiRoute. The driver
    // only gets its route here; AiTrue enables it.
    if (auto* driver = racer->getComponent<packages::AiDriver>())
      driver->setRoute(route ? route->getComponent<packages::AiRoute>() : nullptr);
  }
}

// The shots are children of "StartCam" under the chosen rickshaw, in showing order. If any link is
// missing the result is null, and showShot then switches only the text.
engine::SceneObject* GameplayHandlerRacing::startCamShot(std::size_t shot) const {
  engine::SceneObject* chosen = chosenRickshaw();
  if (!chosen) return nullptr;
  engine::Transform* shots = chosen->transform().find("StartCam");
  engine::Transform* child = shots ? shots->child(shot) : nullptr;
  return child ? &child->sceneObject() : nullptr;
}

// Camera and text share the index for shots 0 to 2. Text 3 has no camera, so GoCam and AiTrue
// switch it themselves.
void GameplayHandlerRacing::showShot(std::size_t shot, bool on) {
  if (engine::SceneObject* camera = startCamShot(shot)) camera->setActive(on);
  if (shot < startTxt.size()) play::switchObject(startTxt[shot], on);
}

// All four delays count from this moment and not from one another, so kSecondShot, kThirdShot and
// kGo must rise in that order for the shots to follow on.
void GameplayHandlerRacing::StartCam() {
  invoke("firstCam", 0.0f);
  invoke("SecondCam", kSecondShot);
  invoke("ThridCam", kThirdShot);
  invoke("GoCam", kGo);
}

void GameplayHandlerRacing::firstCam() { showShot(0, true); }

void GameplayHandlerRacing::SecondCam() {
  showShot(0, false);
  showShot(1, true);
}

void GameplayHandlerRacing::ThridCam() {
  showShot(1, false);
  showShot(2, true);
}

void GameplayHandlerRacing::GoCam() {
  showShot(2, false);
  if (startTxt.size() > 3) play::switchObject(startTxt[3], true);
  play::switchObject(mobileCOntrol, true);
  play::switchObject(positioncontrol, true);
  play::switchObject(bgSound, true);
  holdPlayer(false);
  underway_ = true;
  // An autopilot in the player's seat drives from GO, like the player would.
  if (engine::SceneObject* p = player.get())
    if (auto* autopilot = p->getComponent<packages::AiDriver>()) {
      // The route is switched on here too, because StartPositioning does so only inside its loop
      // over opponents. It is set before the autopilot is enabled, so that driving starts with a
      // route.
      engine::SceneObject* route = entry(waypointrace, level_);
      if (route) route->setActive(true);
      autopilot->setRoute(route ? route->getComponent<packages::AiRoute>() : nullptr);
      autopilot->setEnabled(true);
    }
  // Opponents leave kReleaseAfterGo later than the player, and the last start text stays up for
  // the same time.
  invoke("AiTrue", kReleaseAfterGo);
}

// Until GO the rickshaw answers nothing the player does: no key, pad or
// on-screen button and no automatic throttle gets it off the grid early.
void GameplayHandlerRacing::holdPlayer(bool held) { holdOnGrid(player.get(), held); }

// A held racer stands on its handbrake.
void GameplayHandlerRacing::holdOnGrid(engine::SceneObject* racer, bool held) {
  // A null racer, or one without this controller, is left alone, so callers needn't check first.
  if (auto* controller = racer ? racer->getComponent<vehicle::Kestro_CarControllerV3>() : nullptr)
    controller->SetCanControl(!held);
}

void GameplayHandlerRacing::AiTrue() {
  if (startTxt.size() > 3) play::switchObject(startTxt[3], false);
  for (int i = 0; i < opponents_; ++i)
    if (engine::SceneObject* racer = entry(aiRikshaw, i)) {
      // Both are needed for an opponent to set off: the controller has to accept input again and
      // the driver has to be enabled to give it.
      holdOnGrid(racer, false);
      if (auto* driver = racer->getComponent<packages::AiDriver>()) driver->setEnabled(true);
    }
}

void GameplayHandlerRacing::CoinsSound() {
  play::switchObject(coinsAnim, true);
  audi.playOneShot(coinsSnd);
  // The coins are not added yet; that happens in coinsGayab, together with hiding the animation.
  invoke("coinsGayab", kCoinCreditDelay);
}

void GameplayHandlerRacing::coinsGayab() {
  play::switchObject(coinsAnim, false);
  progress::addCoins(store(), kCoinValue);
}

void GameplayHandlerRacing::listRequiredReferences(engine::ReferenceCheck& check) const {
  // Per-level lists: only this level's entries are in use.
  check.requireEntry("endpointRace", endpointRace, level_);
  check.requireEntry("arrowsRace", arrowsRace, level_);
  check.requireEntry("waypointrace", waypointrace, level_);
  check.requireEntry("startPoint", startPoint, level_);
  // Read from the store because the rickshaw number is not kept as a member. The check is for the
  // stored entry itself, not for the one chosenRickshaw may fall back to.
  check.requireEntry("playerRikshaw", playerRikshaw, store().getInt(progress::keys::kVehNo));
  // One named slot for each computer racer of the level.
  const engine::Ref<engine::SceneObject>* enemySlots[] = {&enemy1obj, &enemy2obj, &enemy3obj, &enemy4obj, &enemy5obj};
  // With three computer rickshaws, enemy1obj to enemy3obj are required; the count stops at the
  // five slots there are.
  const std::size_t racers = std::min(aiRikshaw.size(), std::size(enemySlots));
  for (std::size_t k = 0; k < racers; ++k) check.require("enemy" + std::to_string(k + 1) + "obj", *enemySlots[k]);
  check.require("mobileCOntrol", mobileCOntrol);
  check.require("positioncontrol", positioncontrol);
  check.require("coinsAnim", coinsAnim);
  check.require("bgSound", bgSound);
  check.requireEach("positonsTxt", positonsTxt);
  check.requireEach("aiRikshaw", aiRikshaw);
  check.requireEach("startTxt", startTxt);
}

}  // namespace modes
