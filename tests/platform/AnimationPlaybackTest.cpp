#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "support/HeadlessFixture.h"

namespace {
std::vector<std::string> g_calls;

// Records the animation events it receives.
class EventProbe : public Component {
  GAME_COMPONENT(EventProbe)
public:
  void Ping() { g_calls.push_back("Ping@" + Stamp()); }
  void Count(int n) { g_calls.push_back("Count(" + std::to_string(n) + ")@" + Stamp()); }
  void Note(const std::string& text) { g_calls.push_back("Note(" + text + ")@" + Stamp()); }
  void Heat(float v) { g_calls.push_back("Heat(" + std::to_string(v) + ")"); }
  void Flag(bool b) { g_calls.push_back(std::string("Flag(") + (b ? "true" : "false") + ")"); }
  void Hide() {
    g_calls.push_back("Hide");
    gameObject()->SetActive(false);
  }

private:
  static std::string Stamp() { return std::to_string(Time::frameCount()); }
};
GAME_OPERATION(EventProbe, Ping);
GAME_OPERATION(EventProbe, Count);
GAME_OPERATION(EventProbe, Note);
GAME_OPERATION(EventProbe, Heat);
GAME_OPERATION(EventProbe, Flag);
GAME_OPERATION(EventProbe, Hide);

class AnimationPlaybackTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    g_calls.clear();
  }

  // An object "Blinker" with the child path Lamp/Bulb, a probe and the data's TestBlink controller.
  Animator* MakeBlinker() {
    GameObject* go = GameObject::Create("Blinker");
    GameObject* lamp = GameObject::Create("Lamp", go);
    GameObject::Create("Bulb", lamp);
    go->AddComponent<EventProbe>();
    auto* a = go->AddComponent<Animator>();
    a->SetRuntimeAnimatorController("TestBlink");
    return a;
  }

  // A controller of one state playing `clip`.
  static std::shared_ptr<AnimatorController> OneState(std::shared_ptr<AnimationClip> clip) {
    auto ctl = std::make_shared<AnimatorController>("one");
    ctl->AddState("S", clip);
    return ctl;
  }
};
}  // namespace

TEST_F(AnimationPlaybackTest, EventsFireOnceAtTheirTimeInOrderAndAgainEachLoop) {
  auto clip = std::make_shared<AnimationClip>("c", 1.0f, true);
  clip->AddEvent(0.5f, "Note", std::string("half"));
  clip->AddEvent(0, "Ping");
  clip->AddEvent(1.0f, "Note", std::string("end"));
  clip->AddEvent(0.25f, "Heat", 1.5f);
  clip->AddEvent(0.75f, "Flag", true);
  GameObject* go = GameObject::Create("a");
  go->AddComponent<EventProbe>();
  go->AddComponent<Animator>()->SetRuntimeAnimatorController(OneState(clip));

  Engine::Tick(0.125f);  // entry: the time-0 event only
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Ping@1"}));
  Engine::Tick(0.25f);   // 0.375: crosses 0.25
  Engine::Tick(0.125f);  // 0.5: lands exactly on 0.5
  Engine::Tick(0.125f);  // 0.625: nothing
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Ping@1", "Heat(1.500000)", "Note(half)@3"}));
  g_calls.clear();
  Engine::Tick(0.25f);  // 0.875 -> 0.75
  Engine::Tick(0.25f);  // 1.125: the end of loop 0, then the start of loop 1
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Flag(true)", "Note(end)@6", "Ping@6"}));
  g_calls.clear();
  Engine::Tick(0.3f);  // one long frame, 1.425: the next loop's 0.25 only
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Heat(1.500000)"}));
  EXPECT_FALSE(log.Contains("operation"));
}

TEST_F(AnimationPlaybackTest, FrozenAtTimeScaleZeroUnlessItRunsInRealTime) {
  Animator* a = MakeBlinker();
  GameObject* go = a->gameObject();
  Step(3);
  const float x = go->transform().localPosition().x;
  Time::SetTimeScale(0);
  Step(60);  // a full second of frames: no event, no movement
  EXPECT_TRUE(g_calls.empty());
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, x);
  Time::SetTimeScale(1);
  StepSeconds(0.5f);
  EXPECT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].rfind("Count(7)@", 0), 0u);

  g_calls.clear();
  Time::SetTimeScale(0);
  a->updateMode = AnimatorUpdateMode::UnscaledTime;
  StepSeconds(1.0f);
  EXPECT_EQ(g_calls.size(), 1u);  // runs on real time
}

