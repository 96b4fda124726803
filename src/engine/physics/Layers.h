#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Engine;

// A set of layers, one bit per layer index (0..31).
struct LayerMask {
  std::uint32_t bits = 0xFFFFFFFFu;

  static constexpr LayerMask all() { return {0xFFFFFFFFu}; }
  static constexpr LayerMask none() { return {0u}; }
  // Every layer but "Ignore Raycast": what a ray sees unless told otherwise.
  static constexpr LayerMask defaultRaycastLayers() { return {~(1u << 2)}; }
  static constexpr LayerMask of(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask{1u << static_cast<unsigned>(layer)} : none();
  }

  constexpr bool contains(int layer) const {
    return layer >= 0 && layer < 32 && (bits & (1u << static_cast<unsigned>(layer))) != 0;
  }
  constexpr LayerMask operator|(LayerMask o) const { return {bits | o.bits}; }
  constexpr LayerMask operator&(LayerMask o) const { return {bits & o.bits}; }
  constexpr LayerMask operator~() const { return {~bits}; }
  constexpr bool operator==(const LayerMask&) const = default;
};

// The game's 32 layer names and which pairs of layers collide. One record per
// engine (a game-wide service), read by every physics world at each step.
class Layers {
 public:
  static constexpr int kCount = 32;
  // The engine's own layers, named from the start. Slots 0 to 7 are the
  // engine's; a game names its own from kFirstGameLayer on.
  static constexpr int kDefault = 0;
  static constexpr int kTransparentFX = 1;
  static constexpr int kIgnoreRaycast = 2;
  // Things that only light or decorate the scene, such as props that move out of the way.
  static constexpr int kLight = 3;
  static constexpr int kWater = 4;
  static constexpr int kUI = 5;
  static constexpr int kFirstGameLayer = 8;

  Layers();

  // The engine's record, made with the default names on first use.
  static Layers& of(Engine& engine);

  // "" for an unnamed or out-of-range layer.
  const std::string& layerToName(int layer) const;
  // -1 when no layer has that name.
  int nameToLayer(std::string_view name) const;
  // Names a slot (the game's "Player", "Ai", "TrafficCar"...), replacing its
  // old name. False for an index out of range.
  bool setLayerName(int layer, std::string name);
  // The layers with these names; unknown names are left out.
  LayerMask getMask(std::initializer_list<std::string_view> names) const;

  // The collision matrix: symmetric, everything collides by default.
  void ignoreLayerCollision(int a, int b, bool ignore = true);
  bool getIgnoreLayerCollision(int a, int b) const;
  bool collides(int a, int b) const { return !getIgnoreLayerCollision(a, b); }
  // Bumped whenever the matrix changes, so worlds can refresh pairs they keep.
  std::uint64_t matrixVersion() const { return version_; }

 private:
  std::array<std::string, kCount> names_;
  std::array<std::uint32_t, kCount> collidesWith_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
