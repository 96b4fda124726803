/*
 * Starts the real main menu without a window and checks that its controls can be reached by
 * pointer. A table of tap positions is compared with the hit test, the hit test is compared with
 * the full list of hits over a grid, and the control rectangles are checked for bounds and
 * overlaps at three window shapes. These tests share openScreen, which expects a freshly started
 * menu, so they build a new engine for each case. The last two tests load the menu settings, first
 * from the shipped file and then from broken ones.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/GameRecords.h"
#include "content/GameScenes.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISelectable.h"
#include "menu/PanelAnnouncer.h"
#include "menu/Tarvo_MainMenuHandler.h"
#include "packages/links/OutwardLinks.h"
#include "support/TempDir.h"

namespace {

using Handler = menu::Tarvo_MainMenuHandler;

// Where a player (and the input scripts) tap, in 1280x720 pixels: a change
// of layout that moves a control shows up here first.
struct Spot {
  // A name openScreen knows; an unknown one would open nothing and leave the title showing.
  const char* screen;
  float x;
  float y;
  // Name of the selectable object that must receive the tap, not of the label or picture inside
  // it.
  const char* control;
};
// The same position can belong to different controls in different states: 640, 610 is Select in
// the showroom, but Buy once a locked rickshaw is shown. The window shape test takes its list of
// screens from here too, so a new screen name is checked there as well.
constexpr Spot kSpots[] = {
    {"title", 640, 420, "Play"},
    {"title", 340, 560, "Rate"},
    {"title", 540, 560, "More Apps"},
    {"title", 740, 560, "Privacy"},
    {"title", 940, 560, "Sponsor"},
    {"title", 1220, 360, "Side Menu Button"},
    {"title", 1200, 660, "Exit"},
    {"side menu", 1090, 200, "Options"},
    {"side menu", 1090, 280, "Credits"},
    {"side menu", 1090, 360, "Best Scores"},
    {"side menu", 1090, 440, "Free Coins"},
    {"showroom", 640, 610, "Select"},
    {"showroom", 90, 330, "Previous"},
    {"showroom", 1190, 330, "Next"},
    {"showroom locked", 960, 610, "Watch Video"},
    {"showroom", 300, 610, "Controls"},
    {"showroom", 70, 660, "Back"},
    {"showroom", 240, 190, "Thumbnail 0"},
    {"showroom locked", 640, 610, "Buy"},
    {"short of coins", 540, 430, "Get Coins"},
    {"short of coins", 740, 430, "Close"},
    {"confirm", 540, 430, "Yes"},
    {"confirm", 740, 430, "No"},
    {"quit", 540, 430, "Yes"},
    {"quit", 740, 430, "No"},
    {"driver", 640, 610, "Select Driver"},
    {"driver", 960, 610, "Drive As Zuvan"},
    {"driver", 1190, 330, "Next Driver"},
    {"mode", 340, 360, "Highway Mode"},
    {"mode", 640, 360, "Racing Mode"},
    {"mode", 940, 360, "Carrier Mode"},
    {"mode", 640, 610, "Next"},
    {"levels", 240, 250, "Level 1"},
    {"levels", 440, 295, "Watch"},
    {"levels", 1040, 440, "Level 10"},
    {"levels page 2", 240, 250, "Level 11"},
    {"levels page 2", 1040, 440, "Level 20"},
    {"levels page 2", 400, 610, "Previous Page"},
    {"levels", 880, 610, "Next Page"},
    {"levels", 640, 610, "Play"},
    {"environments", 250, 330, "Environment Day"},
    {"environments", 510, 390, "Buy"},
    {"environments", 340, 500, "One way"},
    {"environments", 940, 500, "Bomb"},
    {"environments", 640, 610, "Play"},
    {"controls", 440, 300, "Automatic Throttle"},
    {"controls", 840, 300, "Manual Throttle"},
    {"controls", 440, 480, "Tilt"},
    {"controls", 840, 480, "Touch"},
    {"options", 440, 260, "Music"},
    {"options", 840, 260, "Sound"},
    {"options", 640, 400, "Music Volume"},
    {"options", 640, 500, "Sound Volume"},
    {"coins", 440, 360, "Watch For 100"},
    {"coins", 840, 360, "Watch For 500"},
    {"coins", 70, 660, "Back"},
    {"loading", 640, 600, "Tap To Continue"},
};

// Reaches a screen by calling the handler or switching objects on directly instead of tapping, so
// a control that has moved on one screen can't stop the others from being checked.
void openScreen(Handler& m, const std::string& screen, engine::Engine& engine) {
  auto modes = [&] { return m.charcterselection->transform().find("Mode Choice"); };
  if (screen == "title") return;
  if (screen == "side menu") {
    m.sideBtns();
    // Sixty frames of 1/60 s give the side menu one second to slide in; before that its buttons
    // aren't at the positions in the table.
    for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60.0f);
  } else if (screen == "showroom") m.EnableMenu(m.carSelectionMenu.get());
  else if (screen == "showroom locked") {
    m.EnableMenu(m.carSelectionMenu.get());
    // Rickshaw 1 is not yet owned, so the panel offers Buy and Watch Video in place of Select.
    m.Select_Rikshaw(1);
  } else if (screen == "short of coins") {
    // A new player can't pay for rickshaw 1, so trying to buy it brings up the popup with Get
    // Coins.
    m.Select_Rikshaw(1);
    m.BuyCar();
  }
  else if (screen == "confirm") m.NotCashPop->setActive(true);
  else if (screen == "quit") m.ExitPop->setActive(true);
  else if (screen == "driver") m.EnableMenu(m.charcterselection.get());
  else if (screen == "mode") {
    // The mode choice is a child of the driver panel, so the panel is opened first and the choice
    // switched on inside it.
    m.EnableMenu(m.charcterselection.get());
    modes()->sceneObject().setActive(true);
  } else if (screen == "levels" || screen == "levels page 2") {
    // The level list is reached through the mode choice, and its second page from the first: one
    // step on from levels 1 to 10 come 11 to 20.
    m.modeSelection(2);
    m.ModeNxtBtn();
    if (screen == "levels page 2") m.NxtbtnLvl();
  } else if (screen == "environments") m.EnableMenu(m.sceneSelectionMenu.get());
  else if (screen == "controls") m.EnableMenu(m.controlSelection.get());
  else if (screen == "options") m.EnableMenu(m.optionsMenu.get());
  else if (screen == "coins") m.EnableMenu(m.coinsMenu.get());
  else if (screen == "loading") {
    // Shows the loading panel by hand, with no scene load started, so the menu scene stays the
    // active one.
    m.loadingPnl->setActive(true);
    m.tapToContinueBtn->setActive(true);
  }
}

TEST(MenuLayoutTest, EveryControlSitsWhereThePlayerTaps) {
  for (const auto& spot : kSpots) {
    SCOPED_TRACE(std::string(spot.screen) + ": " + spot.control);
    engine::Log log;
    engine::Engine engine(log);
    // Replaces the opener so that no link can start a browser during the test; true reports the
    // link as opened.
    engine.services().getOrCreate<packages::UrlOpener>().setOpener([](const std::string&) { return true; });
    content::registerGameScenes(engine.scenes().list());
    engine.scenes().startWith(content::kMainMenuScene);
    for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60.0f);  // the title's slides settle
    engine::Scene& scene = *engine.scenes().activeScene();
    auto* m = scene.findObjectOfType<Handler>();
    ASSERT_NE(m, nullptr);
    openScreen(*m, spot.screen, engine);
    engine.frame(1.0f / 60.0f);  // a player sees the screen drawn once before tapping
    auto* events = engine::UIEventSystem::of(scene);
    ASSERT_NE(events, nullptr);
    engine::SceneObject* hit = events->hitTest({spot.x, spot.y});
    // The topmost object under the pointer may be a label or picture inside a control, so climb to
    // the nearest selectable parent: a hit on a button's text counts as that button. If no parent
    // is selectable, hit ends as null and the assertion below fails.
    while (hit && !hit->getComponent<engine::UISelectable>()) {
      engine::Transform* parent = hit->transform().parent();
      hit = parent ? &parent->sceneObject() : nullptr;
    }
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), spot.control);
    engine.scenes().unloadAll();
  }
}

// The pointer's hit test walks the canvases without building the draw list;
// it must name what the full list of hits puts on top, wherever the pointer
// is: over panels, popups, clipped scroll views and sliders.
TEST(MenuLayoutTest, TheHitTestNamesTheTopmostOfAllHitsEverywhereOnEveryScreen) {
  // Both edges are included, so a screen gets 33 columns by 19 rows, 627 points. Multiples of 40
  // are exact in a float, so the loops do reach 1280 and 720.
  constexpr float kGridStepPixels = 40.0f;
  for (const char* screen : {"title", "side menu", "showroom", "confirm", "levels", "options", "coins"}) {
    SCOPED_TRACE(screen);
    engine::Log log;
    engine::Engine engine(log);
    engine.services().getOrCreate<packages::UrlOpener>().setOpener([](const std::string&) { return true; });
    content::registerGameScenes(engine.scenes().list());
    engine.scenes().startWith(content::kMainMenuScene);
    for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60.0f);
    engine::Scene& scene = *engine.scenes().activeScene();
    auto* m = scene.findObjectOfType<Handler>();
    ASSERT_NE(m, nullptr);
    openScreen(*m, screen, engine);
    engine.frame(1.0f / 60.0f);
    // Counts the points that hit something. If both functions found nothing anywhere, the
    // comparisons would all agree and prove nothing.
    int covered = 0;
    for (float y = 0.0f; y <= 720.0f; y += kGridStepPixels)
      for (float x = 0.0f; x <= 1280.0f; x += kGridStepPixels) {
        // The list has the topmost hit first, so its front is what the quicker walk must return,
        // and an empty list must match null.
        const std::vector<engine::UIHit> all = engine::raycastAll(scene, {x, y});
        engine::SceneObject* top = all.empty() ? nullptr : all.front().object;
        ASSERT_EQ(engine::hitTest(scene, {x, y}), top) << "at " << x << ", " << y;
        covered += top ? 1 : 0;
      }
    EXPECT_GT(covered, 0) << "the screen shows something to hit";
    engine.scenes().unloadAll();
  }
}

// The search starts at the parent, so an object is not under itself. A null ancestor matches
// nothing, which lets a caller switch the test off by passing null.
bool under(const engine::SceneObject& object, const engine::SceneObject* ancestor) {
  for (engine::Transform* t = object.transform().parent(); t; t = t->parent())
    if (&t->sceneObject() == ancestor) return true;
  return false;
}

// A control the scroll view clips to its viewport (a thumbnail scrolled out of
// sight) is not off the screen: the viewport is what must fit.
bool insideAScrollView(const engine::SceneObject& object) {
  // Starting at the parent means a scroll view doesn't count as inside itself.
  for (engine::Transform* t = object.transform().parent(); t; t = t->parent())
    if (t->sceneObject().getComponent<engine::UIScrollView>()) return true;
  return false;
}

// The rectangles a player must be able to reach on the screen shown: every
// button, slider and toggle, and each scroll view's window. The side menu
// waits off the edge until it is slid in, and counts only then.
std::vector<const engine::UIRect*> reachableRects(const engine::Scene& scene, const engine::SceneObject* awaySideMenu) {
  std::vector<const engine::UIRect*> rects;
  for (const auto* selectable : scene.findObjectsOfType<engine::UISelectable>())
    if (!insideAScrollView(selectable->sceneObject()) && !under(selectable->sceneObject(), awaySideMenu))
      rects.push_back(selectable->sceneObject().getComponent<engine::UIRect>());
  for (const auto* scroll : scene.findObjectsOfType<engine::UIScrollView>())
    rects.push_back(scroll->sceneObject().getComponent<engine::UIRect>());
  return rects;
}

// The panel or popup a control belongs to: the nearest object that announces
// itself when it opens.
const engine::SceneObject* panelOf(const engine::SceneObject& object) {
  // Gives null for a control outside any announcing panel; two such controls compare equal and are
  // treated as sharing a panel.
  for (engine::Transform* t = object.transform().parent(); t; t = t->parent())
    if (t->sceneObject().getComponent<menu::PanelAnnouncer>()) return &t->sceneObject();
  return nullptr;
}

// The comparisons are strict, so rectangles that only touch don't overlap: x 100..200 beside x
// 200..300 fails 200 < 200.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// Two controls of one panel lying over each other, a narrower or lower window
// having pushed one onto the other. A control inside another (a level's watch
// button on its lock) is meant to be there.
std::vector<std::string> overlappingControls(const std::vector<const engine::UIRect*>& rects) {
  std::vector<std::string> pairs;
  // Starting j after i visits each pair once: three rectangles give 0-1, 0-2 and 1-2.
  for (std::size_t i = 0; i < rects.size(); ++i)
    for (std::size_t j = i + 1; j < rects.size(); ++j) {
      const engine::SceneObject& a = rects[i]->sceneObject();
      const engine::SceneObject& b = rects[j]->sceneObject();
      // Controls of different panels may cover each other, as a popup does with the panel behind
      // it.
      if (panelOf(a) != panelOf(b) || under(a, &b) || under(b, &a)) continue;
      if (overlap(rects[i]->screenRect(), rects[j]->screenRect())) pairs.push_back(a.name() + " and " + b.name());
    }
  return pairs;
}

TEST(MenuLayoutTest, EveryControlLiesInsideTheWindowClearOfTheOthersAtEveryWindowShape) {
  struct Window {
    const char* shape;
    float width;
    float height;
  };
  // 1280x720 is the size the tap table is written for; the other two are narrower and wider in
  // proportion.
  constexpr Window kWindows[] = {{"4:3", 1024, 768}, {"16:9", 1280, 720}, {"21:9", 2560, 1080}};
  // Distinct screen names in table order. There are 16, so with three windows the menu is started
  // 48 times.
  std::vector<std::string> screens;
  for (const auto& spot : kSpots)
    if (std::find(screens.begin(), screens.end(), spot.screen) == screens.end()) screens.emplace_back(spot.screen);
  for (const auto& window : kWindows) {
    for (const auto& screen : screens) {
      SCOPED_TRACE(std::string(window.shape) + " " + screen);
      engine::Log log;
      engine::Engine engine(log);
      engine.services().getOrCreate<packages::UrlOpener>().setOpener([](const std::string&) { return true; });
      // Set before the menu scene starts, so that it is laid out for this window from its first
      // frame.
      engine::ui::setScreenSize(engine, {window.width, window.height});
      content::registerGameScenes(engine.scenes().list());
      engine.scenes().startWith(content::kMainMenuScene);
      for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60.0f);
      engine::Scene& scene = *engine.scenes().activeScene();
      auto* m = scene.findObjectOfType<Handler>();
      ASSERT_NE(m, nullptr);
      openScreen(*m, screen, engine);
      engine.frame(1.0f / 60.0f);
      // On the side menu's own screen null is passed, so its buttons are checked too. Elsewhere it
      // waits beyond the edge, and its buttons would fail the bounds check.
      const auto rects = reachableRects(scene, screen == "side menu" ? nullptr : m->menuSide.get());
      // Guards against passing with nothing to check, since the loops below accept an empty list.
      EXPECT_GE(rects.size(), 3u) << "the screen has controls to check";
      for (const auto& pair : overlappingControls(rects)) ADD_FAILURE() << pair << " lie over each other";
      for (const engine::UIRect* rect : rects) {
        ASSERT_NE(rect, nullptr);
        const engine::Rect r = rect->screenRect();
        // Lying exactly on the window's edge is allowed.
        EXPECT_TRUE(r.xMin() >= 0.0f && r.yMin() >= 0.0f && r.xMax() <= window.width && r.yMax() <= window.height)
            << rect->sceneObject().name() << " spans x " << r.xMin() << ".." << r.xMax() << ", y " << r.yMin()
            << ".." << r.yMax();
      }
      engine.scenes().unloadAll();
    }
  }
}

TEST(MenuSettingsTest, TheShippedListOffersEveryRacingLevelAndFourEnvironments) {
  engine::Log log;
  const auto settings = content::MenuSettings::load(content::sourceDataDirectory() / "menu.json", log);
  // The message after << is evaluated only when the check fails, which means the log has a line,
  // so front() is never called on an empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  int racingLevels = 0;
  // Counts files upward from racing_00, padding numbers below 10 with a zero, and stops at the
  // first missing one. With racing_07 absent the count is 7, even if racing_08 exists.
  while (std::filesystem::exists(content::sourceDataDirectory() / "levels" /
                                 ("racing_" + std::string(racingLevels < 10 ? "0" : "") + std::to_string(racingLevels) +
                                  ".json")))
    ++racingLevels;
  ASSERT_GT(racingLevels, 0);
  // With more level files than the menu's maximum, offering the maximum is enough.
  EXPECT_GE(settings.levelsPerMode, std::min(racingLevels, content::MenuSettings::kMaxLevelsPerMode))
      << "a racing level the menu can't offer";
  ASSERT_EQ(settings.environments.size(), 4u);
  EXPECT_EQ(settings.environments[0].price, 0);  // environment 0 is always open
}

TEST(MenuSettingsTest, ABadFieldIsNamedAndKeepsItsDefault) {
  const testing_support::TempDir dir;
  const std::filesystem::path file = dir.path() / "menu.json";
  // One broken file and what must come of it. Bad fields fall back one by one: in the third case
  // the 6 levels are kept while the empty environment list gives way to the default four. In the
  // fourth, the entry priced -40 stays, so two environments remain, and the loop at the end checks
  // that its price was replaced by one that isn't negative.
  struct Case {
    const char* text;
    const char* message;
    int levels;
    std::size_t environments;
  } cases[] = {
      {R"({"levelsPerMode": 21})", "field \"levelsPerMode\" is not a whole number from 1 to 20", 20, 4},
      {R"({"levelsPerMode": "ten"})", "field \"levelsPerMode\"", 20, 4},
      {R"({"levelsPerMode": 6, "environments": []})", "field \"environments\"", 6, 4},
      {R"({"environments": [{"name": "Day", "price": 0}, {"name": "Dusk", "price": -40}]})",
       "field \"environments[1].price\"", 20, 2},
      {"[ broken", "not valid JSON", 20, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // load reads it. Opening it again truncates the file, so nothing of the previous case remains.
    std::ofstream(file) << c.text;
    engine::Log log;
    const auto settings = content::MenuSettings::load(file, log);
    // Here a failure can mean that nothing was logged at all, so the message checks for an empty
    // log before taking its first line.
    EXPECT_TRUE(log.contains(file.string())) << (log.lines().empty() ? "" : log.lines().front().text);
    EXPECT_TRUE(log.contains(c.message)) << (log.lines().empty() ? "" : log.lines().front().text);
    EXPECT_EQ(settings.levelsPerMode, c.levels);
    ASSERT_EQ(settings.environments.size(), c.environments);
    for (const auto& env : settings.environments) EXPECT_GE(env.price, 0);
  }
}

}  // namespace
