/*
 * Checks which UI element answers for a screen point and which button a press there reaches. A
 * test builds elements under the fixture's canvas, asks hit() for a point and compares the
 * returned object by address. Points are in pixels with y down on a 1280x720 screen, so the middle
 * is (640, 360). Where a click matters, a counter tells whether a listener ran. The scroll tests
 * also look at the clip rectangles handed to drawing.
 */
#include "EngineFixture.h"
#include "engine/ui/UIBuilders.h"

namespace {

using namespace engine;

class UIHitTestTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    startScene([](Scene&) {});
    root = &ui::makeCanvas(scene(), "Canvas").sceneObject();
  }
  SceneObject* hit(Vector2 p) { return hitTest(scene(), p); }
  SceneObject* root = nullptr;
};

TEST_F(UIHitTestTest, TheLaterSiblingIsOnTopAndChildrenAboveTheirParent) {
  SceneObject& back = ui::makePanel(*root, "Back", ui::Layout::fill(), Color::black());
  // First covers x 540..740 and Second, moved 100 to the right, x 640..840, so x 560 lies on First
  // alone and x 700 on both.
  UIButton& first = ui::makeButton(back, "First", ui::Layout::centered({200, 100}), "");
  UIButton& second = ui::makeButton(back, "Second", ui::Layout::centered({200, 100}, {100, 0}), "");
  EXPECT_EQ(hit({560, 360}), &first.sceneObject());   // only First covers it
  EXPECT_EQ(hit({700, 360}), &second.sceneObject());  // both do: the later one wins
  EXPECT_EQ(hit({100, 100}), &back);                  // just the background
  // Index 0 puts Second before First under Back, so First is now the later sibling.
  second.sceneObject().transform().setSiblingIndex(0);
  EXPECT_EQ(hit({700, 360}), &first.sceneObject());
}

TEST_F(UIHitTestTest, HigherSortOrderCanvasesAreOnTopWhateverTheirSceneOrder) {
  Canvas& popup = ui::makeCanvas(scene(), "Popup", 5);
  UIButton& menuButton = ui::makeButton(*root, "MenuButton", ui::Layout::centered({200, 100}), "");
  // This button lies wholly inside the menu button, so canvas order alone decides the middle. The
  // root canvas keeps its default order, which falls between the -1 and 5 tried here.
  UIButton& popupButton = ui::makeButton(popup.sceneObject(), "PopupButton", ui::Layout::centered({50, 50}), "");
  EXPECT_EQ(hit({640, 360}), &popupButton.sceneObject());
  popup.sortOrder = -1;
  EXPECT_EQ(hit({640, 360}), &menuButton.sceneObject());
  popup.sortOrder = 5;
  popup.enabled = false;
  EXPECT_EQ(hit({640, 360}), &menuButton.sceneObject());
}

TEST_F(UIHitTestTest, InactiveAndNonRaycastElementsAreSkipped) {
  UIButton& button = ui::makeButton(*root, "Button", ui::Layout::centered({200, 100}), "");
  UIImage& overlay = ui::makeImage(*root, "Overlay", ui::Layout::fill(), {}, Color{0, 0, 0, 0.5f});
  EXPECT_EQ(hit({640, 360}), &overlay.sceneObject());  // a raycast image blocks
  // Three switches take the overlay out of the way: its raycast flag, its object's active state
  // and its own enabled state. The first two are turned back before the next is tried, so each
  // check rests on a single switch.
  overlay.raycastTarget = false;
  EXPECT_EQ(hit({640, 360}), &button.sceneObject());
  overlay.raycastTarget = true;
  overlay.sceneObject().setActive(false);
  EXPECT_EQ(hit({640, 360}), &button.sceneObject());
  overlay.sceneObject().setActive(true);
  overlay.setEnabled(false);
  EXPECT_EQ(hit({640, 360}), &button.sceneObject());

  // A label is not a target by default; with its raycast target on it blocks.
  UIText& caption = ui::makeText(*root, "Caption", ui::Layout::fill(), "hello");
  EXPECT_EQ(hit({640, 360}), &button.sceneObject());
  caption.raycastTarget = true;
  EXPECT_EQ(hit({640, 360}), &caption.sceneObject());

  caption.sceneObject().setActive(false);
  button.sceneObject().setActive(false);
  EXPECT_EQ(hit({640, 360}), nullptr);
}

