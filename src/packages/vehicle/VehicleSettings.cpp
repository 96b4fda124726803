/*
 * Builds the vehicle tuning from the struct's defaults, then overwrites the fields that the file
 * supplies validly. One reader covers the top level and two child readers cover the axes and keys
 * objects. Members not read here, such as the clip names and contactParticles, keep their defaults
 * whatever the file holds.
 */
#include "packages/vehicle/VehicleSettings.h"

#include "engine/core/Log.h"
#include "packages/vehicle/JsonFieldReader.h"

namespace packages {

VehicleSettings loadVehicleSettings(const std::filesystem::path& file, engine::Log& log) {
  VehicleSettings s;
  const nlohmann::json root = readJsonFile(file.string(), log);
  // Null means the file failed to load and the reason is already logged.
  if (root.is_null()) return s;
  JsonFieldReader r(root, file.string(), "", log);

  // The last argument is one past the highest enumerator: 7 admits 0 to 6. A new enumerator needs
  // it raised, or its number is refused.
  r.readEnum("behaviorType", s.behaviorType, 7);
  r.readEnum("controllerType", s.controllerType, 3);
  r.readEnum("mobileController", s.mobileController, 2);
  r.read("overrideFixedTimeStep", s.overrideFixedTimeStep);
  // Values outside the bounds are refused, not clamped: 0.2 leaves the step at 0.02.
  r.read("fixedTimeStep", s.fixedTimeStep, 0.001f, 0.1f);
  r.read("maxAngularVelocity", s.maxAngularVelocity, 0.1f, 1000.0f);
  r.read("useAutomaticGear", s.useAutomaticGear);
  r.read("runEngineAtAwake", s.runEngineAtAwake);
  r.read("autoReverse", s.autoReverse);
  r.read("autoReset", s.autoReset);
  r.readEnum("units", s.units, 2);
  r.read("useTelemetry", s.useTelemetry);
  r.read("maxGearShiftingSoundVolume", s.maxGearShiftingSoundVolume, 0.0f, 1.0f);
  r.read("maxCrashSoundVolume", s.maxCrashSoundVolume, 0.0f, 1.0f);
  r.read("maxWindSoundVolume", s.maxWindSoundVolume, 0.0f, 1.0f);
  r.read("maxBrakeSoundVolume", s.maxBrakeSoundVolume, 0.0f, 1.0f);

  JsonFieldReader axes = r.child("axes");
  axes.read("verticalInput", s.verticalInput);
  axes.read("horizontalInput", s.horizontalInput);
  axes.read("verticalPositiveKeys", s.verticalPositiveKeys);
  axes.read("verticalNegativeKeys", s.verticalNegativeKeys);
  axes.read("horizontalPositiveKeys", s.horizontalPositiveKeys);
  axes.read("horizontalNegativeKeys", s.horizontalNegativeKeys);

  // An empty text is refused, so a key here cannot be unset through the file, whereas the axis key
  // lists above accept an empty list.
  JsonFieldReader keys = r.child("keys");
  keys.read("handbrake", s.handbrakeKB);
  keys.read("startEngine", s.startEngineKB);
  keys.read("lowBeamHeadlights", s.lowBeamHeadlightsKB);
  keys.read("highBeamHeadlights", s.highBeamHeadlightsKB);
  keys.read("rightIndicator", s.rightIndicatorKB);
  keys.read("leftIndicator", s.leftIndicatorKB);
  keys.read("hazardIndicator", s.hazardIndicatorKB);
  keys.read("shiftGearUp", s.shiftGearUp);
  keys.read("shiftGearDown", s.shiftGearDown);
  keys.read("neutralGear", s.NGear);
  keys.read("boost", s.boostKB);
  return s;
}

}  // namespace packages
