#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "play/ModeHandler.h"

namespace modes {

// Runs a carrier level: the driver starts on foot beside the parked
// rickshaw; once boarded and at the pick-up, the level's passengers walk over
// and take their seats; at the drop-off they step out, the money message and
// the star rating follow, and the level is won.
class GameplayHandlerCarrier : public play::ModeHandler {
 public:
  GameplayHandlerCarrier();

  static engine::Ref<GameplayHandlerCarrier> instance;

  engine::Ref<engine::SceneObject> startPlayer;
  engine::Ref<engine::SceneObject> joystart;
  engine::Ref<engine::SceneObject> kestroCam;
  engine::Ref<engine::SceneObject> playerMain;
  engine::Ref<engine::SceneObject> mobileControl;
  engine::Ref<engine::SceneObject> fadein;
  engine::Ref<engine::SceneObject> particl;
  engine::Ref<engine::SceneObject> wrongDir;
  engine::Ref<engine::SceneObject> ratingBar;
  engine::Ref<engine::SceneObject> starParent;
  engine::Ref<engine::SceneObject> objectivePanel;
  engine::Ref<engine::SceneObject> objectiveDrop;
  // Speed and gear: the rickshaw's, so hidden while the driver walks.
  engine::Ref<engine::SceneObject> dashboard;
  std::vector<engine::Ref<engine::SceneObject>> rikshaw;
  std::vector<engine::Ref<engine::SceneObject>> rikshawPos;
  std::vector<engine::Ref<engine::SceneObject>> playerPos;
  std::vector<std::int32_t> NoOfPassenger;
  engine::Ref<engine::SceneObject> passenger1, passenger2, passenger3, passenger4;
  std::vector<engine::Ref<engine::SceneObject>> passengerParentLvls;
  std::vector<engine::Ref<engine::SceneObject>> pickArrow;
  std::vector<engine::Ref<engine::SceneObject>> dropArrow;
  std::vector<engine::Ref<engine::SceneObject>> pickPoint;
  std::vector<engine::Ref<engine::SceneObject>> dropPoint;
  std::vector<engine::Ref<engine::SceneObject>> CheckPoints;
  engine::Ref<engine::UIImage> fillImg;
  engine::Ref<engine::UIImage> driverimg;
  std::string male, female;  // the two driver pictures (sprite names)
  std::vector<std::int32_t> currencyGiven;
  engine::Ref<engine::UIText> currency;
  engine::Ref<engine::UIText> ratingTxt;
  engine::Ref<engine::UIText> driverTxt;

  void listRequiredReferences(engine::ReferenceCheck& check) const override;
  void onFirstFrame() override;
  void onDestroyed() override;

  void FillAmountComPick();
  void FillAmountComDrop();
  void AfterTwosec();
  void fadeFalse();
  void fadeDrop();
  void InvokeCom();
  void okBtn();

  // Entry "vehNo" of rikshaw.
  engine::SceneObject* currentVehicle() const override;
  // The entry of a per-level list, or nothing when the list is short.
  static engine::SceneObject* levelEntry(const std::vector<engine::Ref<engine::SceneObject>>& list, int level);
  // Passengers riding in this level (p), 0 before the level starts.
  int passengerCount() const { return passengers_; }
  // Stars the rating panel shows; 0 until the drop-off is rated.
  int starsShown() const { return starsShown_; }

  // Seconds between the steps after each zone's bar fills.
  static constexpr float kSeatingDelay = 1.3f;
  static constexpr float kFadeOutAfterSeating = 0.7f;
  static constexpr float kRatingDelay = 0.5f;
  static constexpr float kWinAfterRating = 1.5f;
  static constexpr int kMostPassengers = 4;
  // The rating panel's own names for drivers 0 and 1.
  static constexpr const char* kMaleDriverName = "TAVIK";
  static constexpr const char* kFemaleDriverName = "OMERI";

 private:
  engine::SceneObject* passenger(int k) const;
  engine::SceneObject* seatFigure(const char* group, int k) const;
  void setUpPassengers();
  void showRating(int stars, const std::string& message);
  int hitsAllowed() const;
  int hitsLeft() const;

  int level_ = 0;
  int vehicle_ = 0;
  int passengers_ = 0;
  int starsShown_ = 0;
};

}  // namespace modes
