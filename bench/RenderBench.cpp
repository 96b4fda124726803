#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <ctime>
#include <utility>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/assets/MeshBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/window/Window.h"
#include "engine/window/WindowRenderer.h"
#include "content/MainMenuScene.h"
#include "content/gameplay/GameplayScene.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "progress/ProgressKeys.h"

namespace {

// CPU time of every thread of the process: llvmpipe shades on a pool of
// threads, so this is the drawing's real work, and much steadier than the
// wall clock on a busy machine.
double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// One hidden 1280x720 window for every benchmark of the run. Under xvfb-run
// the frames go through the X server as a player's would; with no display at
// all, SDL's offscreen driver draws the same GL. Opening it once also keeps
// X from refusing a second connection in a hurry, which it does under load.
engine::Window* benchWindow(std::string& error) {
  static engine::Log windowLog;
  static std::unique_ptr<engine::Window> window;
  static std::string openError;
  if (!window && openError.empty()) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowSettings settings;
    settings.hidden = true;
    settings.vsync = false;
    window = engine::Window::open(settings, windowLog, openError);
  }
  error = openError;
  return window.get();
}

// Turns its object a little each frame, like a wheel or a coin.
class Turner : public engine::Behaviour {
 public:
  void onFrame() override { transform().rotate(engine::Vector3{0.0f, 1.0f, 0.0f}, 30.0f * time().deltaTime()); }
};

// A street-sized scene: ground, a hundred low-poly props that turn, two
// lights, fog and a sky; about 20k triangles.
void buildStreet(engine::Scene& scene) {
  engine::MeshBuilder ground;
  ground.setColor(engine::Color::fromHex(0x6F8F4E));
  ground.planeGrid(200.0f, 200.0f, 40, 40);
  auto groundMesh = ground.buildShared("ground");
  auto groundMaterial = std::make_shared<engine::Material>(engine::Material::textured("noise"));
  scene.createObject("Ground").addComponent<engine::MeshRenderer>(groundMesh, groundMaterial);

  engine::MeshBuilder prop;
  prop.setColor(engine::Color::fromHex(0xF2C230));
  prop.roundedBox({0.0f, 0.8f, 0.0f}, {1.4f, 1.2f, 2.6f}, 0.15f);
  prop.setColor(engine::Color::fromHex(0x202020));
  prop.roundedBox({0.0f, 1.8f, -0.2f}, {1.5f, 0.1f, 1.8f}, 0.04f);
  for (float x : {-0.7f, 0.7f})
    for (float z : {-0.9f, 0.9f}) prop.cylinder({x, 0.3f, z}, 0.3f, 0.2f, 14, engine::Axis::X);
  prop.setColor(engine::Color::fromHex(0xF4F4F4));
  prop.sphere({0.0f, 1.0f, 1.35f}, 0.15f, 5, 8);
  auto propMesh = prop.buildShared("prop");
  auto propMaterial = std::make_shared<engine::Material>();
  for (int i = 0; i < 100; ++i) {
    auto& obj = scene.createObject("Prop");
    obj.transform().setPosition({static_cast<float>(i % 10) * 8.0f - 36.0f, 0.0f, static_cast<float>(i / 10) * 8.0f});
    obj.addComponent<engine::MeshRenderer>(propMesh, propMaterial);
    obj.addComponent<Turner>();
  }
  auto& sun = scene.createObject("Sun").addComponent<engine::Light>();
  sun.transform().setEulerAngles({50.0f, 30.0f, 0.0f});
  auto& fill = scene.createObject("Fill").addComponent<engine::Light>();
  fill.transform().setEulerAngles({20.0f, 200.0f, 0.0f});
  fill.intensity = 0.3f;
  auto& cam = scene.createObject("Camera").addComponent<engine::Camera>();
  cam.transform().setPosition({0.0f, 6.0f, -14.0f});
  cam.transform().setEulerAngles({15.0f, 0.0f, 0.0f});
}

// What one frame drew, next to its times: the counts say where the time
// could go (draw calls, triangles, program switches), the times where it went.
void reportCounts(benchmark::State& state, const engine::RenderStats& stats) {
  state.counters["cameras"] = stats.cameras;
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["depth_draws"] = stats.depthDrawCalls;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.counters["culled"] = stats.culled;
  state.counters["shader_switches"] = stats.shaderSwitches;
  state.counters["shadows"] = stats.shadows;
}

