#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "progress/ProgressKeys.h"
#include "vehicle/Kestro_CarControllerV3.h"
#include "vehicle/ProvingGround.h"
#include "vehicle/RickshawBuilder.h"
#include "vehicle/RickshawTuning.h"

namespace {

constexpr float kStep = 0.02f;

// A town-sized collision ground: 600 m square of 10 m cells, gently rolling.
float townHeight(float x, float z) { return 0.3f * std::sin(x * 0.05f) * std::cos(z * 0.04f); }

struct RickshawWorld {
  engine::Log log;
  engine::Engine engine{log};
  std::vector<engine::Ref<vehicle::Kestro_CarControllerV3>> cars;

  RickshawWorld(int count, bool meshGround) {
    auto table = std::make_shared<vehicle::RickshawTuningTable>();
    table->load(std::string(RICKSHAW_SOURCE_ASSETS) + "/vehicles.json", log);
    engine.services().set(table);
    engine.store().setInt(progress::keys::kModeNo, progress::values::kModeRacing);
    engine.scenes().list().add({"Bench"}, [this, count, meshGround](engine::Scene& s) {
      if (meshGround) {
        s.createObject("Town").addComponent<engine::MeshCollider>(
            engine::MeshCollider::grid(600.0f, 600.0f, 60, 60, &townHeight));
      } else {
        vehicle::buildProvingGround(s, 1000.0f);
      }
      for (int i = 0; i < count; ++i) {
        const float x = -100.0f + 10.0f * static_cast<float>(i % 20);
        const float z = -100.0f + 12.0f * static_cast<float>(i / 20);
        cars.emplace_back(vehicle::buildRickshaw(s, i % 15, {x, 0.5f, z}, 0.0f)
                              .getComponent<vehicle::Kestro_CarControllerV3>());
      }
    });
    engine.scenes().startWith(0);
    engine.input().setAxis("Vertical", 1.0f);
    engine.input().setAxis("Horizontal", 0.3f);
    for (int i = 0; i < 100; ++i) engine.frame(kStep);  // settled and rolling
  }
};

// One physics step (with its frame) of N rickshaws driving on the town mesh
// (box_ground 1: on flat box slabs instead, the kind of ground the races have).
void BM_PhysicsStepRickshawsOnTownMesh(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool boxGround = state.range(1) != 0;
  RickshawWorld world(count, !boxGround);
  double wall = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    world.engine.frame(kStep);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double steps = static_cast<double>(state.iterations());
  state.counters["rickshaws"] = count;
  state.counters["us_per_step"] = steps > 0.0 ? wall * 1e6 / steps : 0.0;
  state.counters["us_per_wheel"] = steps > 0.0 ? wall * 1e6 / (steps * count * 4) : 0.0;
  state.counters["us_per_rickshaw_step"] = steps > 0.0 ? wall * 1e6 / (steps * count) : 0.0;
  // How many times faster than real time a headless run of this many rickshaws goes.
  state.counters["sim_s_per_wall_s"] = wall > 0.0 ? steps * static_cast<double>(kStep) / wall : 0.0;
  // The figures only count if the rickshaws were still driving on the town
  // at the end, not lying on their sides or fallen off its edge.
  int driving = 0;
  for (const auto& car : world.cars) {
    if (!car) continue;
    const engine::Vector3 p = car->transform().position();
    if (car->transform().up().y > 0.5f && std::fabs(p.x) < 300.0f && std::fabs(p.z) < 300.0f && p.y > -1.0f) ++driving;
  }
  state.counters["still_driving"] = driving;
}
BENCHMARK(BM_PhysicsStepRickshawsOnTownMesh)
    ->ArgNames({"rickshaws", "box_ground"})
    ->Args({1, 0})
    ->Args({6, 0})
    ->Args({20, 0})
    ->Args({6, 1})
    ->Unit(benchmark::kMicrosecond);

// Headless simulation speed: simulated seconds per wall second, one rickshaw
// on flat ground under full gas and steering.
void BM_HeadlessSimulatedSecondsPerWallSecond(benchmark::State& state) {
  RickshawWorld world(1, false);
  double simulated = 0.0;
  double wall = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 50; ++i) world.engine.frame(kStep);  // one simulated second
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += 1.0;
  }
  state.counters["sim_s_per_wall_s"] = wall > 0.0 ? simulated / wall : 0.0;
}
BENCHMARK(BM_HeadlessSimulatedSecondsPerWallSecond)->Unit(benchmark::kMillisecond);

}  // namespace
