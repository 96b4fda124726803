/*
 * Checks that instantiating a UI object gives a copy whose calls and part references lead into the
 * copy and not back to its template. The tests build an original, copy it, act on the copy and
 * then read both. A part still shared between them would show up as a change in the original, or
 * as the wrong name in the journal.
 */
#include "EngineFixture.h"
#include "engine/ui/UIBuilders.h"

namespace {

using namespace engine;

// Stands in for a menu behaviour whose operations the scene binds by name.
struct LevelPicker : Behaviour {
  // The name is bound on construction, ready for addMethodCall(). The default journal is null and
  // LevelSelection() writes through it, so a picker needs a journal before its method is called.
  explicit LevelPicker(std::vector<std::string>* out = nullptr) : journal(out) {
    bindMethod("LevelSelection", &LevelPicker::LevelSelection);
  }
  void LevelSelection() { journal->push_back(sceneObject().name()); }
  std::vector<std::string>* journal;
  std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
};

class UITemplateTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    startScene([](Scene&) {});
    root = &ui::makeCanvas(scene(), "Canvas").sceneObject();
  }
  SceneObject* root = nullptr;
};

TEST_F(UITemplateTest, ACopiedButtonCallsTheCopyOfItsTemplatesBehaviour) {
  UIButton& original = ui::makeButton(*root, "LevelButton", ui::Layout::centered({100, 100}), "1");
  auto& picker = original.sceneObject().addComponent<LevelPicker>(&journal);
  // The call is bound by target and name, which lets the copy's button be tied to the copy's own
  // picker. The copy is clicked first, so a call still tied to the template would log LevelButton
  // in both places.
  original.onClick.addMethodCall(picker, "LevelSelection");
  SceneObject& copy = scene().instantiate(original.sceneObject(), &root->transform());
  copy.getComponent<UIButton>()->click();
  original.click();
  EXPECT_EQ(journal, (std::vector<std::string>{"LevelButton(Clone)", "LevelButton"}));
  // The copy's label is its own.
  copy.transform().find("Text")->sceneObject().getComponent<UIText>()->text = "2";
  EXPECT_EQ(original.sceneObject().transform().find("Text")->sceneObject().getComponent<UIText>()->text, "1");
}

TEST_F(UITemplateTest, EveryElementCopiesWithItsPartsPointingIntoTheCopy) {
  UISlider& slider = ui::makeSlider(*root, "Volume", ui::Layout::centered({200, 30}), 0.0f, 1.0f, 0.4f);
  UIToggle& toggle = ui::makeToggle(*root, "Music", ui::Layout::centered({200, 40}), "Music", true);
  UIScrollView& scroll = ui::makeScrollView(*root, "List", ui::Layout::centered({400, 200}), {1200, 200});
  Animator& anim = root->addComponent<Animator>();
  anim.setBool("unlock", true);

  // This copies the canvas object with everything below it, and the Animator with the value it was
  // given at run time.
  SceneObject& panel = scene().instantiate(*root);
  UISlider* s = panel.transform().find("Volume")->sceneObject().getComponent<UISlider>();
  UIToggle* t = panel.transform().find("Music")->sceneObject().getComponent<UIToggle>();
  UIScrollView* v = panel.transform().find("List")->sceneObject().getComponent<UIScrollView>();
  ASSERT_TRUE(s && t && v);
  ASSERT_NE(panel.getComponent<Canvas>(), nullptr);
  EXPECT_TRUE(panel.getComponent<Animator>()->getBool("unlock"));

  EXPECT_EQ(s->value(), 0.4f);
  EXPECT_TRUE(s->fillRect->sceneObject().transform().isChildOf(panel.transform()));
  // The change goes to the copy and the checks read the original, whose fill must still end at
  // anchor 0.4.
  s->setValue(0.9f);
  EXPECT_EQ(slider.value(), 0.4f);
  EXPECT_FLOAT_EQ(slider.fillRect->anchorMax.x, 0.4f);

  EXPECT_TRUE(t->graphic->sceneObject().transform().isChildOf(panel.transform()));
  t->setIsOn(false);
  EXPECT_TRUE(toggle.graphic->enabled());
  EXPECT_FALSE(t->graphic->enabled());

  EXPECT_TRUE(v->content->sceneObject().transform().isChildOf(panel.transform()));
  v->setHorizontalNormalizedPosition(1.0f);
  EXPECT_EQ(scroll.horizontalNormalizedPosition(), 0.0f);
}

}  // namespace
