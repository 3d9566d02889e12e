/*
 * Generates sounds from a name, a length in seconds and a flag, then checks the returned 16-bit
 * samples for repeatability, loudness and size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/frontend/ToneGenerator.h"

TEST(ToneGeneratorTest, EachSoundNameSoundsItsOwnWay) {
  const auto bolter = ToneGenerator::Generate("BolterShot", 0.25f, false);
  const auto laser = ToneGenerator::Generate("LaserShot", 0.25f, false);
  // Equal sizes first, so the inequality below can only come from the samples themselves.
  ASSERT_EQ(bolter.size(), laser.size());
  EXPECT_NE(bolter, laser);
  EXPECT_EQ(bolter, ToneGenerator::Generate("BolterShot", 0.25f, false));  // the same every time
  // Stereo, about the clip's length, audible, and never clipped to the limits.
  EXPECT_EQ(bolter.size(), static_cast<size_t>(0.25f * ToneGenerator::kSampleRate) * 2);
  // Compared by magnitude, so a deep negative peak counts too; abs works in int, where -32768
  // becomes 32768 and fails the upper bound.
  const int loudest = std::abs(*std::max_element(bolter.begin(), bolter.end(), [](int16_t a, int16_t b) {
    return std::abs(a) < std::abs(b);
  }));
  EXPECT_GT(loudest, 3000);
  EXPECT_LT(loudest, 32767);
}

TEST(ToneGeneratorTest, LengthsFollowTheKindOfSound) {
  // Counts interleaved values, two per frame, not frames.
  const size_t second = ToneGenerator::kSampleRate * 2;
  EXPECT_EQ(ToneGenerator::Generate("ChestL", 2.0f, false).size(), second * 8 / 10);  // one-shots: 0.8 s at most
  EXPECT_EQ(ToneGenerator::Generate("Tick", 0.0f, false).size(), static_cast<size_t>(0.06f * 44100) * 2);
  EXPECT_EQ(ToneGenerator::Generate("MenuBGM", 120.0f, true).size(), second * 2);  // a two-second melody
  EXPECT_EQ(ToneGenerator::Generate("JetEngine", 10.0f, true).size(), second * 2);
}
