/*
 * Makes writes to the progress file fail as a race starts, then checks that the exit code, the
 * race's end line and the file agree on whether the result was saved. The engine is built by hand
 * because the fault has to come after the play options are stored and before the gameplay scene
 * starts. lineWith picks the lines to check from the engine's log, and a second store on the same
 * file shows what was really written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "app/Game.h"
#include "app/Options.h"
#include "app/RunModes.h"
#include "app/UnsavedProgressReport.h"
#include "content/GameScenes.h"
#include "engine/Engine.h"
#include "engine/scenes/SceneManager.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/ProgressStore.h"
#include "progress/ProgressKeys.h"

namespace {

namespace keys = progress::keys;
using engine::ProgressStore;

app::Options parse(std::vector<const char*> args) {
  args.insert(args.begin(), "rickshaw");
  auto r = app::parseCommandLine(static_cast<int>(args.size()), args.data());
  EXPECT_TRUE(r.options);
  return r.options ? *r.options : app::Options{};
}

// Gives the first match, or an empty string when there is none, which the test reads as "not
// logged".
std::string lineWith(const engine::Log& log, const std::string& part) {
  for (const auto& line : log.lines()) {
    if (line.text.find(part) != std::string::npos) return line.text;
  }
  return {};
}

// Kill is expected to lose the result for good, while after Fail a later write still gets it into
// the file.
struct SaveOutage {
  std::string name;
  ProgressStore::WriteFault fault;
  bool resultSaved;  // whether a later retry gets the race's result into the file
};

// A disk that fills as the race starts: the race plays on, and its end says
// plainly whether the result reached the file.
TEST(UnsavedProgressTest, ARaceEndsSayingWhetherItsResultWasSavedAndExitsByIt) {
  const std::vector<SaveOutage> outages = {
      {"full for good", ProgressStore::WriteFault::Kill, false},
      {"full for one write", ProgressStore::WriteFault::Fail, true},
  };
  for (const SaveOutage& outage : outages) {
    SCOPED_TRACE(outage.name);
    testing_support::TempDir dir;
    const auto file = engine::progressFileIn(dir.path());
    engine::Log log;
    engine::Engine engine(log);
    engine.setStore(ProgressStore::open(file, log));
    content::registerGameScenes(engine.scenes().list());
    const app::Options options = parse({"--headless", "--mode", "racing", "--level", "0", "--autopilot"});
    app::applyPlayOptions(options, engine);
    // Read before the fault is set, so this is also the amount the file should still hold if
    // nothing more gets through.
    const int coinsBefore = engine.store().getInt(keys::kCurrency);
    engine.store().injectWriteFault(outage.fault, 0);
    engine.scenes().startWith(content::kGameplayScene);

    const int code = app::runHeadless(options, engine, nullptr);

    const std::string raceLine = lineWith(log, "Race over: won");
    ASSERT_FALSE(raceLine.empty());
    const int coinsAfter = engine.store().getInt(keys::kCurrency);
    EXPECT_GT(coinsAfter, coinsBefore);
    const std::string notSaved = lineWith(log, "Progress not saved: ");
    // A log of its own keeps messages from this second opening out of the race's log.
    engine::Log reopenLog;
    const int coinsInFile = ProgressStore::open(file, reopenLog)->getInt(keys::kCurrency);
    if (outage.resultSaved) {
      EXPECT_EQ(code, 0);
      EXPECT_EQ(raceLine.find("not saved"), std::string::npos) << raceLine;
      EXPECT_TRUE(notSaved.empty()) << notSaved;
      EXPECT_EQ(coinsInFile, coinsAfter);
    } else {
      EXPECT_EQ(code, app::kUnsavedProgressExit);
      EXPECT_NE(raceLine.find("not saved"), std::string::npos) << raceLine;
      EXPECT_NE(notSaved.find(keys::kCurrency), std::string::npos) << notSaved;
      EXPECT_EQ(coinsInFile, coinsBefore) << "the file holds what the end lines say it holds";
    }
  }
}

}  // namespace
