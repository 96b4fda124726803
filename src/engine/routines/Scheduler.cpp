/*
 * Keeps two lists, delayed calls and suspended coroutines, and advances them in separate passes. A
 * call is picked by due time and handed back to its owner by name; a routine is parked by settle
 * after each resume and tested by isDue in later frames. Entries hold a Ref, which tells whether
 * the owner still exists, and a raw pointer that is only compared. While routines are being
 * resumed, stopping one just marks it, and dropDead frees the coroutine frames afterwards.
 */
#include "engine/routines/Scheduler.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Scheduler::~Scheduler() { clear(); }

void Scheduler::invoke(Behaviour& owner, std::string method, double delay, double repeat) {
  // Written as a negation so that a NaN delay, for which the comparison is false, becomes 0 just
  // like a negative one.
  if (!(delay >= 0.0)) delay = 0.0;
  calls_.push_back({Ref<Behaviour>(owner), &owner, std::move(method), time_.timeAsDouble() + delay, repeat,
                    nextOrder_++});
}

void Scheduler::cancelInvoke(const Behaviour& owner, std::string_view method) {
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                              [&](const DelayedCall& c) { return c.ownerKey == &owner && c.method == method; }),
               calls_.end());
}

void Scheduler::cancelAllInvokes(const Behaviour& owner) {
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [&](const DelayedCall& c) { return c.ownerKey == &owner; }),
               calls_.end());
}

bool Scheduler::isInvoking(const Behaviour& owner, std::string_view method) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
    // The owner test leaves out calls whose owner is gone but which dropDead has not yet removed.
    return c.ownerKey == &owner && c.method == method && c.owner;
  });
}

bool Scheduler::isInvoking(const Behaviour& owner) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) { return c.ownerKey == &owner && c.owner; });
}

void Scheduler::runDueCalls() {
  const double now = time_.timeAsDouble();
  // Only calls made before this pass; each one is looked up again before it
  // fires, because an earlier call may have cancelled it.
  const std::uint64_t passLimit = nextOrder_;
  for (;;) {
    auto best = calls_.end();
    for (auto it = calls_.begin(); it != calls_.end(); ++it) {
      if (it->order >= passLimit || it->due > now) continue;
      // The earliest due time wins and ties go to the lower order number: of two calls due at 2.0
      // with orders 5 and 3, order 3 fires first.
      if (best == calls_.end() || it->due < best->due || (it->due == best->due && it->order < best->order)) best = it;
    }
    if (best == calls_.end()) break;
    // Taken out of the list before the method runs, since that method may add or cancel calls and
    // so invalidate the iterator.
    DelayedCall call = std::move(*best);
    calls_.erase(best);
    Behaviour* owner = call.owner.get();
    if (!owner) continue;
    if (call.repeat > 0.0) {
      // Keeps its place in the order of the next pass.
      call.due += call.repeat;
      // Missed repeats are skipped, not made up: due 1.0, repeat 0.5 and now 3.2 give 1.5, still
      // past, so the next is 3.7.
      if (call.due <= now) call.due = now + call.repeat;
      call.order = nextOrder_++;
      // Queued before the method runs, so the method can cancel its own repetition.
      calls_.push_back(call);
    }
    owner->callMethod(call.method);
  }
}

void Scheduler::start(Behaviour& owner, std::string name, Routine routine) {
  // release() takes the frame away from the Routine, whose destructor would otherwise destroy it.
  RunningRoutine running{Ref<Behaviour>(owner), &owner, std::move(name), routine.release()};
  running.handle.resume();
  if (!settle(running)) return;
  routines_.push_back(std::move(running));
}

bool Scheduler::settle(RunningRoutine& routine) {
  // The final suspend keeps a finished frame alive, so done() can be asked here and the frame must
  // be destroyed by hand.
  if (routine.handle.done()) {
    destroy(routine);
    return false;
  }
  RoutineWait& wait = routine.handle.promise().wait;
  routine.suspendedAtFrame = time_.frameCount();
  // Timed waits become absolute times on their own clock: waiting 2 seconds from game time 10.5 is
  // due at 12.5.
  switch (wait.kind) {
    case RoutineWait::Kind::GameSeconds: routine.due = time_.timeAsDouble() + wait.seconds; break;
    case RoutineWait::Kind::RealSeconds: routine.due = time_.realTimeAsDouble() + wait.seconds; break;
    default: routine.due = 0.0; break;
  }
  return true;
}

bool Scheduler::isDue(const RunningRoutine& routine) const {
  const RoutineWait& wait = routine.handle.promise().wait;
  // Nothing resumes in the frame it suspended in.
  if (time_.frameCount() <= routine.suspendedAtFrame) return false;
  switch (wait.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame: return true;
    case RoutineWait::Kind::GameSeconds: return time_.timeAsDouble() >= routine.due;
    case RoutineWait::Kind::RealSeconds: return time_.realTimeAsDouble() >= routine.due;
    // Calling an empty std::function throws, so a missing condition counts as met.
    case RoutineWait::Kind::Until: return !wait.condition || wait.condition();
  }
  return true;
}

void Scheduler::resumeDueRoutines() {
  resuming_ = true;
  // Index loop: routines started while resuming are appended and wait for the next frame.
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
    RunningRoutine& r = routines_[i];
    if (r.stopped || !r.owner) continue;
    if (!isDue(r)) continue;
    Routine::Handle handle = r.handle;
    handle.resume();
    // The vector may have grown during the resume; look the entry up again.
    RunningRoutine& again = routines_[i];
    // A finished routine was already destroyed by settle; the mark makes later passes skip its
    // empty entry until dropDead erases it.
    if (!again.stopped && !settle(again)) again.stopped = true;
  }
  resuming_ = false;
  dropDead();
}

void Scheduler::stop(const Behaviour& owner, std::string_view name) {
  for (auto& r : routines_)
    if (r.ownerKey == &owner && r.name == name) r.stopped = true;
  // Erasing during the resume loop would shift the entries it indexes.
  if (!resuming_) dropDead();
}

void Scheduler::stopAll(const Behaviour& owner) {
  for (auto& r : routines_)
    if (r.ownerKey == &owner) r.stopped = true;
  if (!resuming_) dropDead();
}

bool Scheduler::isRunning(const Behaviour& owner, std::string_view name) const {
  return std::any_of(routines_.begin(), routines_.end(), [&](const RunningRoutine& r) {
    return r.ownerKey == &owner && r.name == name && !r.stopped && r.owner;
  });
}

void Scheduler::destroy(RunningRoutine& routine) {
  if (routine.handle) routine.handle.destroy();
  // The empty handle prevents a second destroy and is what dropDead erases by.
  routine.handle = {};
}

void Scheduler::dropDead() {
  // A routine frame is never destroyed while it is the one running.
  if (resuming_) {
    for (auto& r : routines_)
      if (!r.owner) r.stopped = true;
    return;
  }
  for (auto& r : routines_)
    if (r.stopped || !r.owner) destroy(r);
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RunningRoutine& r) { return !r.handle; }),
                  routines_.end());
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const DelayedCall& c) { return !c.owner; }),
               calls_.end());
}

void Scheduler::clear() {
  // Coroutine handles do not free their frames when they go away, so this must come before
  // emptying the list.
  for (auto& r : routines_) destroy(r);
  routines_.clear();
  calls_.clear();
}

}  // namespace engine
