#pragma once

namespace engine {

// How two surfaces' values combine at a contact.
enum class MaterialCombine { Average, Minimum, Multiply, Maximum };

// Surface properties of a collider. Without one, a collider behaves like
// this default: fairly grippy, not bouncy.
struct PhysicMaterial {
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0.0f;
  MaterialCombine frictionCombine = MaterialCombine::Average;
  MaterialCombine bounceCombine = MaterialCombine::Average;
};

// The combined value of a contact: the mode of higher precedence wins
// (Maximum over Multiply over Minimum over Average).
float combineMaterialValue(float a, MaterialCombine modeA, float b, MaterialCombine modeB);

}  // namespace engine
