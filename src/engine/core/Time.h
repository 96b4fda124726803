#pragma once

#include <cstdint>

namespace engine {

// The clocks every behaviour reads. Game time follows the time scale (0 pauses
// play); real time always runs. Physics runs in whole fixed steps.
class Time {
 public:
  // Frame time, scaled. Inside a physics step it reads the fixed step instead,
  // so code shared between the frame and the step integrates correctly.
  float deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(float seconds);

  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale);

  // Game time in seconds since start: stops while the time scale is 0.
  float time() const { return static_cast<float>(gameTime_); }
  double timeAsDouble() const { return gameTime_; }
  // Real seconds since start, whatever the time scale.
  float realtimeSinceStartup() const { return static_cast<float>(realTime_); }
  double realTimeAsDouble() const { return realTime_; }
  // Game time at the start of the current physics step, counted in whole steps.
  double fixedTime() const { return static_cast<double>(fixedStepCount_) * static_cast<double>(fixedDeltaTime_); }
  std::int64_t fixedStepCount() const { return fixedStepCount_; }

  std::int64_t frameCount() const { return frameCount_; }
  bool inPhysicsStep() const { return inPhysicsStep_; }

  // Frames per second the window loop aims for; 0 or less means as fast as possible.
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // A long hitch is cut to this much game time, so play doesn't jump ahead.
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  void setMaximumDeltaTime(float seconds);

  // Driven by the engine's frame loop.
  void beginFrame(float realSeconds);
  void beginPhysicsStep() { inPhysicsStep_ = true; }
  void endPhysicsStep() {
    inPhysicsStep_ = false;
    ++fixedStepCount_;
  }

 private:
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float fixedDeltaTime_ = 0.02f;
  float timeScale_ = 1.0f;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  double gameTime_ = 0.0;
  double realTime_ = 0.0;
  std::int64_t frameCount_ = 0;
  std::int64_t fixedStepCount_ = 0;
  int targetFrameRate_ = 60;
  bool inPhysicsStep_ = false;
};

}  // namespace engine
