// A mode whose levels are not in the game yet says so and hands the player
// back to the main menu, by itself after a few seconds or at once on a tap.

#include <string>

#include <gtest/gtest.h>

#include "content/GameScenes.h"
#include "content/gameplay/ScreenTaps.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "play/ComingSoonNotice.h"
#include "progress/ProgressKeys.h"

namespace {

namespace keys = progress::keys;
namespace values = progress::values;

enum class Leave { Wait, TapTheCard, TapMainMenu };

TEST(ComingSoonTest, AModeStillToComeShowsItsCardAndEndsBackInTheMainMenu) {
  struct Case {
    int mode;
    Leave leave;
    const char* message;
  };
  // A mode number no release has used yet, as a newer save might carry.
  constexpr int kUnknownMode = 4;
  const Case cases[] = {
      {kUnknownMode, Leave::Wait, "This mode is coming soon"},
      {kUnknownMode, Leave::TapTheCard, "This mode is coming soon"},
      {kUnknownMode, Leave::TapMainMenu, "This mode is coming soon"},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.message) + (c.leave == Leave::Wait         ? ", waited out"
                                                       : c.leave == Leave::TapTheCard ? ", card tapped"
                                                                                      : ", Main Menu tapped");
    // Each case gets a fresh engine and store, so no mode or scene carries over from the last one.
    // The log is declared first because the engine is given it and must be destroyed before it.
    engine::Log log;
    engine::Engine engine{log};
    content::registerGameScenes(engine.scenes().list());
    engine.scenes().startWith(content::kMainMenuScene);
    gameplay_testing::ScreenTaps taps{engine};
    taps.run(0.5f);
    // The mode has to be stored before the load, since the gameplay scene shows the notice because
    // of it. The load asks for "Gameplay1" and the check below finds "Gameplay": both names lead
    // to one scene.
    engine.store().setInt(keys::kModeNo, c.mode);
    engine.store().setInt(keys::kLevelNo, 0);
    engine.scenes().loadScene("Gameplay1");
    taps.run(0.5f);

    ASSERT_EQ(taps.sceneName(), "Gameplay") << name;
    auto* notice = engine.scenes().activeScene()->findObjectOfType<play::ComingSoonNotice>();
    ASSERT_NE(notice, nullptr) << name;
    // The reference is tested before it is followed, so an unwired panel fails the case instead of
    // crashing it.
    ASSERT_TRUE(notice->panel && notice->panel->activeInHierarchy()) << name;
    const engine::Transform* text = notice->panel->transform().find("Card/Text");
    ASSERT_NE(text, nullptr) << name;
    EXPECT_EQ(text->sceneObject().getComponent<engine::UIText>()->text, c.message) << name;
    EXPECT_TRUE(log.contains(std::string("Coming soon panel: ") + c.message)) << name;

    switch (c.leave) {
      // Half a second has passed since the load, so the card is checked at about 3.5 s and must
      // still be up. Running kSecondsShown on top of that takes it past its end with time to
      // spare.
      case Leave::Wait:
        taps.run(3.0f);
        EXPECT_EQ(taps.sceneName(), "Gameplay") << name << ": the card is up long enough to read";
        taps.run(play::ComingSoonNotice::kSecondsShown);
        break;
      case Leave::TapTheCard: {
        // Anywhere on the card will do, its message included.
        const engine::Vector2 spot = text->sceneObject().getComponent<engine::UIRect>()->screenRect().center();
        // Press and release fall on either side of a frame, so the UI can see the pointer go down
        // before it comes up.
        engine.input().pressPointer(spot);
        engine.frame(taps.kFrame);
        engine.input().releasePointer(spot);
        taps.run(0.5f);
        break;
      }
      case Leave::TapMainMenu:
        ASSERT_TRUE(taps.tap("Main Menu")) << name;
        taps.run(0.5f);
        break;
    }
    EXPECT_EQ(taps.sceneName(), "MainMenu") << name;
    // A time scale left at anything but 1 would slow, rush or freeze the menu the player returns
    // to.
    EXPECT_EQ(engine.time().timeScale(), 1.0f) << name;
    engine.scenes().unloadAll();
  }
}

}  // namespace
