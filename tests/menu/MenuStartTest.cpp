/*
 * Starts the menu on a chosen saved state and checks what the player then finds, from first-run
 * gifts and panels to score texts, popups and sound. A test usually sets the store or a service,
 * presses by calling the handler's methods, and compares panels, texts, the log and the store.
 * What the menu reads at its start has to be in place before startMenu; presses that act over time
 * need frames run after them.
 */
#include "MenuFixture.h"

#include <string>
#include <string_view>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/ui/UIScrollView.h"
#include "packages/ads/AdService.h"
#include "packages/racingkit/GameProperties.h"

namespace menu_testing {
namespace {

using MenuStartTest = MenuFixture;

TEST_F(MenuStartTest, AFreshInstallOpensOnTheTitleWithTheFirstRunGifts) {
  startMenu();
  auto& m = menu();
  EXPECT_EQ(store().getInt(keys::kCurrency), 100);
  EXPECT_EQ(store().getInt(keys::kOneTimeGiven), 1);
  EXPECT_EQ(store().getInt(keys::kCharacterNo), 1);
  // Levels are marked unlocked by the string "true", rickshaws below by the integer 1.
  EXPECT_EQ(store().getString(keys::unlockLevelKey(0)), "true");
  EXPECT_TRUE(shown(m.MainMenu));
  EXPECT_FALSE(shown(m.carSelectionMenu));
  // The free first rickshaw is owned from the start, under its showroom copy's name.
  EXPECT_EQ(store().getInt(keys::ownedKey("RickshawClassic")), 1);
  EXPECT_EQ(store().getInt(keys::unlockedRickshawKey(0)), 1);
  EXPECT_TRUE(m.currency && m.currency->text == "100");
  EXPECT_FLOAT_EQ(m.musicbar->value(), 1.0f);
  EXPECT_FLOAT_EQ(m.soundbar->value(), 1.0f);
  // Starting the sliders stores nothing: the checkpoint sound stays silent until a volume is chosen.
  EXPECT_FALSE(store().hasKey(keys::kSoundValue));
}

TEST_F(MenuStartTest, CoinsAreGivenOnceAndDriverOneIsPreselectedAtEveryStart) {
  startMenu();
  // With no coins left, a second gift would show as 100 again; the log count below also covers the
  // first start, so one line means one gift in two starts.
  store().setInt(keys::kCurrency, 0);
  store().setInt(keys::kCharacterNo, 2);
  reopenMenu();
  EXPECT_EQ(store().getInt(keys::kCurrency), 0);
  EXPECT_EQ(store().getInt(keys::kCharacterNo), 1);
  EXPECT_EQ(log.count("Welcome gift"), 1u);
}

TEST_F(MenuStartTest, OnlyAnAcceptedAnnouncementOpensTheShowroomAndItIsConsumed) {
  struct Case {
    const char* stored;
    bool showroom;
    const char* after;
  } cases[] = {{"Opened", true, "Closed"}, {"Closed", false, "Closed"}, {"opened", false, "opened"}, {nullptr, false, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(absent)");
    engine::Log caseLog;
    // An engine for each case gives it an empty store, so the value left by one cannot reach the
    // next. The match is exact: "Opened" is consumed, "opened" is left as it was, and an absent
    // key still reads as empty.
    engine::Engine e(caseLog);
    content::registerGameScenes(e.scenes().list());
    if (c.stored) e.store().setString(keys::kAnnouncementDone, c.stored);
    e.scenes().startWith(content::kMainMenuScene);
    e.frame(1.0f / 60.0f);
    auto* m = e.scenes().activeScene()->findObjectOfType<menu::Tarvo_MainMenuHandler>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(shown(m->carSelectionMenu), c.showroom);
    EXPECT_EQ(shown(m->MainMenu), !c.showroom);
    EXPECT_EQ(e.store().getString(keys::kAnnouncementDone), c.after);
    // TearDown unloads just the fixture's own engine, so this one is emptied here.
    e.scenes().unloadAll();
  }
}

TEST_F(MenuStartTest, EnableMenuShowsOnePanelOfTheTwelveAndASecondPressClosesIt) {
  startMenu();
  auto& m = menu();
  const std::vector<engine::SceneObject*> twelve = {
      m.MainMenu.get(),      m.optionsMenu.get(),   m.carSelectionMenu.get(), m.modsSelectionMenu.get(),
      m.sceneSelectionMenu.get(), m.controlSelection.get(), m.coinsMenu.get(),  m.creditsMenu.get(),
      m.loadingScreen.get(), m.buyCarPop.get(),     m.levelSelection.get(),   m.charcterselection.get()};
  // The title is up at the start, so it comes last: pressing it first would close it.
  std::vector<engine::SceneObject*> order(twelve.begin() + 1, twelve.end());
  order.push_back(twelve.front());
  for (engine::SceneObject* target : order) {
    ASSERT_NE(target, nullptr);
    SCOPED_TRACE(target->name());
    m.EnableMenu(target);
    for (engine::SceneObject* other : twelve) EXPECT_EQ(shown(other), other == target) << other->name();
  }
  // The title is up at this point, so the first press opens the credits and the second leaves no
  // panel at all.
  m.EnableMenu(m.creditsMenu.get());
  m.EnableMenu(m.creditsMenu.get());
  for (engine::SceneObject* panel : twelve) EXPECT_FALSE(shown(panel)) << panel->name();
  // Popups outside the list stay as they were.
  m.QuitGame("exit");
  m.EnableMenu(m.optionsMenu.get());
  EXPECT_TRUE(shown(m.ExitPop));
}

TEST_F(MenuStartTest, TheBestScoresPanelFillsItsTextsWhenItOpens) {
  startMenu();
  auto& m = menu();
  // A mark no score can produce, so the zeros below prove that opening wrote the texts, even with
  // no score stored.
  m.bestScoreOneWay->text = m.bestScoreTwoWay->text = m.bestScoreTimeLeft->text = m.bestScoreBomb->text = "?";
  m.EnableMenu(m.modsSelectionMenu.get());
  for (auto* t : {m.bestScoreOneWay.get(), m.bestScoreTwoWay.get(), m.bestScoreTimeLeft.get(), m.bestScoreBomb.get()})
    EXPECT_EQ(t->text, "0");
  // Closes the panel, as a second press does; the texts are filled on opening, so the new scores
  // need a fresh opening to appear.
  m.EnableMenu(m.modsSelectionMenu.get());
  store().setInt(keys::kBestScoreOneWay, 120);
  store().setInt(keys::kBestScoreTwoWay, 7);
  store().setInt(keys::kBestScoreTimeAttack, 3400);
  store().setInt(keys::kBestScoreBomb, 55);
  m.EnableMenu(m.modsSelectionMenu.get());
  EXPECT_EQ(m.bestScoreOneWay->text, "120");
  EXPECT_EQ(m.bestScoreTwoWay->text, "7");
  EXPECT_EQ(m.bestScoreTimeLeft->text, "3400");  // the time-attack score
  EXPECT_EQ(m.bestScoreBomb->text, "55");
}

TEST_F(MenuStartTest, TheBestScoresPanelShowsEachModesBestRunBesideItsLastRun) {
  startMenu();
  auto& m = menu();
  const struct {
    // Despite their names, the kBestScore keys and bestScore texts hold the last run; the best run
    // is under kTopScore and in the topScore texts.
    std::string_view lastKey, bestKey;
    engine::Ref<engine::UIText>& lastText;
    engine::Ref<engine::UIText>& bestText;
  } modes[] = {{keys::kBestScoreOneWay, keys::kTopScoreOneWay, m.bestScoreOneWay, m.topScoreOneWay},
               {keys::kBestScoreTwoWay, keys::kTopScoreTwoWay, m.bestScoreTwoWay, m.topScoreTwoWay},
               {keys::kBestScoreTimeAttack, keys::kTopScoreTimeAttack, m.bestScoreTimeLeft, m.topScoreTimeAttack},
               {keys::kBestScoreBomb, keys::kTopScoreBomb, m.bestScoreBomb, m.topScoreBomb}};
  // The last runs become 10, 20, 30 and 40 and the best ones 30, 60, 90 and 120, so a swap within
  // a mode cannot pass.
  int score = 10;
  for (const auto& mode : modes) {
    store().setInt(mode.lastKey, score);
    store().setInt(mode.bestKey, score * 3);
    score += 10;
  }
  m.EnableMenu(m.modsSelectionMenu.get());
  score = 10;
  for (const auto& mode : modes) {
    ASSERT_TRUE(mode.lastText && mode.bestText) << mode.bestKey;
    EXPECT_EQ(mode.lastText->text, std::to_string(score)) << mode.lastKey;
    EXPECT_EQ(mode.bestText->text, std::to_string(score * 3)) << mode.bestKey;
    score += 10;
  }
}

TEST_F(MenuStartTest, PageDotsFollowTheScrollPositionWithTheBoundsOnTheLowerDot) {
  startMenu();
  auto& m = menu();
  m.EnableMenu(m.carSelectionMenu.get());
  // 0.3 and 0.7 themselves still belong to the dot below: 0.3 lights the first, 0.31 the second.
  struct Case {
    float position;
    int dot;
  } cases[] = {{0.0f, 0}, {0.3f, 0}, {0.31f, 1}, {0.7f, 1}, {0.71f, 2}, {1.0f, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    m.scroll->setHorizontalNormalizedPosition(c.position);
    // The dots are updated during a frame, so one has to pass after the scroll moves.
    frames(1);
    for (int d = 0; d < 3; ++d) EXPECT_EQ(m.Dot[static_cast<std::size_t>(d)]->activeSelf(), d == c.dot) << d;
  }
}

TEST_F(MenuStartTest, ThreeQuickPlayPressesSwitchToTheShowroomOnceAfterAFifthOfASecond) {
  startMenu();
  auto& m = menu();
  // The wait counts from this press: 11 frames in all (about 0.18 s) are too few, 13 (about 0.22
  // s) are enough. Were it restarted by the last press, the showroom would need 18.
  m.PlayMainMenu();
  frames(3);
  m.PlayMainMenu();
  frames(3);
  m.PlayMainMenu();
  // 6 frames (0.1 s) have passed since the first press.
  frames(5);
  EXPECT_TRUE(shown(m.MainMenu));
  frames(2);
  EXPECT_FALSE(shown(m.MainMenu));
  EXPECT_TRUE(shown(m.carSelectionMenu));
  EXPECT_FALSE(m.isInvoking("SomeWait"));
  // Long enough for waits of the second and third press to run out, had they begun their own; a
  // second showing would be logged.
  frames(30);
  EXPECT_EQ(log.count("Panel shown: Showroom"), 1u);
}

TEST_F(MenuStartTest, TheQuitPopupAsksTheThirdNetworkAndNoBringsBackTheBanner) {
  startMenu();
  auto& m = menu();
  auto& ads = engine.services().getOrCreate<packages::AdService>();
  m.QuitGame("exit");
  EXPECT_TRUE(shown(m.ExitPop));
  EXPECT_EQ(ads.bannerType(), packages::BannerType::Rectangle);
  EXPECT_EQ(ads.overlay(), packages::AdService::Overlay::Interstitial);
  EXPECT_EQ(ads.overlayNetwork(), packages::AdService::networkName(packages::AdNetwork::Third));
  m.QuitGame("no");
  EXPECT_FALSE(shown(m.ExitPop));
  EXPECT_TRUE(ads.bannerShown());
  EXPECT_EQ(ads.bannerType(), packages::BannerType::Banner);
  // An unknown answer does nothing towards quitting; "yes" only raises a request, which the test
  // can read while the engine lives on.
  m.QuitGame("maybe");
  EXPECT_FALSE(engine.quitRequested());
  m.QuitGame("yes");
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(MenuStartTest, TheSideMenuToggleSlidesInAndOutWithItsArrow) {
  startMenu();
  auto& m = menu();
  auto* slide = m.menuSide->getComponent<engine::Animator>();
  auto* icon = m.btnside->getComponent<engine::UIImage>();
  // The animator is off until the first press; after that the "return" flag is false for the way
  // in and true for the way back, and the press count is at 0 again after two presses.
  EXPECT_FALSE(slide->enabled());
  m.sideBtns();
  EXPECT_TRUE(slide->enabled());
  EXPECT_FALSE(slide->getBool("return"));
  EXPECT_EQ(icon->sprite, m.arrow1[1]);
  m.sideBtns();
  EXPECT_TRUE(slide->getBool("return"));
  EXPECT_EQ(icon->sprite, m.arrow1[0]);
  EXPECT_EQ(m.sidePressCount(), 0);
}

TEST_F(MenuStartTest, TheSoundtrackOfTheGameAssetsPlaysLoopedAndHeardEverywhere) {
  auto properties = std::make_shared<packages::GameProperties>();
  properties->menuSoundtracks = {"Menu Theme"};
  engine.services().set(properties);
  startMenu();
  auto* track = menu().soundtrack();
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->sceneObject().name(), "Main Menu Soundtrack");
  EXPECT_TRUE(track->isPlaying());
  EXPECT_TRUE(track->loop);
  EXPECT_FLOAT_EQ(track->maxDistance, 0.0f);
  EXPECT_TRUE(track->ignoreListenerPause && track->ignoreListenerVolume);
}

TEST_F(MenuStartTest, TheMenuStartsWithTheListenerAtFullVolumeAndNotHeld) {
  // As a level's pause menu may leave them.
  auto& audio = engine.services().getOrCreate<engine::AudioSystem>();
  // Each of the three is set away from its normal value, so the checks below pass only if the
  // start itself restores them.
  audio.setPaused(true);
  audio.setVolume(0.3f);
  engine.time().setTimeScale(0.0f);
  startMenu();
  EXPECT_FALSE(audio.paused());
  EXPECT_FLOAT_EQ(audio.volume(), 1.0f);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
  EXPECT_TRUE(menu().mmAudi->isPlaying());
  EXPECT_FALSE(menu().mmAudi->heldByListener());
}

}  // namespace
}  // namespace menu_testing
