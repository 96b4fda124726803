#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {

// The answer of a lookup through the scene's structure (a component beside
// this one, one up the hierarchy), kept until Component::structureVersion()
// moves. Any change to which components sit where bumps that version first,
// and nothing is freed before that, so a kept pointer is good while it holds.
// A copy (a cloned behaviour) looks again on its own object.
template <class T>
class KeptLookup {
 public:
  KeptLookup() = default;
  KeptLookup(const KeptLookup&) {}
  KeptLookup& operator=(const KeptLookup&) {
    forget();
    return *this;
  }

  // `find` is asked only when the structure has changed since the last answer.
  template <class Find>
  T* get(Find&& find) const {
    const std::uint64_t version = Component::structureVersion();
    if (version != version_) {
      value_ = find();
      version_ = version;
    }
    return value_;
  }
  void forget() const { version_ = kNever; }

 private:
  static constexpr std::uint64_t kNever = ~std::uint64_t{0};
  mutable std::uint64_t version_ = kNever;
  mutable T* value_ = nullptr;
};

}  // namespace engine
