#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"

namespace {

// A behaviour with a little work in each hook, like a coin spinner or a timer.
class Spinner : public engine::Behaviour {
 public:
  void onPhysicsStep() override { angle_ += 1.0f; }
  void onFrame() override { transform().setLocalEulerAngles({0.0f, angle_, 0.0f}); }
  void onFrameEnd() override { ++frames_; }

 private:
  float angle_ = 0.0f;
  int frames_ = 0;
};

// One frame (with one physics step) of a scene with N live behaviours.
void BM_FrameWithBehaviours(benchmark::State& state) {
  engine::Log log;
  engine::Engine engine(log);
  const auto count = state.range(0);
  engine.scenes().list().add({"Bench"}, [count](engine::Scene& scene) {
    for (long i = 0; i < count; ++i) scene.createObject("spinner").addComponent<Spinner>();
  });
  engine.scenes().startWith(0);
  engine.frame(0.02f);
  for (auto _ : state) engine.frame(0.02f);
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["behaviours"] = static_cast<double>(count);
  // What one behaviour adds to a frame: the figure to hold steady as scenes grow.
  state.counters["per_behaviour"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The delayed-call pass with many calls pending and one due each frame.
class Caller : public engine::Behaviour {
 public:
  Caller() { bindMethod("Tick", &Caller::Tick); }
  void Tick() { invoke("Tick", 1.0f); }
};

void BM_FrameWithPendingDelayedCalls(benchmark::State& state) {
  engine::Log log;
  engine::Engine engine(log);
  const auto count = state.range(0);
  engine.scenes().list().add({"Bench"}, [](engine::Scene&) {});
  engine.scenes().startWith(0);
  engine::Scene& scene = *engine.scenes().activeScene();
  for (long i = 0; i < count; ++i) {
    auto& c = scene.createObject("caller").addComponent<Caller>();
    c.invoke("Tick", static_cast<float>(i) / static_cast<float>(count));
  }
  for (auto _ : state) engine.frame(0.02f);
  state.counters["pending"] = static_cast<double>(count);
  state.counters["per_pending_call"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithPendingDelayedCalls)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
