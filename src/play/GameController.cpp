/*
 * Runs a level's interface: it sets up volumes and mode controls on the first frame, refreshes the
 * coin count and fuel check every frame, and answers the win, loss, pause, sound, sky and
 * announcement calls. The progress store ties these together, since its mode and level numbers
 * choose the control group, the reward entries and the level to load next. A win pays and advances
 * the unlock counter at once, while its panel follows through a delayed call. The on/off buttons
 * keep small counters that wrap after two taps.
 */
#include "engine/store/ProgressStore.h"
#include "play/GameController.h"

#include <charconv>
#include <sstream>
#include <string>

#include "engine/core/Assert.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/Scene.h"
#include "modes/GameplayHandlerRacing.h"
#include "packages/ads/AdService.h"
#include "packages/vehicle/VehicleSettings.h"
#include "play/CheckPointManager.h"
#include "play/ModeHandler.h"
#include "play/SceneObjectSwitch.h"
#include "play/VehicleAnnouncementRule.h"
#include "progress/ProgressKeys.h"
#include "progress/ProgressRules.h"
#include "progress/StoredCounter.h"

namespace play {

namespace keys = progress::keys;
namespace values = progress::values;

engine::Ref<GameController> GameController::instance;

namespace {

void setText(const engine::Ref<engine::UIText>& text, const std::string& value) {
  if (engine::UIText* t = text.get()) t->text = value;
}

// The win total is read back from its label, as the panel shows it; a label
// that holds no number pays nothing rather than garbage.
std::int32_t parseWhole(const std::string& text) {
  std::int32_t value = 0;
  // Parsing stops at the first character that is not part of the number, so "150 coins" gives 150,
  // while "coins" or a leading space is an error and gives 0.
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc{} ? value : 0;
}

// Volumes read in the log as a player would write them: 1, 0.5, 0.25.
std::string shortNumber(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

// Ties each handler to the name it is called by. The delayed calls to GameWinPanel and
// RaceLoosePanel use these same strings, so a name changed here must change there too.
GameController::GameController() {
  bindMethod("GameWinPanel", &GameController::GameWinPanel);
  bindMethod("RaceLoosePanel", &GameController::RaceLoosePanel);
  bindMethod("RaceWinFunction", &GameController::RaceWinFunction);
  bindMethod("RaceLooseFunction", &GameController::RaceLooseFunction);
  bindMethod("AllBtnDisactive", &GameController::AllBtnDisactive);
  bindMethod("NextBtn", &GameController::NextBtn);
  bindMethod("RestartBtn", &GameController::RestartBtn);
  bindMethod("HomeBtn", &GameController::HomeBtn);
  bindMethod("PauseBtn", &GameController::PauseBtn);
  bindMethod("ResumeBtn", &GameController::ResumeBtn);
  bindMethod("VolumeChange", &GameController::VolumeChange);
  bindMethod("SoundChange", &GameController::SoundChange);
  bindMethod("MusicOnOff", &GameController::MusicOnOff);
  bindMethod("SoundOnOff", &GameController::SoundOnOff);
  bindMethod("RadioChange", &GameController::RadioChange);
  bindMethod("SkyChange", &GameController::SkyChange);
  bindMethod("HornBtn", &GameController::HornBtn);
  bindMethod("TiltBtn", &GameController::TiltBtn);
  bindMethod("TouchBtns", &GameController::TouchBtns);
  bindMethod("Announcment_Open", &GameController::Announcment_Open);
  bindMethod("Announcment_OkBtn", &GameController::Announcment_OkBtn);
  bindMethod("Announcment_CloseBtn", &GameController::Announcment_CloseBtn);
  bindMethod("mediumRectangleBanner", &GameController::mediumRectangleBanner);
  bindMethod("HideBanner", &GameController::HideBanner);
  bindOfferMethods();
}

// Reads one level's entry from a per-level table. A level outside the table costs a warning and
// counts as 0, so a short table means no reward or a hit count of 0 while the level goes on.
std::int32_t GameController::levelEntry(const std::vector<std::int32_t>& table, const char* tableName,
                                        int level) const {
  if (level >= 0 && static_cast<std::size_t>(level) < table.size()) return table[static_cast<std::size_t>(level)];
  log().warning(std::string("GameController: ") + tableName + " has no entry for level " + std::to_string(level) +
                "; using 0");
  return 0;
}

void GameController::onFirstFrame() {
  auto& s = store();
  progress::normalizeRewardVideoAtPlayStart(s);

  const float soundValue = progress::soundVolume(s);
  const float musicValue = progress::musicVolume(s);
  // The sliders take the stored values without notifying, and the volumes are applied directly
  // below. Setup therefore does not lean on the change handlers, which would write the same values
  // back to the store.
  if (Soundbar) Soundbar->setValueWithoutNotify(soundValue);
  if (musicbar) musicbar->setValueWithoutNotify(musicValue);
  applyMusicVolume(musicValue);
  applyEffectsVolume(soundValue);
  log().debug("SoundBar Value is" + shortNumber(Soundbar ? Soundbar->value() : soundValue));

  instance = this;
  service<packages::AdService>().hideBanner(scene());

  const int mode = s.getInt(keys::kModeNo);
  if (mode == values::kModeRacing) {
    switchObject(racingControl, true);
    switchObject(trafficCar, false);
  }
  if (mode == values::kModeCarrier) switchObject(carrierControl, true);
  carrierLevel_ = mode == values::kModeCarrier;

  setText(hitTxt, std::to_string(levelEntry(Noofhits, "Noofhits", s.getInt(keys::kLevelNo))));
  // Every level starts by day, whatever state the town was built in.
  switchObject(streetLights, nightOn());
}

void GameController::onFrame() {
  // Read from the store every frame, so coins gained or spent anywhere show up without a call to
  // this controller.
  setText(totalCoins, std::to_string(progress::coins(store())));
  fuelCheck();
}

void GameController::onDestroyed() {
  // Another controller may have taken the slot since; only this one's own entry is cleared.
  if (instance.get() == this) instance.reset();
}

// Gives null while no mode handler is active, so callers check the result before using it.
engine::SceneObject* GameController::currentVehicle() const {
  auto* handler = ModeHandler::active.get();
  return handler ? handler->currentVehicle() : nullptr;
}

void GameController::setHeadlight(bool on) {
  engine::SceneObject* vehicle = currentVehicle();
  if (!vehicle) return;
  // The lamps lean with the chassis, so the group may hang below the body
  // rather than straight under the vehicle.
  engine::Transform* light = vehicle->transform().findDeep("Light");
  if (!light || light->childCount() == 0) return;
  // Only the group's first child is switched; the group itself and any further children stay as
  // they are.
  light->child(0)->sceneObject().setActive(on);
}

// Ends the level as won. The level number is read once at the top and serves both reward tables.
// Coins are paid in any mode, while the unlock counter and the delayed win panel belong to racing
// and carrier levels.
void GameController::RaceWinFunction() {
  auto& s = store();
  // The reward, the next level and the announcement flag are saved together.
  const auto win = s.batch();
  const int level = s.getInt(keys::kLevelNo);
  switchObject(bgSnd, false);
  gameEnd = true;

  const std::int32_t timePart = levelEntry(timeReward, "timeReward", level);
  const std::int32_t levelPart = levelEntry(levelReward, "levelReward", level);
  const std::string total = std::to_string(timePart + levelPart);
  setText(wintimeReward, std::to_string(timePart));
  setText(wintxtReward, std::to_string(levelPart));
  setText(totalEarnwin, total);
  // The label is the source of the amount, so it must be filled before this line. Without a label
  // the computed total is paid: parts of 100 and 250 give 350 either way.
  progress::addCoins(s, parseWhole(totalEarnwin ? totalEarnwin->text : total));

  const int mode = s.getInt(keys::kModeNo);
  if (mode == values::kModeRacing) {
    const std::int32_t before = s.getInt(keys::kRacingUnlock);
    const std::int32_t after = progress::advanceUnlockCounter(s, keys::kRacingUnlock);
    // The advance may leave the counter where it was, so it is logged only when it moved.
    if (after != before) log().debug(std::to_string(after));
    if (auto* racing = modes::GameplayHandlerRacing::instance.get()) switchObject(racing->mobileCOntrol, false);
    invoke("GameWinPanel", 2.0f);
  }
  if (mode == values::kModeCarrier) {
    const std::int32_t before = s.getInt(keys::kCarrierUnlock);
    const std::int32_t after = progress::advanceUnlockCounter(s, keys::kCarrierUnlock);
    if (after != before) log().debug(std::to_string(after));
    switchObject(posTxtWin, false);
    invoke("GameWinPanel", 3.0f);
  }
  // Comes after the payment because the announcement rule weighs the coin balance, which should
  // include this win.
  Announcment_Open();
}

// Ends the level as lost. Nothing is written to the store, so the level number stands and
// RestartBtn loads the same level again.
void GameController::RaceLooseFunction() {
  gameEnd = true;
  switchObject(bgSnd, false);
  if (store().getInt(keys::kModeNo) == values::kModeRacing) {
    if (auto* racing = modes::GameplayHandlerRacing::instance.get()) switchObject(racing->mobileCOntrol, false);
  } else {
    switchObject(posTxtLoose, false);
  }
  invoke("RaceLoosePanel", 1.0f);
}

// Reached through the delayed call from RaceWinFunction, two seconds after a racing win and three
// after a carrier win.
void GameController::GameWinPanel() {
  switchObject(racewinPanel, true);
  service<packages::AdService>().showInterstitial(scene(), packages::AdNetwork::First);
}

void GameController::RaceLoosePanel() {
  switchObject(raceloosePanel, true);
  service<packages::AdService>().showInterstitial(scene(), packages::AdNetwork::First);
}

void GameController::AllBtnDisactive() { switchObject(posTxtLoose, false); }

// Moves on to the next level. The reward-video state is cleared and the time scale restored first,
// so both happen even in a mode that has no next level here and returns early.
void GameController::NextBtn() {
  auto& s = store();
  const auto nextLevel = s.batch();
  progress::clearRewardVideo(s);
  mutableTime().setTimeScale(1.0f);
  const int mode = s.getInt(keys::kModeNo);
  const std::string_view counter = progress::unlockCounterKeyForMode(mode);
  if (mode != values::kModeRacing && mode != values::kModeCarrier) return;
  const int level = s.getInt(keys::kLevelNo);
  // After level 0 the mode's unlock counter names the level, so a counter of 5 leads to level 5.
  // After any other level it is the one following the level just played.
  const int next = level == 0 ? s.getInt(counter) : progress::nextOf(level);
  // A levelCount of 0 or less turns this limit off. With 10 levels, numbered 0 to 9, a next of 10
  // goes to the menu and the stored level number is left unchanged.
  if (levelCount > 0 && (next < 0 || next >= levelCount)) {
    // Past the last level there is nothing to load: back to the menu, where
    // every won level stays open.
    log().info("GameController: no level " + std::to_string(next) + " after level " + std::to_string(level) +
               "; back to the main menu");
    scenes().loadScene("MainMenu");
    return;
  }
  s.setInt(keys::kLevelNo, next);
  scenes().loadScene("GamePlay1");
}

// The stored level number is untouched, so the gameplay scene comes up with the same level. The
// time scale is reset because the button may be pressed while PauseBtn holds it at 0.
void GameController::RestartBtn() {
  mutableTime().setTimeScale(1.0f);
  scenes().loadScene("GamePlay1");
}

void GameController::HomeBtn() {
  progress::clearRewardVideo(store());
  mutableTime().setTimeScale(1.0f);
  service<packages::AdService>().showInterstitial(scene(), packages::AdNetwork::Second);
  scenes().loadScene("MainMenu");
}

void GameController::PauseBtn() {
  switchObject(pausePanel, true);
  service<packages::AdService>().showInterstitial(scene(), packages::AdNetwork::First);
  // Game time stays stopped until the scale is set back, by ResumeBtn or by a button that leaves
  // the level.
  mutableTime().setTimeScale(0.0f);
}

void GameController::ResumeBtn() {
  switchObject(pausePanel, false);
  mutableTime().setTimeScale(1.0f);
}

// Applies and stores the music slider's value. With no slider the stored volume is applied again,
// so the call changes nothing.
void GameController::VolumeChange() {
  const float value = musicbar ? musicbar->value() : progress::musicVolume(store());
  applyMusicVolume(value);
  store().setFloat(keys::kMusicValue, value);
  log().debug("Music is" + shortNumber(value));
}

void GameController::SoundChange() {
  const float value = Soundbar ? Soundbar->value() : progress::soundVolume(store());
  // The checkpoint chime has a channel of its own, which applyEffectsVolume is not handed here. A
  // level without a checkpoint manager skips it.
  if (auto* checkpoints = CheckPointManager::instance.get()) checkpoints->setSoundVolume(value);
  applyEffectsVolume(value);
  store().setFloat(keys::kSoundValue, value);
  log().debug("Sound is" + shortNumber(value));
}

// Flips the music on each tap. The first tap brings indexer to 1 and stops it; the second brings
// it to 2, starts it and wraps to 0. A count of 0 thus stands for music on.
void GameController::MusicOnOff() {
  ++indexer;
  if (indexer == 1) {
    if (music) music->sprite = Musicoff;
    stopMusic();
  }
  if (indexer == 2) {
    if (music) music->sprite = musicOn;
    playMusic();
    indexer = 0;
  }
}

// Works like MusicOnOff with its own counter, but switches the object holding the vehicle's sounds
// instead of a single source. GetSOunds can point sndRikshaw at that object.
void GameController::SoundOnOff() {
  ++indexer1;
  if (indexer1 == 1) {
    if (sound) sound->sprite = sndOff;
    switchObject(sndRikshaw, false);
  }
  if (indexer1 == 2) {
    switchObject(sndRikshaw, true);
    if (sound) sound->sprite = sndOn;
    indexer1 = 0;
  }
}

// Steps through stations 1 to 5. The fifth tap plays station 5 and resets the counter, so the
// sixth plays station 1 again. Entry 0 of the clip list is not reached from this button.
void GameController::RadioChange() {
  ++radioindex;
  const int station = radioindex;
  if (station >= 1 && station <= 5) playRadioStation(station);
  if (station >= 5) radioindex = 0;
}

void GameController::playRadioStation(int station) {
  // The station is used directly as an index, so station 5 needs a list of at least six clips. A
  // missing one leaves the current clip alone.
  if (station < 0 || static_cast<std::size_t>(station) >= radioaudi.size()) {
    log().warning("GameController: radioaudi has no station " + std::to_string(station));
    return;
  }
  gp.clip = radioaudi[static_cast<std::size_t>(station)];
  gp.play();
}

// Switches between night on odd taps and day on even ones, with index wrapping to 0 at day. Light,
// skybox, street lamps and button picture change together; headlights follow only in racing and
// carrier levels.
void GameController::SkyChange() {
  const int mode = store().getInt(keys::kModeNo);
  const bool levelMode = mode == values::kModeRacing || mode == values::kModeCarrier;
  ++index;
  if (index == 1) {
    // The button shows the mode the next tap brings, so the day picture goes up as night falls.
    if (daymodeimg) daymodeimg->sprite = daymode;
    if (mainLight) mainLight->intensity = 0.1f;
    if (night) service<engine::RenderSettings>().skybox = night;
    if (levelMode) setHeadlight(true);
    switchObject(streetLights, true);
  }
  if (index == 2) {
    if (levelMode) setHeadlight(false);
    switchObject(streetLights, false);
    if (daymodeimg) daymodeimg->sprite = nightmode;
    if (mainLight) mainLight->intensity = 1.0f;
    if (day) service<engine::RenderSettings>().skybox = day;
    index = 0;
  }
}

void GameController::HornBtn() { playEffect(horn); }

void GameController::TiltBtn() {
  service<packages::VehicleSettings>().mobileController = packages::MobileController::Gyro;
}

void GameController::TouchBtns() {
  service<packages::VehicleSettings>().mobileController = packages::MobileController::TouchScreen;
}

// Points sndRikshaw at the current vehicle's sound group. With no vehicle, or none with a child of
// that name, the earlier reference stays.
void GameController::GetSOunds() {
  if (engine::SceneObject* vehicle = currentVehicle())
    if (engine::Transform* sounds = vehicle->transform().find("All Audio Sources")) sndRikshaw = &sounds->sceneObject();
}

// Looks at the rickshaw after the one being driven and shows its panel if the rule agrees. The
// facts come from the store and the price list; the decision itself is left to
// VehicleAnnouncementRule.
void GameController::Announcment_Open() {
  auto& s = store();
  const int next = progress::nextOf(s.getInt(keys::kVehNo));
  const std::string freeKey = keys::unlockedRickshawKey(next);
  const std::string shownKey = keys::announcementOpenedKey(next);
  log().debug("car is" + std::to_string(s.getInt(freeKey)));
  log().debug("announcment is" + std::to_string(s.getInt(shownKey)));
  log().debug("currency is" + std::to_string(progress::coins(s)));
  // Driving the last rickshaw: there is nothing further to announce.
  if (next < 0 || static_cast<std::size_t>(next) >= BikePrices.size() ||
      static_cast<std::size_t>(next) >= announcments.size())
    return;
  const auto slot = static_cast<std::size_t>(next);
  NextVehicleFacts facts;
  facts.freeFlagSet = s.getInt(freeKey) != 0;
  RICKSHAW_ASSERT(slot < BikeModels.size(), "a priced rickshaw needs its model name, which its ownership key is made of");
  // With no model name there is no ownership key to look up, and the fact keeps its default.
  if (slot < BikeModels.size()) facts.ownedKeySet = s.getInt(keys::ownedKey(BikeModels[slot])) != 0;
  facts.announcedBefore = s.getInt(shownKey) != 0;
  facts.coins = progress::coins(s);
  facts.price = BikePrices[slot];
  if (VehicleAnnouncementRule::decide(facts) != VehicleAnnouncementRule::Verdict::Announce) return;
  switchObject(announcments[slot], true);
  // This is the flag read into announcedBefore above, so the next call knows the panel has been
  // shown.
  s.setInt(shownKey, values::kFlagSet);
}

void GameController::Announcment_OkBtn() {
  store().setString(keys::kAnnouncementDone, values::kAnnouncementOpened);
  scenes().loadScene("MainMenu");
}

void GameController::Announcment_CloseBtn() {
  // The handler is not told which panel is open, so it switches off the whole list.
  for (const auto& panel : announcments) switchObject(panel, false);
}

void GameController::mediumRectangleBanner() {
  service<packages::AdService>().showBanner(scene(), packages::BannerPosition::TopLeft, packages::BannerType::Banner);
}

void GameController::HideBanner() { service<packages::AdService>().hideBanner(scene()); }

void GameController::listRequiredReferences(engine::ReferenceCheck& check) const {
  // Each level wires the control group of its own mode; the highway has neither
  // the racing objects, their music nor the town's street lamps.
  const int mode = store().getInt(keys::kModeNo);
  const bool highway = mode == values::kModeEnvironment;
  // Racing controls are asked for in any mode other than carrier and highway.
  if (mode == values::kModeCarrier) check.require("carrierControl", carrierControl);
  else if (!highway) check.require("racingControl", racingControl);
  check.require("racewinPanel", racewinPanel);
  check.require("raceloosePanel", raceloosePanel);
  check.require("pausePanel", pausePanel);
  check.require("posTxtWin", posTxtWin);
  check.require("posTxtLoose", posTxtLoose);
  if (!highway) check.require("bgSnd", bgSnd);
  check.require("music", music);
  check.require("sound", sound);
  check.require("daymodeimg", daymodeimg);
  check.require("wintxtReward", wintxtReward);
  check.require("wintimeReward", wintimeReward);
  check.require("totalEarnwin", totalEarnwin);
  check.require("totalCoins", totalCoins);
  check.requireEach("announcments", announcments);
  check.require("mainLight", mainLight);
  if (!highway) check.require("streetLights", streetLights);
  check.require("Soundbar", Soundbar);
  check.require("musicbar", musicbar);
  // Depends on the object being wired, not on the mode: a level with carrier controls has its
  // carrier references checked too.
  if (carrierControl) listCarrierReferences(check);
}

}  // namespace play
