// What an animator keeps from frame to frame so as not to redo it: the finding that no
// transition is ready, and a sample that wrote nothing. Each is played through the engine's
// frames against every change that must undo it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/ObjectLifecycle.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "support/HeadlessFixture.h"

namespace {
std::vector<std::string> g_stepped;
Ref<GameObject> g_sleeper;

// Moves its object, or ends its animator, when a clip's event calls it; notes the steps of
// its animator, and may start another one.
class HeldProbe : public Component {
  GAME_COMPONENT(HeldProbe)
public:
  void Nudge() { transform().SetLocalPosition(Vector3(-7, -7, -7)); }
  void Vanish() {
    if (Animator* a = GetComponent<Animator>()) ObjectLifecycle::DestroyNow(*a);
  }
  void Stepped() {
    if (g_stepped.empty() || g_stepped.back() != gameObject()->name()) g_stepped.push_back(gameObject()->name());
  }
  // Switches on the sleeping object, once.
  void Wake() {
    if (GameObject* o = g_sleeper.get(); o && !o->activeSelf()) o->SetActive(true);
  }
  // Destroys the animator of the object named by the argument.
  void Drop(const std::string& other) {
    GameObject* o = GameObject::Find(other);
    if (Animator* a = o ? o->GetComponent<Animator>() : nullptr) ObjectLifecycle::DestroyNow(*a);
  }
};
GAME_OPERATION(HeldProbe, Nudge);
GAME_OPERATION(HeldProbe, Vanish);
GAME_OPERATION(HeldProbe, Stepped);
GAME_OPERATION(HeldProbe, Wake);
GAME_OPERATION(HeldProbe, Drop);

bool SameBits(const Quaternion& a, const Quaternion& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

AnimatorTransition When(const std::string& parameter, AnimatorConditionMode mode, float threshold = 0) {
  AnimatorTransition t;
  t.conditions.push_back({parameter, mode, threshold});
  return t;
}

AnimatorTransition AtExit(float exitTime) {
  AnimatorTransition t;
  t.hasExitTime = true;
  t.exitTime = exitTime;
  return t;
}

std::shared_ptr<AnimationClip> Sliding(const std::string& name, float length, bool loop) {
  auto clip = std::make_shared<AnimationClip>(name, length, loop);
  clip->AddCurve("", AnimatedProperty::Position, 0, AnimationCurve({{0, 0}, {length, 3}}));
  return clip;
}

class AnimatorKeptWorkTest : public HeadlessTest {};
}  // namespace

// Idle waits on four parameters of four kinds. After frames that found nothing ready, each
// change (or non-change) is made and the next frame must take the transition exactly when
// the conditions now hold.
TEST_F(AnimatorKeptWorkTest, AFruitlessTransitionSearchIsRepeatedOnceAParameterChanges) {
  auto ctl = std::make_shared<AnimatorController>("waits");
  ctl->AddBool("Go");
  ctl->AddTrigger("Jump");
  ctl->AddInt("Level", 1);
  ctl->AddFloat("Heat", 0.5f);
  ctl->AddState("Idle", Sliding("idle", 1, true));
  ctl->AddState("Target", Sliding("target", 1, true));
  ASSERT_TRUE(ctl->AddTransition("Idle", "Target", When("Go", AnimatorConditionMode::If)));
  ASSERT_TRUE(ctl->AddTransition("Idle", "Target", When("Jump", AnimatorConditionMode::If)));
  ASSERT_TRUE(ctl->AddTransition("Idle", "Target", When("Level", AnimatorConditionMode::Greater, 2)));
  ASSERT_TRUE(ctl->AddTransition("Idle", "Target", When("Heat", AnimatorConditionMode::Less, 0)));

  struct Case {
    const char* what;
    std::function<void(Animator&)> change;
    bool leaves;
  };
  const std::vector<Case> cases = {
      {"nothing", [](Animator&) {}, false},
      {"bool set to what it holds", [](Animator& a) { a.SetBool("Go", false); }, false},
      {"bool set", [](Animator& a) { a.SetBool("Go", true); }, true},
      {"bool set by hash", [](Animator& a) { a.SetBool(Animator::StringToHash("Go"), true); }, true},
      {"bool set and set back", [](Animator& a) { a.SetBool("Go", true); a.SetBool("Go", false); }, false},
      {"trigger set", [](Animator& a) { a.SetTrigger("Jump"); }, true},
      {"trigger set and reset", [](Animator& a) { a.SetTrigger("Jump"); a.ResetTrigger("Jump"); }, false},
      {"int set to the threshold", [](Animator& a) { a.SetInteger("Level", 2); }, false},
      {"int set past it", [](Animator& a) { a.SetInteger("Level", 3); }, true},
      {"int set past it by hash", [](Animator& a) { a.SetInteger(Animator::StringToHash("Level"), 9); }, true},
      {"float set to -0", [](Animator& a) { a.SetFloat("Heat", -0.0f); }, false},
      {"float set to NaN", [](Animator& a) { a.SetFloat("Heat", std::nanf("")); }, false},
      {"float set below 0", [](Animator& a) { a.SetFloat("Heat", -0.25f); }, true},
      {"float set by hash", [](Animator& a) { a.SetFloat(Animator::StringToHash("Heat"), -1); }, true},
      {"an unknown parameter set", [](Animator& a) { a.SetBool("Nope", true); }, false},
  };
  for (const Case& c : cases) {
    Engine::Reset();
    GameObject* go = GameObject::Create("waiter");
    auto* a = go->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(ctl);
    Step(3);
    ASSERT_TRUE(a->IsInState("Idle")) << c.what;
    c.change(*a);
    Step();
    EXPECT_EQ(a->IsInState("Target"), c.leaves) << c.what;
    EXPECT_FALSE(a->IsTriggerSet("Jump")) << c.what;  // consumed by the transition it took
    Step(2);
    EXPECT_EQ(a->IsInState("Target"), c.leaves) << c.what;
  }
}

// The search is also repeated in another state (entered by an exit time, by Play or by a
// restart) and once playback reaches a waiting exit time.
TEST_F(AnimatorKeptWorkTest, AFruitlessTransitionSearchIsRepeatedInANewStateAndAtAnExitTime) {
  auto ctl = std::make_shared<AnimatorController>("chain");
  ctl->AddBool("Go", true);
  ctl->AddState("Start", Sliding("start", 0.5f, false));
  ctl->AddState("A", Sliding("a", 1, true));
  ctl->AddState("B", Sliding("b", 1, true));
  ctl->AddState("Wait", Sliding("wait", 1, false));
  ctl->AddState("Done", Sliding("done", 1, true));
  ASSERT_TRUE(ctl->AddTransition("Start", "A", AtExit(1)));
  ASSERT_TRUE(ctl->AddTransition("A", "B", When("Go", AnimatorConditionMode::If)));
  ASSERT_TRUE(ctl->AddTransition("B", "A", When("Go", AnimatorConditionMode::IfNot)));
  AnimatorTransition waited = When("Go", AnimatorConditionMode::If);
  waited.hasExitTime = true;
  ASSERT_TRUE(ctl->AddTransition("Wait", "Done", waited));
  GameObject* go = GameObject::Create("chain");
  auto* a = go->AddComponent<Animator>();
  a->SetRuntimeAnimatorController(ctl);

  Engine::Tick(0.25f);
  ASSERT_TRUE(a->IsInState("Start"));
  Engine::Tick(0.3f);  // Start's end leads to A, whose condition already holds
  EXPECT_TRUE(a->IsInState("B"));
  Step(2);
  a->Play("A");
  Step();
  EXPECT_TRUE(a->IsInState("B"));
  a->SetEnabled(false);
  a->SetEnabled(true);
  Engine::Tick(0.25f);
  EXPECT_TRUE(a->IsInState("Start"));
  Engine::Tick(0.3f);
  EXPECT_TRUE(a->IsInState("B"));

  // A step that stops a hair short of the exit time, within the margin that counts it as
  // reached: the step's own crossing test does not see it, the next frame's search must.
  a->Play("Wait", 0.75f);
  const float shortStep = std::nextafter(std::nextafter(0.25f, 0.0f), 0.0f);
  Engine::Tick(shortStep);
  ASSERT_TRUE(a->IsInState("Wait"));
  Engine::Tick(0.01f);
  EXPECT_TRUE(a->IsInState("Done"));
}

// A clip at its end (or a still one, whatever its time) writes nothing frame after frame; any
// other change to an object it animates must be overwritten at the next frame, as it always was.
TEST_F(AnimatorKeptWorkTest, AHeldClipWritesAgainOnceAnythingElseChangedWhatItAnimates) {
  auto ended = std::make_shared<AnimationClip>("ended", 0.5f, false);
  ended->AddVectorCurve("", AnimatedProperty::Position, {{0, 0, 0, 0}, {0.5f, 1, 2, 3}});
  ended->AddVectorCurve("Arm", AnimatedProperty::EulerAngles, {{0, 0, 0, 0}, {0.5f, 10, 20, 30}});
  ended->AddCurve("Arm/Tip", AnimatedProperty::Scale, 1, AnimationCurve({{0, 1}, {0.5f, 4}}));
  ended->AddCurve("Lamp", AnimatedProperty::Active, 0, AnimationCurve({{0, 1}, {0.25f, 0}}));
  auto still = std::make_shared<AnimationClip>("still", 0.5f, true);
  still->AddVectorCurve("", AnimatedProperty::Position, {{0, 1, 2, 3}, {0.5f, 1, 2, 3}});
  still->AddVectorCurve("Arm", AnimatedProperty::EulerAngles, {{0, 10, 20, 30}});
  still->AddCurve("Arm/Tip", AnimatedProperty::Scale, 1, AnimationCurve({{0, 4}, {0.5f, 4}}));
  still->AddCurve("Lamp", AnimatedProperty::Active, 0, AnimationCurve({{0, 0}}));
  ASSERT_TRUE(still->still());
  ASSERT_FALSE(ended->still());

  struct Case {
    const char* what;
    std::function<void(GameObject& root)> change;
  };
  const std::vector<Case> cases = {
      {"nothing", [](GameObject&) {}},
      {"object moved", [](GameObject& r) { r.transform().SetLocalPosition(Vector3(5, 5, 5)); }},
      {"one axis moved", [](GameObject& r) { r.transform().SetLocalPosition(Vector3(1, 2, 3.5f)); }},
      {"object placed in the world",
       [](GameObject& r) { r.transform().SetPosition(r.transform().position() + Vector3(0, 1, 0)); }},
      {"child turned", [](GameObject& r) { r.FindByPath("Arm")->transform().SetLocalEulerAngles(Vector3(0, 0, 5)); }},
      {"grandchild scaled", [](GameObject& r) { r.FindByPath("Arm/Tip")->transform().SetLocalScale(Vector3(1, 1, 1)); }},
      {"grandchild hung elsewhere", [](GameObject& r) { r.FindByPath("Arm/Tip")->SetParent(&r, true); }},
      {"child switched on", [](GameObject& r) { r.FindByPath("Lamp")->SetActive(true); }},
      {"animator disabled and enabled",
       [](GameObject& r) {
         r.GetComponent<Animator>()->SetEnabled(false);
         r.GetComponent<Animator>()->SetEnabled(true);
       }},
      {"state played again at its end", [](GameObject& r) { r.GetComponent<Animator>()->Play("S", 1); }},
  };
  for (const auto& clip : {ended, still}) {
    for (const Case& c : cases) {
      Engine::Reset();
      GameObject* root = GameObject::Create("root");
      GameObject* arm = GameObject::Create("Arm", root);
      GameObject* tip = GameObject::Create("Tip", arm);
      GameObject* lamp = GameObject::Create("Lamp", root);
      auto ctl = std::make_shared<AnimatorController>("one");
      ctl->AddState("S", clip);
      root->AddComponent<Animator>()->SetRuntimeAnimatorController(ctl);
      StepSeconds(1);  // well past the end: held for many frames
      const std::string what = clip->name() + ": " + c.what;
      c.change(*root);
      StepSeconds(1);
      EXPECT_EQ(root->transform().localPosition(), Vector3(1, 2, 3)) << what;
      EXPECT_TRUE(SameBits(arm->transform().localRotation(), Quaternion::Euler(10, 20, 30))) << what;
      EXPECT_EQ(tip->transform().localScale().y, 4) << what;
      EXPECT_FALSE(lamp->activeSelf()) << what;
    }
  }
}

// A child replaced by a new one of the same name, then its state entered again: the new child
// is found and animated, though nothing ever moved it.
TEST_F(AnimatorKeptWorkTest, AHeldClipAnimatesAReplacedChildOnceItsStateIsEnteredAgain) {
  auto ended = std::make_shared<AnimationClip>("ended", 0.5f, false);
  ended->AddCurve("Arm", AnimatedProperty::Position, 0, AnimationCurve({{0, 0}, {0.5f, 6}}));
  auto ctl = std::make_shared<AnimatorController>("one");
  ctl->AddState("S", ended);
  GameObject* root = GameObject::Create("root");
  GameObject* arm = GameObject::Create("Arm", root);
  auto* a = root->AddComponent<Animator>();
  a->SetRuntimeAnimatorController(ctl);
  StepSeconds(1);
  ASSERT_EQ(arm->transform().localPosition().x, 6);
  ObjectLifecycle::DestroyNow(*arm);
  GameObject* fresh = GameObject::Create("Arm", root);
  a->Play("S", 1);
  Step();
  EXPECT_EQ(fresh->transform().localPosition().x, 6);
}

// Animating one angle of a turned object writes the angles it reads back with that one
// replaced, which need not give the same rotation twice: each frame writes again until a
// frame's write changes nothing.
TEST_F(AnimatorKeptWorkTest, OneAnimatedAngleOfATurnedObjectIsWrittenUntilItSettles) {
  auto turn = std::make_shared<AnimationClip>("turn", 0.5f, false);
  turn->AddCurve("", AnimatedProperty::EulerAngles, 2, AnimationCurve({{0, 0}, {0.5f, 45}}));
  auto ctl = std::make_shared<AnimatorController>("one");
  ctl->AddState("S", turn);
  GameObject* go = GameObject::Create("turned");
  go->AddComponent<Animator>()->SetRuntimeAnimatorController(ctl);
  StepSeconds(1);  // at its end from here on
  go->transform().SetLocalRotation(Quaternion::Euler(-189.6f, -138.4f, 10));
  Quaternion expected = go->transform().localRotation();
  int changed = 0;
  for (int frame = 0; frame < 6; ++frame) {
    Vector3 e = expected.eulerAngles();
    e.z = 45;
    const Quaternion next = Quaternion::Euler(e);
    changed += !SameBits(next, expected);
    expected = next;
    Step();
    ASSERT_TRUE(SameBits(go->transform().localRotation(), expected)) << "frame " << frame;
  }
  EXPECT_GE(changed, 2);  // the case does not settle at once
}

// Clip events run before the frame's sample: one that moves the object is undone by the
// sample of a held clip, and one that destroys the animator ends the frame's work on it.
TEST_F(AnimatorKeptWorkTest, AnEventThatMovesOrEndsAHeldAnimatorIsSeen) {
  auto still = std::make_shared<AnimationClip>("still", 0.5f, true);
  still->AddVectorCurve("", AnimatedProperty::Position, {{0, 1, 2, 3}});
  still->AddEvent(0.25f, "Nudge");
  auto ctl = std::make_shared<AnimatorController>("one");
  ctl->AddState("S", still);
  GameObject* go = GameObject::Create("nudged");
  go->AddComponent<HeldProbe>();
  auto* a = go->AddComponent<Animator>();
  a->SetRuntimeAnimatorController(ctl);
  for (int frame = 0; frame < 30; ++frame) {
    Engine::Tick(0.1f);
    ASSERT_EQ(go->transform().localPosition(), Vector3(1, 2, 3)) << "frame " << frame;
  }

  still->AddEvent(0.45f, "Vanish");  // the shared clip: seen at once
  StepSeconds(1);
  EXPECT_EQ(go->GetComponent<Animator>(), nullptr);
  go->GetComponent<HeldProbe>()->Nudge();
  Step(3);
  EXPECT_EQ(go->transform().localPosition(), Vector3(-7, -7, -7));
}

// A clip that holds one value for a while and then moves on: the frames of the hold write
// nothing, and the first frame past it moves the object again.
TEST_F(AnimatorKeptWorkTest, AClipThatHoldsForAWhileMovesOnWhenItsCurveDoes) {
  auto pause = std::make_shared<AnimationClip>("pause", 1, false);
  pause->AddCurve("", AnimatedProperty::Position, 0, AnimationCurve({{0, 1}, {0.5f, 1}, {1, 3}}));
  auto ctl = std::make_shared<AnimatorController>("one");
  ctl->AddState("S", pause);
  GameObject* go = GameObject::Create("paused");
  go->AddComponent<Animator>()->SetRuntimeAnimatorController(ctl);
  StepSeconds(0.4f);
  ASSERT_EQ(go->transform().localPosition().x, 1);
  StepSeconds(0.35f);
  EXPECT_GT(go->transform().localPosition().x, 1.5f);
  StepSeconds(0.5f);
  EXPECT_EQ(go->transform().localPosition().x, 3);
}

// The driver keeps its copy of the live animators from frame to frame: animators started,
// stopped, restarted (which puts them last) or destroyed, between frames or by an event
// within a step, are stepped as the live list says.
TEST_F(AnimatorKeptWorkTest, TheDriverStepsTheAnimatorsLiveAtEachFrameInTheirOrder) {
  auto ticking = std::make_shared<AnimationClip>("ticking", 0.001f, true);  // an event every step
  ticking->AddEvent(0, "Stepped");
  auto ctl = std::make_shared<AnimatorController>("one");
  ctl->AddState("S", ticking);
  auto make = [&](const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<HeldProbe>();
    go->AddComponent<Animator>()->SetRuntimeAnimatorController(ctl);
    return go;
  };
  auto frame = [&] {
    g_stepped.clear();
    Step();
    std::string order;
    for (const std::string& n : g_stepped) order += n;
    return order;
  };
  GameObject* a = make("A");
  GameObject* b = make("B");
  GameObject* c = make("C");
  EXPECT_EQ(frame(), "ABC");
  EXPECT_EQ(frame(), "ABC");
  b->GetComponent<Animator>()->SetEnabled(false);
  EXPECT_EQ(frame(), "AC");
  b->GetComponent<Animator>()->SetEnabled(true);
  EXPECT_EQ(frame(), "ACB");
  GameObject* d = make("D");
  EXPECT_EQ(frame(), "ACBD");
  ObjectLifecycle::DestroyNow(*c);
  EXPECT_EQ(frame(), "ABD");
  a->SetActive(false);
  a->SetActive(true);
  EXPECT_EQ(frame(), "BDA");

  // Within a step: B's event wakes E, which is live from the next frame on; then it
  // destroys D's animator, which is not stepped after it.
  GameObject* e = make("E");
  e->SetActive(false);
  g_sleeper = e;
  EXPECT_EQ(frame(), "BDA");
  auto waking = std::make_shared<AnimationClip>("waking", 0.001f, true);
  waking->AddEvent(0, "Stepped");
  waking->AddEvent(0, "Wake");
  auto wakes = std::make_shared<AnimatorController>("wakes");
  wakes->AddState("S", waking);
  b->GetComponent<Animator>()->SetRuntimeAnimatorController(wakes);
  EXPECT_EQ(frame(), "BDA");
  EXPECT_EQ(frame(), "BDAE");
  waking->AddEvent(0, "Drop", std::string("D"));
  EXPECT_EQ(frame(), "BAE");
  EXPECT_EQ(d->GetComponent<Animator>(), nullptr);
  EXPECT_EQ(frame(), "BAE");
}

namespace {
std::vector<std::string> g_marks;

// Notes each event its animator passes, with the time played at that moment.
class MarkProbe : public Component {
  GAME_COMPONENT(MarkProbe)
public:
  void Mark(int which) {
    const Animator* a = GetComponent<Animator>();
    g_marks.push_back(std::to_string(which) + " in " + a->GetCurrentStateName() + " at " +
                      std::to_string(a->GetCurrentNormalizedTime()));
  }
};
GAME_OPERATION(MarkProbe, Mark);

std::shared_ptr<AnimationClip> Marked(const std::string& name, float length, bool loop, std::vector<float> at) {
  auto clip = Sliding(name, length, loop);
  for (size_t i = 0; i < at.size(); ++i) clip->AddEvent(at[i], "Mark", static_cast<int>(i));
  return clip;
}

uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
}  // namespace

// A step in which nothing but the time played moves is played at once; every other one is
// worked through transition by transition and event by event. Two animators play the same
// states: one has an any-state transition that never holds and a parameter changed at every
// frame, so that each of its steps is worked through. Frame by frame, both must be in the same
// state at the same time to the bit, at the same place, having passed the same events.
TEST_F(AnimatorKeptWorkTest, AStepThatOnlyMovesTheTimePlayedPlaysAsAStepWorkedThrough) {
  struct Case {
    const char* what;
    std::function<void(AnimatorController&)> build;
    float speed;
    // Between frames: what is done to both animators before each of these frames.
    std::vector<int> pokedAt;
    std::function<void(Animator&)> poke;
    bool evenSteps = false;  // frames of 1/8 s, whose sums are exact
  };
  const std::vector<Case> cases = {
      {"a looping clip with events at its start, inside and at its end",
       [](AnimatorController& c) { c.AddState("Spin", Marked("spin", 0.5f, true, {0, 0.2f, 0.5f})); }, 1, {}, {}},
      {"a clip played on past its end, faster than its state",
       [](AnimatorController& c) {
         c.AddState("Once", Marked("once", 1, false, {0.3f, 1}), 1.5f);
       },
       0.7f, {}, {}},
      {"exit times: at an end, after loops, into a last clip",
       [](AnimatorController& c) {
         // No event at an exit time, whose step would be worked through for the event.
         c.AddState("In", Marked("in", 0.4f, false, {0.1f}));
         c.AddState("Spin", Marked("spin", 0.25f, true, {0.2f}));
         c.AddState("Out", Marked("out", 0.3f, false, {0.3f}));
         c.AddTransition("In", "Spin", AtExit(1));
         c.AddTransition("Spin", "Out", AtExit(2.5f));
       },
       1, {}, {}},
      {"a looping exit time and a waiting one with a condition",
       [](AnimatorController& c) {
         c.AddBool("Go");
         c.AddState("Spin", Marked("spin", 0.3f, true, {0.1f}));
         c.AddState("Hold", Marked("hold", 0.6f, false, {0.2f}));
         c.AddState("Back", Marked("back", 0.2f, false, {}));
         c.AddTransition("Spin", "Hold", AtExit(0.5f));
         AnimatorTransition waited = When("Go", AnimatorConditionMode::If);
         waited.hasExitTime = true;
         waited.exitTime = 0.5f;
         c.AddTransition("Hold", "Back", waited);
       },
       1, {90}, [](Animator& a) { a.SetBool("Go", true); }},
      {"a jump back to events already passed",
       [](AnimatorController& c) { c.AddState("Once", Marked("once", 1, false, {0.25f, 0.5f, 0.75f})); }, 1, {70},
       [](Animator& a) { a.Play("Once", 0.1f); }},
      {"a state played backwards holds",
       [](AnimatorController& c) { c.AddState("Back", Marked("back", 1, true, {0, 0.5f}), -1); }, 1, {}, {}},
      {"steps that end right on an event and on an exit time",
       [](AnimatorController& c) {
         c.AddState("Half", Marked("half", 1, false, {0.5f}));
         c.AddState("Next", Marked("next", 1, false, {0.25f}));
         c.AddTransition("Half", "Next", AtExit(0.75f));
       },
       1, {}, {}, true},
      {"held still, then let go",
       [](AnimatorController& c) { c.AddState("Spin", Marked("spin", 0.4f, true, {0.05f, 0.35f})); }, 1, {50, 90},
       [](Animator& a) { a.speed = a.speed == 0 ? 1 : 0; }},
  };
  // Frames of uneven lengths, one of them nothing.
  const float steps[] = {1 / 60.0f, 1 / 30.0f, 0.05f, 0, 1 / 60.0f, 0.0125f, 0.1f};
  for (const Case& c : cases) {
    Engine::Reset();
    auto plain = std::make_shared<AnimatorController>("plain");
    auto churned = std::make_shared<AnimatorController>("churned");
    c.build(*plain);
    c.build(*churned);
    churned->AddFloat("Churn");
    churned->AddState("Never", Sliding("never", 1, true));
    ASSERT_TRUE(churned->AddTransition("any", "Never", When("Churn", AnimatorConditionMode::Less, -1)));
    Animator* animators[2];
    for (int i = 0; i < 2; ++i) {
      GameObject* go = GameObject::Create(i == 0 ? "plain" : "churned");
      go->AddComponent<MarkProbe>();
      animators[i] = go->AddComponent<Animator>();
      animators[i]->SetRuntimeAnimatorController(i == 0 ? plain : churned);
      animators[i]->speed = c.speed;
    }
    size_t passed = 0;
    for (int frame = 0; frame < 160; ++frame) {
      if (std::find(c.pokedAt.begin(), c.pokedAt.end(), frame) != c.pokedAt.end())
        for (Animator* a : animators) c.poke(*a);
      animators[1]->SetFloat("Churn", static_cast<float>(frame));
      g_marks.clear();
      Engine::Tick(c.evenSteps ? 0.125f : steps[frame % std::size(steps)]);
      ASSERT_EQ(animators[0]->GetCurrentStateName(), animators[1]->GetCurrentStateName()) << c.what << ", frame " << frame;
      ASSERT_EQ(Bits(animators[0]->GetCurrentNormalizedTime()), Bits(animators[1]->GetCurrentNormalizedTime()))
          << c.what << ", frame " << frame;
      const Vector3 p0 = animators[0]->transform().localPosition(), p1 = animators[1]->transform().localPosition();
      ASSERT_EQ(std::memcmp(&p0, &p1, sizeof p0), 0) << c.what << ", frame " << frame;
      // The driver steps the plain one first: its events come first.
      ASSERT_EQ(g_marks.size() % 2, 0u) << c.what << ", frame " << frame;
      const size_t half = g_marks.size() / 2;
      for (size_t i = 0; i < half; ++i) EXPECT_EQ(g_marks[i], g_marks[i + half]) << c.what << ", frame " << frame;
      passed += half;
    }
    EXPECT_GT(passed, 0u) << c.what;
  }
}
