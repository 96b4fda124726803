/*
 * Adds up a drive frame by frame, with near misses feeding a combo that lapses by the clock
 * drive() advances.
 */
#include "play/highway/HighwayScore.h"

#include <algorithm>

namespace play {

namespace {
constexpr float kHalf = 0.5f;
}

void HighwayScore::drive(float speed, float seconds, float metres, bool twoWay, bool oppositeLane) {
  distanceKm_ += metres / kMetresPerKilometre;
  if (speed >= settings_.minimumSpeedForGainScore) score_ += speed * seconds * settings_.pointsPerKmhSecond;
  if (speed < settings_.minimumSpeedForHighSpeed) {
    highSpeedCurrent_ = 0.0f;
  } else {
    highSpeedCurrent_ += seconds;
    highSpeedTotal_ += seconds;
  }
  // The opposite lane counts from half the high-speed threshold, 25 km/h by default.
  if (twoWay && oppositeLane && speed >= settings_.minimumSpeedForHighSpeed * kHalf) {
    oppositeCurrent_ += seconds;
    oppositeTotal_ += seconds;
  } else {
    oppositeCurrent_ = 0.0f;
  }
  comboTime_ += seconds;
  if (comboTime_ >= settings_.comboSeconds) combo_ = 0;
}

void HighwayScore::nearMiss() {
  ++nearMisses_;
  ++combo_;
  maxCombo_ = std::max(maxCombo_, combo_);
  comboTime_ = 0.0f;
  // The combo has already grown here, so by default the first miss earns 50 points and a second in
  // time 100.
  score_ += settings_.pointsPerNearMiss * static_cast<float>(combo_);
}

}  // namespace play
