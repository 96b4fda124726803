/*
 * Pointer input is posted to the engine, a frame runs, and the scene's event system turns it into
 * hover, press, click, drag and scroll on the elements below the pointer. The helpers pair each
 * input with one frame, so a test reads as a sequence of user actions with checks in between.
 * Positions are screen pixels with y growing downwards, and a centered element has its middle at
 * (640, 360). Some tests call clickObject instead, which takes effect without a frame.
 */
#include "EngineFixture.h"
#include "engine/ui/UIBuilders.h"

namespace {

using namespace engine;

// Holds the canvas object and the event system that serves the scene; both belong to the scene.
class UIEventSystemTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    startScene([](Scene&) {});
    root = &ui::makeCanvas(scene(), "Canvas").sceneObject();
    // Looked up after the canvas is built, as SetUp adds no event system itself. The first test
    // checks that it is not null.
    events = UIEventSystem::of(scene());
    frames(1);
  }
  // Posting the input changes no element yet; the frame that follows delivers it. Checks made
  // before that frame would see the old state.
  void press(Vector2 p) {
    engine.input().pressPointer(p);
    frames(1);
  }
  void moveTo(Vector2 p) {
    engine.input().movePointer(p);
    frames(1);
  }
  void release(Vector2 p) {
    engine.input().releasePointer(p);
    frames(1);
  }
  SceneObject* root = nullptr;
  UIEventSystem* events = nullptr;
};

TEST_F(UIEventSystemTest, AClickNeedsPressAndReleaseOnTheSameButton) {
  int play = 0, quit = 0;
  // The offset of -200 puts Play at x 340..540 around 440, and Quit at 740..940 around 840, so the
  // point (640, 100) used below is on neither.
  UIButton& playButton = ui::makeButton(*root, "Play", ui::Layout::centered({200, 80}, {-200, 0}), "", [&] { ++play; });
  ui::makeButton(*root, "Quit", ui::Layout::centered({200, 80}, {200, 0}), "", [&] { ++quit; });
  ASSERT_NE(events, nullptr);

  press({440, 360});
  EXPECT_TRUE(playButton.pressed());
  EXPECT_EQ(play, 0);  // nothing on the way down
  release({440, 360});
  EXPECT_EQ(play, 1);
  EXPECT_FALSE(playButton.pressed());

  // Down on one, up on the other: neither clicks.
  press({440, 360});
  moveTo({840, 360});
  release({840, 360});
  EXPECT_EQ(play, 1);
  EXPECT_EQ(quit, 0);

  // Sliding off and back before letting go still clicks.
  press({440, 360});
  moveTo({640, 100});
  moveTo({450, 360});
  release({450, 360});
  EXPECT_EQ(play, 2);

  // Press and release between two frames.
  engine.input().pressPointer({840, 360});
  engine.input().releasePointer({840, 360});
  // Both inputs wait for the same frame and must be handled in order, so a tap shorter than a
  // frame is not lost.
  frames(1);
  EXPECT_EQ(quit, 1);
}

TEST_F(UIEventSystemTest, ANonInteractableButtonNeverClicks) {
  int clicks = 0;
  UIButton& button = ui::makeButton(*root, "Level3", ui::Layout::centered({200, 80}), "", [&] { ++clicks; });
  button.setInteractable(false);
  press({640, 360});
  release({640, 360});
  EXPECT_EQ(clicks, 0);
  // A click asked for by code is refused as well, with a warning that names the object.
  EXPECT_FALSE(events->clickObject(button.sceneObject()));
  EXPECT_TRUE(log.contains("Level3", LogLevel::Warning));

  // Locked between press and release: the release clicks nothing.
  button.setInteractable(true);
  press({640, 360});
  // The press was accepted, so this checks that the button's state is looked at again on release.
  button.setInteractable(false);
  release({640, 360});
  EXPECT_EQ(clicks, 0);
}

TEST_F(UIEventSystemTest, HoverFollowsThePointerAndTintsTheButton) {
  UIButton& button = ui::makeButton(*root, "Shop", ui::Layout::centered({200, 80}), "");
  moveTo({640, 360});
  EXPECT_TRUE(button.hovered());
  EXPECT_EQ(events->hoveredObject(), &button.sceneObject());
  EXPECT_EQ(button.state(), SelectionState::Highlighted);
  press({640, 360});
  // Pressed wins over highlighted while the pointer is both over the button and down.
  EXPECT_EQ(button.state(), SelectionState::Pressed);
  release({640, 360});
  // Well outside the button, which covers x 540..740 and y 320..400.
  moveTo({10, 10});
  EXPECT_FALSE(button.hovered());
  EXPECT_EQ(button.state(), SelectionState::Normal);
}

