// Component-wise comparison of vectors within a tolerance, for tests of positions and
// directions computed in single precision.
#pragma once
#include <gtest/gtest.h>

#include "platform/Vector3.h"

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}
