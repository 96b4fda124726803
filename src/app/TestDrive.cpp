#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "app/RunModes.h"
#include "engine/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "content/GameRecords.h"
#include "engine/store/ProgressStore.h"
#include "packages/vehicle/VehicleSettings.h"
#include "packages/vehicle/VehicleWheel.h"
#include "progress/ProgressKeys.h"
#include "vehicle/Kestro_CarControllerV3.h"
#include "vehicle/ProvingGround.h"
#include "vehicle/RickshawBuilder.h"
#include "vehicle/RickshawTuning.h"

namespace app {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

// Full gas to the top speed; a dab of the brake and a turn to the right on
// the gas, as a driver takes a corner (full lock at the top speed would tip
// most rickshaws over); then the brake, held on until the gearbox has put it
// in reverse and it has backed away; then let go.
constexpr const char* kDriveScript = R"(
0     hold 12 w
12    hold 1.5 s
13.5  hold 4 w
13.5  hold 4 d
17.5  hold 8 s
28    end
)";

}  // namespace

int runTestDrive(const Options& options, engine::Engine& engine) {
  engine::Log& log = engine.log();
  // The drive neither reads nor writes the player's progress, so it drives
  // the same whatever mode was played last.
  engine.setStore(engine::ProgressStore::inMemory(log));
  engine.store().setInt(progress::keys::kModeNo, progress::values::kModeRacing);

  const std::string dataDir = content::dataDirectory(engine).string();
  engine.services().set(std::make_shared<packages::VehicleSettings>(
      packages::loadVehicleSettings(dataDir + "/vehicle_settings.json", log)));
  auto table = std::make_shared<vehicle::RickshawTuningTable>();
  table->load(dataDir + "/vehicles.json", log);
  engine.services().set(table);

  std::string error;
  std::optional<engine::InputScript> script = engine::InputScript::parse(kDriveScript, error);
  if (!script) {
    log.error("Test drive script: " + error);
    return 2;
  }

  const int vehicleIndex = options.vehicle.value_or(0);
  engine::Ref<vehicle::Kestro_CarControllerV3> car;
  const int scene = engine.scenes().list().add({"TestDrive"}, [&car, vehicleIndex](engine::Scene& s) {
    vehicle::buildProvingGround(s, 1000.0f);
    engine::SceneObject& rickshaw = vehicle::buildRickshaw(s, vehicleIndex, {0.0f, 0.0f, 0.0f}, 0.0f);
    car = rickshaw.getComponent<vehicle::Kestro_CarControllerV3>();
  });
  engine.scenes().startWith(scene);

  const double length = options.seconds.value_or(script->length());
  std::printf("Test drive: rickshaw %d, %.0f simulated seconds\n", vehicleIndex, length);
  if (vehicle::Kestro_CarControllerV3* c = car.get()) {
    // What the gearbox aims for, to read the shifts below against.
    std::string shifts;
    for (float s : c->targetSpeedForGear) shifts += " " + std::to_string(static_cast<int>(std::lround(s * 0.9f)));
    std::printf("Top speed %.0f km/h; upshifts from gear index 0 up at about%s km/h\n",
                static_cast<double>(c->maxspeed), shifts.c_str());
  }
  double now = 0.0;
  int nextReport = 1;
  bool upright = true;
  float fastest = 0.0f;
  float leanest = 1.0f;
  int lastGear = car ? car->currentGear : 0;
  int lastDirection = car ? car->direction : 1;
  while (now < length && !engine.quitRequested()) {
    script->playUntil(now, engine.input());
    engine.frame(kFrameSeconds);
    now += static_cast<double>(kFrameSeconds);
    vehicle::Kestro_CarControllerV3* c = car.get();
    if (!c) break;
    upright = upright && c->transform().up().y > 0.5f;
    fastest = std::fmax(fastest, c->speed);
    leanest = std::fmin(leanest, c->transform().up().y);
    if (c->currentGear != lastGear || c->direction != lastDirection) {
      std::printf("      %5.2fs shift: gear %d dir %+d -> gear %d dir %+d at %.1f km/h\n", now, lastGear, lastDirection,
                  c->currentGear, c->direction, static_cast<double>(c->speed));
      lastGear = c->currentGear;
      lastDirection = c->direction;
    }
    if (now + 1e-6 >= nextReport) {
      const engine::Vector3 p = c->transform().position();
      std::printf(
          "t=%3ds speed %5.1f km/h gear %d dir %+d rpm %5.0f clutch %.2f steer %+5.1f deg  pos (%.1f, %.2f, %.1f)%s\n",
          nextReport, static_cast<double>(c->speed), c->currentGear, c->direction,
          static_cast<double>(c->engineRPM), static_cast<double>(c->clutchInput),
          static_cast<double>(c->FrontLeftWheelCollider ? c->FrontLeftWheelCollider->steerAngle() : 0.0f),
          static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z),
          c->transform().up().y > 0.5f ? "" : "  (not upright)");
      ++nextReport;
    }
  }
  std::printf("Fastest %.1f km/h, most lean %.0f degrees\n", static_cast<double>(fastest),
              static_cast<double>(std::acos(std::fmax(-1.0f, std::fmin(1.0f, leanest))) * 57.29578f));
  std::printf("Test drive ended %s\n", upright ? "upright throughout" : "after the rickshaw tipped over");
  return 0;
}

}  // namespace app