TEST_F(UIHitTestTest, ADisabledButtonStillBlocksWhatLiesBelow) {
  int below = 0;
  ui::makeButton(*root, "Below", ui::Layout::fill(), "", [&below] { ++below; });
  UIButton& locked = ui::makeButton(*root, "Locked", ui::Layout::centered({200, 100}), "");
  locked.setInteractable(false);
  EXPECT_EQ(hit({640, 360}), &locked.sceneObject());
  frames(1);
  // Press and release get a frame each, so the UI sees a full click; had it passed through Locked,
  // the counter would have gone up.
  engine.input().pressPointer({640, 360});
  frames(1);
  engine.input().releasePointer({640, 360});
  frames(1);
  EXPECT_EQ(below, 0);
}

TEST_F(UIHitTestTest, AScrollViewportClipsWhatScrolledOutOfIt) {
  // The viewport covers x 440..840 and y 260..460. Item i starts at x 440 + 200 * i, so item 2
  // begins at 840, just where the viewport ends.
  UIScrollView& list = ui::makeScrollView(*root, "Levels", ui::Layout::centered({400, 200}), {1200, 200});
  // Items 0..5, each 200 wide, in a content that starts at the viewport's left (x 440).
  std::vector<UIButton*> items;
  for (int i = 0; i < 6; ++i)
    items.push_back(&ui::makeButton(list.content->sceneObject(), "Level" + std::to_string(i),
                                    ui::Layout::anchored({0, 1}, {200, 200}, {200.0f * static_cast<float>(i), 0}), ""));
  EXPECT_EQ(hit({450, 360}), &items[0]->sceneObject());
  EXPECT_EQ(hit({850, 360}), nullptr);  // item 2 lies there, outside the viewport
  const auto drawn = collectDrawItems(scene());
  for (const UIDrawItem& d : drawn)
    if (d.object == &items[2]->sceneObject()) {
      ASSERT_TRUE(d.clip.has_value());
      EXPECT_EQ(*d.clip, (Rect{440, 260, 400, 200}));
    }
  // Position 1 shifts the content by 1200 - 400 = 800, which brings item 4 from x 1240 to 440.
  list.setHorizontalNormalizedPosition(1.0f);  // shows items 4 and 5
  EXPECT_EQ(hit({450, 360}), &items[4]->sceneObject());
}

TEST_F(UIHitTestTest, AScrollViewInsideAnotherIsClippedByBothViewports) {
  // Outer viewport x 440..840, y 260..460; the inner one sits at its left, 300 x 100.
  UIScrollView& outer = ui::makeScrollView(*root, "Garage", ui::Layout::centered({400, 200}), {1200, 200});
  UIScrollView& inner = ui::makeScrollView(outer.content->sceneObject(), "Colours",
                                           ui::Layout::anchored({0, 1}, {300, 100}, {0, 0}), {900, 100});
  // Far spans x 690..790, but the inner viewport ends at 740, so just its left half can be hit.
  // Beside starts at that same 740.
  UIButton& far = ui::makeButton(inner.content->sceneObject(), "Far", ui::Layout::anchored({0, 1}, {100, 100}, {250, 0}), "");
  UIButton& beside = ui::makeButton(outer.content->sceneObject(), "Beside",
                                    ui::Layout::anchored({0, 1}, {100, 100}, {300, 0}), "");
  // These stay empty when an element has no draw item or no clip, so the assertion below ends the
  // test before either is dereferenced.
  std::optional<Rect> farClip, besideClip;
  for (const UIDrawItem& d : collectDrawItems(scene())) {
    if (d.object == &far.sceneObject()) farClip = d.clip;
    if (d.object == &beside.sceneObject()) besideClip = d.clip;
  }
  ASSERT_TRUE(farClip && besideClip);
  EXPECT_EQ(*farClip, (Rect{440, 260, 300, 100}));
  EXPECT_EQ(*besideClip, (Rect{440, 260, 400, 200}));
  EXPECT_EQ(hit({700, 300}), &far.sceneObject());
  EXPECT_EQ(hit({760, 300}), &beside.sceneObject());  // past the inner viewport's right edge
}

TEST_F(UIHitTestTest, ALabelInsideAButtonHandsThePressToTheButton) {
  int clicks = 0;
  UIButton& button = ui::makeButton(*root, "Play", ui::Layout::centered({200, 100}), "PLAY", [&clicks] { ++clicks; });
  UIText* label = button.sceneObject().transform().find("Text")->sceneObject().getComponent<UIText>();
  ASSERT_NE(label, nullptr);
  // With the flag on, the label is the topmost target, and the click has to travel from it up to
  // its parent, the button.
  label->raycastTarget = true;
  EXPECT_EQ(hit({640, 360}), &label->sceneObject());
  frames(1);
  engine.input().pressPointer({640, 360});
  frames(1);
  engine.input().releasePointer({640, 360});
  frames(1);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
