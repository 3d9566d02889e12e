// Hooks that change the hierarchy while the engine tears objects down or steps physics:
// nothing dangles, nothing outlives a reset, and Start still precedes the first step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "support/HeadlessFixture.h"

namespace {
// Every HookAction writes to this one list in the order its hooks run. SetUp empties it, so a test
// starts without the events of the one before.
std::vector<std::string> g_events;

// Runs a configurable action from one of its hooks, and records the hooks it hears.
class HookAction : public Component {
  GAME_COMPONENT(HookAction)
public:
  std::string label = "h";
  std::function<void(HookAction&)> onDisable;
  std::function<void(HookAction&)> onDestroy;
  std::function<void(HookAction&)> onFixedUpdate;
  void Start() override { g_events.push_back(label + ".Start"); }
  void FixedUpdate() override {
    // Recorded before the action runs, so events that the action sets off come after this one in
    // the list.
    g_events.push_back(label + ".FixedUpdate");
    if (onFixedUpdate) onFixedUpdate(*this);
  }
  void OnDisable() override {
    g_events.push_back(label + ".OnDisable");
    if (onDisable) onDisable(*this);
  }
  void OnDestroy() override {
    g_events.push_back(label + ".OnDestroy");
    if (onDestroy) onDestroy(*this);
  }
};

class Plain : public Component {
  GAME_COMPONENT(Plain)
};

class TeardownHookTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    g_events.clear();
  }
  // The label is set once AddComponent has returned, so a hook that ran inside that call would be
  // recorded under the default "h".
  static HookAction* Make(const std::string& name) {
    auto* h = GameObject::Create(name)->AddComponent<HookAction>();
    h->label = name;
    return h;
  }
  static int Count(const std::string& event) {
    int n = 0;
    for (const auto& e : g_events) n += e == event;
    return n;
  }
};
}  // namespace

TEST_F(TeardownHookTest, RootMovedUnderAnotherDuringTeardownGoesWithItOnce) {
  SceneManager::RegisterBuilder("TeardownMove", [](Scene&) {
    HookAction* a = Make("a");
    Ref<GameObject> b = Make("b")->gameObject();
    // b is made after a, so a's OnDisable runs while b still waits for its turn as a root. The
    // move puts b into a tree whose teardown has already begun.
    a->onDisable = [b](HookAction& self) {
      if (b) b->SetParent(self.gameObject());
    };
  });
  SceneManager::RegisterBuilder("TeardownEmpty", [](Scene&) {});
  Load("TeardownMove");
  const size_t before = Object::LiveCount();
  Load("TeardownEmpty");
  // A b visited both as a's new child and as the root it used to be would count 2; a b passed over
  // by both walks would count 0.
  EXPECT_EQ(Count("b.OnDestroy"), 1);
  EXPECT_EQ(Count("a.OnDestroy"), 1);
  EXPECT_LT(Object::LiveCount(), before);
  EXPECT_EQ(GameObject::Find("b"), nullptr);
}

TEST_F(TeardownHookTest, RootKeptAcrossLoadsDuringTeardownSurvives) {
  SceneManager::RegisterBuilder("TeardownKeep", [](Scene&) {
    HookAction* a = Make("a");
    Ref<GameObject> b = Make("b")->gameObject();
    // The hook takes b out of the teardown before its turn has come, so b must get no OnDestroy
    // and must still be found in the next scene.
    a->onDisable = [b](HookAction&) {
      if (b) DontDestroyOnLoad(b.get());
    };
  });
  SceneManager::RegisterBuilder("TeardownEmpty", [](Scene&) {});
  Load("TeardownKeep");
  Load("TeardownEmpty");
  EXPECT_EQ(Count("b.OnDestroy"), 0);
  EXPECT_NE(GameObject::Find("b"), nullptr);
}

TEST_F(TeardownHookTest, ObjectsMadeByTeardownHooksDoNotOutliveTheLoadOrTheReset) {
  SceneManager::RegisterBuilder("TeardownSpawn", [](Scene&) {
    // leftover is given no action, so the chain ends with it. It is made when the teardown is
    // already under way, and must still be gone once the load is done.
    Make("spawner")->onDestroy = [](HookAction&) { Make("leftover"); };
  });
  SceneManager::RegisterBuilder("TeardownEmpty", [](Scene&) {});
  Load("TeardownSpawn");
  Load("TeardownEmpty");
  EXPECT_EQ(GameObject::Find("leftover"), nullptr);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "TeardownEmpty");

  Make("spawner")->onDestroy = [](HookAction&) { Make("leftover"); };
  // Counted with the spawner alive and leftover not yet made. If Reset let the spawner go but kept
  // its leftover, the count would not fall.
  const size_t before = Object::LiveCount();
  Engine::Reset();
  EXPECT_EQ(SceneManager::sceneCount(), 0);
  EXPECT_LT(Object::LiveCount(), before);
  EXPECT_EQ(Count("leftover.OnDestroy"), 2);  // once per teardown: both copies got their hooks
}

TEST_F(TeardownHookTest, OnDestroyMayAddComponentsAndMoveChildrenAway) {
  HookAction* a = Make("a");
  a->gameObject()->AddComponent<Plain>();  // a component after the hook's, walked after it
  GameObject* child = GameObject::Create("child", a->gameObject());
  child->AddComponent<HookAction>()->label = "child";
  Ref<GameObject> away = GameObject::Create("away");
  a->onDestroy = [away](HookAction& self) {
    for (int i = 0; i < 16; ++i) self.gameObject()->AddComponent<Plain>();  // the list grows
    // a's OnDestroy runs before its children's, so the child can still leave here for a parent
    // outside the dying tree.
    if (GameObject* c = self.gameObject()->FindChild("child")) c->SetParent(away.get());
  };
  // Destroy only asks for the destruction; the frame that Step runs carries it out.
  Destroy(a->gameObject());
  Step();
  // The child left before its turn: it lives on under its new parent, hooks intact.
  Ref<GameObject> moved = GameObject::Find("away/child");
  ASSERT_TRUE(moved);
  EXPECT_EQ(Count("child.OnDestroy"), 0);
  EXPECT_NE(moved->GetComponent<HookAction>(), nullptr);
}

TEST_F(TeardownHookTest, ComponentMadeLiveInOneFixedStepStartsBeforeTheNext) {
  Time::SetTimeScaleAndStep(1, 0.01f);
  HookAction* spawner = Make("spawner");
  Step();
  // The action clears itself, so just the first of the three steps makes an object, and the later
  // two show when that object starts.
  spawner->onFixedUpdate = [](HookAction& self) {
    self.onFixedUpdate = nullptr;
    Make("spawned");
  };
  g_events.clear();
  Engine::Tick(0.03f);  // three steps in one frame
  std::vector<std::string> spawned;
  for (const auto& e : g_events)
    if (e.rfind("spawned.", 0) == 0) spawned.push_back(e);
  // Calling front() on an empty list is undefined, so the test stops here if nothing was heard
  // from the new object.
  ASSERT_FALSE(spawned.empty());
  EXPECT_EQ(spawned.front(), "spawned.Start");
  EXPECT_EQ(Count("spawned.Start"), 1);
}
