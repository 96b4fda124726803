/*
 * Follows loads from the menu into gameplay, one held at ninety percent until a tap and one that
 * goes straight on, then runs a scene loader alone in a small hand-built scene. Time passes in
 * simulated frames: a test starts a load, runs frames up to and past an expected change, and reads
 * panels, texts and the active scene. A held load changes the scene only after TabToContinue.
 */
#include "GameplayWayHome.h"
#include "MenuFixture.h"

#include "engine/scenes/SceneManager.h"
#include "engine/ui/UIBuilders.h"
#include "engine/ui/UIText.h"
#include "packages/vehicle/VehicleSettings.h"
#include "menu/SceneLoader.h"
#include "support/EngineFixture.h"

namespace menu_testing {
namespace {

class LoadingTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // Set before any load starts: half a second gives a load some 30 frames, enough to look at it
    // half done.
    engine.scenes().setLoadSeconds(0.5f);
    startMenu();
  }
  // The index is compared rather than the name, since the gameplay scene loads under more than one
  // name.
  int sceneIndex() { return scene().buildIndex(); }
};

TEST_F(LoadingTest, TheLoadingButtonWaitsForATapOnceTheLoadIsHeldAtNinetyPercent) {
  auto& m = menu();
  m.LoadingBtn();
  EXPECT_TRUE(shown(m.loadingPnl));
  EXPECT_EQ(m.sceneName, "Gameplay1");
  // At 66 frames no load is held yet; 12 frames later there is one, still without its tap button.
  runFor(1.1f);
  EXPECT_EQ(m.heldLoad(), nullptr);
  runFor(0.2f);
  ASSERT_NE(m.heldLoad(), nullptr);
  EXPECT_FALSE(shown(m.tapToContinueBtn));
  runFor(1.0f);
  EXPECT_TRUE(shown(m.tapToContinueBtn));
  runFor(2.0f);
  EXPECT_EQ(sceneIndex(), content::kMainMenuScene);  // held until the tap
  menu().TabToContinue();
  frames(3);
  EXPECT_EQ(sceneIndex(), content::kGameplayScene);
}

TEST_F(LoadingTest, AnotherLoadWhileOneIsHeldIsRefused) {
  auto& m = menu();
  m.LoadingBtn();
  runFor(2.0f);
  auto held = m.heldLoad();
  m.LoadScene("MainMenu");
  runFor(2.0f);
  EXPECT_EQ(m.heldLoad(), held);
  EXPECT_EQ(m.sceneName, "Gameplay1");
}

TEST_F(LoadingTest, PlayNeedsNoTapAndTheBarFollowsTheLoad) {
  auto& m = menu();
  m.Play();
  EXPECT_TRUE(shown(m.loadingScreen));
  ASSERT_NE(m.asyncLoad(), nullptr);
  // 15 frames are about half of the load. One frame moves it by about 0.033, so the tolerance of
  // 0.05 below lets the bar lag one frame, but not two.
  runFor(0.25f);
  EXPECT_GT(m.loadingBar->value(), 0.1f);
  EXPECT_LT(m.loadingBar->value(), 0.9f);
  // The bar reads the progress during the frame; the load moves on at its end.
  EXPECT_NEAR(m.loadingBar->value(), m.asyncLoad()->progress(), 0.05f);
  runFor(1.0f);
  EXPECT_EQ(sceneIndex(), content::kGameplayScene);
}

TEST_F(LoadingTest, TheGameplaySceneAnswersToEveryNameAndOffersAWayHome) {
  store().setInt(keys::kModeNo, 2);
  for (const char* name : {"Gameplay1", "GamePlay1"}) {
    engine.scenes().loadScene(name);
    frames(2);
    EXPECT_EQ(sceneIndex(), content::kGameplayScene) << name;
    // take() ends on the menu, so the second name is tried from there as well.
    GameplayWayHome home(engine);
    EXPECT_TRUE(home.take()) << name << ": " << home.steps();
    EXPECT_EQ(scene().name(), "MainMenu");
  }
}

class SceneLoaderTest : public testing_support::EngineFixture {};

