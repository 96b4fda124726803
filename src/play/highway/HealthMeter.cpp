#include "play/highway/HealthMeter.h"

#include <algorithm>
#include <cmath>

namespace play {

namespace {
constexpr float kTenths = 10.0f;
}

void HealthMeter::crash() { fill_ = std::max(0.0f, fill_ - kCrashStep); }

std::int32_t HealthMeter::numberFor(float fill) {
  // nearbyint rounds in the default mode: to nearest, ties to even.
  return static_cast<std::int32_t>(std::nearbyint(fill * kTenths));
}

}  // namespace play
