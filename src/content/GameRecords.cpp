/*
 * Finds the data folder and turns its JSON files into records held as engine services.
 * loadGameRecords asks dataDirectory for the folder, loads each record whose service is still
 * absent, and names the layers once the game properties are there. Both GameProperties and
 * MenuSettings read menu.json. MenuSettings::load starts from built-in defaults and replaces only
 * what passes its checks, so a bad file still gives usable settings along with a log line.
 */
#include "content/GameRecords.h"

#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/GameLayers.h"
#include "engine/Engine.h"
#include "engine/physics/Layers.h"
#include "engine/store/AssetsDirectory.h"
#include "packages/links/OutwardLinks.h"
#include "packages/racingkit/GameProperties.h"
#include "packages/racingkit/PlayerCarCatalog.h"
#include "packages/vehicle/VehicleSettings.h"

namespace content {

std::filesystem::path dataDirectory(engine::Engine& engine) {
  if (const auto* found = engine.services().find<engine::AssetsDirectory>()) return found->path;
  return sourceDataDirectory();
}

std::filesystem::path sourceDataDirectory() { return RICKSHAW_SOURCE_ASSETS; }

std::vector<std::string> requiredDataEntries() {
  return {"catalog.json", "menu.json", "links.json", "vehicle_settings.json", "vehicles.json",
          "town.json",    "racers.json", "levels"};
}

MenuSettings MenuSettings::load(const std::filesystem::path& file, engine::Log& log) {
  MenuSettings settings;
  std::ifstream in(file);
  if (!in) {
    log.error(file.string() + ": cannot be read; four environments and " + std::to_string(settings.levelsPerMode) +
              " levels a mode are used");
    return settings;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  // The last argument turns exceptions off: malformed text gives a discarded value, which the next
  // test catches, instead of throwing.
  const auto doc = nlohmann::json::parse(buffer.str(), nullptr, false);
  const std::string where = file.string();
  if (doc.is_discarded() || !doc.is_object()) {
    log.error(where + ": not valid JSON; four environments and " + std::to_string(settings.levelsPerMode) +
              " levels a mode are used");
    return settings;
  }
  if (auto levels = doc.find("levelsPerMode"); levels != doc.end()) {
    // The value is read as long long so that a huge number is refused before it is narrowed to
    // int. 20 is accepted; 21 or 2.5 warns and keeps the default of 20. A file without the field
    // keeps the default with no warning.
    if (levels->is_number_integer() && levels->get<long long>() >= 1 && levels->get<long long>() <= kMaxLevelsPerMode)
      settings.levelsPerMode = levels->get<int>();
    else
      log.warning(where + ": field \"levelsPerMode\" is not a whole number from 1 to " +
                  std::to_string(kMaxLevelsPerMode) + "; using " + std::to_string(settings.levelsPerMode));
  }
  auto list = doc.find("environments");
  // A missing list is not an error: the default environments stay, with the levelsPerMode read
  // above.
  if (list == doc.end()) return settings;
  if (!list->is_array() || list->empty() || list->size() > 4) {
    log.warning(where + ": field \"environments\" is not a list of 1 to 4 entries; the four defaults are used");
    return settings;
  }
  // The new list is built aside because the defaults in settings are still read as fallbacks by
  // index. It then replaces them as a whole, so a file with two entries leaves two environments,
  // not four.
  std::vector<Environment> environments;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const auto& e = (*list)[i];
    const std::string field = "environments[" + std::to_string(i) + "]";
    // Each entry starts from the default at its own index. A third entry that gives a name but no
    // price keeps the 3000 of "Desert".
    Environment env = i < settings.environments.size() ? settings.environments[i] : Environment{"Environment", 0};
    if (!e.is_object()) {
      log.warning(where + ": field \"" + field + "\" is not an object; its default is used");
    } else {
      if (auto n = e.find("name"); n != e.end() && n->is_string()) env.name = n->get<std::string>();
      else log.warning(where + ": field \"" + field + ".name\" is missing or not a text; using \"" + env.name + "\"");
      // Name and price are judged separately, so a bad price does not lose a good name. The upper
      // bound of 100000000 keeps the value within an int.
      if (auto p = e.find("price"); p != e.end() && p->is_number_integer() && p->get<long long>() >= 0 &&
                                    p->get<long long>() <= 100000000)
        env.price = p->get<int>();
      else
        log.warning(where + ": field \"" + field + ".price\" is missing or not a whole number of 0 or more; using " +
                    std::to_string(env.price));
    }
    environments.push_back(env);
  }
  settings.environments = std::move(environments);
  return settings;
}

// Each find guards its own load, so a repeated call reads no file again for a record that is
// already a service.
void loadGameRecords(engine::Engine& engine) {
  auto& services = engine.services();
  const auto dir = dataDirectory(engine);
  if (!services.find<packages::PlayerCarCatalog>())
    services.set(std::make_shared<packages::PlayerCarCatalog>(
        packages::PlayerCarCatalog::load(dir / "catalog.json", engine.log())));
  if (!services.find<packages::GameProperties>())
    services.set(std::make_shared<packages::GameProperties>(
        packages::GameProperties::load(dir / "menu.json", engine.log())));
  // This needs the GameProperties service set just above, so it cannot move before it. It runs on
  // every call, not only on the one that loads.
  GameLayers::name(engine::Layers::of(engine), services.require<packages::GameProperties>(), engine.log());
  if (!services.find<packages::OutwardLinks>())
    services.set(std::make_shared<packages::OutwardLinks>(packages::OutwardLinks::load(dir / "links.json", engine.log())));
  // Key bindings, gearbox and the telemetry switch, as the player set them.
  if (!services.find<packages::VehicleSettings>())
    services.set(std::make_shared<packages::VehicleSettings>(
        packages::loadVehicleSettings(dir / "vehicle_settings.json", engine.log())));
  if (!services.find<MenuSettings>())
    services.set(std::make_shared<MenuSettings>(MenuSettings::load(dir / "menu.json", engine.log())));
}

}  // namespace content
