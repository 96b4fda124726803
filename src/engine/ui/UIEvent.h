#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {

// What a button, slider, toggle or scroll view calls when it acts. Two kinds of
// listener:
//  - method calls: a behaviour and the name of a bound method (bindMethod), as a
//    scene wires a button to an operation. They survive template copies: the
//    target is remapped to the copy when it was part of the template. They take
//    no argument; the called behaviour reads the element's value itself.
//  - functions added in code; a copy of the element keeps the same function, so
//    lambdas that capture template objects still point at the template's.
// Method calls run first, in the order added, then the functions.
template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = std::size_t;

  ListenerId addListener(Listener listener) {
    const ListenerId id = ++lastId_;
    listeners_.push_back({id, std::move(listener)});
    return id;
  }
  void removeListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  // Drops the functions added in code; method calls stay, as wired by the scene.
  void removeAllListeners() { listeners_.clear(); }

  void addMethodCall(Behaviour& target, std::string method) { calls_.push_back({Ref<Behaviour>(target), std::move(method)}); }
  void removeMethodCalls() { calls_.clear(); }

  std::size_t listenerCount() const { return listeners_.size() + calls_.size(); }
  std::size_t methodCallCount() const { return calls_.size(); }

  // Listeners may add or remove listeners, or destroy what holds the event:
  // the ones registered when the call started all run once.
  void invoke(Args... args) const {
    const auto calls = calls_;
    const auto listeners = listeners_;
    for (const MethodCall& call : calls)
      if (Behaviour* target = call.target.get()) target->callMethod(call.method);
    for (const Entry& entry : listeners)
      if (entry.listener) entry.listener(args...);
  }

  void remapReferences(const CloneMap& map) {
    for (MethodCall& call : calls_) call.target.remap(map);
  }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
  };
  struct MethodCall {
    Ref<Behaviour> target;
    std::string method;
  };
  std::vector<MethodCall> calls_;
  std::vector<Entry> listeners_;
  ListenerId lastId_ = 0;
};

}  // namespace engine
