#include "modes/BoardingFillBar.h"

#include <algorithm>

namespace modes {

FillBarStep BoardingFillBar::afterStepInside(float fill) {
  FillBarStep step;
  // The bar never shows more than full, so "full" is an exact comparison.
  step.fill = std::min(fill + kFillPerPhysicsStep, kFull);
  step.complete = step.fill == kFull;
  step.holdVehicle = !step.complete;
  return step;
}

}  // namespace modes
