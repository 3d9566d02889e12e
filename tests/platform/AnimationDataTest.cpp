#include <gtest/gtest.h>

#include "platform/animation/AnimationCurve.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "support/HeadlessFixture.h"

namespace {
class AnimationDataTest : public HeadlessTest {
protected:
  void TearDown() override {
    AnimationLibrary::SetDataFolder("");  // back to the game's data folder
    HeadlessTest::TearDown();
  }
};
}  // namespace

TEST(AnimationCurveTest, BlendsBetweenKeysAndHoldsTheEnds) {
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

  AnimationLibrary::SetDataFolder("/nonexistent-folder");
  EXPECT_FALSE(AnimationLibrary::FindController("TestBlink"));
  EXPECT_TRUE(log.Contains("animation data folder '/nonexistent-folder/animation' not found"));
}

TEST_F(AnimationDataTest, BadEntriesAreSkippedWithADiagnosticAndTheRestIsRead) {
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
  EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
  EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
  EXPECT_EQ(Animator::StringToHash("foobar"), static_cast<int>(0xbf9cf968u));
  AnimatorController ctl("c");
  const int i = ctl.AddBool("IsRest");
  EXPECT_EQ(ctl.FindParameter(Animator::StringToHash("IsRest")), i);
}