// One frame at 1280x720 on software GL (offscreen, no X server): the game
// logic (engine frame) and the drawing timed apart, per frame.
void BM_StreetFrame1280x720(benchmark::State& state) {
  engine::Log log;
  std::string error;
  engine::Window* window = benchWindow(error);
  if (!window) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  auto renderer = engine::SceneRenderer::create(log);
  if (!renderer) {
    state.SkipWithError("renderer did not start");
    return;
  }
  engine::Engine engine(log);
  engine.scenes().list().add({"Street"}, buildStreet);
  engine.scenes().startWith(0);
  engine::Scene& scene = *engine.scenes().activeScene();
  engine.frame(0.016f);
  renderer->render(scene, window->drawableWidth(), window->drawableHeight());
  glFinish();

  using Clock = std::chrono::steady_clock;
  double logic = 0.0, drawing = 0.0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    engine.frame(0.016f);
    const auto t1 = Clock::now();
    renderer->render(scene, window->drawableWidth(), window->drawableHeight());
    glFinish();  // count the GPU's work, not just the queueing of it
    const auto t2 = Clock::now();
    logic += std::chrono::duration<double, std::milli>(t1 - t0).count();
    drawing += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  state.counters["logic_ms"] = benchmark::Counter(logic, benchmark::Counter::kAvgIterations);
  state.counters["render_ms"] = benchmark::Counter(drawing, benchmark::Counter::kAvgIterations);
  reportCounts(state, renderer->stats());
  engine.scenes().unloadAll();
}
BENCHMARK(BM_StreetFrame1280x720)->Unit(benchmark::kMillisecond)->UseRealTime();

// Re-uploading a deformed body mesh, as a dent does.
void BM_MeshReupload(benchmark::State& state) {
  engine::Log log;
  std::string error;
  engine::Window* window = benchWindow(error);
  if (!window) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  auto renderer = engine::SceneRenderer::create(log);
  engine::Engine engine(log);
  engine::MeshRenderer* body = nullptr;
  engine.scenes().list().add({"Dent"}, [&body](engine::Scene& s) {
    engine::MeshBuilder b;
    b.roundedBox({}, {1.4f, 1.2f, 2.6f}, 0.15f);
    for (int i = 0; i < 30; ++i) b.sphere({0, 0, static_cast<float>(i) * 0.1f}, 0.5f, 6, 8);
    body = &s.createObject("Body").addComponent<engine::MeshRenderer>(b.buildShared(), std::make_shared<engine::Material>());
    s.createObject("Camera").addComponent<engine::Camera>().transform().setPosition({0, 0, -5});
  });
  engine.scenes().startWith(0);
  engine::Scene& scene = *engine.scenes().activeScene();
  for (auto _ : state) {
    for (auto& p : body->mesh()->editPositions()) p.y += 1e-6f;
    renderer->render(scene, 64, 64);
    glFinish();
  }
  state.counters["vertices"] = static_cast<double>(body->mesh()->vertexCount());
  engine.scenes().unloadAll();
}
BENCHMARK(BM_MeshReupload)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Where a frame's time goes. Made the scene's first object, its physics-step
// hook opens the fixed steps and its frame hook closes them, so what lies
// between is every behaviour's physics step plus the world's.
class PhaseClock : public engine::Behaviour {
 public:
  using Clock = std::chrono::steady_clock;
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void onPhysicsStep() override {
    if (!inSteps_) stepsStart_ = Clock::now();
    inSteps_ = true;
  }
  void onFrame() override {
    if (inSteps_) physicsMs_ += std::chrono::duration<double, std::milli>(Clock::now() - stepsStart_).count();
    inSteps_ = false;
  }
  double takePhysicsMs() { return std::exchange(physicsMs_, 0.0); }

 private:
  Clock::time_point stepsStart_;
  bool inSteps_ = false;
  double physicsMs_ = 0.0;
};

