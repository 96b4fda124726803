/*
 * Drives the main menu: panels, showroom, choice of mode, level, environment and driver, settings,
 * rewarded videos and loading of the gameplay scene. Button handlers change a few index members
 * and write choices, coins and unlocks to the progress store, and the panels are then redrawn from
 * that store. The showroom relies on createdCars matching the car catalogue slot for slot, so
 * CreateCars has to run before SpawnCar or anything that calls shownVehicle. Rewarded videos
 * report back later through callbacks that hold a reference to the menu. Loading runs either
 * directly through Play or through a routine that waits for a tap.
 */
#include "menu/Tarvo_MainMenuHandler.h"

#include <cmath>
#include <random>

#include "engine/assets/ClipLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/Scene.h"
#include "engine/scenes/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/UIButton.h"
#include "menu/IndexGuard.h"
#include "menu/MouseOrbitImproved.h"
#include "menu/ShowroomVehicle.h"
#include "packages/ads/AdService.h"
#include "packages/links/OutwardLinks.h"
#include "packages/racingkit/GameProperties.h"
#include "packages/racingkit/PlayerCarCatalog.h"
#include "packages/vehicle/VehicleSettings.h"
#include "progress/ProgressKeys.h"
#include "progress/ProgressRules.h"
#include "progress/StoredCounter.h"

