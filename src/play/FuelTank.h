#pragma once

#include "play/CoinOffer.h"

namespace play {

// What the fuel gauge shows for a fuel level, and whether the game stops for
// the refill offer.
struct FuelGaugeReading {
  float fill = 1.0f;         // 0..1 of the gauge
  bool offerRefill = false;  // stop the level and offer a refill
};

// The carrier mode's fuel rule. A fuel level is a fraction of a full tank (1
// is full); the engine burns it in every physics step in proportion to its
// speed, and a paid refill puts it back to most of a tank.
class FuelTank {
 public:
  // A gauge at this fill or below stops the level with the refill offer.
  static constexpr float kRefillOfferFill = 0.1f;
  // Where a paid refill leaves the tank (fraction of a full tank).
  static constexpr float kRefilledLevel = 0.8f;
  // The engine speed (rpm) at which the consumption rate is burned as given.
  static constexpr float kRatedEngineRpm = 10000.0f;
  static constexpr CoinOffer kRefillOffer{50};

  // capacity: the most the tank holds (fraction of a full tank);
  // consumptionRate: fuel burned per second at kRatedEngineRpm.
  FuelTank(float capacity, float consumptionRate) : capacity_(capacity), consumptionRate_(consumptionRate) {}

  float capacity() const { return capacity_; }
  float consumptionRate() const { return consumptionRate_; }

  // The level after one physics step of the engine at this speed, held
  // between empty and the capacity.
  float levelAfterStep(float level, float engineRpm, float stepSeconds) const;

  static FuelGaugeReading readGauge(float level);

 private:
  float capacity_;
  float consumptionRate_;
};

}  // namespace play
