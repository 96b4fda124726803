#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace vehicle {

// A class-wide event: listeners subscribe with a callback and get a token back
// to unsubscribe with.
template <class... Args>
class ControllerEvent {
 public:
  using Listener = std::function<void(Args...)>;

  int subscribe(Listener listener) {
    listeners_.push_back({++lastToken_, std::move(listener)});
    return lastToken_;
  }
  void unsubscribe(int token) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->first == token) {
        listeners_.erase(it);
        return;
      }
  }
  // Listeners may unsubscribe while it runs; a copy of the list is called.
  void raise(Args... args) const {
    const auto copy = listeners_;
    for (const auto& entry : copy) entry.second(args...);
  }
  std::size_t listenerCount() const { return listeners_.size(); }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int lastToken_ = 0;
};

}  // namespace vehicle
