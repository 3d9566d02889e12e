/*
 * Checks the animation data layer from the bottom up: evaluating curves, wrapping the time of
 * looping clips, reading clips and controllers from JSON, and hashing parameter names. The curve
 * and clip tests build their objects by hand and compare each shortcut with the plain calculation
 * bit for bit. The library tests go through AnimationLibrary, whose data folder outlives a single
 * test, and read the fixture's log to see that bad input was reported.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "support/HeadlessFixture.h"

namespace {
// One test points the library at a folder that does not exist. Without the reset in TearDown,
// later tests would look for their controllers there.
class AnimationDataTest : public HeadlessTest {
protected:
  void TearDown() override {
    AnimationLibrary::SetDataFolder("");  // back to the game's data folder
    HeadlessTest::TearDown();
  }
};
}  // namespace

TEST(AnimationCurveTest, BlendsBetweenKeysAndHoldsTheEnds) {
  // Between the keys at 2 and 3 the linear value falls from 10 to -10, so 2.5 gives 0, while the
  // step value stays at 10 until the next key is reached. A curve without keys gives 0.
  AnimationCurve curve({{1, 10}, {0, 0}, {2, 10}, {3, -10}});  // unsorted on purpose
  struct Case {
    float time, linear, step;
  } cases[] = {{-1, 0, 0}, {0, 0, 0}, {0.25f, 2.5f, 0}, {1, 10, 10}, {1.5f, 10, 10}, {2.5f, 0, 10}, {3, -10, -10}, {9, -10, -10}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.linear) << "t=" << c.time;
    EXPECT_FLOAT_EQ(curve.EvaluateStep(c.time), c.step) << "t=" << c.time;
  }
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0);
}

// A search started from a kept span gives what the full search gives, whatever the kept span:
// playback going on, jumping back, landing on keys, keys sharing a time, a hint from another
// curve.
TEST(AnimationCurveTest, ASearchFromAKeptSpanFindsWhatTheFullSearchFinds) {
  // The leading -0 shows whether a path loses the sign, and the two keys at 0.5 make a jump from 4
  // to 8 within no time.
  const AnimationCurve curve({{0, -0.0f}, {0.5f, 4}, {0.5f, 8}, {1, 2}, {1.25f, 3}, {2, -6}, {3, 1}});
  const std::vector<float> times = {-1,    0,    0.1f, 0.2f, 0.5f, 0.51f, 0.9f, 1,    1.1f, 2.9f, 3, 7, 2.5f,
                                    0.05f, 1.3f, 1.2f, 0.6f, 0,    2.99f, 0.4f, 1.26f, 1.9f, 0.5f, 1e-7f};
  // The curve has seven keys, so 99 lies beyond them, like a hint kept from a longer curve.
  for (const size_t start : {size_t{0}, size_t{3}, size_t{6}, size_t{99}}) {
    // One hint runs through the whole list, so the order of the times matters: each search starts
    // from the span the last one left.
    size_t hint = start;
    for (const float t : times) {
      const float kept = curve.Evaluate(t, hint), searched = curve.Evaluate(t);
      // The bytes are compared because == would take -0 and +0 as equal.
      EXPECT_EQ(std::memcmp(&kept, &searched, sizeof(float)), 0) << "t=" << t << " from hint " << start;
    }
  }
}

// A curve whose keys all hold one value gives it without blending, bit for bit what the blend
// gives; one that only looks flat (-0 beside the blend's +0, a key at no time) still blends.
TEST(AnimationCurveTest, AFlatCurveGivesWhatItsBlendGives) {
  auto blend = [](const std::vector<Keyframe>& keys, float t) {  // the blend, written out
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The negated comparison in the loop steps over a key whose time is NaN. With keys at -1, NaN
    // and 4, time 0 stops at the key at 4. The loop ends because t is already known to lie before
    // the last key.
    size_t next = 0;
    while (!(t < keys[next].time)) ++next;
    const Keyframe &a = keys[next - 1], &b = keys[next];
    const float span = b.time - a.time;
    return span <= 0 ? b.value : a.value + (b.value - a.value) * ((t - a.time) / span);
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // For -0 the blend computes -0 + 0 and gives +0 between keys, so returning the key's value there
  // would differ in the sign bit. With a NaN key time the blend gives NaN, however equal the
  // values are.
  for (const float v : {0.1f, 0.0f, -0.0f, -3.5f, 1e30f}) {
    for (const std::vector<Keyframe>& keys :
         {std::vector<Keyframe>{{0, v}, {1, v}, {2, v}}, std::vector<Keyframe>{{0, v}, {0, v}, {0.5f, v}},
          std::vector<Keyframe>{{-1, v}, {nan, v}, {4, v}}}) {
      const AnimationCurve curve(keys);
      size_t hint = 0;
      for (const float t : {-2.0f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 3.0f}) {
        // The reference takes the keys from the curve, in the order the curve holds them.
        const float got = curve.Evaluate(t, hint), want = blend(curve.keys(), t);
        EXPECT_EQ(std::memcmp(&got, &want, sizeof(float)), 0) << "v=" << v << " t=" << t << ": " << got << " " << want;
      }
    }
  }
}

// The wrapped time of looping play is fmod's, bit for bit, for clip lengths and play times of
// every size: on whole loops, just below and above them, far into play, and beyond the loops
// the quick way counts.
TEST(AnimationClipTest, LoopTimeIsTheRemainderOfTheClipsLength) {
  // The seed is fixed, so a time that fails comes up again on the next run.
  std::mt19937 random(41);
  std::uniform_real_distribution<double> unit(0, 1);
  for (const float length : {0.001f, 0.1f, 1.0f / 3, 0.75f, 1.0f, 2.5f, 7.3f, 60.0f}) {
    const AnimationClip clip("c", length, true);
    // fmod keeps the sign of a zero, so -0.0 must come back as -0.0.
    std::vector<double> times = {0, -0.0, 1e-9, length, 2.0 * length, 3.0 * length, 1000.0 * length};
    // Eleven loop counts, from 1 to 7 to the power of 10, are each tried at the product and at the
    // nearest double on either side, where a wrong loop count would show.
    for (double k = 1; k < 1e9; k *= 7) {
      times.push_back(k * length);
      times.push_back(std::nextafter(k * length, 0.0));
      times.push_back(std::nextafter(k * length, 1e300));
    }
    // The random exponent spreads the times over scales from a hundredth of a second up to ten
    // million seconds.
    for (int i = 0; i < 2000; ++i) times.push_back(unit(random) * std::pow(10.0, unit(random) * 9 - 2));
    for (const double t : times) {
      const double quick = clip.LoopTime(t), exact = std::fmod(t, static_cast<double>(length));
      // An ASSERT stops at the first difference, where an EXPECT could print thousands.
      ASSERT_EQ(std::memcmp(&quick, &exact, sizeof(double)), 0) << "t=" << t << " length=" << length;
    }
  }
}

// The expected values mirror the TestBlink entry in the data folder and have to change together
// with it.
TEST_F(AnimationDataTest, ReadsControllersAndClipsFromTheDataFolder) {
  auto ctl = AnimationLibrary::GetController("TestBlink");
  ASSERT_TRUE(ctl);
  ASSERT_EQ(ctl->states().size(), 3u);
  EXPECT_EQ(ctl->states()[ctl->defaultState()].name, "Idle");
  const AnimatorState& blink = ctl->states()[ctl->FindState("Blink")];
  ASSERT_TRUE(blink.clip);
  EXPECT_EQ(blink.clip->name(), "TestBlink_Blink");
  EXPECT_FLOAT_EQ(blink.clip->length(), 0.5f);
  EXPECT_FALSE(blink.Loops());
  ASSERT_EQ(blink.clip->events().size(), 2u);
  EXPECT_EQ(std::get<std::string>(blink.clip->events()[1].argument), "blinked");
  EXPECT_EQ(ctl->anyStateTransitions().size(), 1u);
  const AnimatorParameter& level = ctl->parameters()[ctl->FindParameter("Level")];
  EXPECT_EQ(level.type, AnimatorParameterType::Int);
  EXPECT_EQ(level.defaultInt, 1);
  EXPECT_FALSE(log.Contains("not found"));
}

TEST_F(AnimationDataTest, MissingControllerClipOrFolderIsReported) {
  EXPECT_FALSE(AnimationLibrary::GetController("NoSuchController"));
  EXPECT_TRUE(log.Contains("animator controller 'NoSuchController' not found"));
  EXPECT_FALSE(AnimationLibrary::GetClip("NoSuchClip"));
  EXPECT_TRUE(log.Contains("animation clip 'NoSuchClip' not found"));

  // Changing the folder must also drop what the old one offered: TestBlink, which the game's data
  // holds, is no longer found.
  AnimationLibrary::SetDataFolder("/nonexistent-folder");
  EXPECT_FALSE(AnimationLibrary::FindController("TestBlink"));
  EXPECT_TRUE(log.Contains("animation data folder '/nonexistent-folder/animation' not found"));
}

TEST_F(AnimationDataTest, BadEntriesAreSkippedWithADiagnosticAndTheRestIsRead) {
  // The entries fail for different reasons: an unknown property, scalar keys for a whole position,
  // a clip without a name, an unknown parameter type, a missing clip, and transitions with an
  // unknown parameter, an unfitting mode, an unknown target or nothing to trigger them. One curve
  // and the last transition are valid.
  const char* text = R"({
    "clips": [
      { "name": "Good", "length": 2, "curves": [
          { "property": "wobble", "keys": [[0, 1]] },
          { "property": "position", "keys": [[0, 1]] },
          { "property": "scale.y", "keys": [[0, 1], [2, 3]] } ] },
      { "length": 1 }
    ],
    "controllers": [
      { "name": "Ctl", "parameters": [{ "name": "On", "type": "bool" }, { "name": "X", "type": "vector" }],
        "states": [{ "name": "A", "clip": "Good" }, { "name": "B", "clip": "Missing" }],
        "transitions": [
          { "from": "A", "to": "B", "conditions": [{ "parameter": "Nope", "mode": "true" }] },
          { "from": "A", "to": "B", "conditions": [{ "parameter": "On", "mode": "greater" }] },
          { "from": "A", "to": "C", "conditions": [{ "parameter": "On" }] },
          { "from": "A", "to": "B" },
          { "from": "A", "to": "B", "conditions": [{ "parameter": "On", "mode": "false" }] } ] }
    ] })";
  // Skipped entries do not make the load fail. Text that is not a JSON object does, as the end of
  // the test shows.
  ASSERT_TRUE(AnimationLibrary::LoadText(text, "inline.json"));
  auto clip = AnimationLibrary::FindClip("Good");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->curves().size(), 1u);  // only scale.y survives
  EXPECT_TRUE(log.Contains("unknown property 'wobble'"));
  EXPECT_TRUE(log.Contains("bad key"));
  EXPECT_TRUE(log.Contains("a clip without a name"));
  EXPECT_TRUE(log.Contains("parameter 'X' has an unknown type 'vector'"));
  EXPECT_TRUE(log.Contains("clip 'Missing' of state 'B' not found"));
  EXPECT_TRUE(log.Contains("has a bad condition"));
  EXPECT_TRUE(log.Contains("does not fit parameter 'On'"));
  EXPECT_TRUE(log.Contains("names a state that does not exist"));
  EXPECT_TRUE(log.Contains("neither conditions nor an exit time"));
  auto ctl = AnimationLibrary::FindController("Ctl");
  ASSERT_TRUE(ctl);
  ASSERT_EQ(ctl->states()[0].transitions.size(), 1u);  // only the last one is sound
  EXPECT_EQ(ctl->states()[0].transitions[0].conditions[0].mode, AnimatorConditionMode::IfNot);

  EXPECT_FALSE(AnimationLibrary::LoadText("{ not json", "broken.json"));
  EXPECT_TRUE(log.Contains("broken.json: not a JSON object"));
}

TEST(AnimatorHashTest, IsFnv1aOfTheNameAndMatchesTheControllersHashes) {
  // The hash is an int, so the unsigned 32-bit results are cast: 2166136261 becomes -2128831035.
  EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
  EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
  EXPECT_EQ(Animator::StringToHash("foobar"), static_cast<int>(0xbf9cf968u));
  AnimatorController ctl("c");
  const int i = ctl.AddBool("IsRest");
  // A hash computed from the name alone must find the index that AddBool returned, since callers
  // may pass either the name or its hash.
  EXPECT_EQ(ctl.FindParameter(Animator::StringToHash("IsRest")), i);
}
