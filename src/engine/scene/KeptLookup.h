#pragma once

#include <cstdint>
#include <utility>

#include "engine/scene/Component.h"

namespace engine {

// The answer of a lookup through the scene's structure (a component beside
// this one, one up the hierarchy, the list of those), kept until
// Component::structureVersion() moves. Any change to which components sit
// where bumps that version first, and nothing is freed before that, so a
// kept answer is good while it holds. A copy (a cloned behaviour) looks again
// on its own object.
template <class Answer>
class KeptAnswer {
 public:
  KeptAnswer() = default;
  KeptAnswer(const KeptAnswer&) {}
  KeptAnswer& operator=(const KeptAnswer&) {
    forget();
    return *this;
  }

  // `find` is asked only when the structure has changed since the last answer.
  template <class Find>
  const Answer& get(Find&& find) const {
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
  mutable Answer value_{};
};

// A kept answer about one object (its components, say), asked of objects
// that may change: asked again when the scene's structure changed or when it
// is asked about another object than last time. The object is only compared,
// never followed, so one that has gone since (which moved the structure
// version anyway) costs nothing.
template <class Key, class Answer>
class KeptAnswerAbout {
 public:
  template <class Find>
  const Answer& get(const Key* key, Find&& find) const {
    if (key != key_) {
      answer_.forget();
      key_ = key;
    }
    return answer_.get(std::forward<Find>(find));
  }

 private:
  mutable const Key* key_ = nullptr;
  KeptAnswer<Answer> answer_;
};

// The common case: one component found, or none.
template <class T>
using KeptLookup = KeptAnswer<T*>;

}  // namespace engine
