#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "content/gameplay/RacerRoster.h"
#include "engine/core/Log.h"

namespace {

using content::RacerRoster;

class RacerRosterTest : public testing::Test {
 protected:
  testing_support::TempDir dir;
  engine::Log log;

  RacerRoster loadText(const std::string& text) {
    const auto file = dir.path() / "racers.json";
    std::ofstream(file) << text;
    return RacerRoster::load(file, log);
  }
};

// A full field spreads over the road: every driver has a name and a lane of
// its own, or two of them would queue on one line and nudge each other off.
TEST_F(RacerRosterTest, TheGamesRosterFillsAFullFieldWithNamedDriversInLanesOfTheirOwn) {
  const RacerRoster roster = RacerRoster::load(std::filesystem::path(RICKSHAW_SOURCE_ASSETS) / "racers.json", log);
  EXPECT_TRUE(log.lines().empty());
  ASSERT_EQ(roster.opponents.size(), static_cast<std::size_t>(RacerRoster::kMostOpponents));
  std::set<std::string> names;
  std::set<float> lanes;
  for (const auto& opponent : roster.opponents) {
    names.insert(opponent.name);
    lanes.insert(opponent.laneOffset);
  }
  EXPECT_EQ(names.size(), roster.opponents.size());
  EXPECT_EQ(lanes.size(), roster.opponents.size());
  EXPECT_EQ(names.count(""), 0u);
}

struct BrokenRoster {
  const char* label;  // names the case in the test list
  const char* json;
  const char* field;
  int index;  // the entry whose stand-in values are checked
  const char* name;
  float laneOffset;  // metres
};

class BrokenRosterTest : public RacerRosterTest, public testing::WithParamInterface<BrokenRoster> {};

TEST_P(BrokenRosterTest, ABrokenEntryIsNamedWithItsFileAndFieldAndKeepsItsPlaceInTheField) {
  const BrokenRoster& c = GetParam();
  const RacerRoster roster = loadText(c.json);
  EXPECT_TRUE(log.contains("racers.json", engine::LogLevel::Error));
  EXPECT_TRUE(log.contains(c.field, engine::LogLevel::Error));
  const RacerRoster::Opponent opponent = roster.opponent(c.index);
  EXPECT_EQ(opponent.name, c.name);
  EXPECT_FLOAT_EQ(opponent.laneOffset, c.laneOffset);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenRosterTest,
    testing::Values(BrokenRoster{"NoName", R"({"opponents": [{"laneOffset": 1.5}]})", "'opponents[0].name'", 0, "Opponent 1", 1.5f},
                    BrokenRoster{"EmptyName", R"({"opponents": [{"name": ""}]})", "'opponents[0].name'", 0, "Opponent 1", 0.0f},
                    BrokenRoster{"LaneOffTheRoad", R"({"opponents": [{"name": "Raju", "laneOffset": 40}]})",
                                 "'opponents[0].laneOffset'", 0, "Raju", 0.0f},
                    BrokenRoster{"LaneNotANumber", R"({"opponents": [{"name": "Raju", "laneOffset": "left"}]})",
                                 "'opponents[0].laneOffset'", 0, "Raju", 0.0f},
                    // The drivers after a broken entry keep their own grid spots.
                    BrokenRoster{"EntryNotAnObject", R"({"opponents": [{"name": "Raju"}, 7, {"name": "Bablu", "laneOffset": 2.5}]})",
                                 "'opponents[1]'", 2, "Bablu", 2.5f},
                    BrokenRoster{"ListNotAList", R"({"opponents": {"name": "Raju"}})", "'opponents'", 0, "Opponent 1", 0.0f},
                    BrokenRoster{"NoList", R"({"drivers": []})", "'opponents'", 0, "Opponent 1", 0.0f},
                    BrokenRoster{"NotJson", R"(not json)", "valid JSON", 0, "Opponent 1", 0.0f}),
    [](const testing::TestParamInfo<BrokenRoster>& c) { return std::string(c.param.label); });

// A level may field more opponents than a shortened roster lists: the race
// still starts, the missing drivers on the racing line under stand-in names.
TEST_F(RacerRosterTest, AShortRosterStillFillsTheGridWithStandIns) {
  const RacerRoster roster = loadText(R"({"opponents": [{"name": "Raju", "laneOffset": 1.5}]})");
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(roster.opponent(0).name, "Raju");
  EXPECT_EQ(roster.opponent(3).name, "Opponent 4");
  EXPECT_FLOAT_EQ(roster.opponent(3).laneOffset, 0.0f);
}

TEST_F(RacerRosterTest, MoreDriversThanARaceFieldsAreReportedAsAWarning) {
  loadText(R"({"opponents": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D"}, {"name": "E"}, {"name": "F"}]})");
  EXPECT_TRUE(log.contains("'opponents'", engine::LogLevel::Warning));
}

}  // namespace
