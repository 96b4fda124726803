#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "packages/vehicle/VehicleSettings.h"

namespace engine {
class Log;
}

namespace packages {

// "left shift" reads "Left Shift", "w" reads "W": key names as a keyboard
// prints them.
std::string keyCaption(const std::string& key);
// Several keys for one action, "W / Up"; empty names are left out.
std::string keysCaption(const std::vector<std::string>& keys);

// A driving action the player can put on a key of their own.
struct BindableAction {
  const char* id;     // the name in the bindings file
  const char* label;  // what the Controls panel calls it
  const char* pad;    // the pad control the window gives it (not remappable)
};

// Every remappable action, in the order the Controls panel lists them. The
// pedals and steering rebind their first key; the arrow keys stay as well.
const std::vector<BindableAction>& bindableActions();

// The key an action is on now; empty for an unknown action.
std::string boundKey(const VehicleSettings& settings, std::string_view action);
// Puts an action on a key; false (and nothing changed) for an unknown action
// or an empty key.
bool rebind(VehicleSettings& settings, std::string_view action, const std::string& key);

// Actions that answer to the same key, one group per shared key, so the
// panel can mark them; empty when every key does one thing.
struct KeyConflict {
  std::string key;
  std::vector<std::string> actions;
};
std::vector<KeyConflict> keyConflicts(const VehicleSettings& settings);

// The player's own keys, kept in their data folder next to the progress
// (never in the install's data folder).
std::filesystem::path keyBindingsFileIn(const std::filesystem::path& dataDirectory);

// The bindings file of one player. Reading never writes: a damaged file is
// reported in the log, the default keys are used, and the file stays as it is
// until the player changes a binding and it is saved anew.
class KeyBindingsFile {
 public:
  explicit KeyBindingsFile(std::filesystem::path file) : file_(std::move(file)) {}

  enum class Loaded { Missing, Applied, Damaged };
  // Applies the file's keys to the settings, all or none.
  Loaded load(VehicleSettings& settings, engine::Log& log) const;
  // Writes every action's key; false (and a log line) when it cannot.
  bool save(const VehicleSettings& settings, engine::Log& log) const;
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace packages