TEST_F(AnimationPlaybackTest, CurvesDriveTheObjectAndChildrenByPath) {
  Animator* a = MakeBlinker();
  GameObject* go = a->gameObject();
  GameObject* lamp = go->FindChild("Lamp");
  GameObject* bulb = go->FindByPath("Lamp/Bulb");
  Engine::Tick(0.25f);
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 0.5f);  // Idle: x from 0 to 2 over 1 s
  a->SetBool("Open", true);
  Engine::Tick(0.125f);  // into Blink at once, 0.125 in
  EXPECT_TRUE(a->IsInState("Blink"));
  EXPECT_FALSE(lamp->activeSelf());
  EXPECT_FLOAT_EQ(bulb->transform().localScale().y, 1.5f);
  Engine::Tick(0.125f);  // 0.25: the lamp switches on
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_FLOAT_EQ(bulb->transform().localScale().x, 1.5f);
  EXPECT_FLOAT_EQ(bulb->transform().localScale().y, 2.0f);
  EXPECT_NEAR(bulb->transform().localEulerAngles().z, 45.0f, 1e-3f);
  EXPECT_EQ(go->transform().localPosition().x, 0.5f);  // no curve of Blink touches the root

  auto clip = std::make_shared<AnimationClip>("lost", 1.0f);
  clip->AddCurve("Nowhere", AnimatedProperty::Position, 0, AnimationCurve({{0, 1}}));
  a->SetRuntimeAnimatorController(OneState(clip));
  Step();
  EXPECT_TRUE(log.Contains("clip 'lost' on 'Blinker': no object at path 'Nowhere'"));
}

TEST_F(AnimationPlaybackTest, TransitionsFollowParametersAndConsumeTriggers) {
  Animator* a = MakeBlinker();
  Step();
  EXPECT_EQ(a->GetCurrentStateName(), "Idle");
  a->SetBool("Open", true);
  Step();
  EXPECT_EQ(a->GetCurrentStateName(), "Blink");
  a->SetBool("Open", false);
  StepSeconds(0.5f);  // Blink ends (exit time 1) and goes back to Idle
  EXPECT_EQ(a->GetCurrentStateName(), "Idle");
  EXPECT_EQ(std::count_if(g_calls.begin(), g_calls.end(),
                          [](const std::string& c) { return c.rfind("Note(blinked)", 0) == 0; }),
            1);  // Blink's end event, once

  a->SetTrigger("Close");
  EXPECT_TRUE(a->IsTriggerSet("Close"));
  Step();
  EXPECT_EQ(a->GetCurrentStateName(), "Closed");
  EXPECT_FALSE(a->IsTriggerSet("Close"));  // consumed by the transition
  Step(5);
  EXPECT_EQ(a->GetCurrentStateName(), "Closed");  // from any state, but not again into itself

  a->SetInteger("Level", 2);
  Step();
  EXPECT_EQ(a->GetCurrentStateName(), "Closed");  // needs Level > 2
  a->SetInteger(Animator::StringToHash("Level"), 3);
  Step();
  EXPECT_EQ(a->GetCurrentStateName(), "Idle");

  a->ResetTrigger("Close");
  a->SetTrigger("Close");
  a->ResetTrigger("Close");
  Step();
  EXPECT_EQ(a->GetCurrentStateName(), "Idle");
}

TEST_F(AnimationPlaybackTest, UnknownParametersAndStatesAreReportedAndIgnored) {
  Animator* a = MakeBlinker();
  a->SetBool("Nope", true);
  EXPECT_TRUE(log.Contains("animator on 'Blinker': parameter 'Nope' does not exist"));
  a->SetBool("Level", true);
  EXPECT_TRUE(log.Contains("parameter 'Level' is a int, not a bool"));
  EXPECT_EQ(a->GetInteger("Level"), 1);
  EXPECT_FLOAT_EQ(a->GetFloat("Heat"), 0.5f);
  a->Play("Nowhere");
  EXPECT_TRUE(log.Contains("no state 'Nowhere' to play"));
  EXPECT_EQ(a->GetCurrentStateName(), "Idle");
  EXPECT_FALSE(a->SetRuntimeAnimatorController("NoSuchController"));
  EXPECT_TRUE(log.Contains("animator controller 'NoSuchController' not found"));
  EXPECT_EQ(a->GetCurrentStateName(), "");
  Step();  // nothing to play, nothing breaks
}