TEST_F(UIEventSystemTest, SlidersFollowAPressAndADrag) {
  // Spans x 540..740.
  UISlider& slider = ui::makeSlider(*root, "Sound", ui::Layout::centered({200, 30}), 0.0f, 1.0f, 0.0f);
  std::vector<float> heard;
  slider.onValueChanged.addListener([&heard](float v) { heard.push_back(v); });
  press({590, 360});
  // (590 - 540) / 200 = 0.25: the press alone moves the value, before any drag.
  EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
  moveTo({690, 365});
  EXPECT_NEAR(slider.value(), 0.75f, 1e-4f);
  moveTo({900, 500});  // past the end, off the slider: still dragging, held at the end
  EXPECT_EQ(slider.value(), 1.0f);
  release({900, 500});
  moveTo({540, 360});  // no longer held
  EXPECT_EQ(slider.value(), 1.0f);
  // The press, the drag and the stop at the end each changed the value once; the move after the
  // release adds nothing.
  EXPECT_EQ(heard.size(), 3u);

  slider.setWholeNumbers(true);
  // The ends are set after whole numbers are on; four steps make the next press fall between two
  // of them.
  slider.setRange(0.0f, 4.0f);
  press({660, 360});  // 0.6 of the way: 2.4 -> 2
  release({660, 360});
  EXPECT_EQ(slider.value(), 2.0f);
}

TEST_F(UIEventSystemTest, ScrollViewsDragAndKeepTheirPositionInRange) {
  UIScrollView& list = ui::makeScrollView(*root, "Levels", ui::Layout::centered({400, 200}), {1200, 200});
  // Without inertia the list stays where the release leaves it, so positions can be compared with
  // exact drag distances.
  list.inertia = false;
  std::vector<float> heard;
  list.onValueChanged.addListener([&heard](Vector2 p) { heard.push_back(p.x); });

  // Hidden width 800: dragging left by 200 moves a quarter of the way.
  press({800, 360});
  moveTo({700, 360});
  moveTo({600, 360});
  release({600, 360});
  // The pointer went from 800 to 600, and 200 / 800 = 0.25. The content's left edge moves by the
  // same 200 from the viewport's edge at 440.
  EXPECT_NEAR(list.horizontalNormalizedPosition(), 0.25f, 1e-4f);
  EXPECT_NEAR(list.content->canvasRect().x, 440.0f - 200.0f, 1e-3f);
  EXPECT_FALSE(heard.empty());

  // Far past the end, both ways.
  press({800, 360});
  moveTo({100, 360});
  moveTo({0, 360});
  release({0, 360});
  // 600 of the 800 hidden pixels were left, and the drag asked for 800, so the position stops at
  // exactly 1.
  EXPECT_EQ(list.horizontalNormalizedPosition(), 1.0f);
  press({450, 360});
  moveTo({1279, 360});
  release({1279, 360});
  // The first drag of 829 pixels already covers the 800 hidden ones; the second pushes against the
  // start and must leave the position at 0.
  press({450, 360});
  moveTo({1279, 360});
  release({1279, 360});
  EXPECT_EQ(list.horizontalNormalizedPosition(), 0.0f);

  // Positions set by code are held to 0..1 just like those reached by dragging.
  const struct {
    float set, read;
  } cases[] = {{0.3f, 0.3f}, {-1.0f, 0.0f}, {1.5f, 1.0f}, {0.7f, 0.7f}};
  for (const auto& c : cases) {
    list.setHorizontalNormalizedPosition(c.set);
    EXPECT_EQ(list.horizontalNormalizedPosition(), c.read) << "set " << c.set;
  }
}

