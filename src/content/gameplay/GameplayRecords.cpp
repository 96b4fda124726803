/*
 * Reads the town, levels and computer drivers from the data directory on first use and keeps them
 * as an engine service, so later calls get the same object.
 */
#include "content/gameplay/GameplayRecords.h"

#include "content/GameRecords.h"
#include "engine/Engine.h"

namespace content {

const GameplayRecords& gameplayRecords(engine::Engine& engine) {
  auto& records = engine.services().getOrCreate<GameplayRecords>();
  if (!records.loaded) {
    const auto dir = dataDirectory(engine);
    // The town comes first because both level loads take it.
    records.town = TownLayout::load(dir / "town.json", engine.log());
    records.racing = RacingLevels::load(dir / "levels", records.town, engine.log());
    records.carrier = CarrierLevels::load(dir / "levels", records.town, engine.log());
    records.racers = RacerRoster::load(dir / "racers.json", engine.log());
    records.loaded = true;
  }
  return records;
}

}  // namespace content
