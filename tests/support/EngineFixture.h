#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"

namespace testing_support {

// An engine with one scene built by the test, stepped with a fixed frame time.
class EngineFixture : public ::testing::Test {
 protected:
  // Declared before the engine so behaviours may write to it until the last
  // scene is gone.
  std::vector<std::string> journal;
  engine::Log log;
  engine::Engine engine{log};

  void TearDown() override { engine.scenes().unloadAll(); }

  // Registers a scene (index = order of calls) built by the given function.
  int addScene(std::vector<std::string> names, std::function<void(engine::Scene&)> build) {
    return engine.scenes().list().add(std::move(names), std::move(build));
  }
  // Starts on a scene built by the function, before any frame.
  engine::Scene& startScene(std::function<void(engine::Scene&)> build) {
    const int index = addScene({"Test" + std::to_string(engine.scenes().list().size())}, std::move(build));
    engine.scenes().startWith(index);
    return *engine.scenes().activeScene();
  }
  void frames(int count, float seconds = 0.02f) {
    for (int i = 0; i < count; ++i) engine.frame(seconds);
  }
  // Steps frames until the given game or real time has passed.
  void runFor(float seconds, float frameSeconds = 0.02f) {
    const int n = static_cast<int>(seconds / frameSeconds + 0.5f);
    frames(n, frameSeconds);
  }
  engine::Scene& scene() { return *engine.scenes().activeScene(); }
};

}  // namespace testing_support
