/*
 * Maps action names to key fields in the vehicle settings, and builds reading, rebinding, conflict
 * search and the bindings file on that one mapping. Both reads and writes go through slot, so an
 * action works only if its name is known there. Loading replays the file's entries through rebind
 * on a copy of the settings, and saving writes what boundKey reports for each listed action.
 */
#include "packages/controls/KeyBindings.h"

#include <cctype>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>
#include <type_traits>

#include "engine/core/Log.h"

namespace packages {

namespace {

constexpr const char* kFileName = "key_bindings.json";

// The setting an action's key lives in; none for an unknown action. Read
// through a const record, an axis with no keys has none; written through a
// mutable one, it gets its first.
template <class Settings>
auto slot(Settings& s, std::string_view action) -> decltype(&s.handbrakeKB) {
  // Const settings can't grow, so an empty axis yields null there; mutable settings gain an empty
  // first entry for the caller to fill.
  const auto first = [](auto& keys) -> decltype(&s.handbrakeKB) {
    if constexpr (!std::is_const_v<Settings>) {
      if (keys.empty()) keys.emplace_back();
    }
    return keys.empty() ? nullptr : &keys.front();
  };
  if (action == "gas") return first(s.verticalPositiveKeys);
  if (action == "brake") return first(s.verticalNegativeKeys);
  if (action == "steerLeft") return first(s.horizontalNegativeKeys);
  if (action == "steerRight") return first(s.horizontalPositiveKeys);
  // Pointers to members let one table serve both const and mutable settings.
  const std::pair<const char*, std::string VehicleSettings::*> single[] = {
      {"handbrake", &VehicleSettings::handbrakeKB},
      {"boost", &VehicleSettings::boostKB},
      {"startEngine", &VehicleSettings::startEngineKB},
      {"lowBeamHeadlights", &VehicleSettings::lowBeamHeadlightsKB},
      {"highBeamHeadlights", &VehicleSettings::highBeamHeadlightsKB},
      {"leftIndicator", &VehicleSettings::leftIndicatorKB},
      {"rightIndicator", &VehicleSettings::rightIndicatorKB},
      {"hazardIndicator", &VehicleSettings::hazardIndicatorKB},
      {"shiftGearUp", &VehicleSettings::shiftGearUp},
      {"shiftGearDown", &VehicleSettings::shiftGearDown},
      {"neutralGear", &VehicleSettings::NGear},
  };
  for (const auto& [id, member] : single)
    if (action == id) return &(s.*member);
  return nullptr;
}

// Every key an action answers to: the pedals and steering keep their
// second keys (the arrows) beside the one the player chose.
std::vector<std::string> keysOf(const VehicleSettings& s, std::string_view action) {
  if (action == "gas") return s.verticalPositiveKeys;
  if (action == "brake") return s.verticalNegativeKeys;
  if (action == "steerLeft") return s.horizontalNegativeKeys;
  if (action == "steerRight") return s.horizontalPositiveKeys;
  // An unknown action gives one empty name here, which keyConflicts skips.
  return {boundKey(s, action)};
}

}  // namespace

std::string keyCaption(const std::string& key) {
  std::string caption = key;
  bool wordStart = true;
  for (char& c : caption) {
    // toupper is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned char first.
    if (wordStart) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    wordStart = c == ' ';
  }
  return caption;
}

std::string keysCaption(const std::vector<std::string>& keys) {
  std::string caption;
  for (const std::string& key : keys) {
    if (key.empty()) continue;
    if (!caption.empty()) caption += " / ";
    caption += keyCaption(key);
  }
  return caption;
}

// Each id has to match a name in slot, or boundKey reads it as empty and rebind refuses it. The
// list's order is also the order of actions within a conflict group.
const std::vector<BindableAction>& bindableActions() {
  static const std::vector<BindableAction> actions{
      {"gas", "Gas", "RT"},
      {"brake", "Brake / Reverse", "LT"},
      {"steerLeft", "Steer left", "Left stick"},
      {"steerRight", "Steer right", "Left stick"},
      {"handbrake", "Handbrake", "A"},
      {"boost", "Boost", "B"},
      {"lowBeamHeadlights", "Headlights", "X"},
      {"highBeamHeadlights", "High beam", "D-pad up"},
      {"startEngine", "Engine on / off", "Y"},
      {"leftIndicator", "Left indicator", "D-pad left"},
      {"rightIndicator", "Right indicator", "D-pad right"},
      {"hazardIndicator", "Hazard lights", "D-pad down"},
      {"shiftGearUp", "Gear up", "RB"},
      {"shiftGearDown", "Gear down", "LB"},
      {"neutralGear", "Neutral", "Back"},
  };
  return actions;
}

std::string boundKey(const VehicleSettings& settings, std::string_view action) {
  const std::string* key = slot(settings, action);
  return key ? *key : std::string();
}

bool rebind(VehicleSettings& settings, std::string_view action, const std::string& key) {
  // Tested before slot is called, because slot may add an entry to an empty axis and a refused
  // rebind must change nothing.
  if (key.empty()) return false;
  std::string* target = slot(settings, action);
  if (!target) return false;
  *target = key;
  // Goes up on every accepted rebind, even one that sets the same key again.
  ++settings.keysRevision;
  return true;
}

// Groups actions by key name, compared exactly. If gas has "w" and "up" and brake has "s" and
// "up", the result is one group, "up" with gas and brake. Groups come out sorted by key, since the
// map is ordered.
std::vector<KeyConflict> keyConflicts(const VehicleSettings& settings) {
  std::map<std::string, std::vector<std::string>> byKey;
  for (const BindableAction& action : bindableActions())
    for (const std::string& key : keysOf(settings, action.id))
      if (!key.empty()) byKey[key].push_back(action.id);
  std::vector<KeyConflict> conflicts;
  for (auto& [key, actions] : byKey)
    if (actions.size() > 1) conflicts.push_back({key, std::move(actions)});
  return conflicts;
}

std::filesystem::path keyBindingsFileIn(const std::filesystem::path& dataDirectory) { return dataDirectory / kFileName; }

KeyBindingsFile::Loaded KeyBindingsFile::load(VehicleSettings& settings, engine::Log& log) const {
  std::error_code error;
  // The error_code overload doesn't throw; a failed check returns false and so also counts as
  // Missing.
  if (!std::filesystem::exists(file_, error)) return Loaded::Missing;
  const auto damaged = [&](const std::string& why) {
    log.warning("Key bindings in " + file_.string() + " are damaged (" + why +
                "): playing with the default keys; the file is kept until you change a key in Controls");
    return Loaded::Damaged;
  };
  std::ifstream in(file_);
  // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
  const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (root.is_discarded()) return damaged("not readable as JSON");
  if (!root.is_object() || !root.contains("keys") || !root["keys"].is_object()) return damaged("no \"keys\" object");
  // Entries go into a copy, so a bad one halfway through leaves the caller's settings untouched.
  // Actions the file doesn't name keep the keys they had.
  VehicleSettings chosen = settings;
  for (const auto& [action, key] : root["keys"].items()) {
    if (!key.is_string()) return damaged("the key of \"" + action + "\" is not a name");
    if (!rebind(chosen, action, key.get<std::string>())) return damaged("\"" + action + "\" is no action or has no key");
  }
  settings = std::move(chosen);
  return Loaded::Applied;
}

bool KeyBindingsFile::save(const VehicleSettings& settings, engine::Log& log) const {
  nlohmann::json keys = nlohmann::json::object();
  // Only the first key of the pedals and steering is written; their further keys are not part of
  // the file.
  for (const BindableAction& action : bindableActions()) keys[action.id] = boundKey(settings, action.id);
  const nlohmann::json root{{"keys", keys}};
  std::error_code error;
  // The error isn't examined here: if the folder is absent, opening the partial file fails and the
  // stream check below reports it.
  std::filesystem::create_directories(file_.parent_path(), error);
  // Written beside and moved over, so a crash mid-write leaves the old file whole.
  const std::filesystem::path partial = file_.string() + ".partial";
  {
    // The inner scope destroys the stream, which flushes and closes the file before it is renamed.
    std::ofstream out(partial, std::ios::trunc);
    out << root.dump(2) << '\n';
    if (!out) {
      log.warning("Key bindings could not be written to " + partial.string() + ": the new keys last until the game ends");
      return false;
    }
  }
  // Rename replaces an existing file, and as both paths share a folder no copy between drives is
  // needed. On failure the earlier bindings file stays in place.
  std::filesystem::rename(partial, file_, error);
  if (error) {
    log.warning("Key bindings could not be saved as " + file_.string() + " (" + error.message() + ")");
    return false;
  }
  return true;
}

}  // namespace packages
