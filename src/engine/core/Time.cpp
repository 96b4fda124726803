/*
 * Advances the real and game clocks from one measured frame, and refuses settings that are not
 * finite.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Time::setFixedDeltaTime(float seconds) {
  // A zero or negative step would stall the accumulator loop forever.
  if (!(seconds > 0.0001f) || !std::isfinite(seconds)) return;
  fixedDeltaTime_ = seconds;
}

void Time::setTimeScale(float scale) {
  if (!std::isfinite(scale)) return;
  timeScale_ = std::clamp(scale, 0.0f, 100.0f);
}

void Time::setMaximumDeltaTime(float seconds) {
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
  maximumDeltaTime_ = seconds;
}

void Time::beginFrame(float realSeconds) {
  if (!(realSeconds >= 0.0f) || !std::isfinite(realSeconds)) realSeconds = 0.0f;
  ++frameCount_;
  unscaledDeltaTime_ = realSeconds;
  realTime_ += static_cast<double>(realSeconds);
  // The cut comes before the scale: with the default limit, a 0.5 s frame gives 0.333 s of game
  // time at scale 1 and 0.667 s at scale 2, while real time gains 0.5 s.
  deltaTime_ = std::min(realSeconds, maximumDeltaTime_) * timeScale_;
  gameTime_ += static_cast<double>(deltaTime_);
}

}  // namespace engine
