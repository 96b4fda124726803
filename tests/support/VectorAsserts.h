/*
 * Gives tests a tolerant comparison of two vectors that explains its own failure.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Vector3.h"

namespace testing_support {

// EXPECT_TRUE(near(a, b)) names both vectors when they differ.
inline testing::AssertionResult near(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
  const engine::Vector3 d = actual - expected;
  // Each axis is held to the tolerance by itself, so this is no distance check; a NaN difference
  // counts as a failure.
  if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                     << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace testing_support
