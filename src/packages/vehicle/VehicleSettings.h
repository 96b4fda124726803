#pragma once

#include <filesystem>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {
class Log;
class SceneObject;
}  // namespace engine

namespace packages {

// How the controllers tune themselves at creation. Only Simulator and Highway
// are chosen by the game; the others are kept so saved tuning reads the same.
enum class BehaviorType { Simulator = 0, Racing = 1, SemiArcade = 2, Drift = 3, Fun = 4, Highway = 5, Custom = 6 };
// Where the driver's inputs come from: the keyboard is read by the controller;
// mobile and custom controls write the inputs themselves.
enum class ControllerType { Keyboard = 0, Mobile = 1, Custom = 2 };
// Steering on a phone: on-screen buttons or tilting the device.
enum class MobileController { TouchScreen = 0, Gyro = 1 };
enum class SpeedUnits { KMH = 0, MPH = 1 };

// The game-wide vehicle tuning record, one per engine: reach it with
// behaviour.service<packages::VehicleSettings>(). Made empty it holds the
// defaults; data/vehicle_settings.json may override them.
struct VehicleSettings {
  BehaviorType behaviorType = BehaviorType::Simulator;
  ControllerType controllerType = ControllerType::Keyboard;
  MobileController mobileController = MobileController::TouchScreen;

  bool overrideFixedTimeStep = true;
  float fixedTimeStep = 0.02f;
  float maxAngularVelocity = 6.0f;

  std::string verticalInput = "Vertical";
  std::string horizontalInput = "Horizontal";
  // Keys that drive the two axes when no device writes them (keyboard play,
  // input scripts); an axis value written by a device wins over its keys.
  std::vector<std::string> verticalPositiveKeys{"w", "up"};
  std::vector<std::string> verticalNegativeKeys{"s", "down"};
  std::vector<std::string> horizontalPositiveKeys{"d", "right"};
  std::vector<std::string> horizontalNegativeKeys{"a", "left"};
  // Bumped whenever a key above or below is moved (rebinding in Controls), so
  // whoever copies the keys elsewhere (the window's pad and axes) redoes it
  // only then.
  std::uint32_t keysRevision = 0;

  std::string handbrakeKB = "space";
  std::string startEngineKB = "i";
  std::string lowBeamHeadlightsKB = "l";
  std::string highBeamHeadlightsKB = "k";
  std::string rightIndicatorKB = "e";
  std::string leftIndicatorKB = "q";
  std::string hazardIndicatorKB = "z";
  std::string shiftGearUp = "left shift";
  std::string shiftGearDown = "left ctrl";
  std::string NGear = "n";
  std::string boostKB = "f";

  bool useAutomaticGear = true;
  bool runEngineAtAwake = true;
  bool autoReverse = true;
  bool autoReset = true;
  SpeedUnits units = SpeedUnits::KMH;
  bool useTelemetry = false;

  // Template of the spark pool; none means no sparks.
  engine::Ref<engine::SceneObject> contactParticles;

  // Sounds by their names in the clip library; an empty name or list leaves
  // that sound out.
  std::vector<std::string> gearShiftingClips{"gear shift"};
  std::vector<std::string> crashClips{"crash"};
  std::vector<std::string> blowoutClips{"blow off"};
  std::string reversingClip = "reversing beep";
  std::string windClip = "wind";
  std::string brakeClip = "brake squeal";
  std::string NOSClip = "boost";
  std::string turboClip = "turbo";

  float maxGearShiftingSoundVolume = 0.25f;
  float maxCrashSoundVolume = 1.0f;
  float maxWindSoundVolume = 0.1f;
  float maxBrakeSoundVolume = 0.1f;
};

// Reads the settings file. A missing or unreadable file, or a field of the
// wrong kind, is logged naming the file and field, and that part keeps its
// default, so a broken file never stops the game.
VehicleSettings loadVehicleSettings(const std::filesystem::path& file, engine::Log& log);

}  // namespace packages
