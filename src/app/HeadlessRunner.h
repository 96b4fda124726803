#pragma once

#include <functional>
#include <optional>

#include "engine/input/InputScript.h"

namespace engine {
class Engine;
}

namespace app {

class ReplayPlayer;
class ReplayRecorder;

// Steps the engine with a fixed simulated frame time, so every run with the
// same inputs is the same run.
class HeadlessRunner {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  explicit HeadlessRunner(engine::Engine& engine) : engine_(engine) {}

  void setScript(engine::InputScript& script) { script_ = &script; }
  // Records every frame's inputs and length into a replay.
  void setRecorder(ReplayRecorder& recorder) { recorder_ = &recorder; }
  // Plays a replay instead of the script: its inputs, its frame lengths, and
  // the run ends with its last frame.
  void setReplay(ReplayPlayer& replay) { replay_ = &replay; }
  // Ends the run once `done` answers true after a frame, and `lingerFrames`
  // frames more have run (so what the last event shows gets printed too).
  void stopWhen(std::function<bool()> done, long lingerFrames = 0) {
    done_ = std::move(done);
    linger_ = lingerFrames > 0 ? lingerFrames : 0;
  }
  // Runs until the frame limit, the end of the script, the stop condition or
  // a quit request, whichever comes first. No limit and no script: until a
  // quit request or the stop condition.
  long run(std::optional<long> frameLimit);
  // Whether the last run ended on the stop condition.
  bool stoppedByCondition() const { return stopped_; }

 private:
  engine::Engine& engine_;
  engine::InputScript* script_ = nullptr;
  ReplayRecorder* recorder_ = nullptr;
  ReplayPlayer* replay_ = nullptr;
  std::function<bool()> done_;
  long linger_ = 0;
  bool stopped_ = false;
};

}  // namespace app
