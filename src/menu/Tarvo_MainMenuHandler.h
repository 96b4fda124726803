/*
 * Declares the surface of one scene behaviour: public fields that the scene wires up, public
 * methods that mostly take nothing or a plain index or name, and private working state. The state
 * a caller may look at is read through the const getters at the end of the public part. Scene
 * objects and components are held as Refs, while load operations are shared pointers, so a holder
 * of a copy keeps the operation alive. The showroom methods work around carIndex, and the private
 * helpers take a vehicle number and give its price, video target or ownership key.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scenes/SceneLoadOperation.h"
#include "engine/ui/Animator.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"

namespace menu {

// The one controller of the main menu: its panels, the first-run coins, the
// showroom and its purchases, the choice of mode, level, environment and
// driver, the loading of play, the settings and the rewarded videos. Every
// choice goes to the progress store at once; the gameplay scene reads it there.
class Tarvo_MainMenuHandler : public engine::Behaviour {
 public:
  // --- Fields, set by the scene unless said otherwise ----------------------
  engine::Ref<engine::SceneObject> carSpawnLocation;
  // The exception to the rule above: the scene does not fill this list, so its length says nothing
  // about how the scene was set up.
  std::vector<engine::Ref<engine::SceneObject>> createdCars;  // own
  // Public and open to the scene, so it can hold a number that names no vehicle. shownVehicle() is
  // the guarded way to read it before using it as an index.
  int carIndex = 0;
  engine::Ref<engine::SceneObject> optionsMenu;
  engine::Ref<engine::SceneObject> MainMenu;
  engine::Ref<engine::SceneObject> MyTag;
  engine::Ref<engine::SceneObject> NewTag;
  engine::Ref<engine::SceneObject> carSelectionMenu;
  engine::Ref<engine::SceneObject> modsSelectionMenu;
  engine::Ref<engine::SceneObject> sceneSelectionMenu;
  engine::Ref<engine::SceneObject> controlSelection;
  engine::Ref<engine::SceneObject> levelSelection;
  engine::Ref<engine::SceneObject> charcterselection;
  engine::Ref<engine::SceneObject> coinsMenu;
  engine::Ref<engine::SceneObject> creditsMenu;
  engine::Ref<engine::SceneObject> loadingScreen;
  engine::Ref<engine::UISlider> loadingBar;
  std::vector<engine::Ref<engine::SceneObject>> LevelLock;
  // A separate list from LevelLock, and nothing in these declarations ties their lengths, so an
  // index that fits one has to be checked against the other.
  std::vector<int> LevelsPrice;
  engine::Ref<engine::SceneObject> buyCarButton;
  engine::Ref<engine::SceneObject> CarPrice;
  engine::Ref<engine::SceneObject> CarLock;
  engine::Ref<engine::SceneObject> CarCashBg;
  engine::Ref<engine::SceneObject> buyCarPop;
  engine::Ref<engine::SceneObject> NotCashPop;
  engine::Ref<engine::SceneObject> openingPart;
  engine::Ref<engine::SceneObject> selectCarButton;
  engine::Ref<engine::SceneObject> ExitPop;
  engine::Ref<engine::SceneObject> modCarPanel;
  engine::Ref<engine::SceneObject> carParent;
  engine::Ref<engine::UIText> currency, currency1, currency2;
  engine::Ref<engine::UIText> bestScoreOneWay, bestScoreTwoWay, bestScoreTimeLeft, bestScoreBomb;
  // Beside each play mode's last run, its best run.
  engine::Ref<engine::UIText> topScoreOneWay, topScoreTwoWay, topScoreTimeAttack, topScoreBomb;
  engine::Ref<engine::AudioSource> mmAudi;
  engine::Ref<engine::UIImage> music1, sound1;
  std::string offmusic, onmusic, offsnd, onSnd;
  // The size is fixed by the type, so only 0 and 1 are valid indexes, unlike the vectors here,
  // whose length is known only at run time.
  std::array<std::string, 2> arrow1;
  engine::Ref<engine::SceneObject> menuSide;
  engine::Ref<engine::SceneObject> btnside;
  engine::Ref<engine::SceneObject> loadingPnl;
  std::vector<engine::Ref<engine::SceneObject>> btns;
  std::vector<int> watchvideocount;
  engine::Ref<engine::UIText> totalwatch_vide0txt, Watchedvideo_text;
  engine::Ref<engine::AudioSource> reward_sound;
  // A shared pointer to a const clip: the clip can be used by others at the same time and cannot
  // be altered through this handle. It is null until set.
  std::shared_ptr<const engine::AudioClip> happy;
  engine::Ref<engine::UIScrollView> scroll;
  std::vector<engine::Ref<engine::SceneObject>> Dot;
  engine::Ref<engine::UISlider> musicbar, soundbar;
  std::vector<engine::Ref<engine::Animator>> rewardBtn_anim;
  std::vector<std::string> links;
  engine::Ref<engine::SceneObject> tapToContinueBtn;
  engine::Ref<engine::SceneObject> camera;
  std::vector<engine::Ref<engine::SceneObject>> manDriver;
  std::vector<engine::Ref<engine::SceneObject>> btnsDriver;
  std::vector<engine::Ref<engine::SceneObject>> selectMode;
  std::vector<engine::Ref<engine::SceneObject>> selectscn;
  std::vector<engine::Ref<engine::SceneObject>> btnslvl;
  std::vector<engine::Ref<engine::SceneObject>> lvlgrp;
  std::vector<std::string> rikshaNam;
  engine::Ref<engine::UIText> rikshaName;
  std::string sceneName;

  Tarvo_MainMenuHandler();

  // --- Start-up, frames, panels (main menu) ---------------------------------
  void listRequiredReferences(engine::ReferenceCheck& check) const override;
  void onCreated() override;
  void onFirstFrame() override;
  void onFrame() override;
  // The panels it works through come from panelList(), so a new panel has to be added there as
  // well to take part in the switch.
  void EnableMenu(engine::SceneObject* activeMenu);
  void PlayMainMenu();
  void sideBtns();
  void QuitGame(const std::string& name);
  void TopLeftBanner();
  void TopLeftRectBanner();

  // --- Showroom and purchases -----------------------------------------------
  void CreateCars();
  void SpawnCar();
  void PositiveCarIndex();
  void NegativeCarIndex();
  void Select_Rikshaw(int index);
  void SelectCar();
  void RikshawSelect();
  void CarActive();
  void BuyCar();
  void YesBuy();
  void NotBuy();
  void PartOff();
  void Rewarded_Video_Vehicle();
  // Has the same signature as CompleteMethod_Level, CompleteMethod and CompleteMethod_GetCash. The
  // outcome arrives in the flag, so the call by itself does not mean that a reward is due.
  void CompleteMethod_Vehicle(bool completed, const std::string& advertiser);
  void watchVideoResultVehicle();
  void UnlockVehicleOnWatchVideo();

  // --- Mode, level, environment and driver ----------------------------------
  void modeSelection(int index);
  void ModeNxtBtn();
  void SelectMode(int _modeIndex);
  void LevelLockopen();
  void SetLock();
  void LevelSelection(int index);
  void NxtbtnLvl();
  void PreviousBtnLvl();
  void BackLvlTO();
  void LevelWtachVideo_Button(int watch_num);
  // Receives no level number, so the level that the video was for has to be remembered between the
  // request and this call; pendingLevelVideo() shows the number held.
  void CompleteMethod_Level(bool completed, const std::string& advertiser);
  void BuyLevel(int number);
  void SelectSceneEnv(int levelIndex);
  void SelectScene(int levelIndex);
  void driverSelect(int index);
  void NxtbtnDriver();
  void PreviousBtnDriver();
  void CharacterSelect();

  // --- Loading ----------------------------------------------------------------
  void LoadScene(const std::string& name);
  void LoadingBtn();
  void TabToContinue();
  void Play();

  // --- Settings, rewards and links ------------------------------------------
  void SelectControl(int _controlIndex);
  void TiltBtn();
  void TouchBtns();
  void MusicOnOff();
  void SoundOnOff();
  void VolumeChange();
  void SoundChange();
  void WatchVideo();
  void CompleteMethod(bool completed, const std::string& advertiser);
  void GetCash();
  void CompleteMethod_GetCash(bool completed, const std::string& advertiser);
  void FirstNetworkAds();
  void SecondNetworkAds();
  void BestScores();
  void Rateus();
  void MoreApp();
  void PrivacyPolicy();

  // For tests and the scene: what the menu holds.
  const std::shared_ptr<engine::SceneLoadOperation>& asyncLoad() const { return async; }
  // Hands out the member itself, not a copy: it is null until an operation is stored, and the
  // reference follows later assignments. Copy the shared pointer to keep one operation beyond the
  // handler's life.
  const std::shared_ptr<engine::SceneLoadOperation>& heldLoad() const { return asyncOperation; }
  // A plain pointer taken from the Ref, which may be null. Ask again at each use rather than
  // keeping it, since the car on show can change.
  engine::RigidBody* shownCarBody() const { return carbody.get(); }
  // Here index is a running count of presses, not a position in a list.
  int sidePressCount() const { return index; }
  int driverPage() const { return driverIndex; }
  int levelPage() const { return lvlIndex; }
  // Starts at 0, so a 0 read here can also mean that no number has been stored yet.
  int pendingLevelVideo() const { return watchvedioBtn_int; }
  engine::AudioSource* soundtrack() const { return mainMenuSoundtrack.get(); }

 private:
  void SomeWait();
  void UnLock_Levels();
  // Returns a Routine, the type that TextTyper hands to startRoutine, so its body can wait across
  // frames instead of holding up the one that started it.
  engine::Routine LoadingRoutine();
  // The twelve panels that EnableMenu switches between, in its order.
  std::vector<engine::SceneObject*> panelList() const;
  // carIndex when it names a vehicle; otherwise 0, said once in the log.
  int shownVehicle();
  // The vehicle is passed in, so the lookup also serves one that is not on show. Being const, it
  // cannot move carIndex.
  int vehiclePrice(int vehicle) const;
  int videoTarget(int vehicle) const;
  std::string ownedKeyOf(int vehicle) const;
  void showRikshawName();
  void updateTags();
  void celebrate();
  void logCoins();

  // Kept apart from asyncOperation below, so two load operations can be held at once: this one is
  // read through asyncLoad(), the other through heldLoad().
  std::shared_ptr<engine::SceneLoadOperation> async;
  engine::Ref<engine::AudioSource> mainMenuSoundtrack;
  int indexer = 0;
  int indexer1 = 0;
  engine::Ref<engine::RigidBody> carbody;
  int index = 0;
  int watchvedioBtn_int = 0;
  std::shared_ptr<engine::SceneLoadOperation> asyncOperation;
  // This page and lvlIndex begin at 0 with each new handler. They are menu positions, whereas the
  // player's choices go to the progress store.
  int driverIndex = 0;
  int lvlIndex = 0;
  // Starting at -1 keeps a balance of 0 coins distinct from nothing having been logged yet.
  int lastCoinsLogged_ = -1;
};

}  // namespace menu
