/*
 * Pins down when the scene-loaded notification is raised during a switch and who hears it. A
 * listener component writes its hooks and the notification into a journal shared with the fixture,
 * each entry prefixed with the name of the listener's scene, so the order across two scenes can be
 * compared as one list. Direct loads, held asynchronous loads and a listener that never
 * unsubscribes are covered.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/scenes/SceneManager.h"

namespace {

// Listens to the scene-loaded notification while it is enabled, as a play
// handler does, and writes its hooks and what it heard into the journal.
class LoadListener : public engine::Behaviour {
 public:
  // The journal is held by reference and must outlive the component, since hooks still write to it
  // while a scene is being taken down.
  explicit LoadListener(std::vector<std::string>& journal, bool unsubscribesWhenDisabled = true)
      : journal_(journal), unsubscribesWhenDisabled_(unsubscribesWhenDisabled) {}
  void onCreated() override { note("created"); }
  void onEnabled() override {
    note("enabled");
    // Subscribing as the owner ties the callback, which captures this component, to the
    // component's lifetime.
    token_ = scenes().sceneLoaded().subscribe(*this, [this](engine::Scene& loaded) { note("loaded " + loaded.name()); });
  }
  void onFirstFrame() override { note("first frame"); }
  void onDisabled() override {
    note("disabled");
    if (unsubscribesWhenDisabled_) scenes().sceneLoaded().unsubscribe(token_);
  }

 private:
  // The prefix is the scene the listener lives in, while the loaded scene's name comes in the
  // text, so a listener of an old scene would show up under the wrong prefix.
  void note(const std::string& what) { journal_.push_back(sceneObject().scene().name() + ": " + what); }
  std::vector<std::string>& journal_;
  bool unsubscribesWhenDisabled_;
  engine::SubscriptionToken token_;
};

class SceneLoadedTest : public testing_support::EngineFixture {
 protected:
  int addListenerScene(const std::string& name, bool unsubscribes = true) {
    return addScene({name}, [this, unsubscribes](engine::Scene& s) {
      s.createObject("listener").addComponent<LoadListener>(journal, unsubscribes);
    });
  }
};

TEST_F(SceneLoadedTest, RaisedOnceAfterTheNewScenesEnabledHooksAndBeforeItsFirstFrame) {
  const int first = addListenerScene("First");
  const int second = addListenerScene("Second");
  engine.scenes().startWith(first);
  frames(1);
  // Drops the entries of the first scene's start, so the list below holds the switch alone.
  journal.clear();

  engine.scenes().loadScene(second);
  frames(1);  // the switch happens at the end of this frame
  // The listener subscribes in its enabled hook and still hears its own scene load, so the raise
  // must come after that hook.
  EXPECT_EQ(journal, (std::vector<std::string>{"First: disabled", "Second: created", "Second: enabled",
                                               "Second: loaded Second"}));
  journal.clear();
  frames(2);
  // The first frame falls in the frame after the switch, and the second frame adds nothing.
  EXPECT_EQ(journal, (std::vector<std::string>{"Second: first frame"})) << "raised once per load";
}

TEST_F(SceneLoadedTest, AnUnloadedSubscriberThatForgotToUnsubscribeIsNotCalled) {
  const int first = addListenerScene("First", /*unsubscribes=*/false);
  const int second = addScene({"Second"}, [](engine::Scene&) {});
  engine.scenes().startWith(first);
  frames(1);
  journal.clear();
  engine.scenes().loadScene(second);
  frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"First: disabled"}));
  // The subscription was never handed back, yet it no longer counts once its component is
  // destroyed.
  EXPECT_EQ(engine.scenes().sceneLoaded().subscriberCount(), 0u);
}

TEST_F(SceneLoadedTest, AnAsynchronousLoadRaisesItWhenTheSceneIsActivated) {
  const int first = addScene({"First"}, [](engine::Scene&) {});
  const int second = addListenerScene("Second");
  engine.scenes().startWith(first);
  int raised = 0;
  // This subscriber belongs to no scene, so it survives the switch and can count raises on both
  // sides of it.
  engine::TrackedObject watcher;
  auto token = engine.scenes().sceneLoaded().subscribe(watcher, [&](engine::Scene&) { ++raised; });
  auto load = engine.scenes().loadSceneAsync(second, /*allowActivation=*/false);
  // Far more time than the load needs, so only the held activation can be keeping the scene back.
  runFor(2.0f);
  EXPECT_EQ(raised, 0) << "a held load has not put its scene in place";
  load->setAllowSceneActivation(true);
  frames(1);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(journal.back(), "Second: loaded Second");
  engine.scenes().sceneLoaded().unsubscribe(token);
}

}  // namespace
