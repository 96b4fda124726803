/*
 * Loads the carrier levels from numbered JSON files and decides which can be played. Each file is
 * read first as a racing level, then again for the carrier's own fields, and the pick-up distance
 * is checked against the built route. A level that fails stays in the list marked invalid, and the
 * lookups hide it from callers.
 */
#include "content/gameplay/CarrierLevels.h"

#include <cstdio>
#include <string>

#include "content/gameplay/RaceCourse.h"
#include "engine/core/Log.h"
#include "packages/vehicle/JsonFieldReader.h"

namespace content {

namespace {

// The rickshaw must be clear of the first junction and the pick-up of the
// drop-off, so each zone is a stretch of its own.
constexpr float kLeastGap = 40.0f;  // metres
constexpr float kLongestLimit = 3600.0f;  // seconds

// Takes the level by value and returns it marked invalid, so a check in loadLevel can log and
// leave in one statement.
CarrierLevel fail(CarrierLevel level, engine::Log& log, const std::string& field, const std::string& what) {
  log.error(level.course.file + ": field '" + field + "' " + what + "; the level cannot be played");
  level.valid = false;
  return level;
}

}  // namespace

int CarrierLevels::playableCount() const {
  // Counts only the unbroken run from level 0: valid, valid, broken, valid gives 2.
  int count = 0;
  while (count < static_cast<int>(levels.size()) && levels[static_cast<std::size_t>(count)].valid) ++count;
  return count;
}

const CarrierLevel* CarrierLevels::level(int index) const {
  // Out-of-range and invalid levels both give null. The pointer refers into the vector, so it
  // lasts only while the list is left unchanged.
  if (index < 0 || index >= static_cast<int>(levels.size())) return nullptr;
  const CarrierLevel& l = levels[static_cast<std::size_t>(index)];
  return l.valid ? &l : nullptr;
}

std::filesystem::path CarrierLevels::levelFile(const std::filesystem::path& folder, int index) {
  char name[32];
  std::snprintf(name, sizeof name, "carrier_%02d.json", index);
  return folder / name;
}

CarrierLevels CarrierLevels::load(const std::filesystem::path& folder, const TownLayout& town, engine::Log& log) {
  CarrierLevels all;
  // Broken levels are kept too, so a position in the list equals the number in the file name.
  for (int i = 0; i < kLevelCount; ++i) all.levels.push_back(loadLevel(levelFile(folder, i), town, log));
  return all;
}

CarrierLevel CarrierLevels::loadLevel(const std::filesystem::path& file, const TownLayout& town, engine::Log& log) {
  CarrierLevel level;
  level.course = RacingLevels::loadLevel(file, town, log);
  if (!level.course.valid) return level;
  const nlohmann::json doc = packages::readJsonFile(level.course.file, log);
  packages::JsonFieldReader reader(doc, level.course.file, "", log);
  if (!reader.has("pickupAt")) return fail(level, log, "pickupAt", "is missing");
  float timeLimit = 0.0f;
  int currency = 0;
  reader.read("parkedAt", level.parkedAt, 0.0f, 100000.0f);
  reader.read("pickupAt", level.pickupAt, 0.0f, 100000.0f);
  reader.read("passengers", level.passengers, 1, kMostPassengers);
  reader.read("currencyGiven", currency, 0, 1000000);
  reader.read("timeLimit", timeLimit, 0.0f, kLongestLimit);
  level.currencyGiven = currency;
  // The cast drops the fraction: 90.7 becomes 90.
  level.timeLimitSeconds = static_cast<std::int32_t>(timeLimit);

  // The course is built here only to measure its driving line, since the drop-off is placed from
  // the route's end.
  const float length = RaceCourse::build(level.course, town, log).line.length();
  // With the default parking spot at 20 m, the pick-up must be at 60 m or later.
  if (level.pickupAt < level.parkedAt + kLeastGap)
    return fail(level, log, "pickupAt", "must lie at least " + std::to_string(static_cast<int>(kLeastGap)) +
                                            " m past 'parkedAt'");
  // On a 500 m route the drop-off is at 455 m, so the pick-up may be at 415 m at the latest.
  const float dropOffAt = length - kDropOffBeforeEnd;
  if (level.pickupAt > dropOffAt - kLeastGap)
    return fail(level, log, "pickupAt", "must lie at least " + std::to_string(static_cast<int>(kLeastGap)) +
                                            " m before the drop-off (" + std::to_string(static_cast<int>(dropOffAt)) +
                                            " m along the route)");
  level.valid = true;
  return level;
}

}  // namespace content
