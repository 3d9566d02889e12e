// The order of a scene's OnDisable and OnDestroy hooks as it is torn down, and what each hook
// sees, while hooks destroy other objects, read handles, start tasks and keep objects.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/ObjectLifecycle.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/Task.h"
#include "support/HeadlessFixture.h"

namespace {
// Hooks, tasks and the actions of a case all write here, so one comparison checks their order
// among each other too.
std::vector<std::string> g_trace;

// Records its hooks; a case puts actions on them by label.
class Hooked : public Component {
  GAME_COMPONENT(Hooked)
public:
  std::string label;
  std::function<void(Hooked&)> onDisable;
  std::function<void(Hooked&)> onDestroy;
  void OnDisable() override {
    g_trace.push_back(label + ".OnDisable");
    if (onDisable) onDisable(*this);
  }
  void OnDestroy() override {
    g_trace.push_back(label + ".OnDestroy");
    if (onDestroy) onDestroy(*this);
  }
};

// The label is taken by value because the coroutine reads it again after each suspension, when a
// caller's temporary string would be gone. The loop has no end of its own: it runs until the task
// is stopped. The first tick comes before the first wait, so a started task leaves a mark at once.
Task Ticks(std::string label) {
  for (;;) {
    g_trace.push_back(label + ".tick");
    co_await NextFrame();
  }
}

// The scene torn down: roots a (children a1 with two components a1 and a1b, a2) and b
// (child b1), in that order.
std::map<std::string, Ref<Hooked>>& Hooks() {
  static std::map<std::string, Ref<Hooked>> hooks;
  return hooks;
}
// Also enters the component in Hooks(), where a label used twice would replace the earlier entry.
// The labels of a tree must therefore differ, as a1 and a1b do on their shared object.
Hooked* Add(GameObject* o, const std::string& label) {
  Hooked* h = o->AddComponent<Hooked>();
  h->label = label;
  Hooks()[label] = h;
  return h;
}
// The order of creation matters: the expected traces take root a before root b, and a1 before a2.
void BuildTree() {
  GameObject* a = GameObject::Create("a");
  Add(a, "a");
  GameObject* a1 = GameObject::Create("a1", a);
  Add(a1, "a1");
  Add(a1, "a1b");
  Add(GameObject::Create("a2", a), "a2");
  GameObject* b = GameObject::Create("b");
  Add(b, "b");
  Add(GameObject::Create("b1", b), "b1");
}
// Throws for a label that was not added, and dereferences the handle, so it is for use in arrange,
// while the whole tree is alive.
Hooked& H(const std::string& label) { return *Hooks().at(label); }
std::string Alive(const Ref<GameObject>& o) { return o ? "alive" : "gone"; }

struct TeardownCase {
  const char* name;
  std::function<void()> arrange;  // puts actions on the hooks once the tree is built
  std::vector<std::string> trace;  // the teardown's hooks, then two frames of the next scene
};

class TeardownOrderTest : public HeadlessTest {};
}  // namespace

