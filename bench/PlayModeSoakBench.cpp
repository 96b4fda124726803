#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "packages/traffic/TrafficPool.h"
#include "play/AutopilotSetting.h"
#include "play/ModeHandler.h"
#include "progress/ProgressKeys.h"

namespace {

namespace keys = progress::keys;
namespace values = progress::values;

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kFramesPerSecond = 60;
constexpr int kSoakMinutes = 10;
// The minutes at which the scene's size and the process's memory are read.
constexpr int kReadings[] = {1, 5, 10};

// What one play mode is started with, as the menu would store it.
struct PlayModeChoice {
  int mode;         // "ModeNo"
  int level;        // "LevelNo" (racing, carrier) or "Level_Number" (the highway's environment)
  int highwayMode;  // "SelectedModeIndex": one-way 0, two-way 1, time attack 2, bomb 3
};

const PlayModeChoice kChoices[] = {
    {values::kModeRacing, 0, 0},      {values::kModeCarrier, 0, 0},     {values::kModeEnvironment, 0, 0},
    {values::kModeEnvironment, 1, 1}, {values::kModeEnvironment, 2, 2}, {values::kModeEnvironment, 3, 3},
};

double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

bool finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A computer-driven run of one play mode in the game's own gameplay scene,
// watched each second for positions that are not numbers and for traffic
// that appears inside another vehicle or the player.
class SoakRun {
 public:
  explicit SoakRun(const PlayModeChoice& choice) {
    auto& s = engine_.store();
    s.setInt(keys::kModeNo, choice.mode);
    s.setInt(keys::kLevelNo, choice.mode == values::kModeEnvironment ? 0 : choice.level);
    s.setInt(keys::kLevelNumber, choice.mode == values::kModeEnvironment ? choice.level : 0);
    s.setInt(keys::kSelectedModeIndex, choice.highwayMode);
    engine_.services().getOrCreate<play::AutopilotSetting>().enabled = true;
    content::registerGameScenes(engine_.scenes().list());
    engine_.scenes().startWith(content::kGameplayScene);
  }
  ~SoakRun() { engine_.scenes().unloadAll(); }
  SoakRun(const SoakRun&) = delete;
  SoakRun& operator=(const SoakRun&) = delete;

  void runSeconds(int seconds) {
    for (int second = 0; second < seconds; ++second) {
      for (int frame = 0; frame < kFramesPerSecond; ++frame) {
        engine_.frame(kFrameSeconds);
        watchSpawns();
      }
      watchNumbers();
    }
  }
  double objects() {
    const engine::Scene* scene = engine_.scenes().activeScene();
    return scene ? static_cast<double>(scene->objectCount()) : 0.0;
  }
  int notNumbers() const { return notNumbers_; }
  int spawnOverlaps() const { return spawnOverlaps_; }
  int spawns() const { return spawns_; }

 private:
  const packages::TrafficPool* traffic() {
    const engine::Scene* scene = engine_.scenes().activeScene();
    return scene ? scene->findObjectOfType<packages::TrafficPool>() : nullptr;
  }

  void watchNumbers() {
    const play::ModeHandler* handler = play::ModeHandler::active.get();
    const engine::SceneObject* player = handler ? handler->currentVehicle() : nullptr;
    if (player && !finite(player->transform().position())) ++notNumbers_;
    if (const auto* pool = traffic())
      for (const auto& vehicle : pool->vehicles())
        if (vehicle && vehicle->activeInHierarchy() && !finite(vehicle->transform().position())) ++notNumbers_;
  }

  // A vehicle starting a new trip must not stand inside anything.
  void watchSpawns() {
    const auto* pool = traffic();
    const packages::TrafficModel* model = pool ? pool->model() : nullptr;
    if (!model) return;
    const auto& cars = model->cars();
    trips_.resize(cars.size(), 0);
    for (std::size_t i = 0; i < cars.size(); ++i) {
      if (!cars[i].active || cars[i].serial == trips_[i]) continue;
      trips_[i] = cars[i].serial;
      ++spawns_;
      const packages::Footprint placed = model->footprintOf(cars[i]);
      bool inside = packages::crowds(placed, pool->playerOnRoad().footprint, 0.0f, 0.0f);
      for (std::size_t j = 0; j < cars.size() && !inside; ++j)
        inside = j != i && cars[j].active && packages::crowds(placed, model->footprintOf(cars[j]), 0.0f, 0.0f);
      spawnOverlaps_ += inside;
    }
  }

  engine::Log log_;
  engine::Engine engine_{log_};
  std::vector<int> trips_;
  int notNumbers_ = 0;
  int spawnOverlaps_ = 0;
  int spawns_ = 0;
};

// Ten minutes of a computer-driven run per play mode: the scene's object
// count and the resident memory at 1, 5 and 10 minutes should stay flat,
// with no position that is not a number and no vehicle spawned inside another.
void BM_PlayModeSoak(benchmark::State& state) {
  const PlayModeChoice& choice = kChoices[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    SoakRun run(choice);
    int minute = 0;
    for (const int reading : kReadings) {
      run.runSeconds((reading - minute) * 60);
      minute = reading;
      state.counters["objects_" + std::to_string(reading) + "min"] = run.objects();
      state.counters["rss_mb_" + std::to_string(reading) + "min"] = residentMegabytes();
    }
    state.counters["not_a_number"] = run.notNumbers();
    state.counters["spawn_overlaps"] = run.spawnOverlaps();
    state.counters["spawns_watched"] = run.spawns();
  }
  static_assert(kReadings[std::size(kReadings) - 1] == kSoakMinutes);
}
// 0 racing, 1 carrier, then the highway's one-way, two-way, time attack and bomb drives.
BENCHMARK(BM_PlayModeSoak)->DenseRange(0, 5)->ArgName("mode")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
