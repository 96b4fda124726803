/*
 * Checks a registry that holds one shared object per type and is asked for it by type alone.
 * Objects enter through set or getOrCreate and are read back through find, which gives null for a
 * missing one, or require, which treats a missing one as an error. The fixture's log is shared
 * with the registry, so the tests can also check what it reported.
 */
#include "engine/core/Services.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace {

namespace game_records {
struct CarCatalogue {
  int cars = 3;  // what a default-made catalogue holds
};
}  // namespace game_records

struct ScreenshotQueue {
  int pending = 0;
};

class ServicesTest : public ::testing::Test {
 protected:
  engine::Log log;
  // Built from the log, so the log must be declared above it.
  engine::Services services{log};
};

TEST_F(ServicesTest, ARequiredRecordThatWasNeverLoadedFailsLoudlyByItsName) {
#if RICKSHAW_ASSERTS_ON
  // The pattern is a regular expression, hence the escaped brackets around the namespace name.
  EXPECT_DEATH(services.require<game_records::CarCatalogue>(),
               "game record \\(anonymous namespace\\)::game_records::CarCatalogue is used before it was loaded");
#else
  // A player's game goes on with defaults, and the log says once what was missing.
  EXPECT_EQ(services.require<game_records::CarCatalogue>().cars, 3);
  services.require<game_records::CarCatalogue>().cars = 5;
  EXPECT_EQ(services.require<game_records::CarCatalogue>().cars, 5) << "the stand-in is kept, not made again";
  // Three calls to require end in one error line, because the first leaves an object for the later
  // ones to find.
  EXPECT_EQ(log.count("game_records::CarCatalogue was used before it was loaded", engine::LogLevel::Error), 1u);
#endif
}

TEST_F(ServicesTest, ALoadedRecordIsRequiredWithoutComplaintAndSetReplacesIt) {
  services.set(std::make_shared<game_records::CarCatalogue>(game_records::CarCatalogue{7}));
  EXPECT_EQ(services.require<game_records::CarCatalogue>().cars, 7);
  services.set(std::make_shared<game_records::CarCatalogue>(game_records::CarCatalogue{9}));
  EXPECT_EQ(services.require<game_records::CarCatalogue>().cars, 9);
  EXPECT_EQ(services.find<game_records::CarCatalogue>()->cars, 9);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ServicesTest, GetOrCreateMakesAServiceOnFirstUseAndKeepsIt) {
  EXPECT_EQ(services.find<ScreenshotQueue>(), nullptr);
  ScreenshotQueue& made = services.getOrCreate<ScreenshotQueue>();
  made.pending = 2;
  // Comparing addresses shows it is the same object, not an equal copy.
  EXPECT_EQ(&services.getOrCreate<ScreenshotQueue>(), &made);
  EXPECT_EQ(services.require<ScreenshotQueue>().pending, 2) << "once made it counts as present";
  EXPECT_TRUE(log.lines().empty()) << "making a service on first use is no error";
}

TEST_F(ServicesTest, ClearForgetsEveryServiceEvenOneJustLookedUp) {
  services.getOrCreate<ScreenshotQueue>().pending = 4;
  // Looking the service up just before clear makes sure that a recent lookup can't keep it
  // reachable.
  ASSERT_NE(services.find<ScreenshotQueue>(), nullptr);
  services.clear();
  EXPECT_EQ(services.find<ScreenshotQueue>(), nullptr);
  EXPECT_EQ(services.getOrCreate<ScreenshotQueue>().pending, 0) << "made afresh";
}

TEST(ReadableTypeNameTest, NamesTypesAsTheyAreWrittenInCode) {
  EXPECT_EQ(engine::readableTypeName<engine::Log>(), "engine::Log");
  EXPECT_EQ(engine::readableTypeName<int>(), "int");
}

}  // namespace