TEST_F(UIEventSystemTest, VerticalListsStartAtTheTopAndDragUpToShowWhatIsBelow) {
  // Viewport y (down) 260..460; content 600 high, so 400 hidden.
  UIScrollView& list = ui::makeScrollView(*root, "Credits", ui::Layout::centered({400, 200}), {400, 600}, false, true);
  list.inertia = false;
  frames(1);
  // 1 means the top and 0 the bottom, so a new list starts at 1.
  EXPECT_EQ(list.verticalNormalizedPosition(), 1.0f);
  EXPECT_NEAR(list.content->screenRect().y, 260.0f, 1e-3f);  // tops aligned

  press({640, 440});
  moveTo({640, 400});
  moveTo({640, 340});  // 100 pixels up in all
  release({640, 340});
  // 100 of 400 hidden pixels is 0.25, taken off 1 because dragging up moves towards the bottom.
  // The content's top rises from 260 to 160.
  EXPECT_NEAR(list.verticalNormalizedPosition(), 0.75f, 1e-4f);
  EXPECT_NEAR(list.content->screenRect().y, 160.0f, 1e-3f);

  // A wheel step up goes back towards the top.
  PointerEvent wheel;
  wheel.scrollDelta = 1.0f;
  list.scrollSensitivity = 50.0f;
  // Handed straight to the list, not routed by the event system. One step of 50 pixels is 50 / 400
  // = 0.125, so 0.75 becomes 0.875.
  list.onScroll(wheel);
  EXPECT_NEAR(list.verticalNormalizedPosition(), 0.875f, 1e-4f);
  list.setVerticalNormalizedPosition(0.0f);  // bottoms aligned
  const Rect content = list.content->screenRect();
  EXPECT_NEAR(content.y + content.height, 460.0f, 1e-3f);
}

TEST_F(UIEventSystemTest, ScrollInertiaGlidesOnAndStopsAtTheEnd) {
  UIScrollView& list = ui::makeScrollView(*root, "Levels", ui::Layout::centered({400, 200}), {1200, 200});
  press({800, 360});
  // Five moves of 20 pixels, a frame each, give the list a steady speed to carry on with after the
  // release.
  for (int x = 780; x >= 700; x -= 20) moveTo({static_cast<float>(x), 360});
  release({700, 360});
  const float atRelease = list.horizontalNormalizedPosition();
  // Velocity is positive when the content runs towards its end, although the pointer moved left.
  EXPECT_GT(list.velocity().x, 0.0f);
  frames(5);
  EXPECT_GT(list.horizontalNormalizedPosition(), atRelease);
  runFor(10.0f);
  // An exact zero: the glide has to come to a real stop, not just grow very slow.
  EXPECT_EQ(list.velocity().x, 0.0f);
  EXPECT_LE(list.horizontalNormalizedPosition(), 1.0f);
}

TEST_F(UIEventSystemTest, DraggingAButtonInsideAScrollViewScrollsInsteadOfClicking) {
  UIScrollView& list = ui::makeScrollView(*root, "Levels", ui::Layout::centered({400, 200}), {1200, 200});
  list.inertia = false;
  int clicks = 0;
  // The button sits at the left end of the content, at x 440..640 on screen, so a press at 500
  // lands on it and not on bare content.
  ui::makeButton(list.content->sceneObject(), "Level0", ui::Layout::anchored({0, 1}, {200, 200}), "",
                 [&clicks] { ++clicks; });
  // A small wobble stays a click.
  press({500, 360});
  moveTo({503, 362});
  release({503, 362});
  EXPECT_EQ(clicks, 1);
  // The wobble must not scroll either, or a click would shift the list a little.
  EXPECT_EQ(list.horizontalNormalizedPosition(), 0.0f);
  // A real drag that starts on the button scrolls, and the button gives no click.
  press({500, 360});
  moveTo({420, 360});
  moveTo({420, 360});
  release({420, 360});
  EXPECT_EQ(clicks, 1);
  // 80 / 800 = 0.1: the whole distance from the press counts, including the part covered before it
  // was known to be a drag.
  EXPECT_NEAR(list.horizontalNormalizedPosition(), 0.1f, 1e-4f);
}

TEST_F(UIEventSystemTest, ClickingThroughThePointerFlipsAToggle) {
  UIToggle& music = ui::makeToggle(*root, "Music", ui::Layout::centered({200, 40}), "Music", true);
  press({640, 360});
  release({640, 360});
  EXPECT_FALSE(music.isOn());
  // Goes through the same flip as the pointer, so the toggle turned off above comes back on.
  EXPECT_TRUE(events->clickObject(music.sceneObject()));
  EXPECT_TRUE(music.isOn());
}

