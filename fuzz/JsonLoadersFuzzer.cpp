// Any text as each of the game's data files: every loader answers with safe
// values and log lines, never a crash. The first byte picks the loader.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/GameRecords.h"
#include "content/gameplay/RacerRoster.h"
#include "content/gameplay/RacingLevels.h"
#include "content/gameplay/TownLayout.h"
#include "engine/core/Log.h"
#include "packages/links/OutwardLinks.h"
#include "packages/racingkit/GameProperties.h"
#include "packages/racingkit/PlayerCarCatalog.h"
#include "packages/vehicle/VehicleSettings.h"

namespace {

namespace fs = std::filesystem;

// The folder is made once per process, on the first call, and reused for each later input. The
// process id in its name keeps fuzzers running side by side from overwriting one another's files.
const fs::path& scratch() {
  static const fs::path folder = [] {
    fs::path made = fs::temp_directory_path() / ("rickshaw-fuzz-json-" + std::to_string(getpid()));
    fs::create_directories(made / "levels");
    return made;
  }();
  return folder;
}

// The stream is a temporary, closed at the end of its statement, so the text is on disk before a
// loader gets the path. Truncating drops the tail of a longer earlier input.
fs::path written(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  return file;
}

// Level files are loaded against this one fixed town, read only once, so an input's outcome does
// not depend on a town fuzzed earlier.
const content::TownLayout& shippedTown() {
  static const content::TownLayout town = [] {
    engine::Log log;
    return content::TownLayout::load(fs::path(RICKSHAW_SOURCE_DATA) / "town.json", log);
  }();
  return town;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // A one-byte input still reaches its loader, with empty text.
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  engine::Log log;
  log.setCapacity(100);
  const fs::path& dir = scratch();
  constexpr int kLoaders = 8;
  // A first byte of 10 gives 10 % 8 = 2, the links loader. Only remainder 7 reaches the default,
  // so a new case needs kLoaders raised with it.
  switch (data[0] % kLoaders) {
    case 0: packages::PlayerCarCatalog::fromJsonText(text, "catalog.json", log); break;
    case 1: packages::GameProperties::fromJsonText(text, "menu.json", log); break;
    case 2: packages::OutwardLinks::fromJsonText(text, "links.json", log); break;
    case 3: packages::loadVehicleSettings(written(dir / "vehicle_settings.json", text), log); break;
    case 4: content::MenuSettings::load(written(dir / "menu.json", text), log); break;
    case 5: content::TownLayout::load(written(dir / "town.json", text), log); break;
    case 6: content::RacerRoster::load(written(dir / "racers.json", text), log); break;
    default:
      // This loader takes a folder, so the text goes in as its single level file, under the same
      // name each time.
      written(dir / "levels" / "racing_00.json", text);
      content::RacingLevels::load(dir / "levels", shippedTown(), log);
      break;
  }
  return 0;
}