TEST_F(AnimationPlaybackTest, ReactivationAndRebindRestartTheDefaultStateWithDefaultParameters) {
  Animator* a = MakeBlinker();
  GameObject* go = a->gameObject();
  a->SetInteger("Level", 5);
  a->SetTrigger("Close");
  Step();
  ASSERT_EQ(a->GetCurrentStateName(), "Idle");  // Closed, then straight back since Level > 2
  a->Play("Blink");
  Step();
  ASSERT_TRUE(a->IsInState("Blink"));

  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(a->GetCurrentStateName(), "Idle");
  EXPECT_EQ(a->GetInteger("Level"), 1);
  EXPECT_FLOAT_EQ(a->GetCurrentNormalizedTime(), 0);

  a->Play("Blink", 0.5f);
  Step();
  a->SetBool("Open", true);
  a->Rebind();
  EXPECT_EQ(a->GetCurrentStateName(), "Idle");
  EXPECT_FALSE(a->GetBool("Open"));

  g_calls.clear();
  a->SetEnabled(false);
  a->SetEnabled(true);  // re-enabling restarts as well
  EXPECT_EQ(a->GetCurrentStateName(), "Idle");
  Engine::Tick(0.25f);
  Engine::Tick(0.25f);
  EXPECT_EQ(g_calls.size(), 1u);  // Idle's half-way event
}

TEST_F(AnimationPlaybackTest, ADisabledAnimatorNeitherMovesItsObjectNorFiresEvents) {
  Animator* a = MakeBlinker();
  GameObject* go = a->gameObject();
  Engine::Tick(0.25f);
  a->SetEnabled(false);
  go->transform().SetLocalPosition({-5, 0, 0});
  StepSeconds(2);
  EXPECT_EQ(go->transform().localPosition().x, -5);
  EXPECT_TRUE(g_calls.empty());
  a->SetEnabled(true);
  Engine::Tick(0.25f);
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 0.5f);  // restarted from Idle's start
}