TEST_F(SceneLoaderTest, ShowsWholePercentsAndOffersTheTapAtNinety) {
  addScene({"Start"}, [](engine::Scene&) {});
  addScene({"Next"}, [](engine::Scene&) {});
  menu::SceneLoader* loader = nullptr;
  engine::UIImage* bar = nullptr;
  startScene([&](engine::Scene& s) {
    auto& canvas = engine::ui::makeCanvas(s, "Canvas").sceneObject();
    loader = &s.createObject("Loader").addComponent<menu::SceneLoader>();
    loader->progressBar = &engine::ui::makeText(canvas, "Percent", engine::ui::Layout::centered({100, 40}), "");
    bar = &engine::ui::makeFilledImage(canvas, "Bar", engine::ui::Layout::centered({300, 20}), "", engine::FillMethod::Horizontal, 0.0f);
    loader->fillImageBar = bar;
    loader->fillImageBar1 = &engine::ui::makeFilledImage(canvas, "Bar 2", engine::ui::Layout::centered({300, 20}), "",
                                                         engine::FillMethod::Horizontal, 0.0f);
    auto& tap = engine::ui::makeButton(canvas, "Tap", engine::ui::Layout::centered({100, 40}), "Tap");
    // Hidden at first, so finding it active later proves that the loader showed it.
    tap.sceneObject().setActive(false);
    loader->tapToContinueBtn = &tap.sceneObject();
  });
  engine.scenes().setLoadSeconds(0.5f);
  frames(1);
  loader->LoadScene("Next");
  runFor(1.2f);
  frames(2);
  EXPECT_EQ(loader->progressBar->text, "0%");
  runFor(0.25f);
  const float p = bar->fillAmount();
  EXPECT_GT(p, 0.0f);
  // The percentage is cut, not rounded: a fill of 0.456 reads 45%.
  EXPECT_EQ(loader->progressBar->text, std::to_string(static_cast<int>(p * 100.0f)) + "%");
  EXPECT_FALSE(loader->tapToContinueBtn->activeSelf());
  runFor(1.0f);
  EXPECT_EQ(loader->progressBar->text, "90%");
  EXPECT_FLOAT_EQ(loader->fillImageBar1->fillAmount(), 0.9f);
  EXPECT_TRUE(loader->tapToContinueBtn->activeSelf());
  EXPECT_EQ(scene().name(), "Test2");
  // The loader belongs to the scene left here, so nothing reads it afterwards.
  loader->TabToContinue();
  frames(2);
  EXPECT_EQ(scene().name(), "Next");
}

// Both loading screens show the driving keys as bound when they appear: a key
// bound anew since the last load reads right on the next.
TEST_F(LoadingTest, TheLoadingScreensShowTheKeysAsTheyAreBound) {
  // A missing row or cell yields a text no expectation matches, so the check fails instead of
  // crashing.
  const auto hint = [](const engine::Ref<engine::SceneObject>& screen, const char* row, const char* cell) {
    engine::Transform* t = screen->transform().find(std::string("Key Hints/") + row + "/" + cell);
    const auto* text = t ? t->sceneObject().getComponent<engine::UIText>() : nullptr;
    return text ? text->text : std::string("<missing>");
  };
  auto& m = menu();
  m.LoadingBtn();
  ASSERT_TRUE(shown(m.loadingPnl));
  EXPECT_EQ(hint(m.loadingPnl, "Hint 0", "Action"), "Gas");
  EXPECT_EQ(hint(m.loadingPnl, "Hint 0", "Keys"), "W / Up");
  EXPECT_EQ(hint(m.loadingPnl, "Hint 0", "Pad"), "RT");

  engine.services().getOrCreate<packages::VehicleSettings>().verticalPositiveKeys = {"t"};
  reopenMenu();
  // The reopened menu has a new handler, so it is fetched again instead of using m.
  menu().Play();
  ASSERT_TRUE(shown(menu().loadingScreen));
  EXPECT_EQ(hint(menu().loadingScreen, "Hint 0", "Keys"), "T");
}

}  // namespace
}  // namespace menu_testing
