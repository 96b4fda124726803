#pragma once

namespace content {

struct GameplayContext;

// A drive of the environment mode: the spawn point, the rickshaw the play
// handler copies (or the bomb drive's own vehicle), the play, options and
// player handlers, the car camera rig, the screens, and the autopilot when
// the computer drives.
void buildHighwayScene(const GameplayContext& context);

}  // namespace content
