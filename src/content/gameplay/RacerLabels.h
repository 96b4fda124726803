#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// Gives a racer its two floating labels, its rank ("2nd") on a yellow badge
// over its name on a dark plate, and wires them into the racer's DriverName,
// which keeps their texts up to date. The player's own pair stays hidden:
// the HUD already shows the player's place, and a tag over the rickshaw the
// chase camera looks at would only cover the road. A racer without a
// DriverName gets nothing.
void addRacerLabels(engine::Scene& scene, engine::SceneObject& racer);

}  // namespace content