TEST_F(TeardownOrderTest, HooksRunInTreeOrderWithWhatEachOneSees) {
  // One root is finished before the next begins. Within a root, all OnDisable hooks run first,
  // parent before child, and then all OnDestroy hooks in the same order.
  const std::vector<std::string> plain = {
      "a.OnDisable", "a1.OnDisable", "a1b.OnDisable", "a2.OnDisable", "a.OnDestroy", "a1.OnDestroy",
      "a1b.OnDestroy", "a2.OnDestroy", "b.OnDisable", "b1.OnDisable", "b.OnDestroy", "b1.OnDestroy"};
  const std::vector<TeardownCase> cases = {
      {"nothing done by the hooks", [] {}, plain},
      {"handles read from the hooks: the object's own, a child's, a later root's",
       [] {
         Ref<GameObject> a1 = H("a1").gameObject(), b = H("b").gameObject();
         H("a").onDisable = [a1, b](Hooked&) { g_trace.push_back("a sees a1 " + Alive(a1) + ", b " + Alive(b)); };
         // In its own OnDestroy the object still reads as alive, and so does its child a1, whose
         // OnDestroy has not run yet.
         H("a").onDestroy = [a1](Hooked& self) {
           g_trace.push_back("a sees a1 " + Alive(a1) + ", itself " + Alive(self.gameObject()));
         };
         // By the time b's tree is taken down, the handles into a's tree already read as null.
         H("b1").onDestroy = [a1](Hooked&) { g_trace.push_back("b1 sees a1 " + Alive(a1)); };
       },
       {"a.OnDisable", "a sees a1 alive, b alive", "a1.OnDisable", "a1b.OnDisable", "a2.OnDisable", "a.OnDestroy",
        "a sees a1 alive, itself alive", "a1.OnDestroy", "a1b.OnDestroy", "a2.OnDestroy", "b.OnDisable",
        "b1.OnDisable", "b.OnDestroy", "b1.OnDestroy", "b1 sees a1 gone"}},
      {"a later root destroyed at once from a hook",
       [] {
         Ref<GameObject> b = H("b").gameObject();
         H("a1").onDestroy = [b](Hooked&) {
           // DestroyNow runs the hooks of b and b1 before it returns, so they stand between
           // a1.OnDestroy and a1b.OnDestroy, and b already reads as gone on the next line. The
           // teardown then finds no b to visit a second time.
           if (b) ObjectLifecycle::DestroyNow(*b);
           g_trace.push_back("b " + Alive(b));
         };
       },
       {"a.OnDisable", "a1.OnDisable", "a1b.OnDisable", "a2.OnDisable", "a.OnDestroy", "a1.OnDestroy",
        "b.OnDisable", "b1.OnDisable", "b.OnDestroy", "b1.OnDestroy", "b gone", "a1b.OnDestroy", "a2.OnDestroy"}},
      {"a sibling destroyed at once from a hook",
       [] {
         Ref<GameObject> a2 = H("a2").gameObject();
         // a2 has not been switched off yet, so it gets both of its hooks here. Against the plain
         // trace, a2.OnDestroy moves from eighth place to fifth and appears just once.
         H("a1b").onDisable = [a2](Hooked&) {
           if (a2) ObjectLifecycle::DestroyNow(*a2);
         };
       },
       {"a.OnDisable", "a1.OnDisable", "a1b.OnDisable", "a2.OnDisable", "a2.OnDestroy", "a.OnDestroy", "a1.OnDestroy",
        "a1b.OnDestroy", "b.OnDisable", "b1.OnDisable", "b.OnDestroy", "b1.OnDestroy"}},
      {"a later root kept across loads from a hook",
       [] {
         Ref<GameObject> b = H("b").gameObject();
         // Neither b nor b1 leaves a mark in the trace, as the whole tree under b stays. The Reset
         // at the end of the case removes it.
         H("a2").onDisable = [b](Hooked&) { DontDestroyOnLoad(b.get()); };
       },
       {"a.OnDisable", "a1.OnDisable", "a1b.OnDisable", "a2.OnDisable", "a.OnDestroy", "a1.OnDestroy",
        "a1b.OnDestroy", "a2.OnDestroy"}},
      {"tasks started from hooks: one on a live component runs until it is switched off, none on a switched-off or "
       "destroyed one, one on a kept object runs on",
       [] {
         Ref<Hooked> a1b = &H("a1b"), a = &H("a"), b1 = &H("b1");
         // Two hooks share the handle: a's OnDisable fills it and a2's reads it, after a1b has
         // been switched off in between.
         auto task = std::make_shared<TaskHandle>();
         H("a").onDisable = [a1b, task](Hooked&) { *task = a1b->StartTask(Ticks("on a1b")); };  // not yet switched off
         H("a2").onDisable = [task](Hooked&) {
           g_trace.push_back(std::string("a1b's task ") + (task->Running() ? "running" : "stopped"));
         };
         // The trace has no "on a.tick", so on a switched-off component not even the part before
         // the first wait runs.
         H("a1b").onDisable = [a](Hooked&) { a->StartTask(Ticks("on a")); };     // already switched off
         H("a2").onDestroy = [a1b](Hooked&) {
           if (a1b) a1b->StartTask(Ticks("on a1b from a2"));  // already destroyed
         };
         GameObject* kept = GameObject::Create("kept");
         DontDestroyOnLoad(kept);
         Ref<Hooked> keeper = Add(kept, "kept");
         // The trace has three ticks of this task: one at once, inside b's OnDestroy, and one for
         // each of the two frames stepped after the load.
         H("b").onDestroy = [keeper](Hooked&) { keeper->StartTask(Ticks("on kept")); };
       },
       {"a.OnDisable", "on a1b.tick", "a1.OnDisable", "a1b.OnDisable", "a2.OnDisable", "a1b's task stopped",
        "a.OnDestroy", "a1.OnDestroy", "a1b.OnDestroy", "a2.OnDestroy", "b.OnDisable", "b1.OnDisable", "b.OnDestroy",
        "on kept.tick",
        "b1.OnDestroy", "on kept.tick", "on kept.tick"}},
      {"an object made by a hook goes after the roots that were there",
       [] {
         // late is made while a is being torn down, yet it waits until b's tree is done, and then
         // gets both hooks like any other root.
         H("a2").onDestroy = [](Hooked&) { Add(GameObject::Create("late"), "late"); };
       },
       {"a.OnDisable", "a1.OnDisable", "a1b.OnDisable", "a2.OnDisable", "a.OnDestroy", "a1.OnDestroy",
        "a1b.OnDestroy", "a2.OnDestroy", "b.OnDisable", "b1.OnDisable", "b.OnDestroy", "b1.OnDestroy",
        "late.OnDisable", "late.OnDestroy"}},
  };
  SceneManager::RegisterBuilder("TeardownOrderTree", [](Scene&) { BuildTree(); });
  SceneManager::RegisterBuilder("TeardownOrderNext", [](Scene&) {});
  for (const TeardownCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty engine. The handles of the previous tree are dropped before
    // the load fills the map again.
    Engine::Reset();
    Hooks().clear();
    Load("TeardownOrderTree");
    // The actions need the hooks that the load has just built. The trace is emptied after that, so
    // it holds what the second load and the two frames bring.
    c.arrange();
    g_trace.clear();
    Load("TeardownOrderNext");
    Step(2);
    EXPECT_EQ(g_trace, c.trace);
    // Reset comes after the comparison because it tears down what a case kept, and those hooks
    // write to the trace as well. Hooks() still holds its handles at this point, so a count of 0
    // also shows that a handle keeps no object alive.
    Engine::Reset();
    EXPECT_EQ(Object::LiveCount(), 0u);
  }
}
