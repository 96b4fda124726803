#pragma once

#include "content/gameplay/CarrierLevels.h"
#include "content/gameplay/RacerRoster.h"
#include "content/gameplay/RacingLevels.h"
#include "content/gameplay/TownLayout.h"

namespace engine {
class Engine;
}

namespace content {

// The town, the racing and carrier levels and the computer drivers, read from data/ once per game.
struct GameplayRecords {
  TownLayout town;
  RacingLevels racing;
  CarrierLevels carrier;
  RacerRoster racers;
  bool loaded = false;
};

// Loads them on first use (a test may put its own record there first).
const GameplayRecords& gameplayRecords(engine::Engine& engine);

}  // namespace content
