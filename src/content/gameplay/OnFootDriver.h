#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace packages {
class LeftJoystick;
}

namespace play {
class LeftJoystickPlayerController;
class MouseOrbitImproved1;
}  // namespace play

namespace content {

// The speed factor of the walk: counted twice, it walks a full stick at a
// natural 1.5 m/s.
inline constexpr float kWalkingSpeedFactor = 1.2247449f;

struct OnFootDriver {
  engine::SceneObject* root = nullptr;  // "OnFootDriver": the body that walks
  play::LeftJoystickPlayerController* controller = nullptr;
  packages::LeftJoystick* joystick = nullptr;
};

// The chosen driver on foot: an "OnFootDriver" root with a capsule body, the
// three driver figures under it (shown by "characterNo" when play starts),
// each with its animator and gait, looping footsteps, and the left joystick
// on a canvas of its own. Placed at the origin, facing +z.
OnFootDriver buildOnFootDriver(engine::Scene& scene);

// The orbit camera behind the walking driver.
play::MouseOrbitImproved1& buildOnFootCamera(engine::Scene& scene, engine::SceneObject& target);

}  // namespace content
