/*
 * Keeps a name for each of 32 layers beside a bit matrix in which bit b of row a is set while
 * layers a and b collide. Name lookups yield indices and masks, and pair changes write both rows,
 * then bump a version. An out-of-range index changes nothing and gets a neutral answer.
 */
#include "engine/physics/Layers.h"

#include "engine/Engine.h"

namespace engine {

Layers::Layers() {
  names_[kDefault] = "Default";
  names_[kTransparentFX] = "TransparentFX";
  names_[kIgnoreRaycast] = "Ignore Raycast";
  names_[kLight] = "Light";
  names_[kWater] = "Water";
  names_[kUI] = "UI";
  collidesWith_.fill(0xFFFFFFFFu);
}

Layers& Layers::of(Engine& engine) { return engine.services().getOrCreate<Layers>(); }

const std::string& Layers::layerToName(int layer) const {
  static const std::string empty;
  return layer >= 0 && layer < kCount ? names_[static_cast<std::size_t>(layer)] : empty;
}

int Layers::nameToLayer(std::string_view name) const {
  // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them,
  // slot 6 at the start.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names_[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

bool Layers::setLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) return false;
  names_[static_cast<std::size_t>(layer)] = std::move(name);
  return true;
}

LayerMask Layers::getMask(std::initializer_list<std::string_view> names) const {
  LayerMask mask = LayerMask::none();
  for (std::string_view n : names) mask = mask | LayerMask::of(nameToLayer(n));
  return mask;
}

void Layers::ignoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= kCount || b < 0 || b >= kCount) return;
  const auto ua = static_cast<std::size_t>(a);
  const auto ub = static_cast<std::size_t>(b);
  const std::uint32_t bitA = 1u << ua;
  const std::uint32_t bitB = 1u << ub;
  if (ignore) {
    // For layers 8 and 9 this clears bit 9 of row 8 and bit 8 of row 9, so either argument order
    // reads the same answer.
    collidesWith_[ua] &= ~bitB;
    collidesWith_[ub] &= ~bitA;
  } else {
    collidesWith_[ua] |= bitB;
    collidesWith_[ub] |= bitA;
  }
  ++version_;
}

bool Layers::getIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a >= kCount || b < 0 || b >= kCount) return false;
  // A clear bit means the pair is ignored.
  return (collidesWith_[static_cast<std::size_t>(a)] & (1u << static_cast<unsigned>(b))) == 0;
}

}  // namespace engine
