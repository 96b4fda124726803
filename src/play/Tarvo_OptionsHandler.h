#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Light.h"
#include "engine/render/SkyMaterial.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Notification.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "play/LevelAudioChannel.h"
#include "play/highway/HealthMeter.h"
#include "play/highway/RatePromptCounter.h"

namespace play {

// The environment mode's pause menu and health panel: mirrors the play
// handler's pause, serves the pause-menu buttons (options, restart, menu,
// camera, music, sound, radio, day and night), keeps the three hearts, the
// health bar and its number, offers health for coins or a rewarded video when
// crashes have used it up, and shows the rate prompt now and then.
class Tarvo_OptionsHandler : public engine::Behaviour {
 public:
  Tarvo_OptionsHandler();

  static engine::Ref<Tarvo_OptionsHandler> instance;

  engine::Ref<engine::SceneObject> pausedMenu, pausedButtons, optionsMenu, HealthMenu, CoinsBg, AdsBg, RateUsMenu;
  std::array<engine::Ref<engine::UIImage>, 3> HealthImage;
  std::string EmptyHealth, fullHealth;
  engine::Ref<engine::UIImage> healthFillImg;
  engine::Ref<engine::UIText> hitTxt;
  engine::Ref<engine::SceneObject> carCrash;
  std::string off, on;
  std::string daymode, nightmode;
  engine::Ref<engine::UIImage> music1, sound1, music2, sound2;
  engine::Ref<engine::UIImage> daymodeimg;
  LevelAudioChannel mmAudi;
  engine::Ref<engine::SceneObject> carAudi;
  engine::Ref<engine::SceneObject> autopause, manualpause;
  std::shared_ptr<engine::SkyMaterial> day, night;
  std::vector<std::string> radioaudi;
  engine::Ref<engine::Light> mainLight;

  static constexpr float kCarAudioDelay = 2.0f;  // seconds
  static constexpr float kNightLight = 0.1f;
  static constexpr float kDayLight = 1.0f;
  static constexpr int kRadioStations = 5;
  // After giving up, the drive crawls on under the result screen.
  static constexpr float kGiveUpTimeScale = 0.01f;

  void listRequiredReferences(engine::ReferenceCheck& check) const override;
  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;

  void ResumeGame();
  void OnResumed();
  void OptionsMenu(bool open);
  void RestartGame();
  void MainMenu();
  void Ads();
  void ChangeCamera();
  void MusicOnOff();
  void SoundOnOff();
  void RadioChange();
  void SkyChange();
  void Empty_Health_functoin();
  void Full_Health_functoin();
  void ShowVideoPop();
  void GetHealthCash();
  void WatchVideo();
  void NotWatchVideo();
  void ClosePop();
  void TakeRateUs();
  void RateMeYes();
  void RateMeNo();

  const HealthMeter& health() const { return health_; }
  bool nightOn() const { return index == 1; }
  static RatePromptCounter& rateUsCounter() { return RateUsCounter; }

 private:
  void AudioSourceCar();
  void OnPaused();
  void CompleteMethod(bool completed, const std::string& advertiser);
  void showHealth();
  void restoreHealth();
  void setHeadlight(bool on);

  static RatePromptCounter RateUsCounter;
  std::int32_t indexer = 0;
  std::int32_t indexer1 = 0;
  std::int32_t index = 0;
  std::int32_t index1 = 0;
  std::int32_t radioindex = 0;
  HealthMeter health_;
  engine::SubscriptionToken paused_;
  engine::SubscriptionToken resumed_;
};

}  // namespace play
