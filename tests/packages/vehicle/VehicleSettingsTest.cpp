/*
 * Checks how vehicle settings are built and loaded: the defaults of a fresh record, the shipped
 * JSON file, a good override file, files with one bad field each, and files that cannot be used at
 * all. The small inputs are written to the temp folder, loaded with a fresh log per load, and
 * judged by both the returned record and the logged text. The loader returns a record even when it
 * rejects something, so the log is where a problem shows up.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "packages/vehicle/VehicleSettings.h"

namespace {

namespace fs = std::filesystem;
using packages::VehicleSettings;

// The name becomes part of the file name, so tests using different names do not overwrite each
// other, while reusing a name replaces the earlier text. Nothing deletes the file afterwards.
fs::path writeTemp(const std::string& name, const std::string& text) {
  const fs::path p = fs::temp_directory_path() / ("rickshaw_vehicle_settings_" + name + ".json");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the path is handed to the loader.
  std::ofstream(p) << text;
  return p;
}

TEST(VehicleSettings, EmptyRecordHoldsTheDocumentedDefaults) {
  const VehicleSettings s;
  EXPECT_EQ(s.behaviorType, packages::BehaviorType::Simulator);
  EXPECT_EQ(s.controllerType, packages::ControllerType::Keyboard);
  EXPECT_EQ(s.mobileController, packages::MobileController::TouchScreen);
  EXPECT_TRUE(s.overrideFixedTimeStep);
  EXPECT_FLOAT_EQ(s.fixedTimeStep, 0.02f);
  EXPECT_FLOAT_EQ(s.maxAngularVelocity, 6.0f);
  EXPECT_EQ(s.verticalInput, "Vertical");
  EXPECT_EQ(s.horizontalInput, "Horizontal");
  EXPECT_TRUE(s.useAutomaticGear);
  EXPECT_TRUE(s.runEngineAtAwake);
  EXPECT_TRUE(s.autoReverse);
  EXPECT_TRUE(s.autoReset);
  EXPECT_FALSE(s.useTelemetry);
  const std::pair<std::string, std::string> keys[] = {
      {s.handbrakeKB, "space"},        {s.startEngineKB, "i"},     {s.lowBeamHeadlightsKB, "l"},
      {s.highBeamHeadlightsKB, "k"},   {s.rightIndicatorKB, "e"},  {s.leftIndicatorKB, "q"},
      {s.hazardIndicatorKB, "z"},      {s.shiftGearUp, "left shift"}, {s.shiftGearDown, "left ctrl"},
      {s.NGear, "n"},                  {s.boostKB, "f"}};
  for (const auto& [actual, expected] : keys) EXPECT_EQ(actual, expected);
  EXPECT_FLOAT_EQ(s.maxGearShiftingSoundVolume, 0.25f);
  EXPECT_FLOAT_EQ(s.maxCrashSoundVolume, 1.0f);
  EXPECT_FLOAT_EQ(s.maxWindSoundVolume, 0.1f);
  EXPECT_FLOAT_EQ(s.maxBrakeSoundVolume, 0.1f);
}

TEST(VehicleSettings, ShippedFileLoadsWithoutComplaint) {
  // Run by ctest the source folder comes in the environment; run by hand it is
  // found from this file's place in the tree.
  const char* env = std::getenv("RICKSHAW_SOURCE_DIR");
  // This file sits three folders below the project root, hence three steps up; moving it to
  // another depth breaks this fallback.
  const fs::path source = env ? fs::path(env) : fs::path(__FILE__).parent_path() / ".." / ".." / "..";
  engine::Log log;
  const VehicleSettings s = packages::loadVehicleSettings(source / "data" / "vehicle_settings.json", log);
  // Complaints carry the file's path, as the bad-field test requires, so its name must be absent
  // here. On failure the first logged line is printed; the empty check keeps front() off an empty
  // list.
  EXPECT_FALSE(log.contains("vehicle_settings.json")) << (log.lines().empty() ? "" : log.lines().front().text);
  EXPECT_EQ(s.shiftGearUp, "left shift");
  EXPECT_TRUE(s.useAutomaticGear);
}

TEST(VehicleSettings, FileValuesReplaceDefaults) {
  engine::Log log;
  const fs::path p = writeTemp("good", R"({"controllerType": 1, "mobileController": 1, "useAutomaticGear": false,
      "fixedTimeStep": 0.01, "keys": {"boost": "b"}, "axes": {"verticalPositiveKeys": ["i"]}})");
  const VehicleSettings s = packages::loadVehicleSettings(p, log);
  EXPECT_EQ(s.controllerType, packages::ControllerType::Mobile);
  EXPECT_EQ(s.mobileController, packages::MobileController::Gyro);
  EXPECT_FALSE(s.useAutomaticGear);
  EXPECT_FLOAT_EQ(s.fixedTimeStep, 0.01f);
  EXPECT_EQ(s.boostKB, "b");
  // Stops the test before the index below could read past an empty list. One entry also shows that
  // nothing was added to the file's list.
  ASSERT_EQ(s.verticalPositiveKeys.size(), 1u);
  EXPECT_EQ(s.verticalPositiveKeys[0], "i");
  EXPECT_EQ(s.handbrakeKB, "space");  // untouched fields keep their defaults
  EXPECT_TRUE(log.lines().empty());
}

TEST(VehicleSettings, BadFieldsAreNamedAndKeepTheirDefaults) {
  struct Case {
    const char* json;
    const char* field;
  };
  // The quotes belong to the text searched for: 'keys' with its closing quote cannot be matched by
  // a message about 'keys.boost'.
  const Case cases[] = {
      {R"({"useAutomaticGear": "yes"})", "'useAutomaticGear'"},
      {R"({"controllerType": 7})", "'controllerType'"},
      {R"({"fixedTimeStep": 0})", "'fixedTimeStep'"},
      {R"({"keys": {"boost": 3}})", "'keys.boost'"},
      {R"({"keys": {"handbrake": ""}})", "'keys.handbrake'"},
      {R"({"axes": {"verticalNegativeKeys": [1]}})", "'axes.verticalNegativeKeys'"},
      {R"({"keys": []})", "'keys'"},
  };
  const VehicleSettings defaults;
  for (const Case& c : cases) {
    engine::Log log;
    const fs::path p = writeTemp("bad", c.json);
    const VehicleSettings s = packages::loadVehicleSettings(p, log);
    EXPECT_TRUE(log.contains(p.string(), engine::LogLevel::Error)) << c.json;
    EXPECT_TRUE(log.contains(c.field)) << c.json;
    // Each case checks the same six fields, so the bad one is covered whichever it was, and
    // comparing with a fresh record keeps this right when a default changes.
    EXPECT_EQ(s.useAutomaticGear, defaults.useAutomaticGear);
    EXPECT_EQ(s.controllerType, defaults.controllerType);
    EXPECT_FLOAT_EQ(s.fixedTimeStep, defaults.fixedTimeStep);
    EXPECT_EQ(s.boostKB, defaults.boostKB);
    EXPECT_EQ(s.handbrakeKB, defaults.handbrakeKB);
    EXPECT_EQ(s.verticalNegativeKeys, defaults.verticalNegativeKeys);
  }
}

TEST(VehicleSettings, UnreadableFilesFallBackToDefaults) {
  // Three different failures: no file, JSON cut off after a colon, and valid JSON whose root is an
  // array. Both files are written while this array is built, so they need different names.
  const std::pair<fs::path, const char*> cases[] = {
      {fs::temp_directory_path() / "rickshaw_no_such_settings.json", "cannot be opened"},
      {writeTemp("broken", "{ \"useAutomaticGear\": "), "not valid JSON"},
      {writeTemp("array", "[1, 2]"), "one JSON object"},
  };
  for (const auto& [path, reason] : cases) {
    engine::Log log;
    const VehicleSettings s = packages::loadVehicleSettings(path, log);
    EXPECT_TRUE(log.contains(path.string())) << reason;
    EXPECT_TRUE(log.contains(reason)) << reason;
    EXPECT_TRUE(s.useAutomaticGear);
  }
}

}  // namespace
