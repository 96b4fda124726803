// Kills the progress file's writes at every write of a menu visit and of a
// race (the game plays on, as a killed game's file is left), then checks that
// what the file holds is the progress of the end of some frame of the same
// run played without the fault: no operation of the game is half saved.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CampaignRuns.h"
#include "TempDir.h"
#include "app/Game.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "content/GameScenes.h"
#include "engine/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/scenes/SceneList.h"
#include "engine/scenes/SceneManager.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/ProgressStore.h"

namespace {

namespace fs = std::filesystem;
using engine::ProgressStore;
using Values = std::map<std::string, std::string>;

// Kill points tried by a plain test run, per scenario.
constexpr std::size_t kBriefKillPoints = 12;

struct Scenario {
  std::string name;
  std::vector<const char*> args;  // command line after "rickshaw"
  std::string script;             // file under data/scripts, or empty
  long frames;                    // enough for the whole visit or race
};

app::Options parse(std::vector<const char*> args) {
  args.insert(args.begin(), "rickshaw");
  auto r = app::parseCommandLine(static_cast<int>(args.size()), args.data());
  return r.options ? *r.options : app::Options{};
}

struct PlayedRun {
  // The progress at the end of every frame, before the first and at every
  // scene change.
  std::set<Values> frameEnds;
  std::size_t writes = 0;
};

// Plays the scenario on the progress file; with a kill point, every write
// from that one on fails, as if the game had been killed there.
PlayedRun play(const Scenario& scenario, const fs::path& file, std::optional<std::size_t> killAt) {
  engine::Log log;
  engine::Engine engine(log);
  engine.setStore(ProgressStore::open(file, log));
  ProgressStore& store = engine.store();
  if (killAt) store.injectWriteFault(ProgressStore::WriteFault::Kill, *killAt);
  PlayedRun run;
  run.frameEnds.insert(store.describeValues());
  // A scene change is a boundary between operations too: what the scene
  // left saved before the next one is built counts like a frame end.
  engine::SceneList gameScenes;
  content::registerGameScenes(gameScenes);
  for (std::size_t i = 0; i < gameScenes.size(); ++i) {
    const engine::SceneList::Entry* entry = gameScenes.entry(static_cast<int>(i));
    engine.scenes().list().add(entry->names, [build = entry->build, &run, &store](engine::Scene& scene) {
      if (!store.hasUnsavedChanges()) run.frameEnds.insert(store.describeValues());
      build(scene);
    });
  }
  const app::Options options = parse(scenario.args);
  app::applyPlayOptions(options, engine);
  run.frameEnds.insert(store.describeValues());
  engine.scenes().startWith(options.mode ? content::kGameplayScene : content::kSplashScene);

  std::optional<engine::InputScript> script;
  app::HeadlessRunner runner(engine);
  if (!scenario.script.empty()) {
    std::string error;
    script = engine::InputScript::load(fs::path(RICKSHAW_SOURCE_ASSETS) / "scripts" / scenario.script, error);
    EXPECT_TRUE(script) << error;
    if (script) runner.setScript(*script);
  }
  runner.stopWhen([&run, &store] {
    if (!store.hasUnsavedChanges()) run.frameEnds.insert(store.describeValues());
    return false;
  });
  runner.run(scenario.frames);
  run.writes = store.writesMade();
  engine.scenes().unloadAll();
  return run;
}

Values inFile(const fs::path& file) {
  engine::Log log;
  return ProgressStore::open(file, log)->describeValues();
}

// How the file differs from the frame end closest to it: the keys of an
// operation that were saved without the rest, or the other way round.
std::string closestDifference(const Values& left, const std::set<Values>& frameEnds) {
  std::string best;
  std::size_t fewest = static_cast<std::size_t>(-1);
  for (const Values& frameEnd : frameEnds) {
    std::string text;
    std::size_t differences = 0;
    std::set<std::string> keys;
    for (const auto& entry : left) keys.insert(entry.first);
    for (const auto& entry : frameEnd) keys.insert(entry.first);
    for (const std::string& key : keys) {
      const auto inFile = left.find(key);
      const auto atFrameEnd = frameEnd.find(key);
      const std::string fileValue = inFile == left.end() ? "(absent)" : inFile->second;
      const std::string frameValue = atFrameEnd == frameEnd.end() ? "(absent)" : atFrameEnd->second;
      if (fileValue == frameValue) continue;
      ++differences;
      text += "  " + key + ": file " + fileValue + ", frame end " + frameValue + "\n";
    }
    if (differences < fewest) {
      fewest = differences;
      best = text;
    }
  }
  return best;
}

class WriteFaultCampaign : public ::testing::TestWithParam<Scenario> {};

std::string scenarioName(const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Scenarios, WriteFaultCampaign,
                         ::testing::Values(Scenario{"MenuVisitWithAPurchase", {}, "menu-to-race.txt", 1500},
                                           Scenario{"RaceWon", {"--mode", "racing", "--level", "0", "--autopilot"}, "",
                                                    2400},
                                           Scenario{"EnvironmentBoughtInTheMenu", {}, "menu-buy-environment.txt", 1560},
                                           Scenario{"CarrierLevelWon",
                                                    {"--mode", "carrier", "--level", "0", "--autopilot"}, "", 3360},
                                           Scenario{"TimeAttackDrivenToItsResult",
                                                    {"--mode", "environment", "--level", "0", "--play-mode",
                                                     "time-attack", "--autopilot"},
                                                    "", 5760}),
                         scenarioName);

TEST_P(WriteFaultCampaign, AKillAtAnyWriteLeavesTheProgressOfAWholeFrame) {
  const Scenario& scenario = GetParam();
  testing_support::TempDir dir;
  const PlayedRun clean = play(scenario, dir.path() / "clean" / "progress.db", std::nullopt);
  ASSERT_GT(clean.writes, 0u);

  std::size_t halfSaved = 0;
  for (std::size_t killAt : campaigns::casesToTry(clean.writes, kBriefKillPoints)) {
    SCOPED_TRACE("killed at write " + std::to_string(killAt) + " of " + std::to_string(clean.writes));
    const fs::path file = dir.path() / ("kill-" + std::to_string(killAt)) / "progress.db";
    play(scenario, file, killAt);
    const Values left = inFile(file);
    if (clean.frameEnds.count(left) == 0) {
      ++halfSaved;
      ADD_FAILURE() << "the file holds progress no frame of the run ended with; closest frame end:\n"
                    << closestDifference(left, clean.frameEnds);
    }
  }
  EXPECT_EQ(halfSaved, 0u);
}

}  // namespace
