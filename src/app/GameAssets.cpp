/*
 * Builds one search request from the options, the running executable and paths fixed at build
 * time, then publishes the folder it finds as an AssetsDirectory service, so that later code can
 * get it from the engine.
 */
#include "app/GameAssets.h"

#include <memory>

#include "content/GameRecords.h"
#include "engine/Engine.h"
#include "engine/store/AssetsDirectory.h"

namespace app {

bool provideGameAssets(const Options& options, engine::Engine& engine) {
  engine::AssetsSearch search;
  search.commandLineOption = options.assetsDir;
  search.executable = engine::runningExecutable();
  search.buildTree = std::filesystem::path(RICKSHAW_BUILD_TREE);
  search.sourceAssets = content::sourceDataDirectory();
  search.requiredEntries = content::requiredDataEntries();
  const engine::AssetsLookup found = engine::findAssetsDirectory(search);
  if (!found.folder) {
    engine.log().error(found.error);
    return false;
  }
  engine.services().set(std::make_shared<engine::AssetsDirectory>(engine::AssetsDirectory{*found.folder}));
  return true;
}

const char* gameVersion() { return RICKSHAW_VERSION; }

}  // namespace app
