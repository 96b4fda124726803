#pragma once

namespace engine {
class SceneObject;
}

namespace play {
class Speedometer;
}

namespace content {

// The speedometer, bottom centre between the driving buttons: the speed
// large, its units under it and the gear in a badge beside it.
play::Speedometer& addDashboard(engine::SceneObject& canvas);

// The driving keys under the pause panel, shown while the game is paused.
void addPauseKeyHints(engine::SceneObject& pausePanel);

}  // namespace content
