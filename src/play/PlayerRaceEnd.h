#pragma once

#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "packages/camera/FollowCamera.h"

namespace play {

// On the player's racing rickshaw: decides the race by the player's place when
// it reaches the finish, picks up the coins on the road, and seats the chosen
// driver.
class PlayerRaceEnd : public engine::Behaviour {
 public:
  PlayerRaceEnd();

  engine::Ref<engine::UIText> posTxtFail;
  engine::Ref<engine::UIText> posTxtcomplete;
  engine::Ref<packages::FollowCamera> cam;
  engine::Ref<engine::SceneObject> drivermale, driverFemale, drivermale1;
  engine::Ref<engine::SceneObject> camPart;
  std::string sprmale, sprfemale;
  engine::Ref<engine::UIImage> spr;
  bool gameend = false;

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override;

  void listRequiredReferences(engine::ReferenceCheck& check) const override;
  void onFirstFrame() override;
  void onTriggerEnter(engine::Collider& other) override;

  static constexpr float kCameraReleaseDelay = 0.7f;

 private:
  void afteroneseccom();
  void showSprite(const std::string& sprite);
};

}  // namespace play
