/*
 * Checks that nested log captures each keep only the lines logged while they are the innermost
 * one.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"

TEST(Log, CaptureNestsAndCollectsLines) {
  LogCapture outer;
  Log::Warn("outer ", 1);
  {
    LogCapture inner;
    Log::Error("inner ", 2.5f);
    EXPECT_TRUE(inner.Contains("inner 2.5"));
    EXPECT_FALSE(inner.Contains("outer"));
  }
  EXPECT_EQ(outer.Count("outer 1"), 1u);
  EXPECT_FALSE(outer.Contains("inner"));
}
