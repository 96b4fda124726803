/*
 * Computes fuel burn and the gauge reading from a level the caller keeps.
 */
#include "play/FuelTank.h"

#include "engine/math/MathUtil.h"

namespace play {

float FuelTank::levelAfterStep(float level, float engineRpm, float stepSeconds) const {
  // 5000 rpm at rate 0.02 for 0.5 s burns 0.005.
  const float burned = (engineRpm / kRatedEngineRpm) * consumptionRate_ * stepSeconds;
  return engine::clamp(level - burned, 0.0f, capacity_);
}

FuelGaugeReading FuelTank::readGauge(float level) {
  FuelGaugeReading reading;
  reading.fill = engine::clamp01(level);
  reading.offerRefill = reading.fill <= kRefillOfferFill;
  return reading;
}

}  // namespace play
