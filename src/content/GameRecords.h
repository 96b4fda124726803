#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Log;
}

namespace content {

// The folder of the game's data files: the one the run found (an
// engine::AssetsDirectory service), else the sources' own data folder, as
// tests and tools in the build tree use it.
std::filesystem::path dataDirectory(engine::Engine& engine);
// The data folder of the sources this game was built from.
std::filesystem::path sourceDataDirectory();
// The files and folders a usable data folder holds.
std::vector<std::string> requiredDataEntries();

// Loads the racing kit's catalogue and game properties, the outward links and
// the menu settings into the engine's services, once per engine; records a
// test or tool has already put there are kept. Names the game's layers.
void loadGameRecords(engine::Engine& engine);

// Environments of the scene-selection screen and the level lists.
struct MenuSettings {
  struct Environment {
    std::string name;
    int price = 0;
  };
  std::vector<Environment> environments{{"Day", 0}, {"Night", 1500}, {"Desert", 3000}, {"Snow", 4500}};
  // The level list holds two pages of ten.
  static constexpr int kMaxLevelsPerMode = 20;
  int levelsPerMode = kMaxLevelsPerMode;

  static MenuSettings load(const std::filesystem::path& file, engine::Log& log);
};

}  // namespace content
