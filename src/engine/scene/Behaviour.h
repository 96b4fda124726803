#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace engine {

class Engine;
class Time;
class Log;
class Input;
class SceneManager;
class ProgressStore;
class Collider;
struct Collision;
class ReferenceCheck;

// The hooks a scene runs over its behaviours every frame or physics step.
enum class FrameHook : std::uint8_t { PhysicsStep, Frame, FrameEnd, Gui };
inline constexpr std::size_t kFrameHookCount = 4;

// A component with game logic. The engine calls its hooks in the frame order
// written down in docs/frame-order.md.
class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& other);
  Behaviour& operator=(const Behaviour&) = delete;
  ~Behaviour() override = default;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy of a running scene.
  bool isActiveAndEnabled() const;

  // Delayed calls by method name, in game time. The method must be bound
  // (bindMethod) under that name.
  void invoke(std::string_view method, float delay);
  void invokeRepeating(std::string_view method, float delay, float repeatRate);
  void cancelInvoke(std::string_view method);
  void cancelInvoke();  // every pending call of this behaviour
  bool isInvoking(std::string_view method) const;
  bool isInvoking() const;
  // Calls a bound method now; false (and a warning) when no such name is bound.
  bool callMethod(std::string_view method);

  // Resumable routines. By name: a routine bound with bindRoutine.
  void startRoutine(Routine routine) { startRoutine(std::string{}, std::move(routine)); }
  void startRoutine(std::string name, Routine routine);
  bool startRoutine(std::string_view name);
  void stopRoutine(std::string_view name);
  void stopAllRoutines();
  bool isRoutineRunning(std::string_view name) const;

  // The services of the engine that runs this behaviour's scene.
  Engine& engine() const;
  const Time& time() const;
  Time& mutableTime() const;
  Log& log() const;
  Input& input() const;
  SceneManager& scenes() const;
  ProgressStore& store() const;
  // False in a run nobody watches (headless): posing what is only drawn can wait.
  bool framesDrawn() const;
  // A game-wide record that must have been loaded, or a service made on
  // first use (see engine/core/Services.h).
  template <class T>
  T& requiredRecord() const;
  template <class T>
  T& service() const;

  // Hooks. Created: once, when first live. Enabled/disabled: each time it
  // becomes (in)active. First frame: once, before its first frame hook.
  virtual void onCreated() {}
  virtual void onEnabled() {}
  virtual void onFirstFrame() {}
  // The per-frame hooks left as they are here do nothing, and say so, so the
  // scene stops calling them (see Scene::runHook).
  virtual void onFrame();
  virtual void onPhysicsStep();
  virtual void onFrameEnd();
  virtual void onDisabled() {}
  virtual void onDestroyed() {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerStay(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision& /*collision*/) {}
  virtual void onCollisionStay(const Collision& /*collision*/) {}
  virtual void onCollisionExit(const Collision& /*collision*/) {}
  virtual void onGui();

  // Names every scene reference this behaviour cannot work without, so a test
  // of a hand-wired scene can report the ones left unwired (ReferenceCheck.h).
  virtual void listRequiredReferences(ReferenceCheck& /*check*/) const {}

  bool created() const { return created_; }
  bool started() const { return started_; }
  bool receivesContactsWhileDisabled() const { return contactsWhileDisabled_; }

 protected:
  // Lets the trigger and collision hooks reach this behaviour while it is
  // disabled, for one that counts contacts before it is switched on. Its
  // object must still be active: an inactive object has no colliders.
  void receiveContactsWhileDisabled(bool receive) { contactsWhileDisabled_ = receive; }
  // Makes a member callable by name (delayed calls, buttons, scripts).
  template <class T>
  void bindMethod(std::string name, void (T::*method)()) {
    methods_.push_back({std::move(name), [method](Behaviour& self) { (static_cast<T&>(self).*method)(); }});
  }
  // Makes a routine startable by name.
  template <class T>
  void bindRoutine(std::string name, Routine (T::*routine)()) {
    routines_.push_back({std::move(name), [routine](Behaviour& self) { return (static_cast<T&>(self).*routine)(); }});
  }

 private:
  friend class Scene;
  friend class SceneObject;
  struct BoundMethod {
    std::string name;
    std::function<void(Behaviour&)> call;
  };
  struct BoundRoutine {
    std::string name;
    std::function<Routine(Behaviour&)> make;
  };
  bool hasMethod(std::string_view method) const;
  void leaveHook(FrameHook hook);
  static std::uint8_t hookBit(FrameHook hook) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(hook)); }

  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // the enabled hook has run and the disabled one not since
  bool contactsWhileDisabled_ = false;
  // Where the scene's hook lists keep this behaviour: its place in the order
  // behaviours joined the scene, the hooks it has shown it does not use, and
  // the lists it is on now.
  std::uint64_t hookOrder_ = 0;
  std::uint8_t unusedHooks_ = 0;
  std::uint8_t listedHooks_ = 0;
  std::vector<BoundMethod> methods_;
  std::vector<BoundRoutine> routines_;
};

}  // namespace engine

#include "engine/Engine.h"

template <class T>
T& engine::Behaviour::requiredRecord() const {
  return engine().services().template require<T>();
}

template <class T>
T& engine::Behaviour::service() const {
  return engine().services().template getOrCreate<T>();
}
