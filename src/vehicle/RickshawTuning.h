#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class Log;
}

namespace vehicle {

// The physics tuning of one catalogue rickshaw. Lengths in metres, masses in
// kilograms, speeds in km/h. The three-wheeler's single front wheel is built
// as a narrow steered pair (frontTrack apart) so the controllers keep their
// four wheel slots while the body rests on a triangle and can tip like one.
struct RickshawTuning {
  int index = 0;
  float mass = 400.0f;
  engine::Vector3 centreOfMass{0.0f, 0.35f, -0.1f};  // in the body's space, from the ground-level origin
  engine::Vector3 bodySize{1.3f, 1.0f, 2.6f};        // the collision box of the body
  float bodyClearance = 0.25f;                        // ground to the underside of the box at rest
  float wheelbase = 1.95f;
  float frontTrack = 0.12f;
  float rearTrack = 1.15f;
  float wheelRadius = 0.2f;
  float wheelMass = 15.0f;
  // Spin lost to bearings and the drivetrain, N·m per rad/s.
  float wheelDampingRate = 0.1f;
  float suspensionDistance = 0.15f;
  float suspensionSpring = 30000.0f;
  float suspensionDamper = 2500.0f;
  float forceAppPointDistance = 0.05f;
  float forwardStiffness = 1.5f;
  float sidewaysStiffness = 1.3f;

  float maxspeed = 65.0f;
  float engineTorque = 160.0f;
  int totalGears = 4;
  float maxEngineRPM = 6000.0f;
  float minEngineRPM = 1000.0f;
  float brakeTorque = 900.0f;
  // N per m/s: the full brake's pull against the velocity (the play
  // controller's fullBrakeDrag).
  float fullBrakeDrag = 50.0f;
  float steerAngle = 38.0f;
  float highspeedsteerAngle = 14.0f;
  float highspeedsteerAngleAtspeed = 60.0f;
  float antiRollFrontHorizontal = 1000.0f;
  float antiRollRearHorizontal = 3500.0f;
  float gearShiftingDelay = 0.3f;

  bool useFuelConsumption = true;
  float fuelTankCapacity = 1.0f;
  float fuelTank = 1.0f;
  float fuelConsumptionRate = 0.1f;
  bool useEngineHeat = true;
};

// Every catalogue rickshaw's tuning, by index. A game-wide record: reach it
// with requiredRecord<vehicle::RickshawTuningTable>() after the app has loaded it.
class RickshawTuningTable {
 public:
  // Reads data/vehicles.json. Broken entries or fields are logged naming the
  // file and field; a broken field keeps the default, a broken entry is skipped.
  bool load(const std::filesystem::path& file, engine::Log& log);
  void add(RickshawTuning tuning) { entries_.push_back(tuning); }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // The entry of that catalogue index; an unknown index logs and gets the
  // built-in tuning so a bad choice still drives.
  RickshawTuning byIndex(int index, engine::Log& log) const;
  const std::vector<RickshawTuning>& entries() const { return entries_; }

 private:
  std::vector<RickshawTuning> entries_;
};

}  // namespace vehicle
