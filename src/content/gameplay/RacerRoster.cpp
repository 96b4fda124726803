#include "content/gameplay/RacerRoster.h"

#include "engine/core/Log.h"
#include "packages/vehicle/JsonFieldReader.h"

namespace content {

namespace {

// Names count from 1: index 0 gives "Opponent 1", with offset 0 on the racing line.
RacerRoster::Opponent standIn(int index) { return {"Opponent " + std::to_string(index + 1), 0.0f}; }

RacerRoster::Opponent readOpponent(const nlohmann::json& entry, const std::string& file, int index,
                                   engine::Log& log) {
  RacerRoster::Opponent opponent = standIn(index);
  const std::string path = "opponents[" + std::to_string(index) + "]";
  if (!entry.is_object()) {
    log.error(file + ": field '" + path + "' must be an object with a name and a laneOffset; keeping the default");
    return opponent;
  }
  packages::JsonFieldReader reader(entry, file, path, log);
  if (!reader.has("name")) reader.complain("name", "is missing");
  reader.read("name", opponent.name);
  reader.read("laneOffset", opponent.laneOffset, -RacerRoster::kWidestLaneOffset, RacerRoster::kWidestLaneOffset);
  return opponent;
}

}  // namespace

RacerRoster::Opponent RacerRoster::opponent(int index) const {
  if (index >= 0 && index < static_cast<int>(opponents.size())) return opponents[static_cast<std::size_t>(index)];
  return standIn(index);
}

RacerRoster RacerRoster::load(const std::filesystem::path& file, engine::Log& log) {
  RacerRoster roster;
  const std::string name = file.string();
  const nlohmann::json doc = packages::readJsonFile(name, log);
  if (!doc.is_object()) return roster;
  const auto list = doc.find("opponents");
  if (list == doc.end() || !list->is_array()) {
    log.error(name + ": field 'opponents' must list the computer drivers; races field stand-ins");
    return roster;
  }
  // Surplus drivers are only warned about; they are still loaded below.
  if (list->size() > static_cast<std::size_t>(kMostOpponents))
    log.warning(name + ": field 'opponents' lists " + std::to_string(list->size()) + " drivers; a race fields " +
                std::to_string(kMostOpponents) + " at most");
  for (std::size_t i = 0; i < list->size(); ++i)
    roster.opponents.push_back(readOpponent((*list)[i], name, static_cast<int>(i), log));
  return roster;
}

}  // namespace content
