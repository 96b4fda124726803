/*
 * Times engine frames for a scene of wheeled carts on a flat grid mesh, to show how the cost grows
 * with the number of wheels. The scene callback builds ground and carts and collects the wheel
 * pointers, which the code after the scene start uses to set substeps and torque. Building,
 * settling and switching on the motors all come before the timed loop, so only driving frames are
 * measured.
 */
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Scene.h"

namespace {

// A town-sized ground (400 m square, 8 m cells) with N four-wheeled carts
// driving in a grid; one iteration is one frame with one physics step.
void BM_PhysicsStepWithVehicles(benchmark::State& state) {
  engine::Log log;
  engine::Engine engine(log);
  const auto count = static_cast<int>(state.range(0));
  const int wheelsEach = static_cast<int>(state.range(1));
  std::vector<engine::WheelCollider*> wheels;
  engine.scenes().list().add({"Bench"}, [&](engine::Scene& scene) {
    scene.createObject("Ground").addComponent<engine::MeshCollider>(engine::MeshCollider::grid(400.0f, 400.0f, 50, 50));
    for (int i = 0; i < count; ++i) {
      engine::SceneObject& cart = scene.createObject("Cart");
      // Twenty carts to a row, 10 m apart in x, with rows 12 m apart in z: cart 25 is in column 5
      // of row 1, at x = -50, z = -38.
      cart.transform().setPosition({-100.0f + 10.0f * static_cast<float>(i % 20), 0.36f, -50.0f + 12.0f * static_cast<float>(i / 20)});
      cart.addComponent<engine::BoxCollider>(engine::Vector3{}, engine::Vector3{1.2f, 0.3f, 2.4f});
      cart.addComponent<engine::RigidBody>().setMass(500.0f);
      const engine::Vector3 four[] = {{-0.6f, 0.0f, 1.0f}, {0.6f, 0.0f, 1.0f}, {-0.6f, 0.0f, -1.0f}, {0.6f, 0.0f, -1.0f}};
      const engine::Vector3 three[] = {{0.0f, 0.0f, 1.0f}, {-0.6f, 0.0f, -1.0f}, {0.6f, 0.0f, -1.0f}};
      for (int k = 0; k < wheelsEach; ++k) {
        engine::SceneObject& w = scene.createObject("Wheel", &cart.transform());
        // Any count but 3 reads the four-wheel table, so the second argument must not exceed 4.
        w.transform().setLocalPosition(wheelsEach == 3 ? three[k] : four[k]);
        auto& wc = w.addComponent<engine::WheelCollider>();
        wc.radius = 0.25f;
        wc.suspensionDistance = 0.2f;
        wc.forceAppPointDistance = 0.1f;
        wc.suspensionSpring = {40000.0f, 1500.0f, 0.5f};
        wheels.push_back(&wc);
      }
    }
  });
  engine.scenes().startWith(0);
  for (auto* w : wheels) w->configureVehicleSubsteps(10.0f, 5, 5);
  // One simulated second without torque lets the suspension settle before timing.
  for (int i = 0; i < 50; ++i) engine.frame(0.02f);
  for (auto* w : wheels) w->motorTorque = 100.0f;
  for (auto _ : state) engine.frame(0.02f);
  state.counters["wheels"] = static_cast<double>(wheels.size());
  // Inverting the rate gives time per wheel per frame: 24 wheels over 1000 iterations in 0.48 s is
  // 20 microseconds.
  state.counters["perWheel"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(wheels.size()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Arguments are carts, then wheels per cart.
BENCHMARK(BM_PhysicsStepWithVehicles)
    ->Args({1, 4})
    ->Args({6, 4})
    ->Args({20, 4})
    ->Args({6, 3})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

