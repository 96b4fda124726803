#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIBuilders.h"

namespace {

constexpr int kHudButtons = 12;

// One frame of a race-sized scene with a small HUD and a pointer that does
// not move: the UI's share should not grow with the scenery around it.
void BM_FrameWithAStillPointerOverAHud(benchmark::State& state) {
  engine::Log log;
  engine::Engine engine(log);
  const auto sceneryObjects = state.range(0);
  engine.scenes().list().add({"Bench"}, [sceneryObjects](engine::Scene& scene) {
    for (long i = 0; i < sceneryObjects; ++i) scene.createObject("scenery").addComponent<engine::MeshRenderer>();
    engine::SceneObject& hud = engine::ui::makeCanvas(scene, "Hud").sceneObject();
    for (int i = 0; i < kHudButtons; ++i)
      engine::ui::makeButton(hud, "Button", engine::ui::Layout::centered({100, 40}, {0.0f, 50.0f * i}), "");
  });
  engine.scenes().startWith(0);
  engine.input().movePointer({640, 360});
  engine.frame(0.02f);
  for (auto _ : state) engine.frame(0.02f);
  state.counters["scenery_objects"] = static_cast<double>(sceneryObjects);
}
BENCHMARK(BM_FrameWithAStillPointerOverAHud)->Arg(100)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
