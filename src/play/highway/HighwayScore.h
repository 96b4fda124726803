#pragma once

#include <cstdint>

namespace play {

// The highway drive's score sheet: points for speed, coins and near misses,
// distance, time spent fast and time spent in the opposite lanes, and the
// near-miss combo that lapses two seconds after the last near miss.
class HighwayScore {
 public:
  struct Settings {
    float minimumSpeedForGainScore = 30.0f;  // km/h; slower earns no points
    float minimumSpeedForHighSpeed = 50.0f;  // km/h; faster counts as high speed
    float pointsPerKmhSecond = 0.05f;        // points per (km/h x second)
    float comboSeconds = 2.0f;               // a combo lapses this long after a near miss
    float pointsPerNearMiss = 50.0f;         // times the combo reached
  };
  static constexpr float kCoinPoints = 10.0f;
  static constexpr float kMetresPerKilometre = 1000.0f;

  HighwayScore() = default;
  explicit HighwayScore(const Settings& settings) : settings_(settings) {}

  // One frame of driving at `speed` km/h lasting `seconds`, having moved
  // `metres`; `oppositeLane` when the rickshaw is on the far side of a two-way road.
  void drive(float speed, float seconds, float metres, bool twoWay, bool oppositeLane);
  void coin() { score_ += kCoinPoints; ++coins_; }
  void nearMiss();
  // Any collision ends the combo.
  void collision() { combo_ = 0; }

  float score() const { return score_; }
  float distanceKm() const { return distanceKm_; }
  std::int32_t combo() const { return combo_; }
  std::int32_t maxCombo() const { return maxCombo_; }
  std::int32_t nearMisses() const { return nearMisses_; }
  std::int32_t coins() const { return coins_; }
  float comboTime() const { return comboTime_; }  // seconds
  float highSpeedCurrent() const { return highSpeedCurrent_; }
  float highSpeedTotal() const { return highSpeedTotal_; }
  float oppositeDirectionCurrent() const { return oppositeCurrent_; }
  float oppositeDirectionTotal() const { return oppositeTotal_; }
  const Settings& settings() const { return settings_; }

 private:
  Settings settings_;
  float score_ = 0.0f;
  float distanceKm_ = 0.0f;
  std::int32_t combo_ = 0;
  std::int32_t maxCombo_ = 0;
  std::int32_t nearMisses_ = 0;
  std::int32_t coins_ = 0;
  float comboTime_ = 0.0f;
  float highSpeedCurrent_ = 0.0f;
  float highSpeedTotal_ = 0.0f;
  float oppositeCurrent_ = 0.0f;
  float oppositeTotal_ = 0.0f;
};

}  // namespace play