namespace menu {
namespace {

namespace keys = progress::keys;
namespace values = progress::values;

// Play loads by this build index, while LoadingBtn loads by the scene name below, so a change to
// the scene list can affect one path and not the other.
constexpr int kGameplayBuildIndex = 2;
constexpr const char* kGameplaySceneName = "Gameplay1";
constexpr float kCelebrationSeconds = 2.0f;
constexpr float kPlayDelaySeconds = 0.2f;
constexpr double kLoadDelaySeconds = 1.2;
constexpr int kDriverCount = 3;

// An empty reference is skipped without a message, so handlers can pass optional scene objects
// straight in. The helpers below follow the same rule.
void show(const engine::Ref<engine::SceneObject>& object, bool visible) {
  if (engine::SceneObject* o = object.get()) o->setActive(visible);
}

// Returns null both when the reference is empty and when there is no such child, so callers need a
// single check. The level buttons depend on child order: child 0 is the lock and child 1 the
// chosen marker.
engine::SceneObject* childOf(const engine::Ref<engine::SceneObject>& object, std::size_t child) {
  engine::SceneObject* o = object.get();
  if (!o) return nullptr;
  engine::Transform* t = o->transform().child(child);
  return t ? &t->sceneObject() : nullptr;
}

void setText(const engine::Ref<engine::UIText>& text, const std::string& value) {
  if (engine::UIText* t = text.get()) t->text = value;
}

// Does nothing if the object has no UIButton of its own; children are not searched.
void setInteractable(const engine::Ref<engine::SceneObject>& object, bool interactable) {
  if (engine::SceneObject* o = object.get())
    if (auto* button = o->getComponent<engine::UIButton>()) button->setInteractable(interactable);
}

std::string completedWord(bool completed) { return completed ? "True" : "False"; }

// Seeded once, on first use, and shared by the soundtrack draw and the store link draw, so later
// draws continue one sequence instead of reseeding.
std::mt19937& menuRandom() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

}  // namespace

// Registers handlers under text names. The names have to match the strings used elsewhere, such as
// invoke("SomeWait"), invoke("PartOff") and startRoutine("LoadingRoutine"), so renaming a method
// means changing both places. The methods bound here take no arguments; handlers with a parameter,
// such as QuitGame or LevelSelection, are not in the list.
Tarvo_MainMenuHandler::Tarvo_MainMenuHandler() {
  bindMethod("SomeWait", &Tarvo_MainMenuHandler::SomeWait);
  bindMethod("PartOff", &Tarvo_MainMenuHandler::PartOff);
  bindMethod("PlayMainMenu", &Tarvo_MainMenuHandler::PlayMainMenu);
  bindMethod("sideBtns", &Tarvo_MainMenuHandler::sideBtns);
  bindMethod("TopLeftBanner", &Tarvo_MainMenuHandler::TopLeftBanner);
  bindMethod("TopLeftRectBanner", &Tarvo_MainMenuHandler::TopLeftRectBanner);
  bindMethod("PositiveCarIndex", &Tarvo_MainMenuHandler::PositiveCarIndex);
  bindMethod("NegativeCarIndex", &Tarvo_MainMenuHandler::NegativeCarIndex);
  bindMethod("SelectCar", &Tarvo_MainMenuHandler::SelectCar);
  bindMethod("RikshawSelect", &Tarvo_MainMenuHandler::RikshawSelect);
  bindMethod("CarActive", &Tarvo_MainMenuHandler::CarActive);
  bindMethod("BuyCar", &Tarvo_MainMenuHandler::BuyCar);
  bindMethod("YesBuy", &Tarvo_MainMenuHandler::YesBuy);
  bindMethod("NotBuy", &Tarvo_MainMenuHandler::NotBuy);
  bindMethod("Rewarded_Video_Vehicle", &Tarvo_MainMenuHandler::Rewarded_Video_Vehicle);
  bindMethod("ModeNxtBtn", &Tarvo_MainMenuHandler::ModeNxtBtn);
  bindMethod("LevelLockopen", &Tarvo_MainMenuHandler::LevelLockopen);
  bindMethod("SetLock", &Tarvo_MainMenuHandler::SetLock);
  bindMethod("NxtbtnLvl", &Tarvo_MainMenuHandler::NxtbtnLvl);
  bindMethod("PreviousBtnLvl", &Tarvo_MainMenuHandler::PreviousBtnLvl);
  bindMethod("BackLvlTO", &Tarvo_MainMenuHandler::BackLvlTO);
  bindMethod("NxtbtnDriver", &Tarvo_MainMenuHandler::NxtbtnDriver);
  bindMethod("PreviousBtnDriver", &Tarvo_MainMenuHandler::PreviousBtnDriver);
  bindMethod("CharacterSelect", &Tarvo_MainMenuHandler::CharacterSelect);
  bindMethod("LoadingBtn", &Tarvo_MainMenuHandler::LoadingBtn);
  bindMethod("TabToContinue", &Tarvo_MainMenuHandler::TabToContinue);
  bindMethod("Play", &Tarvo_MainMenuHandler::Play);
  bindMethod("TiltBtn", &Tarvo_MainMenuHandler::TiltBtn);
  bindMethod("TouchBtns", &Tarvo_MainMenuHandler::TouchBtns);
  bindMethod("MusicOnOff", &Tarvo_MainMenuHandler::MusicOnOff);
  bindMethod("SoundOnOff", &Tarvo_MainMenuHandler::SoundOnOff);
  bindMethod("VolumeChange", &Tarvo_MainMenuHandler::VolumeChange);
  bindMethod("SoundChange", &Tarvo_MainMenuHandler::SoundChange);
  bindMethod("WatchVideo", &Tarvo_MainMenuHandler::WatchVideo);
  bindMethod("GetCash", &Tarvo_MainMenuHandler::GetCash);
  bindMethod("FirstNetworkAds", &Tarvo_MainMenuHandler::FirstNetworkAds);
  bindMethod("SecondNetworkAds", &Tarvo_MainMenuHandler::SecondNetworkAds);
  bindMethod("BestScores", &Tarvo_MainMenuHandler::BestScores);
  bindMethod("Rateus", &Tarvo_MainMenuHandler::Rateus);
  bindMethod("MoreApp", &Tarvo_MainMenuHandler::MoreApp);
  bindMethod("PrivacyPolicy", &Tarvo_MainMenuHandler::PrivacyPolicy);
  bindRoutine("LoadingRoutine", &Tarvo_MainMenuHandler::LoadingRoutine);
}

// --- Start-up and frames -----------------------------------------------------

void Tarvo_MainMenuHandler::onCreated() {
  auto& s = store();
  // Stays open until onCreated returns, so it also spans the writes made by SpawnCar for free
  // rickshaws and by UnLock_Levels for the first environment.
  const auto startRules = s.batch();
  {
    // A negative result means there is no usable entry, in which case the target reads "0".
    // SpawnCar writes both labels again at the end of start-up, using the index shownVehicle
    // settles on.
    const int shown = checkedIndex(carIndex, watchvideocount.size(), "Video target of rickshaw", log());
    setText(totalwatch_vide0txt, shown < 0 ? "0" : std::to_string(watchvideocount[static_cast<std::size_t>(shown)]));
    setText(Watchedvideo_text, std::to_string(s.getInt(keys::totalVideosKey(carIndex), 0)));
  }
  progress::resetDriverChoice(s);
  if (progress::grantFirstRunCoins(s)) log().info("Welcome gift: 100 coins");
  TopLeftBanner();
  // A pending return from an announcement opens the rickshaw selection panel instead of the main
  // one. The consume call both answers the question and uses up the request, so it should run once
  // per start.
  if (progress::consumeAnnouncementReturn(s)) show(carSelectionMenu, true);
  else show(MainMenu, true);

  // Time scale is global and outlives a scene, so a level left while paused would otherwise leave
  // the menu's scaled time standing still.
  mutableTime().setTimeScale(1.0f);
  // A level left through its pause menu may have held or quietened every sound.
  auto& audio = service<engine::AudioSystem>();
  audio.setVolume(1.0f);
  audio.setPaused(false);
  mutableTime().setTargetFrameRate(60);

  const auto& properties = requiredRecord<packages::GameProperties>();
  // The distribution includes both ends, hence size() - 1. Without the empty check that
  // subtraction would wrap to a huge number and the index would run past the list.
  if (!properties.menuSoundtracks.empty()) {
    std::uniform_int_distribution<std::size_t> pick(0, properties.menuSoundtracks.size() - 1);
    const std::string& tune = properties.menuSoundtracks[pick(menuRandom())];
    engine::SceneObject& holder = scene().createObject("Main Menu Soundtrack", &transform());
    auto& source = holder.addComponent<engine::AudioSource>();
    // Playback is started by hand below, once the clip and settings are in place.
    source.playOnAwake = false;
    source.clip = service<engine::ClipLibrary>().get(tune);
    // A missing clip is reported but does not stop start-up; the source is still configured and
    // kept.
    if (!source.clip) log().warning("Menu soundtrack \"" + tune + "\" is no sound the game can make; the menu plays without it");
    source.volume = 1.0f;
    source.spatialBlend = 0.0f;
    source.minDistance = 0.0f;
    source.maxDistance = 0.0f;
    source.loop = true;
    // Together with the next line, this keeps the soundtrack independent of the global pause and
    // volume that are reset above.
    source.ignoreListenerPause = true;
    source.ignoreListenerVolume = true;
    source.play();
    mainMenuSoundtrack = &source;
  }
  // Has to come before SpawnCar, which reads carIndex to decide which rickshaw to show.
  if (properties.testing) carIndex = 0;

  // The order matters: shownVehicle checks carIndex against createdCars, so SpawnCar would find an
  // empty showroom if CreateCars had not filled it.
  CreateCars();
  SpawnCar();
  UnLock_Levels();
}

// Loads the saved volumes into the sliders without raising their change notice, so showing a saved
// value does not count as the player moving the slider. That is also why the music volume is set
// directly on the last line.
void Tarvo_MainMenuHandler::onFirstFrame() {
  if (auto* bar = musicbar.get()) bar->setValueWithoutNotify(progress::musicVolume(store()));
  if (auto* bar = soundbar.get()) bar->setValueWithoutNotify(progress::soundVolume(store()));
  if (auto* music = mmAudi.get(); music && musicbar) music->volume = musicbar->value();
}

// Coin labels are reread from the store on every frame, so purchases and video rewards need not
// update them. Code that changes the balance just has to write it to the store.
void Tarvo_MainMenuHandler::onFrame() {
  const std::string coins = std::to_string(store().getInt(keys::kCurrency, 0));
  setText(currency, coins);
  setText(currency1, coins);
  setText(currency2, coins);
  logCoins();

  // async is set by Play alone. The tap-to-continue path keeps its own asyncOperation and does not
  // move this bar.
  if (async && !async->isDone())
    if (auto* bar = loadingBar.get()) bar->setValue(async->progress());

  // Splits the scroll position into three bands that leave no gap, so one dot is lit at a time. At
  // 0.3 the first dot shows, at 0.5 the second, at 0.7 still the second, and at 0.71 the third.
  if (auto* list = scroll.get(); list && Dot.size() >= 3) {
    const float p = list->horizontalNormalizedPosition();
    show(Dot[0], p <= 0.3f);
    show(Dot[1], p > 0.3f && p <= 0.7f);
    show(Dot[2], p > 0.7f);
  }
}

// Called each frame but writes a line just when the balance differs from the last one logged,
// which keeps the log readable.
void Tarvo_MainMenuHandler::logCoins() {
  const int coins = store().getInt(keys::kCurrency, 0);
  if (coins == lastCoinsLogged_) return;
  lastCoinsLogged_ = coins;
  log().info("Coins: " + std::to_string(coins));
}

// --- Panels --------------------------------------------------------------------

std::vector<engine::SceneObject*> Tarvo_MainMenuHandler::panelList() const {
  // These panels exclude one another: EnableMenu closes them all before opening one. Entries may
  // be null. ExitPop, NotCashPop and loadingPnl are not in the list, so they stay as they are when
  // the panel changes. A new full panel has to be added here, or it will remain open behind the
  // next one.
  return {MainMenu.get(),       optionsMenu.get(),     carSelectionMenu.get(), modsSelectionMenu.get(),
          sceneSelectionMenu.get(), controlSelection.get(), coinsMenu.get(),   creditsMenu.get(),
          loadingScreen.get(),   buyCarPop.get(),       levelSelection.get(),  charcterselection.get()};
}

// Works as a toggle. If the panel is already active it is closed and nothing opens in its place;
// otherwise all listed panels close first and this one opens. Null is ignored, which lets callers
// pass the result of get() directly.
void Tarvo_MainMenuHandler::EnableMenu(engine::SceneObject* activeMenu) {
  if (!activeMenu) return;
  if (activeMenu->activeSelf()) {
    activeMenu->setActive(false);
    return;
  }
  for (engine::SceneObject* panel : panelList())
    if (panel) panel->setActive(false);
  activeMenu->setActive(true);
  // The score labels are not refreshed per frame, so they are filled at the moment their panel
  // opens.
  if (activeMenu == modsSelectionMenu.get()) BestScores();
}

// The panel change waits 0.2 seconds and is looked up by name, so it depends on the "SomeWait"
// binding in the constructor.
void Tarvo_MainMenuHandler::PlayMainMenu() { invoke("SomeWait", kPlayDelaySeconds); }

void Tarvo_MainMenuHandler::SomeWait() {
  show(MainMenu, false);
  show(carSelectionMenu, true);
  // Clears calls still queued under this name, so repeated taps during the delay do not switch the
  // panels again later.
  cancelInvoke("SomeWait");
}

// Two-state toggle kept in index: 0 becomes 1 with "return" false and the second arrow, and 1
// becomes 0 with "return" true and the first arrow. Other values do nothing. The state changes
// even if the animator or image is missing.
void Tarvo_MainMenuHandler::sideBtns() {
  engine::Animator* slide = menuSide ? menuSide->getComponent<engine::Animator>() : nullptr;
  engine::UIImage* icon = btnside ? btnside->getComponent<engine::UIImage>() : nullptr;
  if (index == 0) {
    index = 1;
    if (slide) {
      // The animator is enabled on the way out and left enabled, so the "return" flag can play the
      // way back.
      slide->setEnabled(true);
      slide->setBool("return", false);
    }
    if (icon) icon->sprite = arrow1[1];
  } else if (index == 1) {
    if (slide) slide->setBool("return", true);
    if (icon) icon->sprite = arrow1[0];
    index = 0;
  }
}

// One handler serves three buttons, told apart by the text they pass. "exit" opens the question
// and swaps in the rectangle banner, "no" undoes both, and "yes" asks the engine to quit. Other
// text is ignored.
void Tarvo_MainMenuHandler::QuitGame(const std::string& name) {
  if (name == "exit") {
    show(ExitPop, true);
    TopLeftRectBanner();
    service<packages::AdService>().showInterstitial(scene(), packages::AdNetwork::Third);
  } else if (name == "yes") {
    log().info("Quit");
    engine().requestQuit(0);
  } else if (name == "no") {
    show(ExitPop, false);
    TopLeftBanner();
  }
}

void Tarvo_MainMenuHandler::TopLeftBanner() {
  service<packages::AdService>().showBanner(scene(), packages::BannerPosition::TopLeft, packages::BannerType::Banner);
}

void Tarvo_MainMenuHandler::TopLeftRectBanner() {
  service<packages::AdService>().showBanner(scene(), packages::BannerPosition::TopLeft,
                                            packages::BannerType::Rectangle);
}

// --- Showroom --------------------------------------------------------------------

int Tarvo_MainMenuHandler::shownVehicle() {
  const int checked = checkedIndex(carIndex, createdCars.size(), "Showroom rickshaw", log());
  if (checked != carIndex && checked >= 0) carIndex = checked;
  return checked;
}

// A vehicle outside the catalogue costs 0, so callers always get a number they can print or
// subtract.
int Tarvo_MainMenuHandler::vehiclePrice(int vehicle) const {
  const auto& cars = requiredRecord<packages::PlayerCarCatalog>().cars;
  return vehicle >= 0 && static_cast<std::size_t>(vehicle) < cars.size() ? cars[static_cast<std::size_t>(vehicle)].price
                                                                         : 0;
}

// Vehicles beyond the end of watchvideocount have a target of 0, which UnlockVehicleOnWatchVideo
// treats as already reached.
int Tarvo_MainMenuHandler::videoTarget(int vehicle) const {
  return vehicle >= 0 && static_cast<std::size_t>(vehicle) < watchvideocount.size()
             ? watchvideocount[static_cast<std::size_t>(vehicle)]
             : 0;
}

// Builds the store key that says a vehicle is owned. It prefers the name of the showroom copy,
// then the catalogue's model name, then "Rickshaw" plus the number. Renaming a model or its copy
// changes the key, so earlier purchases would no longer be found.
std::string Tarvo_MainMenuHandler::ownedKeyOf(int vehicle) const {
  // A negative vehicle turns into a very large unsigned value here, fails both size checks and
  // ends at the numbered name.
  const auto i = static_cast<std::size_t>(vehicle);
  if (i < createdCars.size())
    if (engine::SceneObject* copy = createdCars[i].get()) return keys::ownedKeyForObject(copy->name());
  const auto& cars = requiredRecord<packages::PlayerCarCatalog>().cars;
  return keys::ownedKey(i < cars.size() ? cars[i].modelName : std::string("Rickshaw") + std::to_string(vehicle));
}

// Makes one copy per catalogue entry, so createdCars[i], cars[i] and a carIndex of i refer to the
// same rickshaw. Entries are never skipped, because a gap would shift prices and ownership onto
// the wrong model.
void Tarvo_MainMenuHandler::CreateCars() {
  const auto& cars = requiredRecord<packages::PlayerCarCatalog>().cars;
  createdCars.assign(cars.size(), nullptr);
  engine::Transform* parent = carParent ? &carParent->transform() : nullptr;
  for (std::size_t i = 0; i < cars.size(); ++i) {
    engine::SceneObject* copy = nullptr;
    if (engine::SceneObject* model = cars[i].model.get()) {
      copy = &scene().instantiate(*model, parent);
    } else {
      // Keeps the showroom in step with the catalogue (and the ownership key
      // on the model's name) even when this scene has no model to copy.
      log().warning("Showroom: rickshaw " + std::to_string(i) + " (" + cars[i].modelName +
                    ") has no model in this scene; an empty stand is shown");
      // The clone suffix gives the empty stand a name of the same form as a copied model, which is
      // what ownedKeyForObject is given later.
      copy = &scene().createObject(cars[i].modelName + std::string(keys::kCloneSuffix), parent);
    }
    parkForShowroom(*copy);
    // Copies start hidden; SpawnCar is what brings one of them onto the stand.
    copy->setActive(false);
    createdCars[i] = copy;
    disableDriving(*copy);
  }
}

// Redraws the stand for the current rickshaw from the store: ownership decides the buttons, lock
// and price, then one copy is shown. Run it after any change to carIndex or to ownership, since
// nothing else refreshes these parts.
void Tarvo_MainMenuHandler::SpawnCar() {
  const int i = shownVehicle();
  if (i < 0) return;
  auto& s = store();
  const auto& cars = requiredRecord<packages::PlayerCarCatalog>().cars;
  const auto entry = static_cast<std::size_t>(i);
  // A price below 1 or the unlocked flag makes a rickshaw free. The size check comes first so that
  // the entry is not read past the end of the catalogue.
  const bool free = entry < cars.size() && (cars[entry].price < 1 || cars[entry].unlocked);
  const std::string owned = ownedKeyOf(i);
  // Ownership is written before it is read below, so a free rickshaw shows as "Owned" on its first
  // appearance instead of showing a price.
  if (free) {
    s.setInt(owned, values::kFlagSet);
    s.setInt(keys::unlockedRickshawKey(i), values::kFlagSet);
  }
  engine::UIText* priceText = CarPrice ? CarPrice->getComponentInChildren<engine::UIText>(true) : nullptr;
  if (s.getInt(owned) == values::kFlagSet) {
    if (priceText) priceText->text = "Owned";
    show(buyCarButton, false);
    show(selectCarButton, true);
    show(modCarPanel, true);
    show(CarLock, false);
    show(CarCashBg, false);
  } else {
    show(selectCarButton, false);
    show(buyCarButton, true);
    show(modCarPanel, false);
    show(CarLock, true);
    show(CarCashBg, true);
    if (priceText) priceText->text = std::to_string(vehiclePrice(i));
  }
  // All copies are hidden and moved back to the stand, not just the previous one. This puts right
  // a copy that physics shifted while it was on show, and leaves the chosen one in place before it
  // is activated.
  for (const auto& copy : createdCars) {
    if (!copy) continue;
    copy->setActive(false);
    if (carSpawnLocation)
      copy->transform().setPositionAndRotation(carSpawnLocation->transform().position(),
                                               carSpawnLocation->transform().rotation());
  }
  setText(totalwatch_vide0txt, std::to_string(videoTarget(i)));
  setText(Watchedvideo_text, std::to_string(s.getInt(keys::totalVideosKey(i), 0)));
  if (engine::SceneObject* shown = createdCars[entry].get()) {
    shown->setActive(true);
    // carbody follows the rickshaw on show and becomes null if that copy has no rigid body.
    // Turning kinematic off lets physics act on it.
    carbody = shown->getComponent<engine::RigidBody>();
    if (carbody) carbody->setIsKinematic(false);
  }
}

// Names come from their own list, separate from the catalogue. If that list has no usable entry,
// the label keeps its previous text.
void Tarvo_MainMenuHandler::showRikshawName() {
  const int named = checkedIndex(carIndex, rikshaNam.size(), "Rickshaw name", log());
  if (named >= 0) setText(rikshaName, rikshaNam[static_cast<std::size_t>(named)]);
}

// The ranges overlap: index 9 shows neither tag, 10 shows NewTag alone, and 11 or 12 show both.
// The numbers are positions in the catalogue, so inserting or reordering rickshaws moves the tags.
void Tarvo_MainMenuHandler::updateTags() {
  show(MyTag, carIndex == 11 || carIndex == 12);
  show(NewTag, carIndex >= 10);
}

// Steps forward and wraps round. With 5 rickshaws, index 4 becomes 5, which is out of range, and
// so returns to 0. An empty showroom leaves the index alone.
void Tarvo_MainMenuHandler::PositiveCarIndex() {
  if (createdCars.empty()) return;
  carIndex = carIndex + 1;
  if (carIndex >= static_cast<int>(createdCars.size()) || carIndex < 0) carIndex = 0;
  showRikshawName();
  SpawnCar();
  updateTags();
}

// Steps back and wraps to the end. With 5 rickshaws, index 0 becomes -1 and then 4. The empty
// check matters here, because the last index of an empty list would be -1.
void Tarvo_MainMenuHandler::NegativeCarIndex() {
  if (createdCars.empty()) return;
  carIndex = carIndex - 1;
  if (carIndex < 0 || carIndex >= static_cast<int>(createdCars.size())) carIndex = static_cast<int>(createdCars.size()) - 1;
  SpawnCar();
  showRikshawName();
  updateTags();
}

// Jumps straight to a rickshaw from its own button. carIndex is changed only after the check, so
// an unusable number leaves the current one on the stand.
void Tarvo_MainMenuHandler::Select_Rikshaw(int vehicle) {
  const int checked = checkedIndex(vehicle, createdCars.size(), "Rickshaw button", log());
  if (checked < 0) return;
  carIndex = checked;
  showRikshawName();
  SpawnCar();
}

// Saves the choice under a different key from RikshawSelect, which writes kVehNo. SelectScene also
// calls this, so choosing an environment stores the rickshaw too.
void Tarvo_MainMenuHandler::SelectCar() { store().setInt(keys::kSelectedPlayerCarIndex, carIndex); }

void Tarvo_MainMenuHandler::RikshawSelect() {
  store().setInt(keys::kVehNo, carIndex);
  const auto& cars = requiredRecord<packages::PlayerCarCatalog>().cars;
  // carIndex is compared as unsigned, so a negative value fails the size check and the plain
  // number is logged instead of a name.
  const auto i = static_cast<std::size_t>(carIndex);
  log().info("Rickshaw chosen: " + (i < cars.size() ? cars[i].displayName : std::to_string(carIndex)));
}

void Tarvo_MainMenuHandler::CarActive() {
  if (camera)
    if (auto* orbit = camera->getComponent<MouseOrbitImproved>()) orbit->setEnabled(true);
  show(carParent, true);
  for (std::size_t d = 0; d < manDriver.size() && d < 2; ++d) show(manDriver[d], false);
}

void Tarvo_MainMenuHandler::BuyCar() {
  const int i = shownVehicle();
  if (i < 0) return;
  if (store().getInt(keys::kCurrency) < vehiclePrice(i)) show(buyCarPop, true);
  else show(NotCashPop, true);
  TopLeftRectBanner();
}

// Shows the effect and schedules PartOff by name 2 seconds later, so it relies on the "PartOff"
// binding in the constructor.
void Tarvo_MainMenuHandler::celebrate() {
  show(openingPart, true);
  invoke("PartOff", kCelebrationSeconds);
}

void Tarvo_MainMenuHandler::YesBuy() {
  const int i = shownVehicle();
  if (i < 0) return;
  const int price = vehiclePrice(i);
  {
    // Saved before the celebration shows: no coins taken without the rickshaw.
    const auto purchase = store().batch();
    // The payment and the ownership flag share one batch, and the surrounding braces end that
    // batch before celebrate runs. Moving either write outside would separate the two.
    progress::addCoins(store(), -price);
    store().setInt(ownedKeyOf(i), values::kFlagSet);
  }
  celebrate();
  // Has to follow the ownership write: SpawnCar rereads the key and changes the price and buy
  // button to the owned state.
  SpawnCar();
  // Reused to close both pop-ups and bring back the small banner; it does not undo the purchase.
  NotBuy();
  log().error("Buy Car with Currency");
  const auto& cars = requiredRecord<packages::PlayerCarCatalog>().cars;
  // The index is in range because shownVehicle checked it against createdCars, which CreateCars
  // sizes to this same catalogue.
  log().info("Bought " + cars[static_cast<std::size_t>(i)].displayName + " for " + std::to_string(price) + " coins");
}

void Tarvo_MainMenuHandler::NotBuy() {
  show(buyCarPop, false);
  show(NotCashPop, false);
  TopLeftBanner();
}

void Tarvo_MainMenuHandler::PartOff() { show(openingPart, false); }

void Tarvo_MainMenuHandler::Rewarded_Video_Vehicle() {
  // The callback holds a reference instead of a bare this, because the video may close after the
  // menu has been destroyed. In that case get() gives null and the result is dropped. The other
  // rewarded videos use the same pattern.
  engine::Ref<Tarvo_MainMenuHandler> self(this);
  service<packages::AdService>().showRewardedVideo(scene(), [self](bool completed, const std::string& network) {
    if (auto* menu = self.get()) menu->CompleteMethod_Vehicle(completed, network);
  });
}

void Tarvo_MainMenuHandler::CompleteMethod_Vehicle(bool completed, const std::string& advertiser) {
  log().info("Closed rewarded from: " + advertiser + " -> Completed " + completedWord(completed));
  if (completed) watchVideoResultVehicle();
}

void Tarvo_MainMenuHandler::watchVideoResultVehicle() {
  // Counted for the rickshaw on the stand; with none, no key for a rickshaw that isn't there.
  const int i = shownVehicle();
  if (i < 0) return;
  // Remains open through UnlockVehicleOnWatchVideo, so the new count and any ownership it earns
  // belong to one batch.
  const auto reward = store().batch();
  const std::string key = keys::totalVideosKey(i);
  const int count = progress::nextOf(store().getInt(key, 0));
  store().setInt(key, count);
  setText(Watchedvideo_text, std::to_string(count));
  // Called after the count is stored, because it reads the count back from the store instead of
  // taking it as an argument.
  UnlockVehicleOnWatchVideo();
}

void Tarvo_MainMenuHandler::UnlockVehicleOnWatchVideo() {
  const int i = shownVehicle();
  if (i < 0) return;
  // Reaching the target is enough. With a target of 3, a stored count of 2 returns here, while 3
  // goes on to unlock the rickshaw.
  if (store().getInt(keys::totalVideosKey(i), 0) < videoTarget(i)) return;
  store().setInt(ownedKeyOf(i), values::kFlagSet);
  if (auto* jingle = reward_sound.get()) jingle->playOneShot(happy);
  celebrate();
  // Redraws the stand now that the ownership flag is set, so the lock and price disappear at once.
  SpawnCar();
  log().info("Unlocked " + requiredRecord<packages::PlayerCarCatalog>().cars[static_cast<std::size_t>(i)].displayName +
             " with sponsor videos");
}

// --- Mode, level, environment and driver ---------------------------------------

void Tarvo_MainMenuHandler::modeSelection(int mode) {
  if (mode < 1 || mode > 3) {
    log().warning("Mode " + std::to_string(mode) + " is not 1, 2 or 3; nothing chosen");
    return;
  }
  for (const auto& highlight : selectMode) show(highlight, false);
  if (static_cast<std::size_t>(mode - 1) < selectMode.size()) show(selectMode[static_cast<std::size_t>(mode - 1)], true);
  store().setInt(keys::kModeNo, mode);
  static constexpr const char* kNames[] = {"environment", "racing", "carrier"};
  log().info(std::string("Mode chosen: ") + kNames[mode - 1]);
}

// The stored mode decides the next panel: environments for one mode, levels for the other two.
// With no recognised mode stored, the button does nothing.
void Tarvo_MainMenuHandler::ModeNxtBtn() {
  const int mode = store().getInt(keys::kModeNo);
  if (mode == values::kModeEnvironment) {
    EnableMenu(sceneSelectionMenu.get());
  } else if (mode == values::kModeRacing || mode == values::kModeCarrier) {
    EnableMenu(levelSelection.get());
    // The level buttons are shared by two modes with separate progress, so their locks are rebuilt
    // for the stored mode each time the player arrives here.
    LevelLockopen();
  }
}

void Tarvo_MainMenuHandler::SelectMode(int _modeIndex) { store().setInt(keys::kSelectedModeIndex, _modeIndex); }

// Locks every level button and then opens those the current mode has earned. The first pass is
// needed because buttons may still be open from another mode. If the mode has no counter, the
// method stops there and all stay locked.
void Tarvo_MainMenuHandler::LevelLockopen() {
  for (std::size_t i = 0; i < btns.size(); ++i) {
    if (i < rewardBtn_anim.size() && rewardBtn_anim[i]) rewardBtn_anim[i]->setBool("unlock", false);
    setInteractable(btns[i], false);
    if (auto* lock = childOf(btns[i], 0)) lock->setActive(true);
    if (auto* marker = childOf(btns[i], 1)) marker->setActive(false);
  }
  const std::string_view counter = progress::unlockCounterKeyForMode(store().getInt(keys::kModeNo));
  if (counter.empty()) return;
  const int n = store().getInt(counter);
  // The counter is the highest open index, not a number of levels, hence <=. A counter of 0 opens
  // the first button, and 2 opens buttons 0, 1 and 2. The second condition stops a counter larger
  // than the button list from running past its end.
  for (int a = 0; a <= n && a < static_cast<int>(btns.size()); ++a) {
    const auto i = static_cast<std::size_t>(a);
    if (i < rewardBtn_anim.size() && rewardBtn_anim[i]) rewardBtn_anim[i]->setBool("unlock", true);
    setInteractable(btns[i], true);
    if (auto* lock = childOf(btns[i], 0)) lock->setActive(false);
  }
}

// Opens the earned buttons as LevelLockopen does, but without locking the rest first and without
// touching the animators, so buttons that are already open stay open.
void Tarvo_MainMenuHandler::SetLock() {
  const std::string_view counter = progress::unlockCounterKeyForMode(store().getInt(keys::kModeNo));
  if (counter.empty()) return;
  const int n = store().getInt(counter);
  for (int a = 0; a <= n && a < static_cast<int>(btns.size()); ++a) {
    setInteractable(btns[static_cast<std::size_t>(a)], true);
    if (auto* lock = childOf(btns[static_cast<std::size_t>(a)], 0)) lock->setActive(false);
  }
}

// Clears all markers first so that at most one level looks chosen. An unusable number stores level
// 0 but marks no button. Levels are stored from 0 and logged from 1: choosing 3 stores 3 and logs
// 4.
void Tarvo_MainMenuHandler::LevelSelection(int level) {
  for (const auto& button : btns)
    if (auto* marker = childOf(button, 1)) marker->setActive(false);
  const int checked = checkedIndex(level, btns.size(), "Level button", log());
  const int chosen = checked < 0 ? 0 : checked;
  store().setInt(keys::kLevelNo, chosen);
  if (checked >= 0)
    if (auto* marker = childOf(btns[static_cast<std::size_t>(checked)], 1)) marker->setActive(true);
  log().info("Level chosen: " + std::to_string(chosen + 1));
}

void Tarvo_MainMenuHandler::NxtbtnLvl() {
  if (lvlgrp.empty()) return;
  // Stops at the last page instead of wrapping. With 2 pages, index 1 tries 2 and is held at 1.
  lvlIndex = std::min(lvlIndex + 1, static_cast<int>(lvlgrp.size()) - 1);
  for (const auto& page : lvlgrp) show(page, false);
  show(lvlgrp[static_cast<std::size_t>(lvlIndex)], true);
  // On arriving at page 1 the forward button, btnslvl[1], gives way to the back button,
  // btnslvl[0]. PreviousBtnLvl makes the opposite swap at page 0.
  if (lvlIndex == 1 && btnslvl.size() >= 2) {
    show(btnslvl[1], false);
    show(btnslvl[0], true);
  }
}

void Tarvo_MainMenuHandler::PreviousBtnLvl() {
  if (lvlgrp.empty()) return;
  // Stops at the first page: index 0 tries -1 and is held at 0.
  lvlIndex = std::max(lvlIndex - 1, 0);
  for (const auto& page : lvlgrp) show(page, false);
  show(lvlgrp[static_cast<std::size_t>(lvlIndex)], true);
  if (lvlIndex == 0 && btnslvl.size() >= 2) {
    show(btnslvl[0], false);
    show(btnslvl[1], true);
  }
}

// Puts the level pages back to their starting state, with the first page and the forward button
// showing, so the next visit does not open halfway through. The index is reset with them because
// the paging buttons count from it.
void Tarvo_MainMenuHandler::BackLvlTO() {
  lvlIndex = 0;
  for (const auto& b : btnslvl) show(b, false);
  for (const auto& page : lvlgrp) show(page, false);
  if (btnslvl.size() >= 2) show(btnslvl[1], true);
  if (!lvlgrp.empty()) show(lvlgrp[0], true);
}

void Tarvo_MainMenuHandler::LevelWtachVideo_Button(int watch_num) {
  log().debug("Watch_Int" + std::to_string(watch_num));
  // The callback receives just the result and the network name, so the level is kept in this
  // member until CompleteMethod_Level reads it.
  watchvedioBtn_int = watch_num;
  engine::Ref<Tarvo_MainMenuHandler> self(this);
  service<packages::AdService>().showRewardedVideo(scene(), [self](bool completed, const std::string& network) {
    if (auto* menu = self.get()) menu->CompleteMethod_Level(completed, network);
  });
}

void Tarvo_MainMenuHandler::CompleteMethod_Level(bool completed, const std::string& advertiser) {
  log().info("Closed rewarded from: " + advertiser + " -> Completed " + completedWord(completed));
  if (!completed) return;
  // The remembered number came from a scene button, so it is checked before anything is written to
  // the store. A video that was not completed returns earlier and leaves the level alone.
  const int level = checkedIndex(watchvedioBtn_int, btns.size(), "Video level", log());
  if (level < 0) return;
  const auto i = static_cast<std::size_t>(level);
  progress::openLevelByVideo(store(), level);
  if (i < rewardBtn_anim.size() && rewardBtn_anim[i]) rewardBtn_anim[i]->setBool("unlock", true);
  setInteractable(btns[i], true);
  if (auto* jingle = reward_sound.get()) jingle->playOneShot(happy);
  log().info("Level " + std::to_string(level + 1) + " opened for one play");
}

void Tarvo_MainMenuHandler::BuyLevel(int number) {
  const int checked = checkedIndex(number, LevelsPrice.size(), "Environment to buy", log());
  if (checked >= 0) {
    const int price = LevelsPrice[static_cast<std::size_t>(checked)];
    // A balance equal to the price is enough: with a price of 300, 299 coins lead to the coins
    // panel and 300 buy the environment.
    if (store().getInt(keys::kCurrency) < price) {
      show(sceneSelectionMenu, false);
      show(coinsMenu, true);
    } else {
      // Lives until the end of this branch, so the payment and the unlock are written as one
      // batch, which ends before UnLock_Levels reads the keys.
      const auto purchase = store().batch();
      progress::addCoins(store(), -price);
      store().setString(keys::unlockLevelKey(checked), values::kTrue);
      log().info("Bought environment " + std::to_string(checked) + " for " + std::to_string(price) + " coins");
    }
  }
  UnLock_Levels();
}

// Hides the lock of each environment whose key holds kTrue. It never shows a lock again, so it can
// be run repeatedly. The first environment is granted before the loop so that its lock goes in the
// same call.
void Tarvo_MainMenuHandler::UnLock_Levels() {
  progress::grantFirstEnvironment(store());
  for (std::size_t i = 0; i < LevelLock.size(); ++i)
    if (store().getString(keys::unlockLevelKey(static_cast<int>(i))) == values::kTrue) show(LevelLock[i], false);
}

// Changes the highlight alone; SelectScene is what stores the choice. An unusable number leaves
// nothing highlighted.
void Tarvo_MainMenuHandler::SelectSceneEnv(int levelIndex) {
  for (const auto& highlight : selectscn) show(highlight, false);
  const int checked = checkedIndex(levelIndex, selectscn.size(), "Environment highlight", log());
  if (checked >= 0) show(selectscn[static_cast<std::size_t>(checked)], true);
}

void Tarvo_MainMenuHandler::SelectScene(int levelIndex) {
  SelectCar();
  // Prices and locks are separate lists set in the scene, so the longer one sets the range. With 3
  // prices and 4 locks, indexes 0 to 3 are accepted. An unusable index is stored as 0.
  const std::size_t environments = std::max(LevelsPrice.size(), LevelLock.size());
  const int checked = checkedIndex(levelIndex, environments, "Environment", log());
  store().setInt(keys::kLevelNumber, checked < 0 ? 0 : checked);
}

void Tarvo_MainMenuHandler::driverSelect(int driver) {
  const int checked = checkedIndex(driver, kDriverCount, "Driver", log());
  store().setInt(keys::kCharacterNo, checked);
}

// Pages through the driver models as NxtbtnLvl pages through levels, stopping at the last one.
// Nothing is stored until CharacterSelect runs.
void Tarvo_MainMenuHandler::NxtbtnDriver() {
  if (manDriver.empty()) return;
  driverIndex = std::min(driverIndex + 1, static_cast<int>(manDriver.size()) - 1);
  for (const auto& model : manDriver) show(model, false);
  show(manDriver[static_cast<std::size_t>(driverIndex)], true);
  if (driverIndex == 1 && btnsDriver.size() >= 2) {
    show(btnsDriver[1], false);
    show(btnsDriver[0], true);
  }
}

void Tarvo_MainMenuHandler::PreviousBtnDriver() {
  if (manDriver.empty()) return;
  driverIndex = std::max(driverIndex - 1, 0);
  for (const auto& model : manDriver) show(model, false);
  show(manDriver[static_cast<std::size_t>(driverIndex)], true);
  if (driverIndex == 0 && btnsDriver.size() >= 2) {
    show(btnsDriver[0], false);
    show(btnsDriver[1], true);
  }
}

// Stores the driver reached with the paging buttons, so driverIndex has to match the model on
// show.
void Tarvo_MainMenuHandler::CharacterSelect() {
  store().setInt(keys::kCharacterNo, driverIndex);
  log().debug("Character No" + std::to_string(store().getInt(keys::kCharacterNo)));
}

// --- Loading -------------------------------------------------------------------------

void Tarvo_MainMenuHandler::LoadScene(const std::string& name) {
  // While a load is running, a further request returns before sceneName or the routine is touched,
  // so the running load is not disturbed.
  if (asyncOperation && !asyncOperation->isDone()) {
    log().info("Loading already under way; " + name + " waits its turn");
    return;
  }
  // Kept in a member because the routine reads it after its opening wait, when the caller's string
  // may be gone.
  sceneName = name;
  startRoutine("LoadingRoutine", LoadingRoutine());
}

void Tarvo_MainMenuHandler::LoadingBtn() {
  show(loadingPnl, true);
  LoadScene(kGameplaySceneName);
}

// Waits 1.2 seconds, then loads in the background with activation held back. Each frame it checks
// progress and offers the tap button from 0.9 on, instead of waiting for 1.0, since the load does
// not finish until TabToContinue allows activation. The loop ends when the operation reports that
// it is done.
engine::Routine Tarvo_MainMenuHandler::LoadingRoutine() {
  co_await engine::waitSeconds(kLoadDelaySeconds);
  asyncOperation = scenes().loadSceneAsync(sceneName, false);
  log().debug(std::to_string(asyncOperation->progress()));
  while (!asyncOperation->isDone()) {
    if (asyncOperation->progress() >= 0.9f) show(tapToContinueBtn, true);
    co_await engine::nextFrame();
  }
}

void Tarvo_MainMenuHandler::TabToContinue() {
  // asyncOperation is empty until the routine's opening wait has passed, so an early call does
  // nothing.
  if (asyncOperation) asyncOperation->setAllowSceneActivation(true);
}

// The direct path: activation is allowed from the start, so the scene opens without a tap. onFrame
// reads async to move the loading bar.
void Tarvo_MainMenuHandler::Play() {
  EnableMenu(loadingScreen.get());
  async = scenes().loadSceneAsync(kGameplayBuildIndex, true);
}

// --- Settings, rewards and links ---------------------------------------------------------

void Tarvo_MainMenuHandler::SelectControl(int _controlIndex) {
  store().setInt(keys::kControlModeNo, _controlIndex);
  log().info(_controlIndex == values::kControlManualThrottle ? "Controls: manual throttle" : "Controls: automatic throttle");
}

// Steering is set on the shared vehicle settings and, unlike the throttle choice above, is not
// written to the progress store here.
void Tarvo_MainMenuHandler::TiltBtn() {
  service<packages::VehicleSettings>().mobileController = packages::MobileController::Gyro;
  log().info("Steering: tilt");
}

void Tarvo_MainMenuHandler::TouchBtns() {
  service<packages::VehicleSettings>().mobileController = packages::MobileController::TouchScreen;
  log().info("Steering: touch buttons");
}

// Two-state toggle: indexer is 0 while the music is on and 1 while it is off. The flag lives in
// memory and is not saved. Icon and source are each optional, and the state changes without them.
void Tarvo_MainMenuHandler::MusicOnOff() {
  if (indexer == 0) {
    indexer = 1;
    if (music1) music1->sprite = offmusic;
    if (mmAudi) mmAudi->stop();
    log().info("Music is off");
  } else if (indexer == 1) {
    if (music1) music1->sprite = onmusic;
    if (mmAudi) mmAudi->play();
    indexer = 0;
    log().info("Music is on");
  }
}

void Tarvo_MainMenuHandler::SoundOnOff() {
  if (indexer1 == 0) {
    indexer1 = 1;
    if (sound1) sound1->sprite = offsnd;
    log().info("Sound is off");
  } else if (indexer1 == 1) {
    if (sound1) sound1->sprite = onSnd;
    indexer1 = 0;
    log().info("Sound is on");
  }
}

// Applies the slider to the music source at once and saves it. Without a slider it returns early,
// so the saved value is not overwritten.
void Tarvo_MainMenuHandler::VolumeChange() {
  if (!musicbar) return;
  const float value = musicbar->value();
  if (mmAudi) mmAudi->volume = value;
  store().setFloat(keys::kMusicValue, value);
}

void Tarvo_MainMenuHandler::SoundChange() {
  if (!soundbar) return;
  const float value = soundbar->value();
  store().setFloat(keys::kSoundValue, value);
  log().debug("Soundis" + std::to_string(value));
}

void Tarvo_MainMenuHandler::WatchVideo() {
  engine::Ref<Tarvo_MainMenuHandler> self(this);
  service<packages::AdService>().showRewardedVideo(scene(), [self](bool completed, const std::string& network) {
    if (auto* menu = self.get()) menu->CompleteMethod(completed, network);
  });
}

// A completed video pays 100 coins here and 500 in CompleteMethod_GetCash; one closed early pays
// nothing. The labels catch up on the next frame.
void Tarvo_MainMenuHandler::CompleteMethod(bool completed, const std::string& advertiser) {
  log().info("Closed rewarded from: " + advertiser + " -> Completed " + completedWord(completed));
  if (completed) progress::addCoins(store(), 100);
}

void Tarvo_MainMenuHandler::GetCash() {
  engine::Ref<Tarvo_MainMenuHandler> self(this);
  service<packages::AdService>().showRewardedVideo(scene(), [self](bool completed, const std::string& network) {
    if (auto* menu = self.get()) menu->CompleteMethod_GetCash(completed, network);
  });
}

void Tarvo_MainMenuHandler::CompleteMethod_GetCash(bool completed, const std::string& advertiser) {
  log().info("Closed rewarded from: " + advertiser + " -> Completed " + completedWord(completed));
  if (completed) progress::addCoins(store(), 500);
}

void Tarvo_MainMenuHandler::FirstNetworkAds() {
  service<packages::AdService>().showInterstitial(scene(), packages::AdNetwork::First);
}

void Tarvo_MainMenuHandler::SecondNetworkAds() {
  service<packages::AdService>().showInterstitial(scene(), packages::AdNetwork::Second);
}

// Copies the stored scores into the labels, with 0 for a mode not yet played. EnableMenu calls it
// when the scores panel opens. The bestScoreTimeLeft label shows the time attack score.
void Tarvo_MainMenuHandler::BestScores() {
  const auto& s = store();
  setText(bestScoreOneWay, std::to_string(s.getInt(keys::kBestScoreOneWay, 0)));
  setText(bestScoreTwoWay, std::to_string(s.getInt(keys::kBestScoreTwoWay, 0)));
  setText(bestScoreTimeLeft, std::to_string(s.getInt(keys::kBestScoreTimeAttack, 0)));
  setText(bestScoreBomb, std::to_string(s.getInt(keys::kBestScoreBomb, 0)));
  setText(topScoreOneWay, std::to_string(s.getInt(keys::kTopScoreOneWay, 0)));
  setText(topScoreTwoWay, std::to_string(s.getInt(keys::kTopScoreTwoWay, 0)));
  setText(topScoreTimeAttack, std::to_string(s.getInt(keys::kTopScoreTimeAttack, 0)));
  setText(topScoreBomb, std::to_string(s.getInt(keys::kTopScoreBomb, 0)));
}

void Tarvo_MainMenuHandler::Rateus() {
  service<packages::UrlOpener>().open(requiredRecord<packages::OutwardLinks>().storePage, log());
}

void Tarvo_MainMenuHandler::PrivacyPolicy() {
  service<packages::UrlOpener>().open(requiredRecord<packages::OutwardLinks>().privacyPolicy, log());
}

void Tarvo_MainMenuHandler::MoreApp() {
  // Besides the warning, this return protects the draw below, where size() - 1 on an empty list
  // would wrap to a huge upper bound.
  if (links.empty()) {
    log().warning("More apps: no store links are set");
    return;
  }
  // Drawn from 0..5 as the button always did; a shorter list draws within itself.
  std::uniform_int_distribution<std::size_t> pick(0, links.size() - 1);
  service<packages::UrlOpener>().open(links[pick(menuRandom())], log());
}

// Names the references the scene has to supply. The handlers skip empty ones quietly, so a missing
// link would otherwise show up just as a button or label that does nothing. Add new scene
// references here, with requireEach for lists. Members filled at run time, such as carbody and
// mainMenuSoundtrack, are left out.
void Tarvo_MainMenuHandler::listRequiredReferences(engine::ReferenceCheck& check) const {
  check.require("carSpawnLocation", carSpawnLocation);
  check.require("optionsMenu", optionsMenu);
  check.require("MainMenu", MainMenu);
  check.require("MyTag", MyTag);
  check.require("NewTag", NewTag);
  check.require("carSelectionMenu", carSelectionMenu);
  check.require("modsSelectionMenu", modsSelectionMenu);
  check.require("sceneSelectionMenu", sceneSelectionMenu);
  check.require("controlSelection", controlSelection);
  check.require("levelSelection", levelSelection);
  check.require("charcterselection", charcterselection);
  check.require("coinsMenu", coinsMenu);
  check.require("creditsMenu", creditsMenu);
  check.require("loadingScreen", loadingScreen);
  check.require("loadingBar", loadingBar);
  check.requireEach("LevelLock", LevelLock);
  check.require("buyCarButton", buyCarButton);
  check.require("CarPrice", CarPrice);
  check.require("CarLock", CarLock);
  check.require("CarCashBg", CarCashBg);
  check.require("buyCarPop", buyCarPop);
  check.require("NotCashPop", NotCashPop);
  check.require("openingPart", openingPart);
  check.require("selectCarButton", selectCarButton);
  check.require("ExitPop", ExitPop);
  check.require("modCarPanel", modCarPanel);
  check.require("carParent", carParent);
  check.require("currency", currency);
  check.require("currency1", currency1);
  check.require("currency2", currency2);
  check.require("bestScoreOneWay", bestScoreOneWay);
  check.require("bestScoreTwoWay", bestScoreTwoWay);
  check.require("bestScoreTimeLeft", bestScoreTimeLeft);
  check.require("bestScoreBomb", bestScoreBomb);
  check.require("topScoreOneWay", topScoreOneWay);
  check.require("topScoreTwoWay", topScoreTwoWay);
  check.require("topScoreTimeAttack", topScoreTimeAttack);
  check.require("topScoreBomb", topScoreBomb);
  check.require("mmAudi", mmAudi);
  check.require("music1", music1);
  check.require("sound1", sound1);
  check.require("menuSide", menuSide);
  check.require("btnside", btnside);
  check.require("loadingPnl", loadingPnl);
  check.requireEach("btns", btns);
  check.require("totalwatch_vide0txt", totalwatch_vide0txt);
  check.require("Watchedvideo_text", Watchedvideo_text);
  check.require("reward_sound", reward_sound);
  check.require("scroll", scroll);
  check.requireEach("Dot", Dot);
  check.require("musicbar", musicbar);
  check.require("soundbar", soundbar);
  check.requireEach("rewardBtn_anim", rewardBtn_anim);
  check.require("tapToContinueBtn", tapToContinueBtn);
  check.require("camera", camera);
  check.requireEach("manDriver", manDriver);
  check.requireEach("btnsDriver", btnsDriver);
  check.requireEach("selectMode", selectMode);
  check.requireEach("selectscn", selectscn);
  check.requireEach("btnslvl", btnslvl);
  check.requireEach("lvlgrp", lvlgrp);
  check.require("rikshaName", rikshaName);
}

}  // namespace menu