TEST_F(AnimationPlaybackTest, AnEventThatDeactivatesItsObjectEndsTheStep) {
  auto clip = std::make_shared<AnimationClip>("c", 1.0f);
  clip->AddCurve("", AnimatedProperty::Position, 1, AnimationCurve({{0, 0}, {1, 4}}));
  clip->AddEvent(0.1f, "Hide");
  clip->AddEvent(0.2f, "Ping");
  clip->AddEvent(0.3f, "Unregistered");
  GameObject* go = GameObject::Create("a");
  go->AddComponent<EventProbe>();
  go->AddComponent<Animator>()->SetRuntimeAnimatorController(OneState(clip));
  Engine::Tick(0.3f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Hide"}));
  EXPECT_EQ(go->transform().localPosition().y, 0);
  go->SetActive(true);  // restarts; this time let the other events through
  clip->AddEvent(0, "Ping");  // shared clip: the change is seen at once
  g_calls.clear();
  Engine::Tick(0.05f);
  EXPECT_EQ(g_calls.size(), 1u);
  go->GetComponent<Animator>()->Play("S", 0.25f);
  Engine::Tick(0.1f);
  EXPECT_TRUE(log.Contains("unknown operation 'Unregistered' called on 'a'"));
}

TEST_F(AnimationPlaybackTest, ACopyPlaysOnItsOwnFromTheDefaultStateAndDrivesItsOwnChildren) {
  Animator* a = MakeBlinker();
  a->SetInteger("Level", 4);
  Step();
  GameObject* copy = Instantiate(a->gameObject());
  Animator* b = copy->GetComponent<Animator>();
  ASSERT_NE(b, a);
  EXPECT_EQ(b->runtimeAnimatorController(), a->runtimeAnimatorController());
  EXPECT_EQ(b->GetCurrentStateName(), "Idle");
  EXPECT_EQ(b->GetInteger("Level"), 1);
  b->Play("Blink");
  Engine::Tick(0.1f);
  EXPECT_FALSE(copy->FindChild("Lamp")->activeSelf());
  EXPECT_TRUE(a->gameObject()->FindChild("Lamp")->activeSelf());
  EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimationPlaybackTest, ADeactivatedObjectGetsBackTheValuesItsClipsAnimated) {
  // A collect clip that shrinks a child to nothing and hides another, then the object is
  // parked (deactivated) and reused, as a pool does.
  auto shrink = std::make_shared<AnimationClip>("shrink", 0.5f);
  for (int c = 0; c < 3; ++c) shrink->AddCurve("Glow", AnimatedProperty::Scale, c, AnimationCurve({{0, 1}, {0.5f, 0}}));
  shrink->AddCurve("", AnimatedProperty::Position, 1, AnimationCurve({{0, 2}, {0.5f, 5}}));
  shrink->AddCurve("Spark", AnimatedProperty::Active, 0, AnimationCurve({{0, 0}}));
  GameObject* go = GameObject::Create("Globe");
  go->transform().SetLocalPosition(Vector3(1, 2, 0));
  GameObject* glow = GameObject::Create("Glow", go);
  glow->transform().SetLocalScale(Vector3(2, 2, 2));
  GameObject* spark = GameObject::Create("Spark", go);
  GameObject* untouched = GameObject::Create("Untouched", go);
  auto* a = go->AddComponent<Animator>();
  a->SetRuntimeAnimatorController(OneState(shrink));
  StepSeconds(1);
  ASSERT_FLOAT_EQ(glow->transform().localScale().x, 0);
  ASSERT_FALSE(spark->activeSelf());
  untouched->transform().SetLocalScale(Vector3(3, 3, 3));  // no clip animates it: kept
  go->transform().SetLocalRotation(Quaternion::Euler(0, 0, 30));
  go->SetActive(false);
  EXPECT_EQ(glow->transform().localScale(), Vector3(2, 2, 2));
  EXPECT_FLOAT_EQ(go->transform().localPosition().y, 2);
  EXPECT_TRUE(spark->activeSelf());
  EXPECT_EQ(untouched->transform().localScale(), Vector3(3, 3, 3));
  EXPECT_NEAR(go->transform().localEulerAngles().z, 30, 1e-3f);
  // Reused: it plays from its defaults again, and comes back whole each time.
  go->SetActive(true);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(glow->transform().localScale().x, 0);
  go->SetActive(false);
  EXPECT_EQ(glow->transform().localScale(), Vector3(2, 2, 2));
}

// Each curve's search starts where the previous frame's ended: playback going on and looping,
// a jump back in the same clip, and another clip with fewer keys in its place all still give
// the curve's value at the time played.
TEST_F(AnimationPlaybackTest, KeptKeySpansFollowLoopsJumpsAndSwappedClips) {
  auto many = std::make_shared<AnimationClip>("many", 1.0f, true);
  std::vector<Keyframe> keys;
  for (int k = 0; k <= 10; ++k) keys.push_back({k / 10.0f, static_cast<float>((k * 7) % 5)});
  many->AddCurve("", AnimatedProperty::Position, 0, AnimationCurve(keys));
  auto few = std::make_shared<AnimationClip>("few", 2.0f, true);
  few->AddCurve("", AnimatedProperty::Position, 0, AnimationCurve({{0, 10}, {2, 20}}));
  auto ctl = std::make_shared<AnimatorController>("two");
  ctl->AddState("Many", many);
  ctl->AddState("Few", few);
  GameObject* go = GameObject::Create("a");
  auto* a = go->AddComponent<Animator>();
  a->SetRuntimeAnimatorController(ctl);
  const AnimationCurve& manyX = many->curves()[0].curve;
  const AnimationCurve& fewX = few->curves()[0].curve;

  double played = 0;
  for (int frame = 0; frame < 50; ++frame) {  // 2.6 loops, every span in turn
    Engine::Tick(0.053f);
    played += 0.053f;
    EXPECT_EQ(go->transform().localPosition().x, manyX.Evaluate(static_cast<float>(std::fmod(played, 1.0))))
        << "frame " << frame;
  }
  a->Play("Many", 0.05f);  // back to the first span
  Engine::Tick(0.01f);
  EXPECT_EQ(go->transform().localPosition().x, manyX.Evaluate(static_cast<float>(double(0.05f) + double(0.01f))));
  a->Play("Few", 0.5f);  // its one span, where the kept one lay far beyond its keys
  Engine::Tick(0.01f);
  EXPECT_EQ(go->transform().localPosition().x, fewX.Evaluate(static_cast<float>(1.0 + double(0.01f))));
  a->Play("Many", 0.95f);  // and back to the last span of the first clip
  Engine::Tick(0.01f);
  EXPECT_EQ(go->transform().localPosition().x, manyX.Evaluate(static_cast<float>(double(0.95f) + double(0.01f))));
}
