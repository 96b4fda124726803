#pragma once

#include "content/gameplay/RacingLevels.h"
#include "content/gameplay/TownLayout.h"

namespace engine {
class Engine;
}

namespace content {

// The town and the racing levels, read from data/ once per game.
struct GameplayRecords {
  TownLayout town;
  RacingLevels racing;
  bool loaded = false;
};

// Loads them on first use (a test may put its own record there first).
const GameplayRecords& gameplayRecords(engine::Engine& engine);

}  // namespace content
