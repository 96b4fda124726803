#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Assert.h"

namespace engine {

// Shared between an object and every handle to it; cleared when the object is
// destroyed, so a stale handle resolves to nothing instead of dangling.
struct Liveness {
  bool alive = true;
};

// Base of everything a scene can destroy while others still point at it
// (objects, components, behaviours).
class TrackedObject {
 public:
  TrackedObject() : liveness_(std::make_shared<Liveness>()) {}
  // A copy is a new object with a life of its own.
  TrackedObject(const TrackedObject&) : liveness_(std::make_shared<Liveness>()) {}
  TrackedObject& operator=(const TrackedObject&) { return *this; }
  virtual ~TrackedObject() { liveness_->alive = false; }

  bool isAlive() const { return liveness_->alive; }
  const std::shared_ptr<Liveness>& liveness() const { return liveness_; }

 protected:
  friend class Scene;
  void markGone() { liveness_->alive = false; }

 private:
  std::shared_ptr<Liveness> liveness_;
};

// Maps originals to their copies while a template is copied, so copied
// behaviours can point at the copied parts instead of the template's.
class CloneMap {
 public:
  void add(const TrackedObject* original, TrackedObject* copy) { map_[original] = copy; }
  TrackedObject* find(const TrackedObject* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<const TrackedObject*, TrackedObject*> map_;
};

// A weak handle: reads as empty once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* object) : object_(object), liveness_(object ? object->liveness() : nullptr) {}  // NOLINT
  Ref(T& object) : Ref(&object) {}                                                       // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

  T* get() const { return (liveness_ && liveness_->alive) ? object_ : nullptr; }
  T* operator->() const {
    T* object = get();
    RICKSHAW_ASSERT(object != nullptr, "used a handle to a destroyed or missing object");
    return object;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    object_ = nullptr;
    liveness_.reset();
  }

  // After a template copy: points at the copy of what it pointed at, when the
  // target was part of the copied template; otherwise unchanged.
  void remap(const CloneMap& map) {
    if (!object_) return;
    if (TrackedObject* copy = map.find(object_)) *this = Ref(dynamic_cast<T*>(copy));
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  T* object_ = nullptr;
  std::shared_ptr<const Liveness> liveness_;
};

}  // namespace engine
