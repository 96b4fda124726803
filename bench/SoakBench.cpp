#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "packages/vehicle/AudioSourceFactory.h"
#include "engine/store/ProgressStore.h"
#include "progress/ProgressKeys.h"
#include "vehicle/Kestro_CarControllerV3.h"
#include "vehicle/ProvingGround.h"
#include "vehicle/RickshawBuilder.h"
#include "vehicle/RickshawTuning.h"

namespace {

constexpr float kStepSeconds = 0.02f;
constexpr int kStepsPerMinute = 3000;
// Long enough a window that one step's noise does not decide the figure.
constexpr int kSampleSteps = 500;
// Full gas, then hard braking: the gearbox goes up through its gears and back down.
constexpr int kGasSteps = 500;
constexpr int kBrakeSteps = 150;
constexpr float kProvingGroundSize = 2000.0f;  // m
constexpr float kSteering = 0.3f;              // a wide circle that stays on the ground

struct SoakDrive {
  engine::Log log;
  engine::Engine engine{log};
  engine::Ref<vehicle::Kestro_CarControllerV3> car;
  int step = 0;

  explicit SoakDrive(bool soundSwitchedOff) {
    auto table = std::make_shared<vehicle::RickshawTuningTable>();
    table->load(std::string(RICKSHAW_SOURCE_ASSETS) + "/vehicles.json", log);
    engine.services().set(table);
    engine.store().setInt(progress::keys::kModeNo, progress::values::kModeRacing);
    // The pedals are worked here, as by a player who chose manual throttle.
    engine.store().setInt(progress::keys::kControlModeNo, progress::values::kControlManualThrottle);
    engine.scenes().list().add({"Soak"}, [this](engine::Scene& s) {
      vehicle::buildProvingGround(s, kProvingGroundSize);
      car = vehicle::buildRickshaw(s, 0, {0.0f, 0.5f, 0.0f}, 0.0f).getComponent<vehicle::Kestro_CarControllerV3>();
    });
    engine.scenes().startWith(0);
    engine.input().setAxis("Horizontal", kSteering);
    // As the race does for a rickshaw past the line, or the player's sound button.
    if (soundSwitchedOff && car)
      if (engine::Transform* sounds = car->transform().find(packages::AudioSourceFactory::kGroupName))
        sounds->sceneObject().setActive(false);
  }

  void advance() {
    const bool gas = step % (kGasSteps + kBrakeSteps) < kGasSteps;
    engine.input().setAxis("Vertical", gas ? 1.0f : -1.0f);
    engine.frame(kStepSeconds);
    ++step;
  }
  // Mean wall time of a step over the next window, in microseconds.
  double sampleStepMicroseconds() {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSampleSteps; ++i) advance();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kSampleSteps;
  }
  double objects() { return static_cast<double>(engine.scenes().activeScene()->objectCount()); }
};

// A rickshaw shifting up and down for N simulated minutes, its sounds on (0)
// or switched off (1): the scene's object count and the cost of a step at the
// start and at the end should match.
void BM_SoakDriveShiftingUpAndDown(benchmark::State& state) {
  const int minutes = static_cast<int>(state.range(0));
  const bool soundSwitchedOff = state.range(1) != 0;
  for (auto _ : state) {
    SoakDrive drive(soundSwitchedOff);
    const double usStart = drive.sampleStepMicroseconds();
    const double objectsStart = drive.objects();
    int gearChanges = 0;
    int lastGear = drive.car ? drive.car->currentGear : 0;
    while (drive.step < minutes * kStepsPerMinute - kSampleSteps) {
      drive.advance();
      if (drive.car && drive.car->currentGear != lastGear) {
        ++gearChanges;
        lastGear = drive.car->currentGear;
      }
    }
    const double usEnd = drive.sampleStepMicroseconds();
    state.counters["objects_start"] = objectsStart;
    state.counters["objects_end"] = drive.objects();
    state.counters["us_per_step_start"] = usStart;
    state.counters["us_per_step_end"] = usEnd;
    state.counters["gear_changes"] = gearChanges;
  }
}
BENCHMARK(BM_SoakDriveShiftingUpAndDown)->Args({30, 0})->Args({30, 1})->Args({120, 1})->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
