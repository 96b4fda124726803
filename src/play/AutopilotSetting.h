#pragma once

namespace play {

// A game-wide record (engine services): when on, a computer driver takes the
// player's rickshaw in racing levels instead of the keys. The command line's
// autopilot option sets it before the gameplay scene loads; bots and tests
// use it to prove a level can be won.
struct AutopilotSetting {
  bool enabled = false;
  // Share of the rickshaw's top speed the autopilot allows itself.
  float topSpeedShare = 0.98f;
  float cornerSpeedShare = 0.45f;
};

}  // namespace play
