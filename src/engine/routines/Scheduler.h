#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"

namespace engine {

class Behaviour;
class Time;

// Delayed calls by method name and resumable routines of every behaviour.
// Both run after the frame hooks; both die with the behaviour that owns them.
class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // Delayed calls, in game time. A repeat of 0 fires once.
  void invoke(Behaviour& owner, std::string method, double delay, double repeat = 0.0);
  void cancelInvoke(const Behaviour& owner, std::string_view method);
  void cancelAllInvokes(const Behaviour& owner);
  bool isInvoking(const Behaviour& owner, std::string_view method) const;
  bool isInvoking(const Behaviour& owner) const;

  // Runs the routine at once up to its first wait; keeps it if it waits.
  void start(Behaviour& owner, std::string name, Routine routine);
  void stop(const Behaviour& owner, std::string_view name);
  void stopAll(const Behaviour& owner);
  bool isRunning(const Behaviour& owner, std::string_view name) const;
  std::size_t routineCount() const { return routines_.size(); }
  std::size_t pendingCallCount() const { return calls_.size(); }

  // The frame's pass: due delayed calls in order of their time, then due routines.
  void runDueCalls();
  void resumeDueRoutines();
  // Drops what belongs to behaviours that are gone.
  void dropDead();
  void clear();

 private:
  struct DelayedCall {
    Ref<Behaviour> owner;
    const Behaviour* ownerKey;
    std::string method;
    double due;
    double repeat;
    std::uint64_t order;
  };
  struct RunningRoutine {
    Ref<Behaviour> owner;
    const Behaviour* ownerKey;
    std::string name;
    Routine::Handle handle;
    double due = 0.0;
    std::int64_t suspendedAtFrame = 0;
    bool stopped = false;
  };
  // After a resume: records when the routine wants to run next, or ends it.
  bool settle(RunningRoutine& routine);
  bool isDue(const RunningRoutine& routine) const;
  static void destroy(RunningRoutine& routine);

  const Time& time_;
  std::vector<DelayedCall> calls_;
  std::vector<RunningRoutine> routines_;
  std::uint64_t nextOrder_ = 0;
  bool resuming_ = false;
};

}  // namespace engine
