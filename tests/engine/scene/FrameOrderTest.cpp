/*
 * Pins down the order in which the engine runs behaviour hooks within a frame and how changes made
 * during a frame take effect. Recorder writes a line to the fixture's journal for each hook,
 * delayed call and routine step, and the tests run frames and compare the lines. Small local
 * behaviours create, switch or destroy others from inside onFrame, so the engine is changed while
 * it is walking through the scene. Tests clear the journal between stages, so each comparison
 * covers one stage.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {

using engine::Behaviour;
using engine::Routine;

// Writes every hook it gets into a shared journal.
class Recorder : public Behaviour {
 public:
  // The journal is held by reference and must outlive the recorder, which still writes to it when
  // it is disabled and destroyed.
  explicit Recorder(std::vector<std::string>& journal, std::string name = "r")
      : journal_(journal), name_(std::move(name)) {
    bindMethod("Delayed", &Recorder::Delayed);
  }
  void onCreated() override { note("created"); }
  void onEnabled() override { note("enabled"); }
  void onFirstFrame() override {
    note("first frame");
    // A zero delay does not mean at once: the call waits for its place in the frame, after the
    // frame hook. The routine started next does run at once, up to its first wait.
    invoke("Delayed", 0.0f);
    startRoutine(Waiter());
  }
  void onPhysicsStep() override { note("physics step"); }
  void onFrame() override { note("frame"); }
  void onFrameEnd() override { note("frame end"); }
  void onDisabled() override { note("disabled"); }
  void onDestroyed() override { note("destroyed"); }
  void Delayed() { note("delayed call"); }
  Routine Waiter() {
    note("routine start");
    co_await engine::nextFrame();
    note("routine resumed");
  }

 private:
  void note(const std::string& what) { journal_.push_back(name_ + ": " + what); }
  std::vector<std::string>& journal_;
  std::string name_;
};

class FrameOrderTest : public testing_support::EngineFixture {};

TEST_F(FrameOrderTest, HooksRunInTheDocumentedOrder) {
  startScene([&](engine::Scene& s) { s.createObject("a").addComponent<Recorder>(journal); });
  // Creating and enabling happen while the scene starts, before any frame has run.
  EXPECT_EQ(journal, (std::vector<std::string>{"r: created", "r: enabled"}));

  journal.clear();
  frames(1, 0.02f);  // exactly one fixed step
  // The routine starts inside the first-frame hook, so its line comes before the physics step,
  // while the delayed call asked for just before it comes after the frame hook.
  EXPECT_EQ(journal, (std::vector<std::string>{"r: first frame", "r: routine start", "r: physics step", "r: frame",
                                               "r: delayed call", "r: frame end"}));

  journal.clear();
  frames(1, 0.02f);
  // The first-frame hook does not repeat, and the routine resumes between the frame hook and the
  // frame end.
  EXPECT_EQ(journal, (std::vector<std::string>{"r: physics step", "r: frame", "r: routine resumed", "r: frame end"}));
}

TEST_F(FrameOrderTest, PhysicsStepsFollowTheAccumulatorInWholeSteps) {
  startScene([&](engine::Scene& s) { s.createObject("a").addComponent<Recorder>(journal); });
  // Counts the steps since the last ask and empties the journal, so each number below belongs to
  // the single frame before it.
  auto steps = [&] {
    int n = 0;
    for (const auto& line : journal) n += line == "r: physics step";
    journal.clear();
    return n;
  };
  // Half a step of 0.02 is not enough to run one; it is kept, and the next 0.01 completes it.
  frames(1, 0.01f);
  EXPECT_EQ(steps(), 0);
  frames(1, 0.01f);
  EXPECT_EQ(steps(), 1);
  frames(1, 0.05f);
  EXPECT_EQ(steps(), 2);  // 0.05 leaves 0.01 over
  frames(1, 0.01f);
  // The 0.01 left over from the frame before plus this 0.01 make one more whole step.
  EXPECT_EQ(steps(), 1);
  EXPECT_EQ(engine.time().fixedStepCount(), 4);
}

TEST_F(FrameOrderTest, ALongHitchIsCappedInsteadOfReplayedInABurst) {
  startScene([&](engine::Scene& s) { s.createObject("a").addComponent<Recorder>(journal); });
  engine.setMaxPhysicsStepsPerFrame(5);
  // The limit on the frame's length is raised out of the way, so that the step limit is what cuts
  // the hitch short.
  engine.time().setMaximumDeltaTime(10.0f);
  frames(1, 2.0f);  // a 2 s hitch would be 100 steps
  frames(1, 0.02f);
  int n = 0;
  for (const auto& line : journal) n += line == "r: physics step";
  // Five steps from the capped frame and one from the normal one. Had the backlog been kept, the
  // second frame would have run five more and the count would be 10.
  EXPECT_EQ(n, 6);
}

TEST_F(FrameOrderTest, ObjectsAddedDuringAFrameStartOnTheNextOne) {
  struct Spawner : Behaviour {
    std::vector<std::string>* journal = nullptr;
    // Keeps the spawner to one new object, since its frame hook runs again in the second frame.
    bool done = false;
    void onFrame() override {
      if (done) return;
      done = true;
      scene().createObject("late").addComponent<Recorder>(*journal, "late");
    }
  };
  startScene([&](engine::Scene& s) { s.createObject("spawner").addComponent<Spawner>().journal = &journal; });
  frames(1);
  // The new object is created and enabled on the spot, but gets no first frame or frame hook in
  // the frame that made it.
  EXPECT_EQ(journal, (std::vector<std::string>{"late: created", "late: enabled"}));
  journal.clear();
  frames(1);
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.front(), "late: first frame");
}

// A frame hook that switches others on and off acts on the rest of the same
// pass: one switched on later in the scene runs at once, one switched off
// later does not, one switched on earlier waits for the next frame. Quiet
// behaviours with no frame hook in between change nothing.
TEST_F(FrameOrderTest, SwitchingBehavioursDuringAPassActsOnTheRestOfIt) {
  struct Switcher : Behaviour {
    std::vector<Behaviour*> switchOn, switchOff;
    void onFrame() override {
      for (Behaviour* b : switchOn) b->setEnabled(true);
      for (Behaviour* b : switchOff) b->setEnabled(false);
      // Emptying the lists makes each switch happen once, so later frames show its effect without
      // repeating it.
      switchOn.clear();
      switchOff.clear();
    }
  };
  struct Quiet : Behaviour {};
  Recorder* early = nullptr;
  Recorder* waking = nullptr;
  Recorder* sleeping = nullptr;
  Switcher* switcher = nullptr;
  startScene([&](engine::Scene& s) {
    // Scene order is the point of this setup: early stands before the switcher, waking and
    // sleeping after it.
    early = &s.createObject("early").addComponent<Recorder>(journal, "early");
    switcher = &s.createObject("switcher").addComponent<Switcher>();
    s.createObject("quiet").addComponent<Quiet>();
    waking = &s.createObject("waking").addComponent<Recorder>(journal, "waking");
    s.createObject("quiet too").addComponent<Quiet>();
    sleeping = &s.createObject("sleeping").addComponent<Recorder>(journal, "sleeping");
  });
  // Lets the first-frame hooks, delayed calls and routines finish before the switching starts.
  frames(2);
  early->setEnabled(false);
  waking->setEnabled(false);
  journal.clear();
  // Picks out the frame hooks alone. The colon in the ending matters: it keeps out "first frame",
  // which also ends in "frame".
  auto framesRun = [this] {
    std::vector<std::string> out;
    for (const std::string& line : journal)
      if (line.ends_with(": frame")) out.push_back(line);
    journal.clear();
    return out;
  };
  frames(1);
  EXPECT_EQ(framesRun(), (std::vector<std::string>{"sleeping: frame"}));

  switcher->switchOn = {early, waking};
  switcher->switchOff = {sleeping};
  frames(1);
  // When the switcher runs, the pass has already gone by early, so early misses this frame; waking
  // and sleeping are still to come and obey at once.
  EXPECT_EQ(framesRun(), (std::vector<std::string>{"waking: frame"}));
  frames(1);
  EXPECT_EQ(framesRun(), (std::vector<std::string>{"early: frame", "waking: frame"}));

  // The other way round.
  switcher->switchOff = {waking};
  switcher->switchOn = {sleeping};
  frames(1);
  // waking is switched off before its turn and sleeping is back on before its own, while early
  // stays on from before.
  EXPECT_EQ(framesRun(), (std::vector<std::string>{"early: frame", "sleeping: frame"}));
}

TEST_F(FrameOrderTest, DestroyWaitsForTheEndOfTheFrame) {
  engine::SceneObject* victim = nullptr;
  struct Killer : Behaviour {
    engine::SceneObject* target = nullptr;
    // Kept as a member so the test can look at the same handle again once the frame is over.
    engine::Ref<engine::SceneObject> seenAfterDestroy;
    bool stillThereInFrame = false;
    void onFrame() override {
      if (!target) return;
      engine::Ref<engine::SceneObject> handle(target);
      scene().destroy(*target);
      // Taken right after the destroy call, so true means the object is still there for the rest
      // of the frame.
      stillThereInFrame = static_cast<bool>(handle);
      seenAfterDestroy = handle;
      // The object is gone after this frame, so the raw pointer must not be used in the next one.
      target = nullptr;
    }
  };
  Killer* killer = nullptr;
  startScene([&](engine::Scene& s) {
    killer = &s.createObject("killer").addComponent<Killer>();
    victim = &s.createObject("victim");
    victim->addComponent<Recorder>(journal, "victim");
    killer->target = victim;
  });
  frames(1);
  EXPECT_TRUE(killer->stillThereInFrame);
  // The handle that was true inside the frame has become false by its end, without anyone clearing
  // it.
  EXPECT_FALSE(killer->seenAfterDestroy);
  // Guards the index below, since size() - 2 would wrap around on a shorter journal.
  ASSERT_GE(journal.size(), 2u);
  EXPECT_EQ(journal[journal.size() - 2], "victim: disabled");
  EXPECT_EQ(journal.back(), "victim: destroyed");
  EXPECT_EQ(scene().find("victim"), nullptr);
}

}  // namespace
