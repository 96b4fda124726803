/*
 * Builds the tuning table from a JSON file and looks tunings up by catalogue index. load works
 * through the "rickshaws" list and hands each object to readEntry, which starts from the struct's
 * defaults and reads each field over them with a lower and an upper bound. Entries that are not
 * objects or that repeat an index are logged and left out, so one bad entry does not cost the
 * others. byIndex needs no successful load before it, because it falls back to the defaults.
 */
#include "vehicle/RickshawTuning.h"

#include "engine/core/Log.h"
#include "packages/vehicle/JsonFieldReader.h"

namespace vehicle {

namespace {

// The early return leaves v at its default when the whole object is absent. The same bounds apply
// to all three axes, so a limit has to suit the widest of them.
void readVector(packages::JsonFieldReader& entry, const char* field, engine::Vector3& v, float lo, float hi) {
  if (!entry.has(field)) return;
  packages::JsonFieldReader c = entry.child(field);
  c.read("x", v.x, lo, hi);
  c.read("y", v.y, lo, hi);
  c.read("z", v.z, lo, hi);
}

RickshawTuning readEntry(packages::JsonFieldReader& e) {
  RickshawTuning t;
  e.read("index", t.index, 0, 1000);
  e.read("mass", t.mass, 50.0f, 5000.0f);
  readVector(e, "centreOfMass", t.centreOfMass, -5.0f, 5.0f);
  readVector(e, "bodySize", t.bodySize, 0.1f, 10.0f);
  e.read("bodyClearance", t.bodyClearance, 0.0f, 2.0f);
  e.read("wheelbase", t.wheelbase, 0.5f, 6.0f);
  e.read("frontTrack", t.frontTrack, 0.0f, 3.0f);
  e.read("rearTrack", t.rearTrack, 0.2f, 3.0f);
  e.read("wheelRadius", t.wheelRadius, 0.05f, 1.0f);
  e.read("wheelMass", t.wheelMass, 1.0f, 200.0f);
  e.read("wheelDampingRate", t.wheelDampingRate, 0.0f, 100.0f);
  e.read("suspensionDistance", t.suspensionDistance, 0.01f, 1.0f);
  e.read("suspensionSpring", t.suspensionSpring, 100.0f, 1.0e6f);
  e.read("suspensionDamper", t.suspensionDamper, 0.0f, 1.0e5f);
  e.read("forceAppPointDistance", t.forceAppPointDistance, 0.0f, 1.0f);
  e.read("forwardStiffness", t.forwardStiffness, 0.0f, 10.0f);
  e.read("sidewaysStiffness", t.sidewaysStiffness, 0.0f, 10.0f);
  e.read("maxspeed", t.maxspeed, 5.0f, 400.0f);
  e.read("engineTorque", t.engineTorque, 0.0f, 1.0e5f);
  e.read("totalGears", t.totalGears, 2, 10);
  e.read("maxEngineRPM", t.maxEngineRPM, 1000.0f, 20000.0f);
  e.read("minEngineRPM", t.minEngineRPM, 100.0f, 5000.0f);
  e.read("brakeTorque", t.brakeTorque, 0.0f, 1.0e5f);
  e.read("fullBrakeDrag", t.fullBrakeDrag, 0.0f, 1.0e5f);
  e.read("steerAngle", t.steerAngle, 1.0f, 80.0f);
  e.read("highspeedsteerAngle", t.highspeedsteerAngle, 0.0f, 80.0f);
  e.read("highspeedsteerAngleAtspeed", t.highspeedsteerAngleAtspeed, 1.0f, 400.0f);
  e.read("antiRollFrontHorizontal", t.antiRollFrontHorizontal, 0.0f, 1.0e6f);
  e.read("antiRollRearHorizontal", t.antiRollRearHorizontal, 0.0f, 1.0e6f);
  e.read("gearShiftingDelay", t.gearShiftingDelay, 0.0f, 5.0f);
  e.read("useFuelConsumption", t.useFuelConsumption);
  e.read("fuelTankCapacity", t.fuelTankCapacity, 0.0f, 1000.0f);
  e.read("fuelTank", t.fuelTank, 0.0f, 1000.0f);
  e.read("fuelConsumptionRate", t.fuelConsumptionRate, 0.0f, 100.0f);
  e.read("useEngineHeat", t.useEngineHeat);
  // This check relates two fields, so it has to follow both reads. With a capacity of 1.0 and a
  // fuelTank of 5.0, which is within its own range, the mismatch is logged and the tank becomes
  // 1.0.
  if (t.fuelTank > t.fuelTankCapacity) {
    e.complain("fuelTank", "is more than fuelTankCapacity");
    t.fuelTank = t.fuelTankCapacity;
  }
  return t;
}

}  // namespace

bool RickshawTuningTable::load(const std::filesystem::path& file, engine::Log& log) {
  // The old entries go before the file is opened, so a failed reload leaves an empty table and not
  // the earlier tunings.
  entries_.clear();
  const nlohmann::json root = packages::readJsonFile(file.string(), log);
  if (root.is_null()) return false;
  const auto list = root.find("rickshaws");
  if (list == root.end() || !list->is_array()) {
    log.error(file.string() + ": field 'rickshaws' must be a list of rickshaw tunings; using the built-in tuning");
    return false;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string path = "rickshaws[" + std::to_string(i) + "]";
    if (!(*list)[i].is_object()) {
      log.error(file.string() + ": field '" + path + "' must be an object; entry skipped");
      continue;
    }
    packages::JsonFieldReader entry((*list)[i], file.string(), path, log);
    RickshawTuning t = readEntry(entry);
    // Without an index the list position stands in. Skipped entries still count, so the third
    // element gets 2 even when the first was dropped.
    if (!entry.has("index")) t.index = static_cast<int>(i);
    bool duplicate = false;
    // The first entry with an index wins, and later ones are refused.
    for (const auto& other : entries_) duplicate = duplicate || other.index == t.index;
    if (duplicate) {
      log.error(file.string() + ": field '" + path + ".index' repeats index " + std::to_string(t.index) +
                "; entry skipped");
      continue;
    }
    entries_.push_back(t);
  }
  return !entries_.empty();
}

RickshawTuning RickshawTuningTable::byIndex(int index, engine::Log& log) const {
  for (const auto& t : entries_)
    if (t.index == index) return t;
  log.warning("No rickshaw tuning for vehicle " + std::to_string(index) + "; using the built-in tuning");
  // The fallback carries the requested index, so the caller still sees the vehicle it asked for.
  RickshawTuning fallback;
  fallback.index = index;
  return fallback;
}

}  // namespace vehicle
