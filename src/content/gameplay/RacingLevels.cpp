/*
 * Loads the racing levels from their JSON files and decides which can be played. load calls
 * loadLevel for each index; loadLevel checks the route first, since nothing else matters without
 * one, then reads the numbers, distances and brake zones. Route faults go through fail and rule
 * the level out, while a bad distance or zone is skipped with a warning. Callers get at the result
 * through playableCount and level.
 */
#include "content/gameplay/RacingLevels.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "packages/vehicle/JsonFieldReader.h"

namespace content {

// Counts from the front and stops at the first invalid level: valid, valid, broken, valid gives 2,
// although level(3) still returns the last one.
int RacingLevels::playableCount() const {
  int count = 0;
  while (count < static_cast<int>(levels.size()) && levels[static_cast<std::size_t>(count)].valid) ++count;
  return count;
}

// Null for an index outside the list and for an invalid level alike. The pointer leads into the
// levels vector, so it must not outlive it or a change to it.
const RacingLevel* RacingLevels::level(int index) const {
  if (index < 0 || index >= static_cast<int>(levels.size())) return nullptr;
  const RacingLevel& l = levels[static_cast<std::size_t>(index)];
  return l.valid ? &l : nullptr;
}

// The index is padded to two digits: 3 gives racing_03.json.
std::filesystem::path RacingLevels::levelFile(const std::filesystem::path& folder, int index) {
  char name[32];
  std::snprintf(name, sizeof name, "racing_%02d.json", index);
  return folder / name;
}

RacingLevels RacingLevels::load(const std::filesystem::path& folder, const TownLayout& town, engine::Log& log) {
  RacingLevels all;
  // Broken levels are kept in the list too, so position i always belongs to file i.
  for (int i = 0; i < kLevelCount; ++i) all.levels.push_back(loadLevel(levelFile(folder, i), town, log));
  return all;
}

namespace {

// Returns false every time, so a check can log, mark the level and leave in one statement.
bool fail(RacingLevel& level, engine::Log& log, const std::string& field, const std::string& what) {
  log.error(level.file + ": field '" + field + "' " + what + "; the level cannot be played");
  level.valid = false;
  return false;
}

// Distances along the route: numbers, in order, inside the route.
void readDistances(const nlohmann::json& doc, const char* field, std::vector<float>& out, const RacingLevel& level,
                   engine::Log& log) {
  const auto it = doc.find(field);
  if (it == doc.end()) return;
  if (!it->is_array()) {
    log.warning(level.file + ": field '" + field + "' is not a list of distances; none are placed");
    return;
  }
  for (std::size_t i = 0; i < it->size(); ++i) {
    const auto& v = (*it)[i];
    // The type is tested first because converting a JSON string or object to a float would throw.
    // The upper end is not tested here; RaceCourse::build leaves out what lies past the route's
    // end.
    if (!v.is_number() || v.get<float>() < 0.0f) {
      log.warning(level.file + ": field '" + field + "[" + std::to_string(i) + "]' is not a distance of 0 or more; skipped");
      continue;
    }
    out.push_back(v.get<float>());
  }
  // The file may list them in any order: 120, 40 becomes 40, 120.
  std::sort(out.begin(), out.end());
}

// The junctions in driving order, each a street on from the one before and
// never straight back; false (logged) when the level cannot be raced.
bool readRoute(const nlohmann::json& doc, const TownLayout& town, RacingLevel& level, engine::Log& log) {
  const auto route = doc.find("route");
  if (route == doc.end() || !route->is_array() || route->size() < 2)
    return fail(level, log, "route", "must list at least two junctions as [column, row]");
  for (std::size_t i = 0; i < route->size(); ++i) {
    const auto& j = (*route)[i];
    const std::string field = "route[" + std::to_string(i) + "]";
    if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer())
      return fail(level, log, field, "is not [column, row]");
    const Junction junction{j[0].get<int>(), j[1].get<int>()};
    if (!town.contains(junction)) return fail(level, log, field, "is outside the town");
    if (!level.route.empty()) {
      const Junction& last = level.route.back();
      // True when exactly one coordinate stays the same. From (2,3), (5,3) passes, even though it
      // skips junctions; (3,4) fails as both change, and (2,3) again fails as neither does.
      const bool straight = (last.column == junction.column) != (last.row == junction.row);
      if (!straight) return fail(level, log, field, "does not follow a street from the junction before it");
      if (level.route.size() >= 2) {
        // Turning straight back would make the racing line fold onto itself.
        const Junction& before = level.route[level.route.size() - 2];
        const int dx1 = last.column - before.column, dz1 = last.row - before.row;
        const int dx2 = junction.column - last.column, dz2 = junction.row - last.row;
        // The dot product of the last two legs is negative only for a reversal. Going (1,0),
        // (3,0), (2,0) gives 2 * -1 = -2 and fails; a right-angle turn gives 0 and straight on is
        // positive.
        if (dx1 * dx2 + dz1 * dz2 < 0) return fail(level, log, field, "turns back the way the route came");
      }
    }
    // Added only after its checks, so the next junction is always measured against a good one.
    level.route.push_back(junction);
  }
  return true;
}

void readBrakeZones(const nlohmann::json& doc, RacingLevel& level, engine::Log& log) {
  const auto zones = doc.find("brakeZones");
  if (zones == doc.end()) return;
  if (!zones->is_array()) {
    log.warning(level.file + ": field 'brakeZones' is not a list; none are placed");
    return;
  }
  for (std::size_t i = 0; i < zones->size(); ++i) {
    BrakeZoneData zone;
    packages::JsonFieldReader z((*zones)[i], level.file, "brakeZones[" + std::to_string(i) + "]", log);
    // The object test must come first, so that has() is asked only of an object. A zone without a
    // place is dropped, while its length and targetSpeed are not required.
    if (!(*zones)[i].is_object() || !z.has("at")) {
      log.warning(level.file + ": field 'brakeZones[" + std::to_string(i) + "]' needs an 'at' distance; skipped");
      continue;
    }
    z.read("at", zone.at, 0.0f, 100000.0f);
    z.read("length", zone.length, 1.0f, 1000.0f);
    z.read("targetSpeed", zone.targetSpeed, 5.0f, 200.0f);
    // Zones stay in file order; unlike the distances, they are not sorted.
    level.brakeZones.push_back(zone);
  }
}

}  // namespace

