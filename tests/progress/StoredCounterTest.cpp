/*
 * Checks, from a table of stored 32-bit counts, the next step, the previous step and the number
 * shown for each.
 */
#include "progress/StoredCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using Limits = std::numeric_limits<std::int32_t>;

// Values a hand-edited progress file may hold, the ends of the range first.
TEST(StoredCounterTest, StepsStayInRangeAndShownNumbersAreExactForEveryStoredValue) {
  struct Case {
    std::int32_t stored;
    std::int32_t next;
    std::int32_t previous;
    const char* shown;
  };
  // Steps stop at either end instead of wrapping, while the shown number is one more than the
  // stored one even where that no longer fits 32 bits.
  const Case cases[] = {
      {Limits::max(), Limits::max(), Limits::max() - 1, "2147483648"},
      {Limits::min(), Limits::min() + 1, Limits::min(), "-2147483647"},
      {0, 1, -1, "1"},
      {-1, 0, -2, "0"},
      {19, 20, 18, "20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(progress::nextOf(c.stored), c.next);
    EXPECT_EQ(progress::previousOf(c.stored), c.previous);
    EXPECT_EQ(progress::shownNumber(c.stored), c.shown);
  }
}

}  // namespace
