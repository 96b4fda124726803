#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Light.h"
#include "engine/render/SkyMaterial.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "play/LevelAudioChannel.h"

namespace vehicle {
class Kestro_CarControllerV3;
}

namespace play {

// Frames one racing or carrier level: applies the sound settings and the
// mode's objects at start, keeps the coin counter on screen, turns a win or a
// loss into its panel, coins and unlock, and serves the in-level buttons.
class GameController : public engine::Behaviour {
 public:
  GameController();

  // The controller of the loaded level; empty before it starts and after its scene goes.
  static engine::Ref<GameController> instance;

  engine::Ref<engine::SceneObject> racingControl;
  engine::Ref<engine::SceneObject> carrierControl;
  engine::Ref<engine::SceneObject> racewinPanel;
  engine::Ref<engine::SceneObject> raceloosePanel;
  engine::Ref<engine::SceneObject> pausePanel;
  engine::Ref<engine::SceneObject> posTxtWin;
  engine::Ref<engine::SceneObject> posTxtLoose;
  engine::Ref<engine::SceneObject> sndRikshaw;
  engine::Ref<engine::SceneObject> fuelImgMain;
  engine::Ref<engine::SceneObject> fuelPanel;
  engine::Ref<engine::SceneObject> hitPanel;
  engine::Ref<engine::SceneObject> raceloosFuel;
  engine::Ref<engine::SceneObject> raceloosetime;
  engine::Ref<engine::SceneObject> riksharepairloose;
  engine::Ref<engine::SceneObject> hitprecaution;
  engine::Ref<engine::SceneObject> timeFail;
  engine::Ref<engine::SceneObject> trafficCar;
  engine::Ref<engine::SceneObject> bgSnd;
  bool gameEnd = false;
  LevelAudioChannel clip;  // effects: horn and hits; its volume is the sound setting
  std::string horn;
  std::string hit;
  LevelAudioChannel gp;  // music and radio; its volume is the music setting

  engine::Ref<engine::UIImage> music;
  engine::Ref<engine::UIImage> sound;
  engine::Ref<engine::UIImage> fuelImg;
  engine::Ref<engine::UIImage> daymodeimg;
  std::string sndOn, sndOff;
  std::string musicOn, Musicoff;
  std::string daymode, nightmode;
  std::int32_t indexer = 0;
  std::int32_t indexer1 = 0;
  std::vector<std::int32_t> timeReward;
  std::vector<std::int32_t> levelReward;
  std::vector<std::int32_t> Noofhits;
  std::vector<std::int32_t> BikePrices;
  // Model name of each rickshaw, by vehicle index: the showroom saves a
  // purchase under a key made from it.
  std::vector<std::string> BikeModels;
  engine::Ref<engine::UIText> wintxtReward;
  engine::Ref<engine::UIText> wintimeReward;
  engine::Ref<engine::UIText> looseTime, looseRewardLvl;
  engine::Ref<engine::UIText> totalEarnwin;
  engine::Ref<engine::UIText> totalEarnfail;
  engine::Ref<engine::UIText> totalCoins;
  engine::Ref<engine::UIText> hitTxt;
  std::vector<engine::Ref<engine::SceneObject>> announcments;
  std::shared_ptr<engine::SkyMaterial> day, night;
  std::vector<std::string> radioaudi;
  engine::Ref<engine::Light> mainLight;
  // The town's street lamps (their light and glowing glass): on at night, dark by day.
  engine::Ref<engine::SceneObject> streetLights;
  engine::Ref<engine::UISlider> Soundbar;
  engine::Ref<engine::UISlider> musicbar;

  // How many levels the mode has data for; Next never goes past the last.
  // 0 means unknown, and Next then trusts the tables.
  int levelCount = 0;

  void listRequiredReferences(engine::ReferenceCheck& check) const override;
  void onFirstFrame() override;
  void onFrame() override;
  void onDestroyed() override;

  void RaceWinFunction();
  void RaceLooseFunction();
  void AllBtnDisactive();
  void RaceLoosePanel();
  void NextBtn();
  void RestartBtn();
  void HomeBtn();
  void PauseBtn();
  void ResumeBtn();
  void VolumeChange();
  void SoundChange();
  void MusicOnOff();
  void SoundOnOff();
  void RadioChange();
  void SkyChange();
  void HornBtn();
  void TiltBtn();
  void TouchBtns();
  void Announcment_Open();
  void Announcment_OkBtn();
  // Closes the announcement, uncovering the win panel and its way on.
  void Announcment_CloseBtn();
  void mediumRectangleBanner();
  void HideBanner();

  // The carrier run's fuel and hit offers (GameControllerOffers.cpp).
  void fuelPanelYes();
  void fuelPanelNo();
  void HitCar();
  void hitSound();
  void HitPanelYes();
  void HitPanelNo();

  // Read-outs for the scene's HUD and for checks.
  int radioStation() const { return radioindex; }
  bool nightOn() const { return index != 0; }

 private:
  void GameWinPanel();
  void GetSOunds();
  // The table entry of a level, or 0 (with a log line naming the table) when the table is short.
  std::int32_t levelEntry(const std::vector<std::int32_t>& table, const char* tableName, int level) const;
  engine::SceneObject* currentVehicle() const;
  void applyMusicVolume(float value) { gp.setVolume(value); }
  void applyEffectsVolume(float value) { clip.setVolume(value); }
  void playMusic() { gp.play(); }
  void stopMusic() { gp.stop(); }
  void playEffect(const std::string& effect) { clip.playOneShot(effect); }
  void playRadioStation(int station);
  void setHeadlight(bool on);
  void bindOfferMethods();
  void listCarrierReferences(engine::ReferenceCheck& check) const;
  // Each frame of a running carrier level: the gauge follows the tank, and a
  // nearly empty tank stops play with the refill offer.
  void fuelCheck();
  void hitpre();
  // The play controller of the vehicle the player drives, or nothing.
  vehicle::Kestro_CarControllerV3* currentFuelTank() const;
  void loseByOffer(const engine::Ref<engine::SceneObject>& lossMessage);
  void closeOffer(const engine::Ref<engine::SceneObject>& offerPanel);

  // Set at start: only a carrier level burns fuel and offers a refill.
  bool carrierLevel_ = false;

  std::int32_t index = 0;
  std::int32_t index1 = 0;
  std::int32_t radioindex = 0;
};

}  // namespace play
