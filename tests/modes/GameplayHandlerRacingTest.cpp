/*
 * Drives a racing level built by RacingSceneFixture through its start, countdown, ranking, finish
 * and coin payouts. A test starts the race with startRace, moves racers with placeAt or hands
 * contacts to the trigger handlers itself, lets frames pass, and then reads the scene objects, the
 * handler's fields and the stored currency. Racers are put in place rather than driven there, so
 * the expected ranks follow directly from the distances written in the test.
 */
#include <gtest/gtest.h>

#include "RacingSceneKit.h"
#include "engine/physics/RigidBody.h"

namespace {

class GameplayHandlerRacingTest : public racing_test::RacingSceneFixture {
 protected:
  // Nearest the finish: opponent 1 (80 m), opponent 3 (100 m), the player (120 m), opponent 2 (150 m).
  void startRaceWithFourRacersSpreadOut() {
    // Level 1 has three opponents in the fixture's default list, so four racers are ranked with
    // the player.
    startRace(1);
    placeAt(*playerCar, 120.0f);
    placeAt(*opponents[0], 80.0f);
    placeAt(*opponents[1], 150.0f);
    placeAt(*opponents[2], 100.0f);
    frames(2);
  }
};

TEST_F(GameplayHandlerRacingTest, StartActivatesTheLevelsObjectsAndPutsEveryoneOnTheGrid) {
  startRace(1);
  EXPECT_TRUE(playerCar->activeSelf());
  EXPECT_EQ(racing->player.get(), playerCar);
  EXPECT_TRUE(finishes[1]->activeSelf());
  EXPECT_TRUE(arrows[1]->activeSelf());
  EXPECT_FALSE(finishes[0]->activeSelf());
  EXPECT_FALSE(arrows[2]->activeSelf());

  // Three opponents: rows 0 to 3 with their parents; the rest as they were.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(boardRows[static_cast<std::size_t>(i)]->sceneObject().activeSelf(), i <= 3) << "row " << i;
    EXPECT_EQ(boardRowParents[static_cast<std::size_t>(i)]->activeSelf(), i <= 3) << "row " << i;
  }
  // Going down to child 0 and back up gives the grid's own transform, whose children are the
  // spots. The player belongs on spot 0 and the opponent at index k on spot k + 1.
  const engine::Transform& grid = *racing->startPoint[1]->transform().child(0)->parent();
  EXPECT_EQ(playerCar->transform().position(), grid.child(0)->position());
  for (int k = 0; k < 5; ++k) {
    engine::SceneObject& opponent = *opponents[static_cast<std::size_t>(k)];
    EXPECT_EQ(opponent.activeSelf(), k < 3) << "opponent " << k + 1;
    if (k < 3) {
      EXPECT_EQ(opponent.transform().position(), grid.child(static_cast<std::size_t>(k) + 1)->position());
      // Pointers are compared, so the driver must hold the very route component of level 1, not
      // one with equal points.
      EXPECT_EQ(opponent.getComponent<packages::AiDriver>()->route(),
                racing->waypointrace[1]->getComponent<packages::AiRoute>());
    }
  }
}

TEST_F(GameplayHandlerRacingTest, CountdownShowsThreeShotsThenGivesControlsAndReleasesOpponentsASecondLater) {
  startRace(1);
  frames(1);
  EXPECT_TRUE(shots[0]->activeSelf());
  EXPECT_TRUE(countdown[0]->activeSelf());

  // Two frames of 0.02 s have already run, one of them inside startRace, so each 1.5 s run ends
  // just past a switch: the shots change near 1.5 s and 3 s, and the controls come near 4.5 s.
  runFor(1.5f);
  EXPECT_FALSE(shots[0]->activeSelf());
  EXPECT_FALSE(countdown[0]->activeSelf());
  EXPECT_TRUE(shots[1]->activeSelf());
  EXPECT_TRUE(countdown[1]->activeSelf());

  runFor(1.5f);
  EXPECT_FALSE(shots[1]->activeSelf());
  EXPECT_TRUE(shots[2]->activeSelf());
  EXPECT_TRUE(countdown[2]->activeSelf());
  EXPECT_FALSE(mobileControls->activeSelf());

  runFor(1.5f);
  EXPECT_FALSE(shots[2]->activeSelf());
  EXPECT_TRUE(countdown[3]->activeSelf());
  EXPECT_TRUE(mobileControls->activeSelf());
  EXPECT_TRUE(positionBoard->activeSelf());
  EXPECT_TRUE(raceMusic->activeSelf());
  EXPECT_FALSE(opponents[0]->getComponent<packages::AiDriver>()->enabled());

  // This stops about 0.94 s after GO with the drivers still off; the next 0.2 s passes the
  // one-second mark, which pins the release between the two.
  runFor(0.9f);
  EXPECT_FALSE(opponents[0]->getComponent<packages::AiDriver>()->enabled());
  runFor(0.2f);
  EXPECT_FALSE(countdown[3]->activeSelf());
  // Opponents 4 and 5 take no part at this level and keep the disabled drivers they were built
  // with.
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(opponents[static_cast<std::size_t>(k)]->getComponent<packages::AiDriver>()->enabled(), k < 3);
}