RacingLevel RacingLevels::loadLevel(const std::filesystem::path& file, const TownLayout& town, engine::Log& log) {
  RacingLevel level;
  level.file = file.string();
  const nlohmann::json doc = packages::readJsonFile(level.file, log);
  if (!doc.is_object()) return level;
  if (!readRoute(doc, town, level, log)) return level;

  packages::JsonFieldReader reader(doc, level.file, "", log);
  // The upper limit matches RacerRoster::kMostOpponents and, with the player, fills the six grid
  // spots of RaceCourse.
  reader.read("opponents", level.opponents, 1, 5);
  // The rewards start at 0, so a level whose file gives none pays nothing, whereas hits starts
  // from the level's own default.
  int timeReward = 0, levelReward = 0, hits = level.hits;
  reader.read("timeReward", timeReward, 0, 1000000);
  reader.read("levelReward", levelReward, 0, 1000000);
  reader.read("hits", hits, 1, 100);
  level.timeReward = timeReward;
  level.levelReward = levelReward;
  level.hits = hits;
  reader.read("opponentPace", level.opponentPace, 0.2f, 1.0f);
  readDistances(doc, "coins", level.coins, level, log);
  readDistances(doc, "checkpoints", level.checkpoints, level, log);
  readBrakeZones(doc, level, log);
  // Set last, once the route has passed; skipped coins, checkpoints or zones do not stop a level
  // from getting here.
  level.valid = true;
  return level;
}

}  // namespace content
