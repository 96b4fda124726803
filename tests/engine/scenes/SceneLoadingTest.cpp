/*
 * Drives scene loading frame by frame, from request through progress and activation to the
 * replaced scene. The fixture registers three scenes, sets a load time of half a second and starts
 * the first. Requests only take effect as frames run, so the tests step the engine before they
 * look at the active scene, the operation's progress or the log.
 */
#include "EngineFixture.h"
#include "engine/scenes/SceneManager.h"

namespace {

using engine::Behaviour;

struct Marker : Behaviour {};

class SceneLoadingTest : public testing_support::EngineFixture {
 protected:
  // Registration order gives the build indices 0, 1 and 2, which the tests use. The third scene
  // has three names, the first of which is the one it reports.
  void SetUp() override {
    addScene({"Splash"}, [](engine::Scene& s) { s.createObject("splash"); });
    addScene({"MainMenu"}, [](engine::Scene& s) { s.createObject("menu").addComponent<Marker>(); });
    addScene({"Gameplay", "Gameplay1", "GamePlay1"}, [](engine::Scene& s) { s.createObject("level"); });
    engine.scenes().setLoadSeconds(0.5f);
    engine.scenes().startWith(0);
  }
  std::string active() { return engine.scenes().activeScene()->name(); }
};

// Starts a held load in its first frame and notes the progress it reads each frame.
struct Watcher : Behaviour {
  // The test reads the same operation through shared ownership, so its state stays readable after
  // this component's scene is gone.
  std::shared_ptr<engine::SceneLoadOperation> op;
  std::vector<float> seen;
  void onFrame() override {
    if (!op) op = scenes().loadSceneAsync("MainMenu", false);
    else seen.push_back(op->progress());
  }
};

TEST_F(SceneLoadingTest, HeldActivationStopsAtNinetyPercentUntilAllowed) {
  Watcher& watcher = engine.scenes().activeScene()->createObject("watcher").addComponent<Watcher>();
  frames(3);
  // Three frames give two readings, because the first one only starts the load.
  ASSERT_EQ(watcher.seen.size(), 2u);
  EXPECT_FLOAT_EQ(watcher.seen[0], 0.0f);  // the first frame after the start reads 0
  EXPECT_GT(watcher.seen[1], 0.0f);
  EXPECT_LT(watcher.seen[1], 0.9f);
  runFor(3.0f);
  auto op = watcher.op;
  EXPECT_FLOAT_EQ(watcher.seen.back(), 0.9f);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  // A held load is complete except for the switch: it waits at 0.9, is not done and leaves the old
  // scene active.
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(active(), "Splash");

  op->setAllowSceneActivation(true);
  frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(active(), "MainMenu");
}

TEST_F(SceneLoadingTest, AllowedActivationSwitchesAsSoonAsLoaded) {
  auto op = engine.scenes().loadSceneAsync(1, true);
  int framesTaken = 0;
  // The frame limit keeps a load that never finishes from hanging the test.
  while (!op->isDone() && framesTaken < 1000) {
    frames(1);
    ++framesTaken;
  }
  EXPECT_EQ(active(), "MainMenu");
  // A frame is 0.02 s, so half a second takes 25 frames and the switch one more: 26 times 0.02 is
  // 0.52. The tolerance allows about two frames either way.
  EXPECT_NEAR(framesTaken * 0.02f, 0.52f, 0.05f);
}

TEST_F(SceneLoadingTest, OneSceneAnswersToAllItsNamesAndItsIndex) {
  // The two names differ only in the case of one letter and are both registered; going back to
  // scene 0 in between makes each pass a real switch.
  for (const char* name : {"Gameplay1", "GamePlay1"}) {
    engine.scenes().loadScene(name);
    frames(1);
    EXPECT_EQ(engine.scenes().activeScene()->buildIndex(), 2) << name;
    engine.scenes().loadScene(0);
    frames(1);
  }
  engine.scenes().loadScene(2);
  frames(1);
  EXPECT_EQ(active(), "Gameplay");
}

TEST_F(SceneLoadingTest, TheLoadedSceneReplacesTheCurrentOne) {
  engine.scenes().loadScene("MainMenu");
  frames(1);
  // A handle is used because the component is destroyed by the next load; a raw pointer could not
  // be tested afterwards.
  engine::Ref<Marker> marker(engine.scenes().activeScene()->findObjectOfType<Marker>());
  ASSERT_TRUE(marker);
  engine.scenes().loadScene("Gameplay1");
  frames(1);
  EXPECT_FALSE(marker);
  EXPECT_EQ(engine.scenes().activeScene()->find("menu"), nullptr);
  EXPECT_NE(engine.scenes().activeScene()->find("level"), nullptr);
}

TEST_F(SceneLoadingTest, UnknownScenesAreLoggedAndLeaveTheCurrentOne) {
  engine.scenes().loadScene("Nowhere");
  auto op = engine.scenes().loadSceneAsync("Nowhere");
  frames(2);
  EXPECT_TRUE(op->failed());
  // A failed load also counts as done, so code that waits for the end does not wait forever.
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(active(), "Splash");
  // One error for each of the two requests, the direct and the asynchronous one.
  EXPECT_EQ(log.count("\"Nowhere\"", engine::LogLevel::Error), 2u);
}

TEST_F(SceneLoadingTest, ASecondAsynchronousLoadWhileOneIsHeldGetsTheFirstBack) {
  auto first = engine.scenes().loadSceneAsync("MainMenu", false);
  auto second = engine.scenes().loadSceneAsync("Gameplay1", true);
  // The second request's scene and its permission to activate are not taken up; the caller
  // receives the operation already running.
  EXPECT_EQ(first, second);
  EXPECT_TRUE(log.contains("already under way", engine::LogLevel::Warning));
}

TEST_F(SceneLoadingTest, TheNewSceneWakesOnlyAfterTheOldOneIsGone) {
  struct Hooks : Behaviour {
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    void onEnabled() override { journal->push_back(tag + " enabled"); }
    void onDestroyed() override { journal->push_back(tag + " destroyed"); }
  };
  const int a = addScene({"A"}, [&](engine::Scene& s) {
    auto& h = s.createObject("a").addComponent<Hooks>();
    // The enabled hook writes through this pointer, so it relies on hooks being held back until
    // the scene's builder has returned.
    h.journal = &journal;
    h.tag = "a";
  });
  const int b = addScene({"B"}, [&](engine::Scene& s) {
    auto& h = s.createObject("b").addComponent<Hooks>();
    h.journal = &journal;
    h.tag = "b";
  });
  engine.scenes().loadScene(a);
  frames(1);
  engine.scenes().loadScene(b);
  frames(1);
  // The old scene's destroyed hook has to come before the new scene's enabled hook, so the two
  // never overlap.
  EXPECT_EQ(journal, (std::vector<std::string>{"a enabled", "a destroyed", "b enabled"}));
}

}  // namespace
