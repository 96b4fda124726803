/*
 * Connects a behaviour to its scene, and through that to the engine's services. Delayed calls and
 * routines are passed to the shared scheduler with this behaviour as owner, while the names they
 * use are resolved in the behaviour's own binding tables. A delayed call comes back through
 * callMethod when it is due.
 */
#include "engine/scene/Behaviour.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Assert.h"
#include "engine/scene/Scene.h"

namespace engine {

// Copies settings and bindings only; the created, started, live and hook-list state starts afresh.
// The bindings stay valid in the copy because each takes its object as an argument instead of
// capturing it.
Behaviour::Behaviour(const Behaviour& other)
    : Component(other),
      enabled_(other.enabled_),
      contactsWhileDisabled_(other.contactsWhileDisabled_),
      methods_(other.methods_),
      routines_(other.routines_) {}

void Behaviour::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  noteStructureChange();
  // Without a scene only the flag is stored.
  if (attached()) scene().refresh(*this);
}

bool Behaviour::isActiveAndEnabled() const { return live_; }

void Behaviour::onFrame() { leaveHook(FrameHook::Frame); }
void Behaviour::onPhysicsStep() { leaveHook(FrameHook::PhysicsStep); }
void Behaviour::onFrameEnd() { leaveHook(FrameHook::FrameEnd); }
void Behaviour::onGui() { leaveHook(FrameHook::Gui); }

// Reached when a hook is not overridden, but also when an override calls the base version, which
// would mark a used hook as unused. Each hook has its own bit: FrameEnd has value 2, so its bit is
// 4.
void Behaviour::leaveHook(FrameHook hook) {
  unusedHooks_ |= hookBit(hook);
  if (attached()) scene().updateHookLists(*this);
}

// The accessors below all go through scene(), so they are meant for an attached behaviour.
Engine& Behaviour::engine() const { return scene().engine(); }
const Time& Behaviour::time() const { return engine().time(); }
Time& Behaviour::mutableTime() const { return engine().time(); }
Log& Behaviour::log() const { return engine().log(); }
Input& Behaviour::input() const { return engine().input(); }
bool Behaviour::framesDrawn() const { return engine().framesDrawn(); }
SceneManager& Behaviour::scenes() const { return engine().scenes(); }
ProgressStore& Behaviour::store() const { return engine().store(); }

bool Behaviour::hasMethod(std::string_view method) const {
  return std::any_of(methods_.begin(), methods_.end(), [&](const BoundMethod& bound) { return bound.name == method; });
}

void Behaviour::invoke(std::string_view method, float delay) {
  // The scheduler stores only the name, so checking here ties a wrong one to the caller that gave
  // it.
  RICKSHAW_ASSERT(hasMethod(method), "invoke of a method name that was never bound with bindMethod");
  engine().scheduler().invoke(*this, std::string(method), static_cast<double>(delay));
}

void Behaviour::invokeRepeating(std::string_view method, float delay, float repeatRate) {
  // Negative and NaN rates also fail the test below and give a single call.
  RICKSHAW_ASSERT(hasMethod(method), "invokeRepeating of a method name that was never bound with bindMethod");
  // A zero rate would fire every frame forever; treat it as a single call.
  engine().scheduler().invoke(*this, std::string(method), static_cast<double>(delay), repeatRate > 0.0f ? static_cast<double>(repeatRate) : 0.0);
}

void Behaviour::cancelInvoke(std::string_view method) { engine().scheduler().cancelInvoke(*this, method); }
void Behaviour::cancelInvoke() { engine().scheduler().cancelAllInvokes(*this); }
bool Behaviour::isInvoking(std::string_view method) const { return engine().scheduler().isInvoking(*this, method); }
bool Behaviour::isInvoking() const { return engine().scheduler().isInvoking(*this); }

bool Behaviour::callMethod(std::string_view method) {
  // If a name was bound twice, the first binding is the one called.
  for (const auto& bound : methods_) {
    if (bound.name == method) {
      bound.call(*this);
      return true;
    }
  }
  RICKSHAW_ASSERT(false, "call of a method name that was never bound with bindMethod");
  log().warning("No method \"" + std::string(method) + "\" on " + sceneObject().name());
  return false;
}

void Behaviour::startRoutine(std::string name, Routine routine) {
  // An empty Routine has no coroutine frame to resume.
  if (!routine.valid()) return;
  engine().scheduler().start(*this, std::move(name), std::move(routine));
}

bool Behaviour::startRoutine(std::string_view name) {
  for (const auto& bound : routines_) {
    if (bound.name == name) {
      // Nothing checks for a routine already running under this name; a second start adds another,
      // and stopRoutine stops both.
      startRoutine(bound.name, bound.make(*this));
      return true;
    }
  }
  RICKSHAW_ASSERT(false, "startRoutine of a name that was never bound with bindRoutine");
  log().warning("No routine \"" + std::string(name) + "\" on " + sceneObject().name());
  return false;
}

void Behaviour::stopRoutine(std::string_view name) { engine().scheduler().stop(*this, name); }
void Behaviour::stopAllRoutines() { engine().scheduler().stopAll(*this); }
bool Behaviour::isRoutineRunning(std::string_view name) const {
  return engine().scheduler().isRunning(*this, name);
}

}  // namespace engine