TEST_F(UIEventSystemTest, ClickObjectActsLikeAPointerClick) {
  int clicks = 0;
  UIButton& button = ui::makeButton(*root, "Next", ui::Layout::centered({200, 80}), "", [&] { ++clicks; });
  EXPECT_TRUE(events->clickObject(button.sceneObject()));
  EXPECT_EQ(clicks, 1);
  button.sceneObject().setActive(false);
  EXPECT_FALSE(events->clickObject(button.sceneObject()));
  // A panel has nothing to click, so the call returns false and the warning names the object.
  SceneObject& plain = ui::makePanel(*root, "Plain", ui::Layout::fill());
  EXPECT_FALSE(events->clickObject(plain));
  EXPECT_TRUE(log.contains("\"Plain\"", LogLevel::Warning));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIEventSystemTest, AButtonThatHidesItsPanelOnClickRunsOnce) {
  int clicks = 0;
  SceneObject& panel = ui::makePanel(*root, "QuitPopup", ui::Layout::fill(), Color::black());
  ui::makeButton(panel, "No", ui::Layout::centered({200, 80}), "", [&] {
    ++clicks;
    // Hides the button whose click is still being handled, so the event system has to finish with
    // an object that has just become inactive.
    panel.setActive(false);
  });
  UIButton& under = ui::makeButton(*root, "Under", ui::Layout::centered({10, 10}), "");
  // Under shares its center with the popup's button and was made last; index 0 puts it behind the
  // popup so that it does not take the press.
  under.sceneObject().transform().setSiblingIndex(0);
  press({640, 360});
  release({640, 360});
  frames(3);
  EXPECT_EQ(clicks, 1);
  // The press must be forgotten even though its object went inactive during the click.
  EXPECT_EQ(events->pressedObject(), nullptr);
}

TEST_F(UIEventSystemTest, OnlyOneEventSystemRoutesTheScene) {
  // If both event systems routed input, a single click could be counted twice.
  scene().createObject("SecondEvents").addComponent<UIEventSystem>();
  int clicks = 0;
  ui::makeButton(*root, "Play", ui::Layout::centered({200, 80}), "", [&] { ++clicks; });
  press({640, 360});
  release({640, 360});
  EXPECT_EQ(clicks, 1);
}

// Nothing moves and nothing is pressed: what comes or goes under the pointer still changes the hover.
TEST_F(UIEventSystemTest, ElementsThatAppearUnderAStillPointerAreHoveredOnTheNextFrame) {
  // Gives the scene a pointer; from here on it stays still, and each change of hover comes from
  // the elements alone.
  moveTo({640, 360});
  EXPECT_EQ(events->hoveredObject(), nullptr);
  SceneObject& panel = ui::makePanel(*root, "Popup", ui::Layout::fill(), Color::black());
  UIButton& button = ui::makeButton(panel, "Ok", ui::Layout::centered({200, 80}), "");
  frames(1);
  EXPECT_TRUE(button.hovered());

  panel.setActive(false);
  frames(1);
  EXPECT_FALSE(button.hovered());
  EXPECT_EQ(events->hoveredObject(), nullptr);
  panel.setActive(true);
  frames(1);
  EXPECT_TRUE(button.hovered());

  // Moved away from under the pointer by layout alone.
  button.sceneObject().getComponent<UIRect>()->anchoredPosition = {400, 0};
  // The button now covers x 940..1140, away from the pointer at 640.
  frames(1);
  EXPECT_FALSE(button.hovered());

  UIButton& other = ui::makeButton(panel, "Cancel", ui::Layout::centered({200, 80}), "");
  frames(1);
  EXPECT_TRUE(other.hovered());
  scene().destroy(other.sceneObject());
  frames(2);
  // The hovered object was destroyed, so the event system must not go on pointing to it.
  EXPECT_EQ(events->hoveredObject(), nullptr);
}

// A headless run, or a window the mouse never entered, has no pointer: its
// default position is no one's, so what lies there is hovered only once a
// pointer shows up, even at that very spot.
TEST_F(UIEventSystemTest, NothingIsHoveredUntilAPointerShowsUp) {
  // Fills the canvas, so whatever the default pointer position is on screen, the button lies under
  // it.
  UIButton& cover = ui::makeButton(*root, "Cover", ui::Layout::fill(), "");
  frames(3);
  EXPECT_FALSE(cover.hovered());
  EXPECT_EQ(events->hoveredObject(), nullptr);
  moveTo(engine.input().pointerPosition());
  EXPECT_TRUE(cover.hovered());
  EXPECT_EQ(events->hoveredObject(), &cover.sceneObject());
}

TEST_F(UIEventSystemTest, WhenTheRoutingEventSystemGoesAnotherTakesOver) {
  // Added while the first event system is still there, so it stays idle until that one is gone.
  auto& spare = scene().createObject("SpareEvents").addComponent<UIEventSystem>();
  int clicks = 0;
  ui::makeButton(*root, "Play", ui::Layout::centered({200, 80}), "", [&] { ++clicks; });
  // Removes the event system component that was routing; the events pointer must not be used after
  // this.
  scene().destroy(*events);
  // A frame passes before the press, so the spare is in charge by the time input arrives.
  frames(1);
  press({640, 360});
  release({640, 360});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(UIEventSystem::of(scene()), &spare);
}

}  // namespace
