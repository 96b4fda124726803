/*
 * Each test puts an Animator on a canvas object or on an element under it, sets parameters by name
 * and runs frames to let the transitions act. The state is then read back by name, so a check
 * tells which transitions were taken. Frame counts matter, because exit times and motion depend on
 * elapsed time, at 0.02 s a frame.
 */
#include "EngineFixture.h"
#include "engine/ui/UIBuilders.h"

namespace {

using namespace engine;

class AnimatorTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    startScene([](Scene&) {});
    // The canvas goes into the scene started just above, so the two steps cannot be swapped.
    root = &ui::makeCanvas(scene(), "Canvas").sceneObject();
  }
  SceneObject* root = nullptr;
};

TEST_F(AnimatorTest, ParametersKeepTheirTypeAndUnknownNamesReadAsZero) {
  Animator& anim = root->addComponent<Animator>();
  EXPECT_FALSE(anim.getBool("unlock"));
  EXPECT_EQ(anim.getFloat("speed"), 0.0f);
  // Reading must not create a parameter: "unlock" was read two lines up and is still unknown.
  EXPECT_FALSE(anim.hasParameter("unlock"));

  // The setters create missing parameters and fix their kind by which setter was used, so "page"
  // becomes an Int.
  anim.setBool("unlock", true);
  anim.setFloat("speed", 0.6f);
  anim.setInteger("page", 2);
  EXPECT_TRUE(anim.getBool("unlock"));
  EXPECT_EQ(anim.getFloat("speed"), 0.6f);
  EXPECT_EQ(anim.getInteger("page"), 2);
  EXPECT_EQ(anim.parameterType("page"), AnimatorParameterType::Int);

  // A set of the wrong kind is refused with a warning naming the parameter.
  anim.setFloat("unlock", 0.0f);
  // Had the float 0 been written across kinds, this would now read false.
  EXPECT_TRUE(anim.getBool("unlock"));
  EXPECT_TRUE(log.contains("\"unlock\"", LogLevel::Warning));
  EXPECT_EQ(anim.getFloat("unlock"), 0.0f);  // and reading it as the wrong kind gives nothing

  anim.setTrigger("jump");
  EXPECT_TRUE(anim.getTrigger("jump"));
  anim.resetTrigger("jump");
  EXPECT_FALSE(anim.getTrigger("jump"));
}

TEST_F(AnimatorTest, TransitionsFollowConditionsAndConsumeTriggers) {
  Animator& anim = root->addComponent<Animator>();
  // Starts as true, which keeps the IfNot transition out of "Closed" shut until the test clears
  // it.
  anim.addParameter("return", AnimatorParameterType::Bool, 1.0f);
  anim.addParameter("bump", AnimatorParameterType::Trigger);
  anim.addParameter("speed", AnimatorParameterType::Float);
  anim.addState({"Closed", {}});
  anim.addState({"Open", {}});
  anim.addState({"Bounce", {}});
  anim.addState({"Walk", {}});
  anim.addTransition({"Closed", "Open", {{"return", AnimatorConditionMode::IfNot}}});
  anim.addTransition({"Open", "Closed", {{"return", AnimatorConditionMode::If}}});
  // An empty source name lets the transition start from whatever state is current; here it fires
  // from "Open".
  anim.addTransition({"", "Bounce", {{"bump", AnimatorConditionMode::If}}});
  // With no conditions, the 0.5 s exit time alone decides when "Bounce" ends.
  anim.addTransition({"Bounce", "Open", {}, 0.5f});
  anim.addTransition({"Open", "Walk", {{"speed", AnimatorConditionMode::Greater, 0.1f}}});
  // The first state added is current before any frame has run.
  EXPECT_EQ(anim.currentStateName(), "Closed");

  frames(3);
  EXPECT_EQ(anim.currentStateName(), "Closed");
  anim.setBool("return", false);
  frames(1);
  EXPECT_EQ(anim.currentStateName(), "Open");

  anim.setTrigger("bump");
  frames(1);
  EXPECT_EQ(anim.currentStateName(), "Bounce");
  EXPECT_FALSE(anim.getTrigger("bump"));  // used up
  frames(10);                             // 0.2 s: not yet its exit time
  EXPECT_EQ(anim.currentStateName(), "Bounce");
  // About 0.2 s have passed, so 0.4 s more goes beyond the 0.5 s exit time. "Open" then holds,
  // since "return" is false and "speed" is 0.
  runFor(0.4f);
  EXPECT_EQ(anim.currentStateName(), "Open");

  anim.setFloat("speed", 0.1f);
  frames(1);
  EXPECT_EQ(anim.currentStateName(), "Open");  // greater, not equal
  anim.setFloat("speed", 0.2f);
  frames(1);
  EXPECT_EQ(anim.currentStateName(), "Walk");

  // No transition leads from "Walk" to "Closed"; play jumps there at once, without a frame. A
  // failed play leaves the state alone.
  EXPECT_TRUE(anim.play("Closed"));
  EXPECT_FALSE(anim.play("Missing"));
  EXPECT_EQ(anim.currentStateName(), "Closed");
}

TEST_F(AnimatorTest, ASwitchedOffOrPausedAnimatorHoldsStill) {
  Animator& anim = root->addComponent<Animator>();
  anim.addState({"Idle", {}});
  anim.addState({"Go", {}});
  anim.addTransition({"Idle", "Go", {{"go", AnimatorConditionMode::If}}});
  anim.setBool("go", true);
  anim.setEnabled(false);
  frames(3);
  EXPECT_EQ(anim.currentStateName(), "Idle");

  anim.setEnabled(true);
  // The condition still holds, but with scaled time stopped neither the state nor its clock may
  // advance.
  engine.time().setTimeScale(0.0f);
  frames(3);
  EXPECT_EQ(anim.currentStateName(), "Idle");
  EXPECT_EQ(anim.stateTime(), 0.0f);
  anim.useUnscaledTime = true;
  frames(1);
  EXPECT_EQ(anim.currentStateName(), "Go");
}

TEST_F(AnimatorTest, StateMotionSlidesTheElementInRealTimeWhenAsked) {
  UIRect& menu = ui::makeRect(*root, "SideMenu", ui::Layout::anchored({0, 0.5f}, {300, 600}, {-300, 0}));
  Animator& anim = menu.sceneObject().addComponent<Animator>();
  anim.useUnscaledTime = true;
  AnimatorState closed{"Closed", {}};
  closed.motion.anchoredPosition = Vector2{-300, 0};
  AnimatorState open{"Open", {}};
  open.motion.anchoredPosition = Vector2{0, 0};
  open.motion.duration = 0.5f;
  anim.addState(closed);
  anim.addState(open);
  anim.addTransition({"Closed", "Open", {{"return", AnimatorConditionMode::IfNot}}});
  anim.addTransition({"Open", "Closed", {{"return", AnimatorConditionMode::If}}});
  anim.setBool("return", true);
  frames(2);
  EXPECT_EQ(menu.anchoredPosition, (Vector2{-300, 0}));

  engine.time().setTimeScale(0.0f);  // a paused game still slides its menus
  anim.setBool("return", false);
  // 0.1 s of a 0.5 s slide, so the menu must be strictly between its two ends.
  frames(5);
  EXPECT_GT(menu.anchoredPosition.x, -300.0f);
  EXPECT_LT(menu.anchoredPosition.x, 0.0f);
  runFor(1.0f);
  EXPECT_NEAR(menu.anchoredPosition.x, 0.0f, 1e-4f);
}

}  // namespace
