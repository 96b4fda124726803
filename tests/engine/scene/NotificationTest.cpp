/*
 * Raises integer notifications and checks which callbacks run and in what order. Callbacks are
 * tied to a tracked subscriber object and append a name and the raised value to one shared list,
 * so a single comparison covers both order and omissions.
 */
#include "engine/scene/Notification.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Notification = engine::Notification<int>;

struct Subscriber : engine::TrackedObject {};

class NotificationTest : public ::testing::Test {
 protected:
  Notification notification;
  std::vector<std::string> heard;
  Subscriber first, second;

  engine::SubscriptionToken listen(const Subscriber& who, std::string name) {
    return notification.subscribe(who, [this, name](int value) { heard.push_back(name + " " + std::to_string(value)); });
  }
};

TEST_F(NotificationTest, RaisesToSubscribersInOrderUntilTheyUnsubscribe) {
  auto a = listen(first, "a");
  auto b = listen(second, "b");
  notification.raise(1);
  notification.unsubscribe(a);
  EXPECT_FALSE(a) << "the token is spent";
  notification.raise(2);
  notification.unsubscribe(a);  // a spent token is harmless
  notification.unsubscribe(b);
  notification.raise(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"a 1", "b 1", "b 2"}));
  EXPECT_EQ(notification.subscriberCount(), 0u);
}

TEST_F(NotificationTest, UnsubscribingDuringARaiseTakesEffectAtOnceAndNewSubscribersWaitForTheNext) {
  engine::SubscriptionToken later;
  engine::SubscriptionToken self;
  engine::SubscriptionToken late;
  // The token variables are declared before this call because the callback captures them by
  // reference and reads them only during a raise, after they have been assigned.
  self = notification.subscribe(first, [&](int value) {
    heard.push_back("first " + std::to_string(value));
    notification.unsubscribe(self);    // itself
    notification.unsubscribe(later);   // one not yet called in this raise
    if (!late) late = listen(second, "late");
  });
  later = listen(second, "later");
  notification.raise(1);
  notification.raise(2);
  // Raise 1 reaches only the first callback, which removes itself and the next one; the
  // subscription it adds hears nothing until raise 2.
  EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "late 2"}));
}

TEST_F(NotificationTest, ADestroyedSubscriberIsNeverCalled) {
  auto gone = std::make_unique<Subscriber>();
  // The returned token is dropped here, yet the subscription stays: the other subscriber below is
  // still called.
  listen(*gone, "gone");
  listen(first, "kept");
  gone.reset();
  notification.raise(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"kept 1"}));
  EXPECT_EQ(notification.subscriberCount(), 1u);
}

}  // namespace