PhaseClock* gPhaseClock = nullptr;
// How the game frames are drawn. The defaults are the plain picture: the
// window's full size, no smoothing pass, the driver's own samples.
struct FrameLook {
  int samples = -1;                 // per pixel; below 0 the driver's own choice
  std::optional<float> renderScale = 1.0f;  // none: the window renderer chooses from frame times
  bool edgeSmoothing = false;
  int settleFrames = 0;             // drawn before timing, for a scale chosen from frame times to settle
  // Off: the passes are not timed apart (ui_ms and scene_ms stay 0), so the
  // GL overlaps them as in the game and the wall time is a player's frame.
  bool passTiming = true;
};
FrameLook gLook;

// The game's real scenes in a 1280x720 window, drawn the way a player sees
// them (3D, then the UI), each frame split into logic, physics and drawing.
// state.range(0) == 1 adds the depth-only pass, for the ratio (unless the
// benchmark's first argument means something else).
void runGameFrames(benchmark::State& state, void (*build)(engine::Scene&), void (*prepare)(engine::Engine&),
                   bool depthPrepassArg = true) {
  engine::Log log;
  std::string error;
  engine::Window* window = benchWindow(error);
  if (!window) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  engine::Engine engine(log);
  auto renderer = engine::WindowRenderer::create(*window, engine);
  if (!renderer) {
    state.SkipWithError("renderer did not start");
    return;
  }
  renderer->setSwapEnabled(false);
  renderer->setPassTiming(gLook.passTiming);
  renderer->sceneRenderer().setDepthPrepass(depthPrepassArg && state.range(0) != 0);
  if (gLook.samples >= 0) renderer->sceneRenderer().setAntiAliasingSamples(gLook.samples);
  renderer->setRenderScale(gLook.renderScale);
  renderer->sceneRenderer().setEdgeSmoothing(gLook.edgeSmoothing);
  state.counters["samples"] = renderer->sceneRenderer().antiAliasingSamples();
  static void (*builder)(engine::Scene&) = nullptr;
  builder = build;
  engine.scenes().list().add({"Bench"}, [](engine::Scene& s) {
    gPhaseClock = &s.createObject("Phase Clock").addComponent<PhaseClock>();
    builder(s);
  });
  engine.scenes().startWith(0);
  for (int i = 0; i < 30; ++i) engine.frame(0.02f);
  if (prepare) prepare(engine);
  for (int i = 0; i < 30; ++i) engine.frame(0.02f);
  engine::Scene& scene = *engine.scenes().activeScene();
  for (int i = 0; i < gLook.settleFrames; ++i) {
    engine.frame(0.02f);
    renderer->render(scene);
    glFinish();
  }
  gPhaseClock->takePhysicsMs();

  using Clock = std::chrono::steady_clock;
  double logic = 0.0, physics = 0.0, drawing = 0.0, drawingCpu = 0.0, uiCpu = 0.0, sceneCpu = 0.0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    engine.frame(0.02f);
    const auto t1 = Clock::now();
    const double cpu0 = processCpuMs();
    renderer->render(scene);
    glFinish();
    drawingCpu += processCpuMs() - cpu0;
    uiCpu += renderer->lastPassCosts().guiCpuMs;
    sceneCpu += renderer->lastPassCosts().sceneCpuMs;
    const auto t2 = Clock::now();
    const double steps = gPhaseClock->takePhysicsMs();
    physics += steps;
    logic += std::chrono::duration<double, std::milli>(t1 - t0).count() - steps;
    drawing += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  state.counters["logic_ms"] = benchmark::Counter(logic, benchmark::Counter::kAvgIterations);
  state.counters["physics_ms"] = benchmark::Counter(physics, benchmark::Counter::kAvgIterations);
  state.counters["render_ms"] = benchmark::Counter(drawing, benchmark::Counter::kAvgIterations);
  state.counters["render_cpu_ms"] = benchmark::Counter(drawingCpu, benchmark::Counter::kAvgIterations);
  // The GUI pass alone (canvases and overlays through Dear ImGui), CPU time
  // of every thread like render_cpu_ms, and how much it drew.
  state.counters["ui_ms"] = benchmark::Counter(uiCpu, benchmark::Counter::kAvgIterations);
  // The 3D pass alone, its copy into the window included, the same way.
  state.counters["scene_ms"] = benchmark::Counter(sceneCpu, benchmark::Counter::kAvgIterations);
  state.counters["ui_vertices"] = renderer->lastPassCosts().guiVertices;
  state.counters["ui_draw_calls"] = renderer->lastPassCosts().guiDrawCalls;
  state.counters["render_scale"] = renderer->renderScale();
  state.counters["edge_smoothing"] = renderer->sceneRenderer().edgeSmoothing() ? 1 : 0;
  reportCounts(state, renderer->sceneRenderer().stats());
  engine.setRenderer(nullptr);
  engine.scenes().unloadAll();
  gPhaseClock = nullptr;
}

