#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace play {
class SkyBox;
class Tarvo_GamePlayHandler;
class Tarvo_OptionsHandler;
}  // namespace play

namespace content {

// The environment mode's screens, wired to its handlers: the in-play canvas
// (health, coins, speedometer, the play mode's readout, pause and camera
// buttons), the pause menu with its options, the crash notice, the health
// offer and its pop-ups, the rate prompt, and the result screen. The sky
// dresser (may be null) gets the driving control sets to choose from.
void buildHighwayHud(engine::Scene& scene, play::Tarvo_GamePlayHandler& play, play::Tarvo_OptionsHandler& options,
                     play::SkyBox* sky);

}  // namespace content
