#include "EngineFixture.h"
#include "engine/input/InputScript.h"
#include "engine/ui/UIBuilders.h"

namespace {

using namespace engine;

class UIInputScriptTest : public testing_support::EngineFixture {
 protected:
  // Plays the script in real time alongside the frames, as the headless run does.
  void play(InputScript& script, float seconds) {
    const int n = static_cast<int>(seconds / 0.02f);
    for (int i = 0; i < n; ++i) {
      script.playUntil(engine.time().realTimeAsDouble(), engine.input());
      frames(1);
    }
  }
};

TEST_F(UIInputScriptTest, ATappedButtonInARunningSceneRunsItsListenerOnce) {
  int starts = 0, quits = 0;
  startScene([&](Scene& s) {
    SceneObject& canvas = ui::makeCanvas(s, "Canvas").sceneObject();
    SceneObject& title = ui::makePanel(canvas, "MainMenu", ui::Layout::fill(), Color::fromHex(0x1B5E20));
    // Start in the bottom-right corner: x 1040..1240, y (down) 580..680.
    ui::makeButton(title, "Start", ui::Layout::anchored({1, 0}, {200, 100}, {-40, 40}), "START", [&starts] { ++starts; });
    ui::makeButton(title, "Quit", ui::Layout::anchored({0, 0}, {200, 100}, {40, 40}), "QUIT", [&quits] { ++quits; });
  });
  std::string error;
  auto script = InputScript::parse("0.5 tap 1140 630\n1.0 tap 640 360\n1.5 end\n", error);
  ASSERT_TRUE(script) << error;
  play(*script, 2.0f);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(quits, 0);
}

TEST_F(UIInputScriptTest, ScriptCoordinatesStayOnTargetAtABiggerWindow) {
  // A script written for 1280x720 pixels, played at 2560x1440: the script
  // scales its points to the screen, and the canvas scales with it.
  int starts = 0;
  startScene([&](Scene& s) {
    SceneObject& canvas = ui::makeCanvas(s, "Canvas").sceneObject();
    ui::makeButton(canvas, "Start", ui::Layout::anchored({1, 0}, {200, 100}, {-40, 40}), "", [&starts] { ++starts; });
  });
  ui::setScreenSize(engine, {2560, 1440});
  std::string error;
  auto script = InputScript::parse("0.1 tap 1140 630\n", error);
  ASSERT_TRUE(script) << error;
  script->setScreenSize({2560, 1440});
  play(*script, 0.5f);
  EXPECT_EQ(starts, 1);
}

}  // namespace
