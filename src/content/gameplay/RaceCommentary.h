#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/KeptLookup.h"
#include "engine/scene/Ref.h"

namespace modes {
class DriverName;
class GameplayHandlerRacing;
}

namespace play {
class ComingSoonNotice;
class GameController;
}

namespace content {

// Writes what a player of a race sees happen as log lines: what is being
// played (or that its mode is still to come), the countdown, the player's
// place as it changes, coins picked up, checkpoints, how the race ends with
// its rewards, and a rickshaw announcement. Headless runs print these.
class RaceCommentary : public engine::Behaviour {
 public:
  std::unique_ptr<engine::Component> clone() const override { return nullptr; }
  void onFirstFrame() override;
  void onFrame() override;

 private:
  void reportCountdown(const modes::GameplayHandlerRacing& racing);
  void reportPosition(const modes::GameplayHandlerRacing& racing, const play::GameController* controller);
  void reportCheckpointsAndCoins();
  void reportEndPanels(const play::GameController& controller, const modes::GameplayHandlerRacing* racing);
  void reportAnnouncements(const play::GameController& controller);
  void reportComingSoon();
  // The name tag of the player's rickshaw, asked every frame.
  modes::DriverName* playerLabel(engine::SceneObject& player) const;

  // One flag a step or panel (bytes, not bits: read every frame).
  std::vector<char> countdownShown_;
  int lastPosition_ = 0;
  int lastCoins_ = -1;
  int lastCheckpoint_ = 0;
  bool winShown_ = false;
  bool looseShown_ = false;
  std::vector<char> announcementShown_;
  // The stand-in of a mode that is still to come; none in a playable level.
  engine::Ref<play::ComingSoonNotice> comingSoon_;
  bool comingSoonShown_ = false;
  engine::KeptAnswerAbout<engine::SceneObject, modes::DriverName*> playerLabel_;
};

}  // namespace content
