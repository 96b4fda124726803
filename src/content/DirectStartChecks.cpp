/*
 * Works out which level and vehicle a start straight into play would use and compares both with
 * what the data holds. The mode picks one row of name, store key and counting function, so the
 * check itself is written once for all modes. The carrier, environment and vehicle counts load the
 * game records before reading them, so the check needs no earlier loading step for these.
 */
#include "content/DirectStartChecks.h"

#include "content/GameRecords.h"
#include "content/gameplay/GameplayRecords.h"
#include "engine/Engine.h"
#include "engine/store/ProgressStore.h"
#include "packages/racingkit/PlayerCarCatalog.h"
#include "progress/ProgressKeys.h"

namespace content {

namespace {

namespace keys = progress::keys;
namespace values = progress::values;

struct ModeLevels {
  const char* name;
  std::string_view levelKey;
  int (*count)(engine::Engine&);
  const char* what;  // what its --level picks
};

// A mode number that is neither environment nor racing is treated as carrier, not refused. Racing
// and carrier read the same saved key; environment has its own.
ModeLevels levelsOf(int mode) {
  if (mode == values::kModeEnvironment) return {"environment", keys::kLevelNumber, environmentCount, "environments"};
  if (mode == values::kModeRacing) return {"racing", keys::kLevelNo, racingLevelCount, "levels"};
  return {"carrier", keys::kLevelNo, carrierLevelCount, "levels"};
}

// The last index is one below the count: 4 gives "0 to 3", and 0 gives "none yet".
std::string range(int count) { return count > 0 ? "0 to " + std::to_string(count - 1) : "none yet"; }

}  // namespace

int racingLevelCount(engine::Engine& engine) { return gameplayRecords(engine).racing.playableCount(); }

int carrierLevelCount(engine::Engine& engine) {
  // Carrier levels have no files of their own yet: the menu's level list is
  // what the data says the mode holds.
  loadGameRecords(engine);
  return engine.services().require<MenuSettings>().levelsPerMode;
}

int environmentCount(engine::Engine& engine) {
  loadGameRecords(engine);
  return static_cast<int>(engine.services().require<MenuSettings>().environments.size());
}

int vehicleCount(engine::Engine& engine) {
  loadGameRecords(engine);
  return static_cast<int>(engine.services().require<packages::PlayerCarCatalog>().size());
}

std::string directStartProblem(engine::Engine& engine, const DirectStart& start) {
  const ModeLevels levels = levelsOf(start.mode);
  const engine::ProgressStore& store = engine.store();
  // The optional is tested, not its value, so a given level of 0 counts as given and the saved one
  // is not read.
  const int level = start.level ? *start.level : store.getInt(levels.levelKey);
  const int levelCount = levels.count(engine);
  // A count of 0 refuses every level. The level is checked before the vehicle, so when both are
  // bad only the level is reported.
  if (level < 0 || level >= levelCount) {
    return (start.level ? "--level " + std::to_string(level) : "the saved level " + std::to_string(level)) + ": " +
           levels.name + " has " + levels.what + " " + range(levelCount);
  }
  const int vehicle = start.vehicle ? *start.vehicle : store.getInt(keys::kVehNo);
  const int vehicles = vehicleCount(engine);
  if (vehicle < 0 || vehicle >= vehicles) {
    return (start.vehicle ? "--vehicle " + std::to_string(vehicle) : "the saved rickshaw " + std::to_string(vehicle)) +
           ": the rickshaws are " + range(vehicles);
  }
  return {};
}

}  // namespace content
