/*
 * Takes a race to its finish and checks what the finish line decides: the place shown, the coins
 * paid, the panel that opens and the moment the camera lets go. The race tests put the cars at
 * chosen spots where the place matters, run a frame or more, then touch a finish and read the
 * results, some of them after a delay. The second half checks which driver and picture the stored
 * character number brings up.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/UIImage.h"
#include "modes/RacingSceneKit.h"

namespace {

class PlayerRaceEndTest : public racing_test::RacingSceneFixture {};

TEST_F(PlayerRaceEndTest, FinishingFirstWinsAndSaysSo) {
  startRace(1);
  placeAt(*playerCar, 6.0f);
  // The opponents stand at 60, 70 and 80 against the player's 6. The smaller number is the better
  // place, as the next test shows, where 30 comes third behind 10 and 20.
  for (int k = 0; k < 3; ++k) placeAt(*opponents[static_cast<std::size_t>(k)], 60.0f + 10.0f * static_cast<float>(k));
  frames(1);
  touch(*finishes[1]);
  EXPECT_EQ(finishLine->posTxtcomplete->text, "YOU GOT 1 POSITION");
  EXPECT_TRUE(log.contains("Win Race"));
  EXPECT_TRUE(finishLine->gameend);
  EXPECT_FALSE(positionBoard->activeSelf());
  // Race 1 pays two sums, 30 and 150, where race 0 further down pays 20 and 100.
  EXPECT_EQ(progressStore().getInt(racing_test::keys::kCurrency), 30 + 150);
  EXPECT_EQ(progressStore().getInt(racing_test::keys::kRacingUnlock), 1);
  // The panel opens some time after the finish, so the check waits; a lost race is checked after
  // 1.1 seconds instead.
  runFor(2.1f);
  EXPECT_TRUE(winPanel->activeSelf());
  EXPECT_FALSE(loosePanel->activeSelf());
}

TEST_F(PlayerRaceEndTest, FinishingThirdLosesAndSaysSo) {
  startRace(1);
  placeAt(*playerCar, 30.0f);
  placeAt(*opponents[0], 10.0f);
  placeAt(*opponents[1], 20.0f);
  placeAt(*opponents[2], 40.0f);
  frames(2);
  touch(*finishes[1]);
  EXPECT_EQ(finishLine->posTxtFail->text, "YOU GOT 3 POSITION");
  EXPECT_TRUE(log.contains("Fail Race"));
  EXPECT_EQ(progressStore().getInt(racing_test::keys::kCurrency), 0);
  runFor(1.1f);
  EXPECT_TRUE(loosePanel->activeSelf());
  EXPECT_FALSE(winPanel->activeSelf());
}

TEST_F(PlayerRaceEndTest, ASecondFinishContactNeitherPaysNorDecidesAgain) {
  startRace(0);
  placeAt(*playerCar, 6.0f);
  placeAt(*opponents[0], 80.0f);
  frames(1);
  touch(*finishes[0]);
  touch(*finishes[0]);
  // The balance is 120 and not 240: the first contact settles the race and the second adds
  // nothing.
  EXPECT_EQ(progressStore().getInt(racing_test::keys::kCurrency), 20 + 100);
  EXPECT_EQ(log.count("Win Race"), 1u);
}

TEST_F(PlayerRaceEndTest, AFinishAfterTheClockRanOutDoesNotTurnTheLossIntoAWin) {
  startRace(0);
  placeAt(*playerCar, 6.0f);
  placeAt(*opponents[0], 80.0f);
  frames(1);
  // The loss is declared before the car reaches the line, so the order of these two calls is what
  // the test is about.
  controller->RaceLooseFunction();
  touch(*finishes[0]);
  EXPECT_EQ(progressStore().getInt(racing_test::keys::kCurrency), 0);
  EXPECT_FALSE(log.contains("Win Race"));
}

TEST_F(PlayerRaceEndTest, TheCameraStopsFollowingSevenTenthsOfASecondAfterTheFinish) {
  startRace(0);
  frames(1);
  touch(*finishes[0]);
  // The two checks fall at 0.6 and 0.8 seconds and so bracket the moment of release at 0.7.
  runFor(0.6f);
  EXPECT_EQ(camera->playerCar.get(), playerCar);
  runFor(0.2f);
  EXPECT_EQ(camera->playerCar.get(), nullptr);
}

TEST_F(PlayerRaceEndTest, OtherContactsDecideNothing) {
  startRace(0);
  auto& wall = scene().createObject("Wall");
  // The collider makes the wall something the car can really touch, so what is tested is that it
  // is not a finish.
  wall.addComponent<engine::BoxCollider>();
  frames(1);
  touch(wall);
  EXPECT_FALSE(finishLine->gameend);
  EXPECT_FALSE(controller->gameEnd);
}

}  // namespace

namespace {

struct DriverCase {
  int character;
  int seated;  // which of male, female, male1 is switched on; -1 none
  const char* picture;
};

class DriverSeatTest : public racing_test::RacingSceneFixture, public testing::WithParamInterface<DriverCase> {};

TEST_P(DriverSeatTest, TheChosenDriverSitsInTheRickshaw) {
  const DriverCase c = GetParam();
  progressStore().setInt(racing_test::keys::kCharacterNo, c.character);
  std::vector<engine::SceneObject*> drivers;
  engine::UIImage* picture = nullptr;
  // The finish line starts with the level, so its seats are set up before the first frame.
  addScene({"Seats"}, [&](engine::Scene& s) {
    // The level has to be built first, because the seats hang on playerCar and are handed to
    // finishLine.
    build(s);
    for (const char* name : {"Male", "Female", "Male1"}) {
      auto& d = s.createObject(name, &playerCar->transform());
      // The drivers start switched off, so one found on was switched on by the level.
      d.setActive(false);
      drivers.push_back(&d);
    }
    finishLine->drivermale = drivers[0];
    finishLine->driverFemale = drivers[1];
    finishLine->drivermale1 = drivers[2];
    finishLine->sprmale = "driver-male";
    finishLine->sprfemale = "driver-female";
    picture = &s.createObject("DriverPicture").addComponent<engine::UIImage>();
    finishLine->spr = picture;
  });
  progressStore().setInt(racing_test::keys::kModeNo, 2);
  engine.scenes().startWith(0);
  // The racing handler switches the chosen rickshaw on in the first frame; its seats fill in the next.
  frames(2);
  // A seated value of -1 matches no index, so all three drivers must be off.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(drivers[static_cast<std::size_t>(i)]->activeSelf(), i == c.seated) << i;
  EXPECT_EQ(picture->sprite, c.picture);
}

// Character 2 has a seat of its own but shares the male picture, and 7 stands for a number outside
// the table. The character number also makes the test names distinct.
INSTANTIATE_TEST_SUITE_P(Table, DriverSeatTest,
                         testing::Values(DriverCase{0, 0, "driver-male"}, DriverCase{1, 1, "driver-female"},
                                         DriverCase{2, 2, "driver-male"}, DriverCase{7, -1, ""}),
                         [](const auto& c) { return "Character" + std::to_string(c.param.character); });

}  // namespace
