#pragma once

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/routines/Scheduler.h"
#include "engine/scenes/SceneManager.h"

namespace engine {

class ProgressStore;

// Drawing and the GUI pass, supplied by the window layer; headless runs have none.
class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  virtual void render(class Scene& scene) = 0;
};

// The services one game instance runs on, and the frame loop's body.
class Engine {
 public:
  explicit Engine(Log& log);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  Log& log() { return log_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  Scheduler& scheduler() { return scheduler_; }
  SceneManager& scenes() { return scenes_; }
  Services& services() { return services_; }
  // The player's progress. Until one is given, an in-memory store serves.
  ProgressStore& store();
  void setStore(std::unique_ptr<ProgressStore> store);

  void setRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
  // Whether anyone sees the frames. A headless run says no, and behaviours
  // that only pose what is drawn (wheel models, birds, walkers' limbs) rest.
  void setFramesDrawn(bool drawn) { framesDrawn_ = drawn; }
  bool framesDrawn() const { return framesDrawn_; }
  // Catch-up cap after a hitch: more steps than this in one frame are dropped.
  void setMaxPhysicsStepsPerFrame(int steps) { maxPhysicsSteps_ = steps > 0 ? steps : 1; }

  // One frame of the loop, after realSeconds of real time.
  void frame(float realSeconds);

  // The game asked to quit (the quit button); the loop that owns the engine ends.
  void requestQuit(int exitCode = 0) {
    quitRequested_ = true;
    exitCode_ = exitCode;
  }
  bool quitRequested() const { return quitRequested_; }
  int exitCode() const { return exitCode_; }

 private:
  Log& log_;
  Time time_;
  Input input_;
  Scheduler scheduler_{time_};
  Services services_{log_};
  std::unique_ptr<ProgressStore> store_;
  SceneManager scenes_{*this};
  FrameRenderer* renderer_ = nullptr;
  bool framesDrawn_ = true;
  double accumulator_ = 0.0;
  int maxPhysicsSteps_ = 8;
  bool quitRequested_ = false;
  int exitCode_ = 0;
};

}  // namespace engine
