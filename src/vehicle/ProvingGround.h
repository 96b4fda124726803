#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace vehicle {

// Flat ground with its top at y = 0, about size metres square around the
// origin, for test drives and benchmarks. Built from 200 m slabs: ray casts
// against one huge box lose precision and let wheels drop through.
engine::SceneObject& buildProvingGround(engine::Scene& scene, float size);

}  // namespace vehicle
