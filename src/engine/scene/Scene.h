#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Engine;

// What a scene's physics world offers the frame loop: one world step per fixed
// step, then the contact and trigger events gathered during it.
class ScenePhysics {
 public:
  virtual ~ScenePhysics() = default;
  virtual void step(float seconds) = 0;
  virtual void dispatchEvents() = 0;
};

// A loaded scene: owns its objects and runs their behaviours' hooks.
class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  Engine& engine() const { return engine_; }
  // A running scene calls hooks; one still being built or loaded does not.
  bool running() const { return running_; }

  SceneObject& createObject(std::string name, Transform* parent = nullptr);
  // Copies a template with everything below it; the copy is named like the
  // template with "(Clone)" after it. Without a parent the copy takes the
  // template's world pose; under a parent it keeps the template's local pose.
  SceneObject& instantiate(const SceneObject& original, Transform* parent = nullptr);
  SceneObject& instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation);

  // Destruction waits for the end of the frame; handles read as gone after it.
  void destroy(SceneObject& object);
  void destroy(Component& component);

  // Only active objects are found, as a player would see them.
  SceneObject* find(std::string_view nameOrPath) const;
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findObjectsWithTag(std::string_view tag) const;
  // Both read a per-type list that follows components as they come and go,
  // so a behaviour may ask every frame without walking the scene.
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (const TypedComponent& entry : componentsOfType<T>())
      if (isFindable(entry, includeInactive)) return static_cast<T*>(entry.typed);
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const TypedComponent& entry : componentsOfType<T>())
      if (isFindable(entry, includeInactive)) out.push_back(static_cast<T*>(entry.typed));
    return out;
  }
  std::vector<SceneObject*> rootObjects() const;
  std::size_t objectCount() const { return objects_.size(); }

  ScenePhysics* physics() const { return physics_.get(); }
  void setPhysics(std::unique_ptr<ScenePhysics> physics) { physics_ = std::move(physics); }

  // Driven by the engine.
  void start();     // created and enabled hooks of everything already built
  void shutdown();  // disabled and destroyed hooks of everything
  void runFirstFrameHooks();
  void runPhysicsStepHooks();
  void runFrameHooks();
  void runFrameEndHooks();
  void runGuiHooks();
  void flushDestroyed();

 private:
  friend class SceneObject;
  friend class Behaviour;
  void registerComponent(Component& component);
  void refresh(Behaviour& behaviour);
  void refreshObjectTree(SceneObject& object);
  void queueFirstFrame(Behaviour& behaviour);
  SceneObject& cloneTree(const SceneObject& original, Transform* parent, CloneMap& map,
                         std::vector<Component*>& copies);
  // The behaviours that take part in one per-frame hook: live, started and
  // not known to leave the hook empty, in the order they joined the scene.
  // Kept up to date as behaviours come and go, so a pass walks no others.
  struct HookList {
    std::vector<Behaviour*> members;
    std::uint64_t changes = 0;
  };
  void updateHookLists(Behaviour& behaviour);
  template <class Call>
  void runHook(FrameHook hook, Call call);
  void collectForDestroy(SceneObject& object, std::vector<SceneObject*>& out);

  // The components of one type in scene order, active or not, kept in step
  // with the scene as components come and go so that a lookup walks no objects.
  struct TypedComponent {
    const SceneObject* object = nullptr;
    const Component* component = nullptr;
    void* typed = nullptr;  // the component as the list's type
  };
  struct TypedComponentList {
    void* (*asType)(Component&) = nullptr;  // null when the component is not of the type
    bool filled = false;
    std::vector<TypedComponent> entries;
  };
  template <class T>
  static void* asTypeOf(Component& component) {
    T* typed = dynamic_cast<T*>(&component);
    return typed ? const_cast<void*>(static_cast<const void*>(typed)) : nullptr;
  }
  template <class T>
  const std::vector<TypedComponent>& componentsOfType() const {
    TypedComponentList& list = componentsByType_[std::type_index(typeid(T))];
    if (!list.filled) {
      list.asType = &asTypeOf<T>;
      fillTypedList(list);
    }
    return list.entries;
  }
  static bool isFindable(const TypedComponent& entry, bool includeInactive) {
    return !entry.object->destroyPending() && (includeInactive || entry.object->activeInHierarchy()) &&
           !entry.component->destroyPending();
  }
  void fillTypedList(TypedComponentList& list) const;
  void addToTypedLists(Component& component);
  void dropFreedFromTypedLists();

  Engine& engine_;
  std::string name_;
  int buildIndex_;
  bool running_ = false;
  int holdHooks_ = 0;  // > 0 while a template copy is being put together
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  std::array<HookList, kFrameHookCount> hookLists_;
  std::uint64_t nextHookOrder_ = 0;
  std::vector<Ref<Behaviour>> firstFrameQueue_;
  std::vector<SceneObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::unique_ptr<ScenePhysics> physics_;
  mutable std::unordered_map<std::type_index, TypedComponentList> componentsByType_;
};

}  // namespace engine
