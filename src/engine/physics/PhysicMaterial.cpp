/*
 * Works out one friction or bounciness value for a contact between two surfaces whose combine
 * modes may differ.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>

namespace engine {

float combineMaterialValue(float a, MaterialCombine modeA, float b, MaterialCombine modeB) {
  // Enum order is the precedence order.
  const MaterialCombine mode = static_cast<int>(modeA) > static_cast<int>(modeB) ? modeA : modeB;
  switch (mode) {
    case MaterialCombine::Average: return 0.5f * (a + b);
    case MaterialCombine::Minimum: return std::min(a, b);
    case MaterialCombine::Multiply: return a * b;
    case MaterialCombine::Maximum: return std::max(a, b);
  }
  // Reached only when mode holds a value outside the four enumerators.
  return 0.5f * (a + b);
}

}  // namespace engine
