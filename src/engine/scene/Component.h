#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/core/Assert.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;
class Transform;
class Scene;

// Something attached to a scene object: a behaviour, a collider, a light...
class Component : public TrackedObject {
 public:
  Component() = default;
  // A copy belongs to no object until it is attached.
  Component(const Component& other) : TrackedObject(other) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  SceneObject& sceneObject() const {
    RICKSHAW_ASSERT(owner_ != nullptr, "a component that belongs to no object was asked for its object");
    return *owner_;
  }
  Transform& transform() const;
  Scene& scene() const;
  bool attached() const { return owner_ != nullptr; }
  // Marked for removal at the end of the frame.
  bool destroyPending() const { return destroyPending_; }

  // Copying a template copies its components through this; a component that
  // can't be copied returns nullptr and the copy goes without it.
  virtual std::unique_ptr<Component> clone() const { return nullptr; }
  // Called on the copy once the whole template has been copied.
  virtual void remapReferences(const CloneMap& /*map*/) {}

  // Counts every change that can alter what a lookup through the hierarchy
  // finds: a component attached or marked for removal, a behaviour switched on
  // or off, an object given a new parent. A lookup kept at one count holds
  // until the count moves.
  static std::uint64_t structureVersion() { return structureClock_.load(std::memory_order_relaxed); }
  static void noteStructureChange() { structureClock_.fetch_add(1, std::memory_order_relaxed); }

 protected:
  template <class T>
  static std::unique_ptr<Component> cloneAs(const T& self) {
    return std::make_unique<T>(self);
  }

 private:
  friend class SceneObject;
  friend class Scene;
  SceneObject* owner_ = nullptr;
  bool destroyPending_ = false;
  // Shared by every scene and engine in the process (tests run several side by side).
  inline static std::atomic<std::uint64_t> structureClock_{0};
};

}  // namespace engine