TEST_F(GameplayHandlerRacingTest, RanksByDistanceToTheFinish) {
  startRaceWithFourRacersSpreadOut();
  EXPECT_EQ(boardRows[0]->text, "1     Opponent 1");
  EXPECT_EQ(boardRows[1]->text, "2     Opponent 3");
  EXPECT_EQ(boardRows[2]->text, "3     Player Rickshaw");
  EXPECT_EQ(boardRows[3]->text, "4     Opponent 2");
  // Positions count from 1 and board rows from 0: the player, third at 120 m, is in row 2.
  EXPECT_EQ(playerCar->getComponent<modes::DriverName>()->position, 3);
  EXPECT_EQ(opponents[1]->getComponent<modes::DriverName>()->position, 4);
}

TEST_F(GameplayHandlerRacingTest, TheBoardKeepsUpWithOvertakingRenamingAndAnOverwrittenRow) {
  startRaceWithFourRacersSpreadOut();
  ASSERT_EQ(boardRows[0]->text, "1     Opponent 1");

  // The leader drops to last, a racer is renamed, and something writes over a row.
  placeAt(*opponents[0], 200.0f);
  // The order is now 100, 120, 150 and 200 m, so each of the four rows in use has to change its
  // racer.
  opponents[1]->getComponent<modes::DriverName>()->name = "Renamed Racer";
  opponents[2]->getComponent<modes::DriverName>()->name = "Tag Three";
  boardRows[1]->text = "scribbled";
  frames(2);
  EXPECT_EQ(boardRows[0]->text, "1     Tag Three");
  EXPECT_EQ(boardRows[1]->text, "2     Player Rickshaw");
  EXPECT_EQ(boardRows[2]->text, "3     Renamed Racer");
  EXPECT_EQ(boardRows[3]->text, "4     Opponent 1");
  EXPECT_EQ(opponents[0]->getComponent<modes::DriverName>()->position, 4);

  // A racer whose name tag is removed shows its object's name in its row.
  engine::SceneObject& third = *opponents[2];
  // Only the component is destroyed; the object stays 100 m from the finish and keeps the first
  // row.
  third.scene().destroy(*third.getComponent<modes::DriverName>());
  frames(2);
  EXPECT_EQ(boardRows[0]->text, "1     Opponent 3");
}

TEST_F(GameplayHandlerRacingTest, WithFiveOpponentsTheFifthTakesTheLastSlot) {
  // Has to be set before startRace, because build hands the list to the handler while the scene is
  // made.
  opponentsPerLevel = {1, 5, 4};
  startRace(1);
  frames(1);
  ASSERT_EQ(racing->posArr1.size(), 6u);
  for (int k = 0; k < 5; ++k) placeAt(*opponents[static_cast<std::size_t>(k)], 10.0f * static_cast<float>(k + 1));
  placeAt(*playerCar, 100.0f);
  frames(2);
  EXPECT_EQ(opponents[4]->getComponent<modes::DriverName>()->position, 5);
  EXPECT_EQ(playerCar->getComponent<modes::DriverName>()->position, 6);
  EXPECT_TRUE(racing->sixtrue);
}

TEST_F(GameplayHandlerRacingTest, AFifthActiveOpponentInAFourOpponentRaceReplacesTheFourth) {
  startRace(2);
  opponents[4]->setActive(true);
  placeAt(*opponents[3], 40.0f);
  placeAt(*opponents[4], 45.0f);
  frames(2);
  // Five entries are the player and four opponents. The fourth opponent is left out even though
  // its 40 m beats the fifth's 45 m, so being active decides here and not distance.
  ASSERT_EQ(racing->posArr1.size(), 5u);
  bool fourthRanked = false;
  bool fifthRanked = false;
  for (const auto& r : racing->posArr1) {
    fourthRanked = fourthRanked || r.get() == opponents[3];
    fifthRanked = fifthRanked || r.get() == opponents[4];
  }
  EXPECT_FALSE(fourthRanked);
  EXPECT_TRUE(fifthRanked);
  EXPECT_FLOAT_EQ(racing->enemy5, 45.0f);
}

