#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Operations.h"
#include "platform/TaskScheduler.h"
#include "platform/Time.h"
#include "support/HeadlessFixture.h"

namespace {
class Runner : public Component {
  GAME_COMPONENT(Runner)
public:
  std::vector<std::string> trace;
  int physicsSteps = 0;
  int counter = 0;

  Task Scaled(float seconds) {
    trace.push_back("scaled.begin");
    co_await WaitSeconds(seconds);
    trace.push_back("scaled.end");
  }
  Task Real(float seconds) {
    co_await WaitRealSeconds(seconds);
    trace.push_back("real.end");
  }
  Task Forever() {
    for (;;) {
      ++counter;
      co_await NextFrame();
    }
  }
  Task Child() {
    co_await WaitFrames(2);
    trace.push_back("child.end");
  }
  Task Parent() {
    co_await Child();
    trace.push_back("parent.after");
  }
  Task OnStep() {
    co_await WaitPhysicsStep();
    trace.push_back("step");
  }
  Task Faulty() {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
  // A local whose destructor starts tasks elsewhere: it runs when the task's frame is ended.
  static constexpr int kStartsOnExit = 64;
  struct StartsOnExit {
    Ref<Runner> other;
    ~StartsOnExit() {
      for (int i = 0; other && i < kStartsOnExit; ++i) other->StartTask(other->Forever());
    }
  };
  Task Guarded(Ref<Runner> other) {
    StartsOnExit guard{other};
    for (;;) co_await NextFrame();
  }
  void FixedUpdate() override { ++physicsSteps; }
  void Poke(int n) { counter += n; }
};
GAME_OPERATION(Runner, Poke);

class TaskTest : public HeadlessTest {
protected:
  Runner* MakeRunner() { return GameObject::Create("runner")->AddComponent<Runner>(); }
};
}  // namespace

TEST_F(TaskTest, FirstStepRunsAtOnceAndZeroWaitStillYieldsAFrame) {
  Runner* r = MakeRunner();
  r->StartTask(r->Scaled(0));
  EXPECT_EQ(r->trace, (std::vector<std::string>{"scaled.begin"}));
  Step();
  EXPECT_EQ(r->trace.back(), "scaled.end");
}

TEST_F(TaskTest, ScaledWaitsFreezeAtScaleZeroWhileRealWaitsRun) {
  Runner* r = MakeRunner();
  r->StartTask(r->Scaled(0.5f));
  r->StartTask(r->Real(0.5f));
  Time::SetTimeScaleAndStep(0, 0);
  StepSeconds(1.0f);
  EXPECT_EQ(r->trace, (std::vector<std::string>{"scaled.begin", "real.end"}));
  EXPECT_EQ(r->physicsSteps, 0);  // no physics step at scale 0 or with a step of 0
  Time::SetTimeScaleAndStep(0.2f, 0.01f);
  StepSeconds(2.4f);  // 0.48 s of game time
  EXPECT_EQ(r->trace.size(), 2u);
  StepSeconds(0.2f);
  EXPECT_EQ(r->trace.back(), "scaled.end");
}

TEST_F(TaskTest, FixedStepCountFollowsScaledTime) {
  Runner* r = MakeRunner();
  Time::SetTimeScaleAndStep(1, 0.02f);
  StepSeconds(1.0f);
  EXPECT_NEAR(r->physicsSteps, 50, 1);
  r->physicsSteps = 0;
  Time::SetTimeScaleAndStep(1, 0);
  StepSeconds(1.0f);
  EXPECT_EQ(r->physicsSteps, 0);
  // A long frame is capped instead of spiralling.
  Time::SetTimeScaleAndStep(1, 0.001f);
  Engine::Tick(0.25f);
  EXPECT_EQ(r->physicsSteps, Time::maxStepsPerFrame());
}

TEST_F(TaskTest, StopByNameEndsOnlyTasksStartedUnderThatName) {
  Runner* r = MakeRunner();
  r->StartTask("Forever", r->Forever());
  TaskHandle direct = r->StartTask(r->Forever());
  EXPECT_EQ(r->counter, 2);
  r->StopTask("Forever");
  Step(3);
  EXPECT_EQ(r->counter, 5);
  EXPECT_TRUE(direct.Running());
  r->StopTask(direct);
  Step();
  EXPECT_EQ(r->counter, 5);
  EXPECT_FALSE(direct.Running());
}

TEST_F(TaskTest, DeactivationEndsTasksForGood) {
  Runner* r = MakeRunner();
  TaskHandle h = r->StartTask(r->Forever());
  r->gameObject()->SetActive(false);
  EXPECT_FALSE(h.Running());
  r->gameObject()->SetActive(true);
  Step(3);
  EXPECT_EQ(r->counter, 1);  // never resumed
  // Starting on an inactive object does nothing but say so.
  r->gameObject()->SetActive(false);
  EXPECT_FALSE(r->StartTask(r->Forever()).Running());
  EXPECT_TRUE(log.Contains("couldn't be started"));
}

TEST_F(TaskTest, AwaitedSubTaskAndPhysicsStepWaits) {
  Runner* r = MakeRunner();
  TaskHandle parent = r->StartTask(r->Parent());
  Step(1);
  EXPECT_TRUE(r->trace.empty());
  Step(1);
  // The parent carries on in the frame its sub-task ends.
  EXPECT_EQ(r->trace, (std::vector<std::string>{"child.end", "parent.after"}));
  EXPECT_FALSE(parent.Running());
  r->trace.clear();
  r->StartTask(r->OnStep());
  EXPECT_TRUE(r->trace.empty());
  Step(2);
  EXPECT_EQ(r->trace, (std::vector<std::string>{"step"}));
}

TEST_F(TaskTest, FaultEndsOnlyThatTask) {
  Runner* r = MakeRunner();
  TaskHandle bad = r->StartTask("Faulty", r->Faulty());
  TaskHandle good = r->StartTask(r->Forever());
  Step(2);
  EXPECT_FALSE(bad.Running());
  EXPECT_TRUE(good.Running());
  EXPECT_TRUE(log.Contains("task 'Faulty' of Runner on 'runner' failed and was ended: boom"));
}

TEST_F(TaskTest, OperationsByName) {
  Runner* r = MakeRunner();
  EXPECT_TRUE(Operations::Call(*r->gameObject(), "Poke", 3));
  EXPECT_EQ(r->counter, 3);
  EXPECT_FALSE(Operations::Call(*r->gameObject(), "Nope"));
  EXPECT_TRUE(log.Contains("unknown operation 'Nope'"));
  Operations::Call(*r->gameObject(), "Poke", std::string("x"));
  EXPECT_EQ(r->counter, 3);
  EXPECT_TRUE(log.Contains("takes a int argument"));
}

TEST_F(TaskTest, EndingATaskWhoseLocalsStartTasksKeepsTheSchedulerSound) {
  Runner* a = MakeRunner();
  Runner* b = MakeRunner();
  a->StartTask(a->Guarded(b));
  a->StopAllTasks();
  EXPECT_EQ(b->counter, Runner::kStartsOnExit);
  a->StartTask(a->Guarded(b));
  a->gameObject()->SetActive(false);  // the deactivation walk ends it the same way
  EXPECT_EQ(b->counter, 2 * Runner::kStartsOnExit);
  Step();
  EXPECT_EQ(b->counter, 4 * Runner::kStartsOnExit);  // every task they started runs on
}

TEST_F(TaskTest, TasksFirstStartedAfterTheOwnerWasSwitchedOrCopiedStillEnd) {
  // A component's tasks end at its deactivation, however late its first task came: after
  // deactivations with none, on a copy of an owner of tasks, and for an awaited sub-task.
  struct Case {
    const char* what;
    bool copyFirst, viaSubTask, byDestroy;
  };
  const Case cases[] = {
      {"switched off and on before its first task", false, false, false},
      {"a copy of an owner of tasks", true, false, false},
      {"an awaited sub-task", false, true, false},
      {"destroyed", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Runner* r = MakeRunner();
    if (c.copyFirst) {
      r->StartTask(r->Forever());
      r = Instantiate(r->gameObject())->GetComponent<Runner>();
      r->counter = 0;
    } else {
      r->gameObject()->SetActive(false);
      r->gameObject()->SetActive(true);
    }
    TaskHandle h = r->StartTask(c.viaSubTask ? r->Parent() : r->Forever());
    Step();
    Ref<Runner> kept = r;
    if (c.byDestroy)
      Destroy(r->gameObject());
    else
      r->gameObject()->SetActive(false);
    Step(3);
    EXPECT_FALSE(h.Running());
    if (kept) {
      EXPECT_EQ(kept->counter, c.viaSubTask ? 0 : 2);
      EXPECT_TRUE(kept->trace.empty());
    }
  }
}

namespace {
// Tasks that note their name when their wait is over, for the order of wake-ups.
class WakeLog : public Component {
  GAME_COMPONENT(WakeLog)
public:
  std::vector<std::string> woke;
  bool flag = false;
  Ref<WakeLog> stopsOnWaking;
  TaskHandle toStop;
  long long startedIn = -1, wokeIn = -1;

  Task Seconds(std::string name, float s) {
    co_await WaitSeconds(s);
    woke.push_back(name);
    if (toStop) StopTask(toStop);
  }
  Task Real(std::string name, float s) {
    co_await WaitRealSeconds(s);
    woke.push_back(name);
  }
  Task Frames(std::string name, int n) {
    co_await WaitFrames(n);
    woke.push_back(name);
  }
  Task Until(std::string name) {
    co_await WaitUntil([this] { return flag; });
    woke.push_back(name);
  }
  Task After(std::string name, TaskHandle other) {
    co_await other;
    woke.push_back(name);
  }
  Task Steps(std::string name, int n) {
    for (int i = 0; i < n; ++i) {
      co_await WaitPhysicsStep();
      woke.push_back(name);
    }
  }
  Task NoWait() {
    co_await WaitSeconds(0);
    wokeIn = Time::frameCount();
  }
  // Starts a zero wait in its first update: its time has come in the frame it begins.
  void Update() override {
    if (startedIn >= 0 || !flag) return;
    startedIn = Time::frameCount();
    StartTask(NoWait());
  }
};
}  // namespace

TEST_F(TaskTest, TasksDueInOneFrameResumeInStartOrderWhateverTheyWaitFor) {
  // Started in an order that is neither their kinds' nor their wake-up times': all are due
  // in the third frame. A task waiting for one that ends goes on at once; one waiting for a
  // task stopped from outside goes on in its turn.
  WakeLog* w = GameObject::Create("log")->AddComponent<WakeLog>();
  WakeLog* other = GameObject::Create("other")->AddComponent<WakeLog>();
  TaskHandle frames = w->StartTask(w->Frames("frames, started first", 3));
  w->StartTask(w->Seconds("longer seconds", 0.045f));
  TaskHandle stopped = other->StartTask(other->Frames("stopped", 1000));
  w->StartTask(w->After("after the frames", frames));
  w->StartTask(w->Until("condition"));
  w->StartTask(w->After("after the stopped one", stopped));
  w->StartTask(w->Real("real seconds", 0.035f));
  w->StartTask(w->Seconds("shorter seconds", 0.04f));
  Step(2);
  EXPECT_TRUE(w->woke.empty());
  w->flag = true;
  other->StopTask(stopped);
  Step();
  EXPECT_EQ(w->woke, (std::vector<std::string>{"frames, started first", "after the frames", "longer seconds",
                                               "condition", "after the stopped one", "real seconds",
                                               "shorter seconds"}));
  Step(5);
  EXPECT_EQ(w->woke.size(), 7u);  // each once
}

TEST_F(TaskTest, AWaitWhoseTimeComesInTheFrameItBeginsEndsInTheNextFrame) {
  WakeLog* w = GameObject::Create("log")->AddComponent<WakeLog>();
  Step();
  w->flag = true;
  Step();
  ASSERT_GE(w->startedIn, 0);
  EXPECT_EQ(w->wokeIn, -1);
  Step(3);
  EXPECT_EQ(w->wokeIn, w->startedIn + 1);
}

TEST_F(TaskTest, ATaskEndedWhileQueuedIsNeverResumed) {
  // Stopped by a task resumed before it in the frame both are due, and stopped and left to
  // be cleared away while many tasks start after it.
  WakeLog* w = GameObject::Create("log")->AddComponent<WakeLog>();
  WakeLog* other = GameObject::Create("other")->AddComponent<WakeLog>();
  w->StartTask(w->Seconds("stopper", 0.03f));
  w->toStop = w->StartTask(w->Seconds("stopped on the same frame", 0.03f));
  TaskHandle later = other->StartTask(other->Seconds("stopped long before", 0.5f));
  Step();
  other->StopTask(later);
  for (int i = 0; i < 200; ++i) other->StartTask(other->Frames("filler", 1));
  Step(60);
  EXPECT_EQ(w->woke, (std::vector<std::string>{"stopper"}));
  EXPECT_EQ(std::count(other->woke.begin(), other->woke.end(), "stopped long before"), 0);
  EXPECT_EQ(other->woke.size(), 200u);
}

TEST_F(TaskTest, PhysicsStepWaitsResumeOncePerStepInStartOrder) {
  Time::SetTimeScaleAndStep(1, 1.0f / 60);
  WakeLog* w = GameObject::Create("log")->AddComponent<WakeLog>();
  w->StartTask(w->Steps("a", 3));
  w->StartTask(w->Steps("b", 2));
  for (int frame = 0; frame < 10 && w->woke.size() < 5; ++frame) Step();
  EXPECT_EQ(w->woke, (std::vector<std::string>{"a", "b", "a", "b", "a"}));
}

TEST_F(TaskTest, AnEndedTasksHandleNeverReachesTheTaskThatReusesItsRecord) {
  WakeLog* w = GameObject::Create("log")->AddComponent<WakeLog>();
  TaskHandle ended = w->StartTask(w->Frames("ended", 1));
  TaskHandle stopped = w->StartTask(w->Frames("stopped", 50));
  w->StopTask(stopped);
  Step(2);  // both records ended and cleared away
  ASSERT_EQ(w->woke, (std::vector<std::string>{"ended"}));
  TaskHandle first = w->StartTask(w->Frames("first new", 3));
  TaskHandle second = w->StartTask(w->Frames("second new", 3));
  EXPECT_FALSE(ended.Running());
  EXPECT_FALSE(stopped.Running());
  w->StopTask(ended);
  w->StopTask(stopped);
  EXPECT_TRUE(first.Running());
  EXPECT_TRUE(second.Running());
  EXPECT_EQ(TaskScheduler::RunningCount(), 2u);
  Step(3);
  EXPECT_EQ(w->woke, (std::vector<std::string>{"ended", "first new", "second new"}));
  EXPECT_EQ(TaskScheduler::RunningCount(), 0u);
}
