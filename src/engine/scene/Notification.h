#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/scene/Ref.h"

namespace engine {

// What subscribe hands back: give it to unsubscribe. An empty token is ignored.
struct SubscriptionToken {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// A list of handlers that a raise calls in the order they subscribed. Each
// handler belongs to a subscriber (a behaviour, an object); once that is
// destroyed its handler is never called again, so forgetting to unsubscribe
// in a destroyed hook cannot call into freed memory.
//
// Unsubscribing during a raise takes effect at once (a handler removed by an
// earlier one is skipped); a handler subscribed during a raise waits for the next.
template <class... Args>
class Notification {
 public:
  using Handler = std::function<void(Args...)>;

  SubscriptionToken subscribe(const TrackedObject& subscriber, Handler handler) {
    RICKSHAW_ASSERT(static_cast<bool>(handler), "subscribed an empty handler");
    const SubscriptionToken token{nextId_++};
    entries_.push_back({token.id, subscriber.liveness(), std::move(handler)});
    return token;
  }

  // Forgets the handler and empties the token.
  void unsubscribe(SubscriptionToken& token) {
    for (auto& entry : entries_)
      if (entry.id == token.id) entry.id = 0;
    token = {};
    if (raising_ == 0) compact();
  }

  void raise(Args... args) {
    ++raising_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      // Copied: a handler may subscribe and so grow the list under us.
      Entry& entry = entries_[i];
      if (entry.id == 0 || !entry.subscriber->alive) continue;
      Handler handler = entry.handler;
      handler(args...);
    }
    --raising_;
    if (raising_ == 0) compact();
  }

  // Subscriptions whose subscriber still lives.
  std::size_t subscriberCount() const {
    std::size_t live = 0;
    for (const auto& entry : entries_)
      if (entry.id != 0 && entry.subscriber->alive) ++live;
    return live;
  }

 private:
  struct Entry {
    std::uint64_t id;
    std::shared_ptr<const Liveness> subscriber;
    Handler handler;
  };
  void compact() {
    std::erase_if(entries_, [](const Entry& entry) { return entry.id == 0 || !entry.subscriber->alive; });
  }

  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
  int raising_ = 0;
};

}  // namespace engine
