#pragma once

#include <optional>

#include "engine/input/InputScript.h"

namespace engine {
class Engine;
}

namespace app {

// Steps the engine with a fixed simulated frame time, so every run with the
// same inputs is the same run.
class HeadlessRunner {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  explicit HeadlessRunner(engine::Engine& engine) : engine_(engine) {}

  void setScript(engine::InputScript& script) { script_ = &script; }
  // Runs until the frame limit, the end of the script or a quit request,
  // whichever comes first. No limit and no script: until a quit request.
  long run(std::optional<long> frameLimit);

 private:
  engine::Engine& engine_;
  engine::InputScript* script_ = nullptr;
};

}  // namespace app
