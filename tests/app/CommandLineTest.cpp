#include <gtest/gtest.h>

#include <vector>

#include "app/Game.h"
#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/store/ProgressStore.h"
#include "progress/ProgressKeys.h"

namespace {

app::ParseResult parse(std::vector<const char*> args) {
  args.insert(args.begin(), "rickshaw");
  return app::parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineTest, ReadsTheHeadlessRunOptions) {
  auto r = parse({"--headless", "--seconds", "5", "--data-dir", "/tmp/x"});
  ASSERT_TRUE(r.options);
  EXPECT_TRUE(r.options->headless);
  EXPECT_DOUBLE_EQ(*r.options->seconds, 5.0);
  EXPECT_FALSE(r.options->frames);
  EXPECT_EQ(r.options->dataDir->string(), "/tmp/x");
}

TEST(CommandLineTest, RefusesOddValuesWithAnErrorExit) {
  const std::vector<std::vector<const char*>> bad = {
      {"--seconds", "-1"},          {"--seconds", "lots"},        {"--frames", "10", "--seconds", "1"},
      {"--mode", "flying"},         {"--level", "2"},             {"--mode", "racing", "--level", "-3"},
      {"--driver", "7"},            {"--script", "/no/such/file"}, {"--unknown"},
  };
  for (const auto& args : bad) {
    auto r = parse(args);
    EXPECT_FALSE(r.options) << args[0];
    EXPECT_NE(r.exitCode, 0) << args[0];
  }
}

TEST(CommandLineTest, HelpExitsCleanly) {
  auto r = parse({"--help"});
  EXPECT_FALSE(r.options);
  EXPECT_EQ(r.exitCode, 0);
}

TEST(CommandLineTest, ADirectStartWritesTheKeysTheMenuWould) {
  namespace keys = progress::keys;
  struct Case {
    std::vector<const char*> args;
    int modeNo;
    std::string_view levelKey;
  };
  const Case cases[] = {
      {{"--mode", "racing", "--level", "3", "--vehicle", "2", "--driver", "0"}, 2, keys::kLevelNo},
      {{"--mode", "carrier", "--level", "3", "--vehicle", "2", "--driver", "0"}, 3, keys::kLevelNo},
      {{"--mode", "environment", "--level", "3", "--vehicle", "2", "--driver", "0"}, 1, keys::kLevelNumber},
  };
  for (const auto& c : cases) {
    auto r = parse(c.args);
    ASSERT_TRUE(r.options);
    engine::Log log;
    engine::Engine engine(log);
    app::applyDirectStart(*r.options, engine);
    auto& store = engine.store();
    EXPECT_EQ(store.getInt(keys::kModeNo), c.modeNo);
    EXPECT_EQ(store.getInt(c.levelKey), 3);
    EXPECT_EQ(store.getInt(keys::kVehNo), 2);
    EXPECT_EQ(store.getInt(keys::kSelectedPlayerCarIndex), 2);
    EXPECT_EQ(store.getInt(keys::kCharacterNo), 0);
    EXPECT_EQ(store.getInt(keys::kControlModeNo), 0);  // the control scheme is another key
  }
}

}  // namespace
