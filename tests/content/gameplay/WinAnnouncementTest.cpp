// After a won race the next rickshaw is announced only when the player can
// pay for it and does not own it yet, however it came to be owned; and the
// announcement never stands between the player and the win panel's way on.

#include <string>

#include <gtest/gtest.h>

#include "content/GameScenes.h"
#include "content/gameplay/ScreenTaps.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRect.h"
#include "menu/Tarvo_MainMenuHandler.h"
#include "packages/links/OutwardLinks.h"
#include "packages/racingkit/PlayerCarCatalog.h"
#include "play/GameController.h"
#include "progress/ProgressKeys.h"

namespace {

namespace keys = progress::keys;

// The game's own scenes, started on the main menu.
class Game {
 public:
  // Members are built in this order and torn down in reverse, so the log exists before the engine
  // that takes it and outlives it, and the taps come after the engine they act on.
  engine::Log log;
  engine::Engine engine{log};
  gameplay_testing::ScreenTaps taps{engine};

  Game() {
    // Links are stubbed before the first scene loads, so an outward link reports success and goes
    // nowhere during the test.
    engine.services().getOrCreate<packages::UrlOpener>().setOpener([](const std::string&) { return true; });
    content::registerGameScenes(engine.scenes().list());
    engine.scenes().startWith(content::kMainMenuScene);
    taps.run(0.5f);
  }
  // Runs before the members are destroyed, so the scenes unload while engine and log are still
  // alive.
  ~Game() { engine.scenes().unloadAll(); }

