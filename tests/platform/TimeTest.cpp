#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Engine.h"
#include "platform/Time.h"
#include "support/HeadlessFixture.h"

namespace {

using TimeTest = HeadlessTest;

// One value that is not a number would stop game time for good: every clock setting refuses
// it, keeps what it had, and the game clock goes on.
TEST_F(TimeTest, SettingsThatAreNotFiniteAreRefusedAndTheClockGoesOn) {
  Time::SetTimeScaleAndStep(0.2f, 0.01f);
  Time::SetMaximumDeltaTime(0.25f);
  Step();
  const float inf = std::numeric_limits<float>::infinity();
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), inf, -inf}) {
    SCOPED_TRACE(bad);
    LogCapture cap;
    Time::SetTimeScale(bad);
    Time::SetFixedDeltaTime(bad);
    Time::SetTimeScaleAndStep(bad, bad);
    Time::SetMaximumDeltaTime(bad);
    EXPECT_EQ(Time::timeScale(), 0.2f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.01f);
    EXPECT_EQ(Time::maximumDeltaTime(), 0.25f);
    EXPECT_TRUE(cap.Contains("Time: time scale"));
    EXPECT_TRUE(cap.Contains("is not a finite number; it stays 0.2"));

    // A frame of such a length runs as long as the frame before it.
    const double before = Time::timePrecise();
    const float fixedBefore = Time::fixedTime();
    Engine::Tick(bad);
    EXPECT_TRUE(cap.Contains("Time: frame length"));
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
    EXPECT_NEAR(Time::timePrecise() - before, 0.2 / 60.0, 1e-6);
    EXPECT_TRUE(std::isfinite(Time::fixedTime()));
    EXPECT_GE(Time::fixedTime(), fixedBefore);
  }
  StepSeconds(1);
  EXPECT_TRUE(std::isfinite(Time::time()));
  EXPECT_GT(Time::fixedTime(), 0.0f);
  // Negative settings still count as 0.
  Time::SetTimeScaleAndStep(-1, -1);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(Time::fixedDeltaTime(), 0.0f);
}

}  // namespace