void intoShowroom(engine::Engine& engine) {
  engine::Scene& scene = *engine.scenes().activeScene();
  for (engine::UIButton* b : scene.findObjectsOfType<engine::UIButton>())
    if (b->sceneObject().name() == "Play" && b->isInteractableNow()) {
      b->click();
      return;
    }
}

void BM_ShowroomFrame1280x720(benchmark::State& state) {
  runGameFrames(state, content::buildMainMenuScene, intoShowroom);
}
BENCHMARK(BM_ShowroomFrame1280x720)->ArgName("depth_prepass")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Racing level 17: the player and five computer drivers on the town's streets.
void buildRaceStreet(engine::Scene& s) {
  auto& store = s.engine().store();
  store.setInt(progress::keys::kModeNo, 2);
  store.setInt(progress::keys::kLevelNo, 16);
  content::buildGameplayScene(s);
}

// On the grid, while a countdown shot looks over the field.
void BM_RaceStreetSixRickshaws1280x720(benchmark::State& state) { runGameFrames(state, buildRaceStreet, nullptr); }
BENCHMARK(BM_RaceStreetSixRickshaws1280x720)->ArgName("depth_prepass")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Seconds later, the race under way behind the chase camera.
void BM_RaceStreetRacing1280x720(benchmark::State& state) {
  runGameFrames(state, buildRaceStreet, [](engine::Engine& engine) {
    for (int i = 0; i < 300; ++i) engine.frame(0.02f);
  });
}
BENCHMARK(BM_RaceStreetRacing1280x720)->ArgName("depth_prepass")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frames smoothed by four samples a pixel, as on graphics hardware:
// what multisampling would cost on this driver.
void BM_RaceStreetRacingMultisampled1280x720(benchmark::State& state) {
  gLook.samples = 4;
  BM_RaceStreetRacing1280x720(state);
  gLook = {};
}
BENCHMARK(BM_RaceStreetRacingMultisampled1280x720)->ArgName("depth_prepass")->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The race as a player on a software GL sees it: blob shadows, edges
// smoothed in the pass that copies the 3D into the window, and the 3D drawn
// at state.range(1) percent of the window's width and height under the
// full-size UI.
void BM_RaceStreetRacingSmoothed1280x720(benchmark::State& state) {
  gLook.edgeSmoothing = true;
  gLook.renderScale = static_cast<float>(state.range(1)) / 100.0f;
  runGameFrames(state, buildRaceStreet, [](engine::Engine& engine) {
    for (int i = 0; i < 300; ++i) engine.frame(0.02f);
  });
  gLook = {};
}
BENCHMARK(BM_RaceStreetRacingSmoothed1280x720)
    ->ArgNames({"depth_prepass", "scale_percent"})
    ->Args({0, 100})
    ->Args({0, 75})
    ->Args({0, 50})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Whole frames as a player gets them (the passes not timed apart, so the GL
// overlaps them as in the game): state.range(0) == 1 smooths edges, and
// state.range(1) is the scale in percent, 0 for the one the window renderer
// settles on from this machine's frame times (render_scale says which).
// smooth_edges:0/scale_percent:100 is the picture drawn without either.
void BM_RaceStreetRacingWholeFrame1280x720(benchmark::State& state) {
  gLook.edgeSmoothing = state.range(0) != 0;
  if (state.range(1) > 0) gLook.renderScale = static_cast<float>(state.range(1)) / 100.0f;
  else gLook.renderScale = std::nullopt;
  gLook.settleFrames = 240;
  gLook.passTiming = false;
  runGameFrames(state, buildRaceStreet, [](engine::Engine& engine) {
    for (int i = 0; i < 300; ++i) engine.frame(0.02f);
  }, false);
  gLook = {};
}
BENCHMARK(BM_RaceStreetRacingWholeFrame1280x720)
    ->ArgNames({"smooth_edges", "scale_percent"})
    ->Args({0, 100})
    ->Args({1, 100})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