TEST_F(GameplayHandlerRacingTest, ExactlyFiveFromTheFinishCountsAsFinishedAndStopsTheRickshaw) {
  startRace(0);
  auto& body = opponents[0]->addComponent<engine::RigidBody>();
  // The fixture has no ground, so with gravity the body would fall away from where placeAt put it.
  body.setUseGravity(false);
  placeAt(*playerCar, 50.0f);
  placeAt(*opponents[0], 20.0f);
  frames(2);
  placeAt(*opponents[0], 5.0f);
  frames(1);
  auto* check = opponents[0]->getComponent<modes::checkDistancewaypoint>();
  EXPECT_TRUE(check->distanceCheck);
  EXPECT_FLOAT_EQ(check->distance, 5.0f);
  // The player is still 50 m away, so this opponent is the first to finish.
  EXPECT_EQ(opponents[0]->getComponent<modes::DriverName>()->posEnd, 1);
  EXPECT_FALSE(opponents[0]->transform().find("All Audio Sources")->sceneObject().activeSelf());

  // Frozen: moving on changes neither the distance nor the rank it keeps.
  placeAt(*opponents[0], 1.0f);
  frames(1);
  EXPECT_FLOAT_EQ(check->distance, 5.0f);
  // Stopping comes later than finishing: the body is still dynamic a frame after the finish is
  // noted and turns kinematic within the next 1.5 s.
  EXPECT_FALSE(body.isKinematic());
  runFor(1.5f);
  EXPECT_TRUE(body.isKinematic());
}

TEST_F(GameplayHandlerRacingTest, JustOverFiveIsNotFinished) {
  startRace(0);
  placeAt(*opponents[0], 5.01f);
  frames(1);
  EXPECT_FALSE(opponents[0]->getComponent<modes::checkDistancewaypoint>()->distanceCheck);
}

TEST_F(GameplayHandlerRacingTest, PlayersCoinPaysTenAfterAMomentAndAnOpponentsTouchPaysNothing) {
  progressStore().setInt(racing_test::keys::kCurrency, 50);
  startRace(0);
  engine::SceneObject* playerCoin = nullptr;
  engine::SceneObject* opponentCoin = nullptr;
  for (auto** coin : {&playerCoin, &opponentCoin}) {
    *coin = &scene().createObject("Coin");
    (*coin)->setTag("coins");
    (*coin)->addComponent<engine::BoxCollider>().setIsTrigger(true);
  }
  // A Ref reads as false once its object is destroyed, which a raw pointer could not tell.
  engine::Ref<engine::SceneObject> playerCoinRef = playerCoin;
  engine::Ref<engine::SceneObject> opponentCoinRef = opponentCoin;
  frames(1);

  touch(*playerCoin);
  EXPECT_TRUE(coinPop->activeSelf());
  opponents[0]->getComponent<modes::checkDistancewaypoint>()->onTriggerEnter(
      *opponentCoin->getComponent<engine::BoxCollider>());
  frames(1);
  EXPECT_FALSE(playerCoinRef);
  EXPECT_FALSE(opponentCoinRef);
  // Both coins are gone but nothing is paid yet; the payment falls within the next 0.4 s.
  EXPECT_EQ(progressStore().getInt(racing_test::keys::kCurrency), 50);
  runFor(0.4f);
  EXPECT_EQ(progressStore().getInt(racing_test::keys::kCurrency), 60);
  EXPECT_FALSE(coinPop->activeSelf());
  // Another second shows that 50 + 10 is final: the coin pays once and the opponent's coin adds
  // nothing late.
  runFor(1.0f);
  EXPECT_EQ(progressStore().getInt(racing_test::keys::kCurrency), 60);
}

TEST_F(GameplayHandlerRacingTest, TwoCoinsInQuickSuccessionPayTwentyAndOneCoinTouchedTwicePaysOnce) {
  startRace(0);
  auto& first = scene().createObject("Coin");
  first.setTag("coins");
  first.addComponent<engine::BoxCollider>().setIsTrigger(true);
  auto& second = scene().createObject("Coin");
  second.setTag("coins");
  second.addComponent<engine::BoxCollider>().setIsTrigger(true);
  frames(1);
  touch(first);
  touch(first);  // a second collider of the rickshaw in the same step
  frames(5);
  // The second coin comes 0.1 s after the first, and each must still add its own 10. A total of 30
  // would mean the repeated touch was paid too, and 10 that one coin was lost.
  touch(second);
  runFor(1.0f);
  EXPECT_EQ(progressStore().getInt(racing_test::keys::kCurrency), 20);
}

}  // namespace
