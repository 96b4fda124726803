#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Notification.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "play/highway/BombGauge.h"
#include "play/highway/HighwayCrashRule.h"
#include "play/highway/HighwayScore.h"
#include "play/highway/TimeAttackClock.h"

namespace packages {
class RoadPool;
}
namespace vehicle {
class Kestro_CarControllerV3;
}

namespace play {

// On the player's rickshaw in the environment mode: seats the chosen driver,
// turns hard hits with traffic into lost health, runs the crash sequence when
// the health is gone, collects coins, and keeps the drive's score sheet, the
// time-attack clock and the bomb gauge.
class Tarvo_PlayerHandler : public engine::Behaviour {
 public:
  Tarvo_PlayerHandler();
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }

  static engine::Ref<Tarvo_PlayerHandler> instance;
  // Raised once the spawned vehicle's handler has its first frame on the road.
  static engine::Notification<> OnPlayerSpawned;
  static engine::Notification<> OnNearMiss;
  static engine::Notification<Tarvo_PlayerHandler&> OnPlayerDied;

  engine::Ref<vehicle::Kestro_CarControllerV3> carController;
  engine::Ref<packages::RoadPool> roadPooling;
  engine::Ref<engine::RigidBody> rigid;
  bool gameOver = false;
  float score = 0.0f;
  float timeLeft = TimeAttackClock::kStartSeconds;  // seconds
  std::int32_t combo = 0, maxCombo = 0;
  float speed = 0.0f;     // km/h
  float distance = 0.0f;  // km
  float highSpeedCurrent = 0.0f, highSpeedTotal = 0.0f;                   // seconds
  float opposideDirectionCurrent = 0.0f, opposideDirectionTotal = 0.0f;  // seconds
  engine::Vector3 previousPosition;
  std::string currentTrafficCarNameLeft, currentTrafficCarNameRight;
  std::int32_t nearMisses = 0;
  float comboTime = 0.0f;  // seconds
  bool bombTriggered = false;
  float bombHealth = BombGauge::kFull;
  engine::Ref<engine::SceneObject> maledriver, femaledriver, drivermale1;
  // The explosion the bomb leaves behind: an inactive effect the scene built.
  engine::Ref<engine::SceneObject> explosionEffect;

  void remapReferences(const engine::CloneMap& map) override {
    maledriver.remap(map);
    femaledriver.remap(map);
    drivermale1.remap(map);
  }
  void onCreated() override;
  void onFirstFrame() override;
  void onFrame() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  void onTriggerEnter(engine::Collider& other) override;
  void onDestroyed() override;

  // The health path: a hard hit, the end of the clock, the bomb going off.
  void OnGameOver(float delayTime);
  void OnCarcrash();
  void AfterCrash();
  // The player dies: the run ends.
  void OnGameOver();
  void ControlTrue();
  // A traffic vehicle was passed close; names the vehicle and the side, so
  // one pass counts once.
  void nearMiss(const std::string& trafficName, bool leftSide);

  int coinsCollected() const { return sheet_.coins(); }
  const HighwayScore& sheet() const { return sheet_; }
  const BombGauge& bomb() const { return bomb_; }

 private:
  bool playMode(int which) const;
  void copySheet();
  void seatDriver();
  void explode();

  HighwayScore sheet_;
  TimeAttackClock clock_;
  BombGauge bomb_;
  HighwayCrashRule crashRule_;
  engine::SubscriptionToken nearMissWatch_;
};

}  // namespace play
