/*
 * Checks the assertion macro in builds with assertions on and in builds with them compiled out.
 */
#include "engine/core/Assert.h"

#include <gtest/gtest.h>

namespace {

TEST(AssertTest, ABrokenInvariantStopsTheProgramWithItsMessageWhereAssertionsAreOn) {
#if RICKSHAW_ASSERTS_ON
  // The expected text is a regular expression, so the plus sign and the brackets are escaped.
  EXPECT_DEATH(RICKSHAW_ASSERT(1 + 1 == 3, "arithmetic holds"), "assertion failed: 1 \\+ 1 == 3 \\(arithmetic holds\\)");
#else
  GTEST_SKIP() << "assertions are compiled out of this build";
#endif
}

TEST(AssertTest, AHeldInvariantCostsNothingAndEvaluatesOnce) {
  int evaluated = 0;
  // The side effect is deliberate: it leaves 1 if the condition ran once and 0 if it was compiled
  // out.
  RICKSHAW_ASSERT(++evaluated == 1, "counted");
  EXPECT_EQ(evaluated, RICKSHAW_ASSERTS_ON ? 1 : 0);
}

}  // namespace