  // Index 1 is the second catalogue entry. The same index picks it in Select_Rikshaw, in
  // announcments and in the announcement key, and at() throws if the catalogue is shorter.
  const packages::PlayerCar& nextRickshaw() {
    return engine.services().require<packages::PlayerCarCatalog>().cars.at(1);
  }
  menu::Tarvo_MainMenuHandler* menu() {
    return engine.scenes().activeScene()->findObjectOfType<menu::Tarvo_MainMenuHandler>(true);
  }
  // Racing level 1 in the first rickshaw, won on the spot with `coins` in hand.
  play::GameController* winFirstRaceWith(int coins) {
    // The race is chosen through the store alone, so every key must be written before the scene is
    // loaded. Indexes count from 0, hence level number 0 for level 1.
    auto& s = engine.store();
    s.setInt(keys::kCurrency, coins);
    s.setInt(keys::kVehNo, 0);
    s.setInt(keys::kModeNo, progress::values::kModeRacing);
    s.setInt(keys::kLevelNo, 0);
    engine.scenes().loadScene("Gameplay1");
    taps.run(0.5f);
    auto* controller = play::GameController::instance.get();
    // A missing controller is passed back as null for the caller to assert on, rather than
    // crashing here.
    if (controller) controller->RaceWinFunction();
    taps.run(0.1f);
    return controller;
  }
  // Asks for activeInHierarchy, so a panel that is switched on under a hidden parent does not
  // count as announced.
  static bool announced(const play::GameController& controller) {
    return controller.announcments.at(1) && controller.announcments.at(1)->activeInHierarchy();
  }
  // What a tap on the win panel's Next would land on.
  engine::SceneObject* underNext(const play::GameController& controller) {
    // Hit-tests the centre of the button's rectangle, so the answer is whatever lies on top at
    // that point, be it the button or a panel over it. Null means there is no button or nothing
    // was hit.
    engine::Transform* next = controller.racewinPanel->transform().find("Next Button");
    if (!next) return nullptr;
    const auto* rect = next->sceneObject().getComponent<engine::UIRect>();
    return engine::UIEventSystem::of(*engine.scenes().activeScene())->hitTest(rect->screenRect().center());
  }
};

// Climbs the parents from the object itself, so an object is within itself and a label inside a
// button counts as the button. A null object is within nothing.
bool within(const engine::SceneObject* object, const engine::SceneObject& root) {
  for (const engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (&t->sceneObject() == &root) return true;
  return false;
}

TEST(WinAnnouncementTest, ARickshawOwnedInTheShowroomIsNotAnnouncedAfterAWin) {
  // One way of coming to own the rickshaw. Each gets the price, though only the coin purchase uses
  // it.
  struct Case {
    const char* name;
    void (*own)(menu::Tarvo_MainMenuHandler& menu, engine::ProgressStore& store, int price);
  };
  const Case cases[] = {
      {"bought with coins",
       [](menu::Tarvo_MainMenuHandler& m, engine::ProgressStore& s, int price) {
         // Exactly the price and not a coin more, so the purchase is tried at its limit.
         s.setInt(keys::kCurrency, price);
         m.Select_Rikshaw(1);
         m.BuyCar();
         m.YesBuy();
       }},
      {"unlocked by sponsor videos",
       [](menu::Tarvo_MainMenuHandler& m, engine::ProgressStore&, int) {
         m.Select_Rikshaw(1);
         // Fifty completed videos must be enough for the unlock; the ownership check below fails
         // if they are not.
         for (int i = 0; i < 50; ++i) m.CompleteMethod_Vehicle(true, "test");
       }},
  };
  for (const Case& c : cases) {
    // A new game for each case, so the showroom and race objects of one case do not carry over to
    // the next.
    Game game;
    const int price = game.nextRickshaw().price;
    ASSERT_NE(game.menu(), nullptr);
    c.own(*game.menu(), game.engine.store(), price);
    // Settles that the showroom step worked before the race. Otherwise a failed purchase would
    // show up below as an unwanted announcement.
    ASSERT_EQ(game.engine.store().getInt(keys::ownedKey(game.nextRickshaw().modelName)), 1) << c.name;
    // Twice the price rules out lack of coins as the reason for silence: at a price of 500 the
    // player would hold 1000, so only ownership can hold the announcement back.
    const play::GameController* controller = game.winFirstRaceWith(price * 2);
    ASSERT_NE(controller, nullptr) << c.name;
    EXPECT_FALSE(Game::announced(*controller)) << c.name;
    EXPECT_FALSE(game.log.contains("Announcement panel:")) << c.name;
    // The stored mark must be absent as well, so that nothing is recorded as announced when
    // nothing was shown.
    EXPECT_FALSE(game.engine.store().hasKey(keys::announcementOpenedKey(1))) << c.name;
  }
}

TEST(WinAnnouncementTest, TheAnnouncementIsToldAndCloseGivesTheWinPanelBack) {
  Game game;
  // Coins equal to the price count as enough, so this pins the lower limit of being able to pay.
  const play::GameController* controller = game.winFirstRaceWith(game.nextRickshaw().price);
  ASSERT_NE(controller, nullptr);
  ASSERT_TRUE(Game::announced(*controller));
  EXPECT_TRUE(game.log.contains("Announcement panel: You have enough coins for the " +
                                game.nextRickshaw().displayName + "!"));

  // The win panel comes up under the announcement.
  game.taps.run(2.5f);
  game.taps.waitOutAd();
  ASSERT_TRUE(controller->racewinPanel->activeInHierarchy());
  // The same hit test is made before and after closing: here it must land in the announcement,
  // afterwards in the Next button.
  EXPECT_TRUE(within(game.underNext(*controller), *controller->announcments[1])) << "the announcement covers Next";

  ASSERT_TRUE(game.taps.tap("Close"));
  EXPECT_FALSE(Game::announced(*controller));
  // Close only dismisses the announcement; the player is still in the race scene with the win
  // panel up.
  EXPECT_EQ(game.taps.sceneName(), "Gameplay");
  const engine::Transform* next = controller->racewinPanel->transform().find("Next Button");
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(within(game.underNext(*controller), next->sceneObject())) << "Next is not the first thing under a tap";
}

}  // namespace
