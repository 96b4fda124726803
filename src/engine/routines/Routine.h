#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for before it is resumed.
struct RoutineWait {
  enum class Kind { None, NextFrame, GameSeconds, RealSeconds, Until };
  Kind kind = Kind::None;
  double seconds = 0.0;                // for the timed waits, as asked
  std::function<bool()> condition;     // for Until
};

// A resumable routine: a C++20 coroutine that the engine resumes between
// frames. Write it as a member returning Routine and `co_await` one of
// nextFrame(), waitSeconds(s), waitRealSeconds(s) or waitUntil(f).
//
// Started through Behaviour::startRoutine, it runs at once up to its first
// wait, and ends with its object (destroyed or deactivated).
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // The game has no exceptions; one escaping a routine is a programming error.
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) { handle.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resume in the next frame.
inline detail::WaitAwaiter nextFrame() { return {{RoutineWait::Kind::NextFrame, 0.0, {}}}; }
// Resume after this many seconds of game time (stops while the time scale is 0).
inline detail::WaitAwaiter waitSeconds(double seconds) { return {{RoutineWait::Kind::GameSeconds, seconds, {}}}; }
// Resume after this many real seconds, whatever the time scale.
inline detail::WaitAwaiter waitRealSeconds(double seconds) { return {{RoutineWait::Kind::RealSeconds, seconds, {}}}; }
// Resume in the first frame at which the condition holds.
inline detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
  return {{RoutineWait::Kind::Until, 0.0, std::move(condition)}};
}

}  // namespace engine
