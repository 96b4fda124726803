#pragma once

namespace content {

struct GameplayContext;

// The racing level chosen in the menu, under an inactive "Racing Control"
// that its handler wakes: the finish, turn arrows, the drivers' route, the
// grid with the player's rickshaw and the opponents, coins, checkpoints and
// brake zones, and the level's clock.
void buildRacingScene(const GameplayContext& context);

}  // namespace content
