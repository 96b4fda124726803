/*
 * Keeps the drive's time scale, audio pause and menu panels in step with the play handler's pause
 * notifications, and the health display in step with the meter. The hit count lives in the store:
 * the player handler raises it, calls Empty_Health_functoin and reads the health left back out of
 * hitTxt. Once that is gone the health menu opens, and coins, a finished video or giving up closes
 * it and sets the time scale again. The coin and video ways meet in restoreHealth. The music,
 * sound and sky buttons count presses and wrap at two.
 */
#include "play/Tarvo_OptionsHandler.h"

#include "engine/audio/AudioSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "packages/ads/AdService.h"
#include "packages/camera/CarCameraRig.h"
#include "packages/links/OutwardLinks.h"
#include "play/SceneObjectSwitch.h"
#include "play/Tarvo_GamePlayHandler.h"
#include "play/Tarvo_PlayerHandler.h"
#include "play/highway/HealthOffer.h"
#include "progress/ProgressKeys.h"
#include "progress/ProgressRules.h"

namespace play {

namespace keys = progress::keys;
namespace values = progress::values;

engine::Ref<Tarvo_OptionsHandler> Tarvo_OptionsHandler::instance;
// Static, so the count of prompt requests carries over when a new handler replaces this one.
RatePromptCounter Tarvo_OptionsHandler::RateUsCounter;

namespace {

void setSprite(const engine::Ref<engine::UIImage>& image, const std::string& sprite) {
  if (auto* i = image.get()) i->sprite = sprite;
}

}  // namespace

Tarvo_OptionsHandler::Tarvo_OptionsHandler() {
  // The string is what invoke() looks up in onEnabled, so the name here and the name there must
  // change together.
  bindMethod("AudioSourceCar", &Tarvo_OptionsHandler::AudioSourceCar);
  bindMethod("ResumeGame", &Tarvo_OptionsHandler::ResumeGame);
  bindMethod("RestartGame", &Tarvo_OptionsHandler::RestartGame);
  bindMethod("MainMenu", &Tarvo_OptionsHandler::MainMenu);
  bindMethod("Ads", &Tarvo_OptionsHandler::Ads);
  bindMethod("ChangeCamera", &Tarvo_OptionsHandler::ChangeCamera);
  bindMethod("MusicOnOff", &Tarvo_OptionsHandler::MusicOnOff);
  bindMethod("SoundOnOff", &Tarvo_OptionsHandler::SoundOnOff);
  bindMethod("RadioChange", &Tarvo_OptionsHandler::RadioChange);
  bindMethod("SkyChange", &Tarvo_OptionsHandler::SkyChange);
  bindMethod("GetHealthCash", &Tarvo_OptionsHandler::GetHealthCash);
  bindMethod("WatchVideo", &Tarvo_OptionsHandler::WatchVideo);
  bindMethod("NotWatchVideo", &Tarvo_OptionsHandler::NotWatchVideo);
  bindMethod("ClosePop", &Tarvo_OptionsHandler::ClosePop);
  bindMethod("TakeRateUs", &Tarvo_OptionsHandler::TakeRateUs);
  bindMethod("RateMeYes", &Tarvo_OptionsHandler::RateMeYes);
  bindMethod("RateMeNo", &Tarvo_OptionsHandler::RateMeNo);
}

void Tarvo_OptionsHandler::listRequiredReferences(engine::ReferenceCheck& check) const {
  check.require("pausedMenu", pausedMenu);
  check.require("HealthMenu", HealthMenu);
  check.require("healthFillImg", healthFillImg);
  check.require("hitTxt", hitTxt);
  check.require("carCrash", carCrash);
}

void Tarvo_OptionsHandler::onEnabled() {
  instance = this;
  service<packages::AdService>().hideBanner(scene());
  paused_ = Tarvo_GamePlayHandler::OnPaused.subscribe(*this, [this] { OnPaused(); });
  resumed_ = Tarvo_GamePlayHandler::OnResumed.subscribe(*this, [this] { OnResumed(); });
  // A stored count of 0 means no hit is outstanding, so the hearts get the full sprite; any other
  // value takes the crash path instead.
  if (store().getInt(keys::kGameHealth) == 0) {
    for (const auto& heart : HealthImage) setSprite(heart, fullHealth);
  } else {
    Empty_Health_functoin();
  }
  health_.start();
  showHealth();
  invoke("AudioSourceCar", kCarAudioDelay);
}

// Pairs with onEnabled, which subscribes afresh each time; without this, a handler switched off
// and on would react twice to one pause.
void Tarvo_OptionsHandler::onDisabled() {
  Tarvo_GamePlayHandler::OnPaused.unsubscribe(paused_);
  Tarvo_GamePlayHandler::OnResumed.unsubscribe(resumed_);
}

void Tarvo_OptionsHandler::onDestroyed() {
  // Clears the reference only while it still points here, so a newer handler that has already
  // registered itself is not wiped out.
  if (instance.get() == this) instance.reset();
}

// Runs once, kCarAudioDelay after enabling, and does not try again: if there is no player by then,
// or it has no child of that name, carAudi keeps the value it had.
void Tarvo_OptionsHandler::AudioSourceCar() {
  const Tarvo_GamePlayHandler* handler = Tarvo_GamePlayHandler::instance.get();
  engine::SceneObject* player = handler ? handler->player.get() : nullptr;
  if (!player) return;
  if (engine::Transform* sounds = player->transform().find("All Audio Sources")) carAudi = &sounds->sceneObject();
}

// hitTxt is more than display: Tarvo_PlayerHandler::OnGameOver(float) parses its text to decide
// whether any health is left. The text must therefore begin with the plain number.
void Tarvo_OptionsHandler::showHealth() {
  if (auto* bar = healthFillImg.get()) bar->setFillAmount(health_.fill());
  if (auto* number = hitTxt.get()) number->text = std::to_string(health_.number());
}

// --- Health ---------------------------------------------------------------------

void Tarvo_OptionsHandler::Empty_Health_functoin() {
  // The meter changes first and the text follows before returning, because the player handler
  // reads hitTxt straight after this call.
  health_.crash();
  showHealth();
}

void Tarvo_OptionsHandler::Full_Health_functoin() {
  for (const auto& heart : HealthImage) setSprite(heart, fullHealth);
  health_.refill();
  showHealth();
}

void Tarvo_OptionsHandler::ShowVideoPop() { switchObject(HealthMenu, true); }

// Undoes what Tarvo_PlayerHandler::AfterCrash did: the stored count goes from kHealthGoneCount
// back to 0, controls and engine come back on, the menu closes and time runs at 1 again. Leaving
// out the store write would make the next onEnabled start on the crash path.
void Tarvo_OptionsHandler::restoreHealth() {
  store().setInt(keys::kGameHealth, 0);
  if (auto* player = Tarvo_PlayerHandler::instance.get()) player->ControlTrue();
  Full_Health_functoin();
  switchObject(HealthMenu, false);
  mutableTime().setTimeScale(1.0f);
}

void Tarvo_OptionsHandler::GetHealthCash() {
  auto& s = store();
  // Only works out the result; the new balance is stored further down. When coins are short the
  // method leaves before any write, so the health menu stays up and time stays as it was.
  const HealthOfferResult offer = HealthOffer::pay(progress::coins(s));
  if (offer.coinsShort) {
    switchObject(CoinsBg, true);
    return;
  }
  // Held until the method returns, so the batch spans both the hit count reset inside
  // restoreHealth and the coin write after it.
  const auto bought = s.batch();
  restoreHealth();
  s.setInt(keys::kCurrency, offer.coinsLeft);
  log().info("Health bought for " + std::to_string(HealthOffer::kPriceCoins) + " coins");
}

void Tarvo_OptionsHandler::WatchVideo() {
  // The callback keeps a Ref and tests it instead of capturing a bare this, since the video may
  // close after the handler is gone.
  service<packages::AdService>().showRewardedVideo(
      scene(), [self = engine::Ref<Tarvo_OptionsHandler>(this)](bool completed, const std::string& network) {
        if (auto* handler = self.get()) handler->CompleteMethod(completed, network);
      });
}

void Tarvo_OptionsHandler::CompleteMethod(bool completed, const std::string& advertiser) {
  log().info("Closed rewarded from: " + advertiser + " -> Completed " + (completed ? "True" : "False"));
  // A video closed early changes nothing: the health menu stays open and the player can still
  // choose another way out.
  if (!completed) return;
  auto& s = store();
  const HealthOfferResult offer = HealthOffer::afterVideo(true, progress::coins(s));
  const auto rewarded = s.batch();
  restoreHealth();
  s.setInt(keys::kCurrency, offer.coinsLeft);
  log().info("Health restored by a video");
}

// Ends the run through the parameterless OnGameOver. The time scale is written last, so it
// overrides whatever was set during that call. AfterCrash had left it at 0; at 0.01, one real
// second moves game time on by a hundredth of a second.
void Tarvo_OptionsHandler::NotWatchVideo() {
  if (auto* player = Tarvo_PlayerHandler::instance.get()) player->OnGameOver();
  switchObject(HealthMenu, false);
  mutableTime().setTimeScale(kGiveUpTimeScale);
}

void Tarvo_OptionsHandler::ClosePop() {
  switchObject(CoinsBg, false);
  switchObject(AdsBg, false);
}

// --- Pause and navigation -----------------------------------------------------

void Tarvo_OptionsHandler::ResumeGame() {
  // Panels, audio and time scale are not touched here; they change in OnPaused and OnResumed, when
  // the play handler raises its notifications.
  if (auto* handler = Tarvo_GamePlayHandler::instance.get()) handler->Paused();
  switchObject(manualpause, true);
}

void Tarvo_OptionsHandler::OnPaused() {
  // At the end of a run the result screen stands in for the pause menu.
  const Tarvo_GamePlayHandler* handler = Tarvo_GamePlayHandler::instance.get();
  // Without a play handler the run counts as not over, so the pause menu shows. Audio and time
  // stop in both cases.
  const bool runOver = handler && handler->runStored();
  switchObject(pausedMenu, !runOver);
  switchObject(pausedButtons, !runOver);
  service<engine::AudioSystem>().setPaused(true);
  mutableTime().setTimeScale(0.0f);
}

void Tarvo_OptionsHandler::OnResumed() {
  switchObject(pausedMenu, false);
  switchObject(pausedButtons, false);
  service<engine::AudioSystem>().setPaused(false);
  mutableTime().setTimeScale(1.0f);
}

// The pause buttons are the reverse of the options panel, so the two are not up together;
// pausedMenu itself stays as it is.
void Tarvo_OptionsHandler::OptionsMenu(bool open) {
  switchObject(optionsMenu, open);
  switchObject(pausedButtons, !open);
}

void Tarvo_OptionsHandler::RestartGame() {
  if (auto* handler = Tarvo_GamePlayHandler::instance.get()) handler->RestartGame();
}

void Tarvo_OptionsHandler::MainMenu() {
  if (auto* handler = Tarvo_GamePlayHandler::instance.get()) handler->MainMenu();
  service<packages::AdService>().showInterstitial(scene(), packages::AdNetwork::Second);
}

void Tarvo_OptionsHandler::Ads() { service<packages::AdService>().showInterstitial(scene(), packages::AdNetwork::First); }

void Tarvo_OptionsHandler::ChangeCamera() {
  if (auto* rig = scene().findObjectOfType<packages::CarCameraRig>()) rig->nextView();
}

// --- Sound, radio and sky ---------------------------------------------------------

void Tarvo_OptionsHandler::MusicOnOff() {
  // Between presses 0 means music on and 1 means off. The first press gives 1 and stops it; the
  // second gives 2, plays it and wraps to 0.
  ++indexer;
  if (indexer == 1) {
    setSprite(music1, off);
    setSprite(music2, off);
    mmAudi.stop();
  }
  if (indexer == 2) {
    setSprite(music1, on);
    setSprite(music2, on);
    mmAudi.play();
    indexer = 0;
  }
}

void Tarvo_OptionsHandler::SoundOnOff() {
  // Same two-step count as MusicOnOff but with its own counter, so music and vehicle sound switch
  // independently. It works on carAudi, which AudioSourceCar looks up after its delay.
  ++indexer1;
  if (indexer1 == 1) {
    setSprite(sound1, off);
    setSprite(sound2, off);
    switchObject(carAudi, false);
  }
  if (indexer1 == 2) {
    setSprite(sound1, on);
    setSprite(sound2, on);
    switchObject(carAudi, true);
    indexer1 = 0;
  }
}

void Tarvo_OptionsHandler::RadioChange() {
  // Raised before use, so the first press plays entry 1. With six clips the presses give 1, 2, 3,
  // 4, 5 and then 1 again. With a shorter list, presses past its end leave the current clip alone
  // but still count.
  ++radioindex;
  if (radioindex >= 1 && radioindex <= kRadioStations &&
      static_cast<std::size_t>(radioindex) < radioaudi.size()) {
    mmAudi.clip = radioaudi[static_cast<std::size_t>(radioindex)];
    mmAudi.play();
  }
  if (radioindex >= kRadioStations) radioindex = 0;
}

void Tarvo_OptionsHandler::setHeadlight(bool lit) {
  const Tarvo_GamePlayHandler* handler = Tarvo_GamePlayHandler::instance.get();
  engine::SceneObject* player = handler ? handler->player.get() : nullptr;
  if (!player) return;
  // Switches the first child of "Light" rather than the node itself; a vehicle without that node
  // or without children under it is left unchanged.
  engine::Transform* light = player->transform().findDeep("Light");
  if (!light || light->childCount() == 0) return;
  light->child(0)->sceneObject().setActive(lit);
}

void Tarvo_OptionsHandler::SkyChange() {
  // Stays at 1 for as long as night is on, which is what nightOn() tests, and wraps from 2 to 0
  // for day. A sky that is not set is skipped, while the light level and headlight still change.
  ++index;
  if (index == 1) {
    setSprite(daymodeimg, daymode);
    if (auto* light = mainLight.get()) light->intensity = kNightLight;
    if (night) service<engine::RenderSettings>().showSky(night);
    setHeadlight(true);
  }
  if (index == 2) {
    setSprite(daymodeimg, nightmode);
    if (auto* light = mainLight.get()) light->intensity = kDayLight;
    if (day) service<engine::RenderSettings>().showSky(day);
    setHeadlight(false);
    index = 0;
  }
}

// --- Rate prompt ----------------------------------------------------------------

void Tarvo_OptionsHandler::TakeRateUs() {
  // The flag is stored as text, so anything other than kTrue counts as not rated. The counter then
  // decides whether this request shows the prompt; AfterCrash makes one request each time it runs.
  const bool rated = store().getString(keys::kRateUs) == values::kTrue;
  if (!RateUsCounter.request(rated)) return;
  switchObject(RateUsMenu, true);
  log().error(std::to_string(RateUsCounter.count()));
}

void Tarvo_OptionsHandler::RateMeYes() {
  service<packages::UrlOpener>().open(requiredRecord<packages::OutwardLinks>().storePage, log());
  switchObject(RateUsMenu, false);
}

void Tarvo_OptionsHandler::RateMeNo() { switchObject(RateUsMenu, false); }

}  // namespace play
