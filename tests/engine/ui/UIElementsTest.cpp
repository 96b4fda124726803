/*
 * The elements are driven here by direct calls, with no pointer input and no frames run, so each
 * effect has to show as soon as the call returns. Tests build an element under the canvas, change
 * it through its setters, then compare its value, the events its listeners recorded or the
 * geometry and colors it would draw with. Tables of inputs cover the edges of a range, including
 * NaN and infinity.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "EngineFixture.h"
#include "engine/ui/UIBuilders.h"

namespace {

using namespace engine;

// Gives each test a fresh scene with one canvas; root is the parent for the elements and belongs
// to the scene, not to the fixture.
class UIElementsTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    startScene([](Scene&) {});
    root = &ui::makeCanvas(scene(), "Canvas").sceneObject();
  }
  SceneObject* root = nullptr;
};

TEST_F(UIElementsTest, FillAmountStaysInRange) {
  UIImage& bar = ui::makeFilledImage(*root, "Bar", ui::Layout::centered({100, 10}), {}, FillMethod::Horizontal, 0.5f);
  // Out of range input is clamped to 0..1. NaN has no nearest end and is read as 0, while infinity
  // is clamped to 1.
  const struct {
    float in, out;
  } cases[] = {{0.25f, 0.25f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-0.1f, 0.0f}, {1.7f, 1.0f},
               {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {std::numeric_limits<float>::infinity(), 1.0f}};
  for (const auto& c : cases) {
    bar.setFillAmount(c.in);
    EXPECT_EQ(bar.fillAmount(), c.out) << "set " << c.in;
  }
}

TEST_F(UIElementsTest, FilledRectangleShowsThePartTheFillReveals) {
  UIImage& gauge = ui::makeFilledImage(*root, "Gauge", ui::Layout::centered({100, 10}), {}, FillMethod::Horizontal, 0.25f);
  const Rect screen{10, 20, 100, 50};
  // A quarter of the width 100 is 25, measured from the left edge at x 10.
  EXPECT_EQ(gauge.filledScreenRect(screen), (Rect{10, 20, 25, 50}));
  gauge.fillFromEnd = true;
  // Filling from the other end keeps the width and moves the left edge to 10 + 100 - 25 = 85.
  EXPECT_EQ(gauge.filledScreenRect(screen), (Rect{85, 20, 25, 50}));
  gauge.fillMethod = FillMethod::Vertical;
  gauge.fillFromEnd = false;  // from the bottom, which is the larger screen y
  // A quarter of the height 50 is 12.5, so the top lies at 20 + 50 - 12.5 = 57.5.
  EXPECT_EQ(gauge.filledScreenRect(screen), (Rect{10, 57.5f, 100, 12.5f}));
  gauge.type = ImageType::Simple;
  // A Simple image ignores the fill amount, which is still 0.25, and shows its whole rectangle.
  EXPECT_EQ(gauge.filledScreenRect(screen), screen);
}

TEST_F(UIElementsTest, SliderValueIsClampedRoundedAndHeardOnlyWhenItChanges) {
  UISlider& slider = ui::makeSlider(*root, "Volume", ui::Layout::centered({300, 30}), 0.0f, 1.0f, 0.5f);
  std::vector<float> heard;
  // The listener writes into a local of this test, so it is only valid while the test body runs.
  slider.onValueChanged.addListener([&heard](float v) { heard.push_back(v); });

  const struct {
    float set, expected;
  } plain[] = {{0.75f, 0.75f}, {2.0f, 1.0f}, {-3.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const auto& c : plain) {
    slider.setValue(c.set);
    EXPECT_EQ(slider.value(), c.expected) << "set " << c.set;
  }
  // 0.75, 1, 0 changed the value; NaN read as the minimum, already 0.
  EXPECT_EQ(heard, (std::vector<float>{0.75f, 1.0f, 0.0f}));

  slider.setRange(0.0f, 10.0f);
  slider.setWholeNumbers(true);
  // Rounding goes to the nearest whole number and the result stays in range: 9.7 gives 10, and
  // 12.2 is held at 10.
  const struct {
    float set, expected;
  } whole[] = {{3.4f, 3.0f}, {3.6f, 4.0f}, {9.7f, 10.0f}, {12.2f, 10.0f}, {-0.4f, 0.0f}};
  for (const auto& c : whole) {
    slider.setValue(c.set);
    EXPECT_EQ(slider.value(), c.expected) << "set " << c.set;
  }

  // Drops what the table above caused. The last row left the value at 0, so setting 8 counts as a
  // change.
  heard.clear();
  slider.setValue(8.0f);
  slider.setMaxValue(5.0f);  // pulls the value in and says so
  EXPECT_EQ(slider.value(), 5.0f);
  EXPECT_EQ(heard, (std::vector<float>{8.0f, 5.0f}));
  slider.setValueWithoutNotify(2.0f);
  EXPECT_EQ(slider.value(), 2.0f);
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(UIElementsTest, SliderRangeWithFractionalEndsStaysWholeAndInRange) {
  // With ends at 0.5 and 2.5 the whole numbers allowed are 1 and 2; neither end is a legal value
  // once rounding is on.
  UISlider& slider = ui::makeSlider(*root, "Odd", ui::Layout::centered({300, 30}), 0.5f, 2.5f, 1.0f);
  slider.setWholeNumbers(true);
  slider.setValue(0.6f);  // rounds to 1
  EXPECT_EQ(slider.value(), 1.0f);
  slider.setValue(2.6f);  // rounds to 3, past the end: the last whole number inside is 2
  EXPECT_EQ(slider.value(), 2.0f);
  // A reversed range reads as the two ends swapped.
  slider.setWholeNumbers(false);
  slider.setRange(1.0f, -1.0f);
  // The swapped range runs from -1 to 1, so -5 stops at -1.
  slider.setValue(-5.0f);
  EXPECT_EQ(slider.value(), -1.0f);
}

TEST_F(UIElementsTest, SliderKeepsItsFillAndHandleAtTheValue) {
  UISlider& slider = ui::makeSlider(*root, "Music", ui::Layout::centered({200, 20}), 0.0f, 1.0f, 0.0f);
  slider.setValue(0.25f);
  // Both are dereferenced below, so a missing part has to end the test here.
  ASSERT_TRUE(slider.fillRect);
  ASSERT_TRUE(slider.handleRect);
  EXPECT_FLOAT_EQ(slider.fillRect->anchorMax.x, 0.25f);
  EXPECT_FLOAT_EQ(slider.handleRect->anchorMin.x, 0.25f);
  // Slider spans x 540..740 on screen; the fill shows the first quarter.
  const Rect fill = slider.fillRect->screenRect();
  EXPECT_NEAR(fill.x, 540.0f, 1e-3f);
  // A quarter of the slider's width 200 is 50.
  EXPECT_NEAR(fill.width, 50.0f, 1e-3f);
}

TEST_F(UIElementsTest, ToggleFlipsAndAGroupKeepsOneOn) {
  UIToggleGroup& group = root->addComponent<UIToggleGroup>();
  // Tilt is on before it joins the group and Touch is off, so the group starts with exactly one
  // on.
  UIToggle& tilt = ui::makeToggle(*root, "Tilt", ui::Layout::anchored({0, 1}, {200, 40}), "Tilt", true);
  UIToggle& touch = ui::makeToggle(*root, "Touch", ui::Layout::anchored({0, 1}, {200, 40}, {0, -50}), "Touch");
  tilt.setGroup(&group);
  touch.setGroup(&group);
  std::vector<std::string> heard;
  tilt.onValueChanged.addListener([&heard](bool on) { heard.push_back(on ? "tilt on" : "tilt off"); });
  touch.onValueChanged.addListener([&heard](bool on) { heard.push_back(on ? "touch on" : "touch off"); });

  // The return value tells whether the flip was accepted, not the new state.
  EXPECT_TRUE(touch.toggle());
  EXPECT_TRUE(touch.isOn());
  EXPECT_FALSE(tilt.isOn());
  // The order is part of the check: the toggle that gives way reports before the one that takes
  // over.
  EXPECT_EQ(heard, (std::vector<std::string>{"tilt off", "touch on"}));
  // The check mark follows the state.
  EXPECT_TRUE(touch.graphic->enabled());
  EXPECT_FALSE(tilt.graphic->enabled());

  // The one that is on stays on unless the group lets all go.
  EXPECT_FALSE(touch.toggle());
  // A refused flip returns false and leaves the state as it was.
  EXPECT_TRUE(touch.isOn());
  group.allowSwitchOff = true;
  EXPECT_TRUE(touch.toggle());
  EXPECT_FALSE(group.anyTogglesOn());

  // Belongs to no group, so being non-interactable is the one reason for the refusal.
  UIToggle& loose = ui::makeToggle(*root, "Loose", ui::Layout::centered({200, 40}), "Loose");
  loose.setInteractable(false);
  EXPECT_FALSE(loose.toggle());
  EXPECT_FALSE(loose.isOn());
}

TEST_F(UIElementsTest, ButtonClickRunsListenersOnlyWhenItCouldBePressed) {
  int clicks = 0;
  UIButton& button = ui::makeButton(*root, "Play", ui::Layout::centered({200, 80}), "PLAY", [&clicks] { ++clicks; });
  EXPECT_TRUE(button.click());
  EXPECT_EQ(clicks, 1);

  // Each obstacle is lifted before the next is set, so every refusal has a single cause: not
  // interactable, disabled, then an inactive parent.
  button.setInteractable(false);
  EXPECT_FALSE(button.click());
  button.setInteractable(true);
  button.setEnabled(false);
  EXPECT_FALSE(button.click());
  button.setEnabled(true);
  root->setActive(false);
  EXPECT_FALSE(button.click());
  root->setActive(true);
  EXPECT_TRUE(button.click());
  // One click from the start and one after all obstacles were lifted; the refused ones added
  // nothing.
  EXPECT_EQ(clicks, 2);
}

TEST_F(UIElementsTest, ListenersThatRemoveThemselvesStillLetTheOthersRun) {
  UIButton& button = ui::makeButton(*root, "Once", ui::Layout::centered({200, 80}), "");
  int first = 0, second = 0;
  // Declared ahead of the lambda, which captures it by reference: the id is known only after
  // addListener returns, and the lambda reads it at click time.
  UIEvent<>::ListenerId id = 0;
  id = button.onClick.addListener([&] {
    ++first;
    button.onClick.removeListener(id);
  });
  // Added after the self-removing listener, so it is the one a removal during the call could skip.
  // It must run on both clicks.
  button.onClick.addListener([&] { ++second; });
  button.click();
  button.click();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

TEST_F(UIElementsTest, StateTintsTheButtonsImage) {
  UIButton& button = ui::makeButton(*root, "Buy", ui::Layout::centered({200, 80}), "BUY");
  button.colors.disabled = Color{0.5f, 0.5f, 0.5f, 0.5f};
  button.setInteractable(false);
  EXPECT_EQ(button.state(), SelectionState::Disabled);
  // The tint is read from the draw list, where the button's own item is found by its object. The
  // list must hold that item before it is dereferenced.
  const auto items = collectDrawItems(scene());
  const auto it = std::find_if(items.begin(), items.end(), [&](const UIDrawItem& d) { return d.object == &button.sceneObject(); });
  ASSERT_NE(it, items.end());
  EXPECT_EQ(it->imageColor, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(it->selectable, &button);
}

}  // namespace
