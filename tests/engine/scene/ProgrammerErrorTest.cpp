// Broken invariants that only a programmer can cause stop the asserting
// builds at the faulty call, with a message that says what went wrong.

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Assert.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace {

// Binds one method and one routine by name, so a test can compare a bound name with an unbound one
// on the same component.
class Bound : public engine::Behaviour {
 public:
  Bound() {
    bindMethod("Ping", &Bound::Ping);
    bindRoutine("Wait", &Bound::Wait);
  }
  void Ping() { ++pings; }
  engine::Routine Wait() { co_await engine::nextFrame(); }
  int pings = 0;
};

class ProgrammerErrorTest : public testing_support::EngineFixture {
 protected:
  Bound* bound = nullptr;
  void SetUp() override {
    // The component is built with the scene and its address kept, so the pointer is good only
    // while this scene and its object live.
    startScene([&](engine::Scene& s) { bound = &s.createObject("holder").addComponent<Bound>(); });
  }
};

TEST_F(ProgrammerErrorTest, BrokenInvariantsStopAtTheFaultyCall) {
#if RICKSHAW_ASSERTS_ON
  // Each fault is stored as a callable so that nothing fails while the table is built; it runs
  // only inside the death check.
  struct Case {
    const char* what;
    std::function<void()> fault;
    const char* message;
  };
  const std::vector<Case> cases{
      {"a detached component's object", [] { Bound loose; (void)loose.sceneObject(); }, "belongs to no object"},
      {"a detached component's transform", [] { Bound loose; (void)loose.transform(); }, "belongs to no object"},
      {"a delayed call of an unbound name", [&] { bound->invoke("Pong", 0.1f); }, "invoke of a method name that was never bound"},
      {"a repeating call of an unbound name", [&] { bound->invokeRepeating("Pong", 0.1f, 1.0f); },
       "invokeRepeating of a method name that was never bound"},
      {"a call of an unbound name", [&] { bound->callMethod("Pong"); }, "call of a method name that was never bound"},
      {"a routine by an unbound name", [&] { bound->startRoutine("Sleep"); }, "never bound with bindRoutine"},
      {"a dead handle",
       [&] {
         engine::Ref<engine::SceneObject> handle(scene().createObject("doomed"));
         scene().destroy(*handle);
         // Destruction waits for the end of the frame, so a frame has to pass before the handle is
         // dead.
         frames(1);
         (void)handle->name();
       },
       "used a handle to a destroyed or missing object"},
  };
  // The death check runs the fault in a child process, so the scene here is untouched and the next
  // case starts from the same state. The message is matched as a pattern against the child's error
  // output.
  for (const auto& c : cases) EXPECT_DEATH(c.fault(), c.message) << c.what;
#else
  GTEST_SKIP() << "assertions are compiled out of this build";
#endif
}

TEST_F(ProgrammerErrorTest, BoundNamesPassTheChecks) {
  bound->invoke("Ping", 0.0f);
  bound->invokeRepeating("Ping", 0.5f, 0.5f);
  EXPECT_TRUE(bound->callMethod("Ping"));
  EXPECT_TRUE(bound->startRoutine("Wait"));
  frames(1);
  // One ping comes from the direct call and one from the zero-delay invoke in the single frame;
  // the repeating call is first due after 0.5 s, far later than one frame.
  EXPECT_EQ(bound->pings, 2);
  // A name check that only logged a warning or an error would be caught here.
  for (const auto& line : log.lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

}  // namespace
