// What the engine keeps between reads and frames (world transforms, the per-hook lists of the
// frame, the colliders' frames in the physics world) must follow every change at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestObjects.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "support/HeadlessFixture.h"

using namespace physics_test;

namespace {
class EngineCacheTest : public HeadlessTest {};

// The world values derived afresh through the chain of parents.
Vector3 FreshPosition(const Transform& t) {
  const Transform* parent = t.parentTransform();
  return parent ? parent->TransformPoint(t.localPosition()) : t.localPosition();
}
Quaternion FreshRotation(const Transform& t) {
  const Transform* parent = t.parentTransform();
  return parent ? FreshRotation(*parent) * t.localRotation() : t.localRotation();
}
Vector3 FreshScale(const Transform& t) {
  const Transform* parent = t.parentTransform();
  return parent ? Vector3::Scale(FreshScale(*parent), t.localScale()) : t.localScale();
}

void ExpectFresh(const Transform& t, const std::string& what) {
  const Vector3 p = t.position(), fp = FreshPosition(t), s = t.lossyScale(), fs = FreshScale(t);
  const Quaternion q = t.rotation(), fq = FreshRotation(t);
  EXPECT_TRUE(p.x == fp.x && p.y == fp.y && p.z == fp.z) << what << ": position " << p.x << "," << p.y << " not "
                                                        << fp.x << "," << fp.y;
  EXPECT_TRUE(q.x == fq.x && q.y == fq.y && q.z == fq.z && q.w == fq.w) << what << ": rotation";
  EXPECT_TRUE(s.x == fs.x && s.y == fs.y && s.z == fs.z) << what << ": scale";
}

struct Chain {
  GameObject* root;
  GameObject* middle;
  GameObject* leaf;
  GameObject* other;  // a second root to hang things from
};

struct MoveCase {
  const char* what;
  std::function<void(Chain&)> move;
};
}  // namespace

// Setting position and rotation at once leaves the very values the two setters leave, one
// after the other, under a parent that is moved, turned and scaled unevenly.
TEST_F(EngineCacheTest, PositionAndRotationAtOnceAsTheTwoSettersInTurn) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({3, -1, 2});
  parent->transform().SetEulerAngles({0, 0, 33});
  parent->transform().SetLocalScale({1.5f, 0.75f, 1});
  GameObject* once = GameObject::Create("once", parent);
  GameObject* twice = GameObject::Create("twice", parent);
  const Vector3 p{-4.25f, 7.5f, 0.5f};
  const Quaternion q = Quaternion::Euler(0, 0, -118);
  once->transform().SetPositionAndRotation(p, q);
  twice->transform().SetPosition(p);
  twice->transform().SetRotation(q);
  const Vector3 a = once->transform().localPosition(), b = twice->transform().localPosition();
  const Quaternion qa = once->transform().localRotation(), qb = twice->transform().localRotation();
  EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z);
  EXPECT_TRUE(qa.x == qb.x && qa.y == qb.y && qa.z == qb.z && qa.w == qb.w);
  ExpectFresh(once->transform(), "once");
}

// The leaf's world values are read (and kept), then something above or beside it changes:
// the next read gives what a fresh derivation gives, bit for bit.
TEST_F(EngineCacheTest, WorldTransformFollowsEveryChangeAbove) {
  const std::vector<MoveCase> cases = {
      {"root moved", [](Chain& c) { c.root->transform().SetPosition({3, -2, 1}); }},
      {"root turned", [](Chain& c) { c.root->transform().SetEulerAngles({0, 0, 37}); }},
      {"root scaled", [](Chain& c) { c.root->transform().SetLocalScale({2, 0.5f, 1}); }},
      {"middle moved locally", [](Chain& c) { c.middle->transform().SetLocalPosition({0.25f, 4, 0}); }},
      {"middle turned in place", [](Chain& c) { c.middle->transform().Rotate({0, 0, -15}); }},
      {"middle translated", [](Chain& c) { c.middle->transform().Translate({1, 1, 0}); }},
      {"leaf set in world space", [](Chain& c) { c.leaf->transform().SetPosition({-7, 2, 0}); }},
      {"leaf turned up", [](Chain& c) { c.leaf->transform().SetUp({1, 1, 0}); }},
      {"middle set and turned in world space at once",
       [](Chain& c) { c.middle->transform().SetPositionAndRotation({4, -1, 0}, Quaternion::Euler(0, 0, 75)); }},
      {"middle hung under the other root",
       [](Chain& c) { c.middle->SetParent(c.other, /*worldPositionStays=*/false); }},
      {"leaf hung under the other root keeping its place", [](Chain& c) { c.leaf->SetParent(c.other); }},
      {"leaf made a root", [](Chain& c) { c.leaf->SetParent(nullptr, false); }},
      {"root moved twice, the leaf read in between only for its rotation",
       [](Chain& c) {
         c.root->transform().SetPosition({1, 1, 0});
         (void)c.leaf->transform().rotation();
         c.root->transform().SetPosition({-4, 9, 0});
       }},
  };
  for (const MoveCase& m : cases) {
    Chain c;
    c.root = GameObject::Create("root");
    c.middle = GameObject::Create("middle", c.root);
    c.leaf = GameObject::Create("leaf", c.middle);
    c.other = GameObject::Create("other");
    c.root->transform().SetPosition({1, 2, 0});
    c.root->transform().SetEulerAngles({0, 0, 30});
    c.middle->transform().SetLocalPosition({2, 0, 0});
    c.middle->transform().SetLocalScale({1.5f, 1.5f, 1});
    c.leaf->transform().SetLocalPosition({0, 1, 0});
    c.other->transform().SetPosition({-5, 5, 0});
    c.other->transform().SetEulerAngles({0, 0, -60});
    ExpectFresh(c.leaf->transform(), std::string(m.what) + " (before)");
    const uint32_t version = c.leaf->transform().worldVersion();
    m.move(c);
    // The count as it stands, before anything is derived again, has seen the change too.
    EXPECT_NE(c.leaf->transform().changeCount(), version) << m.what;
    ExpectFresh(c.leaf->transform(), m.what);
    ExpectFresh(c.middle->transform(), std::string(m.what) + " (middle)");
    EXPECT_NE(c.leaf->transform().worldVersion(), version) << m.what;
    for (GameObject* o : {c.root, c.middle, c.leaf, c.other}) Destroy(o);
    Step();
  }
}

// A copy is placed elsewhere than its original: its children derive their own world values.
TEST_F(EngineCacheTest, CopiedChildDerivesItsOwnWorldValues) {
  GameObject* original = GameObject::Create("ship");
  GameObject* gun = GameObject::Create("gun", original);
  gun->transform().SetLocalPosition({1, 0, 0});
  EXPECT_EQ(gun->transform().position().x, 1);
  GameObject* copy = Instantiate(original, Vector3(10, 5, 0), Quaternion::Euler({0, 0, 90}));
  const Transform& copiedGun = copy->GetChild(0)->transform();
  ExpectFresh(copiedGun, "copied gun");
  EXPECT_NEAR(copiedGun.position().x, 10, 1e-5f);
  EXPECT_NEAR(copiedGun.position().y, 6, 1e-5f);
}

// A trigger on a child without a body of its own moves with its parent, and with its
// grandparent: the pair enters and exits as the parent moves it.
TEST_F(EngineCacheTest, ColliderMovedByItsParentEntersAndExits) {
  Time::SetTimeScaleAndStep(1, 0.02f);
  Events().clear();
  MakeCircle({"ship", {5, 0}, RigidbodyType2D::Kinematic, false}, 0.5f);
  GameObject* rig = GameObject::Create("rig");
  GameObject* holder = GameObject::Create("holder", rig);
  GameObject* zone = MakeCircle({"zone", {0, 0}, std::nullopt, true}, 0.5f);
  zone->SetParent(holder, false);
  Engine::RunFrames(1, 0.02f);
  EXPECT_TRUE(Events().empty());
  holder->transform().SetLocalPosition({5, 0, 0});
  Engine::RunFrames(1, 0.02f);
  EXPECT_EQ(Events(), (std::vector<std::string>{"ship+zone", "zone+ship"}));
  Events().clear();
  rig->transform().SetPosition({0, 3, 0});
  Engine::RunFrames(1, 0.02f);
  EXPECT_EQ(Events(), (std::vector<std::string>{"ship-zone", "zone-ship"}));
}

namespace {
std::vector<std::string> g_hooks;

class Stamped : public Component {
  GAME_COMPONENT(Stamped)
public:
  std::string label;
  void Note(const char* hook) { g_hooks.push_back(label + "." + hook + "@" + std::to_string(Time::frameCount())); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
};

// Only an after-frame hook: it is in no other walk.
class LateOnly : public Component {
  GAME_COMPONENT(LateOnly)
public:
  void LateUpdate() override { g_hooks.push_back("late@" + std::to_string(Time::frameCount())); }
};

// Switches others on or off from its own per-frame hook, in one chosen frame.
class Switcher : public Component {
  GAME_COMPONENT(Switcher)
public:
  int atFrame = 0;
  std::vector<Ref<Component>> enable, disable;
  void Update() override {
    if (Time::frameCount() != atFrame) return;
    for (Ref<Component>& c : enable) c->SetEnabled(true);
    for (Ref<Component>& c : disable) c->SetEnabled(false);
  }
};
}  // namespace

// A component enabled during the frame's updates waits for the next frame for its start and
// every hook after it; one disabled by an earlier component misses its update at once; one
// disabled and enabled again in the same frame goes to the end of the walk.
TEST_F(EngineCacheTest, ComponentSwitchedMidFrameJoinsTheWalksInTheNextFrame) {
  Time::SetTimeScaleAndStep(1, 0.02f);
  GameObject* go = GameObject::Create("host");
  auto* switcher = go->AddComponent<Switcher>();
  auto* early = go->AddComponent<Stamped>();
  early->label = "early";
  auto* late = go->AddComponent<Stamped>();
  late->label = "late";
  late->SetEnabled(false);
  auto* lateOnly = go->AddComponent<LateOnly>();
  lateOnly->SetEnabled(false);
  auto* gone = go->AddComponent<Stamped>();
  gone->label = "gone";
  Engine::RunFrames(2, 0.02f);
  const int frame = Time::frameCount() + 1;
  switcher->atFrame = frame;
  switcher->enable = {late, lateOnly};
  switcher->disable = {gone};
  g_hooks.clear();
  Engine::RunFrames(2, 0.02f);
  const std::string f = "@" + std::to_string(frame), g = "@" + std::to_string(frame + 1);
  EXPECT_EQ(g_hooks, (std::vector<std::string>{
                         "early.FixedUpdate" + f, "gone.FixedUpdate" + f, "late.OnEnable" + f, "early.Update" + f,
                         "early.LateUpdate" + f,
                         // the next frame: the start of the new one, then the walks in live order
                         "late.Start" + g, "early.FixedUpdate" + g, "late.FixedUpdate" + g, "early.Update" + g,
                         "late.Update" + g, "early.LateUpdate" + g, "late.LateUpdate" + g, "late" + g}));
}

// The main camera is kept apart from the scenes' search; it answers as the search would
// whenever the tagged objects change.
TEST_F(EngineCacheTest, MainCameraFollowsTagsActivationParentsAndCopies) {
  GameObject* rig = GameObject::Create("rig");
  GameObject* first = GameObject::Create("first", rig);
  EXPECT_EQ(GameObject::MainCamera(), nullptr);
  first->SetTag("MainCamera");
  EXPECT_EQ(GameObject::MainCamera(), first);
  rig->SetActive(false);
  EXPECT_EQ(GameObject::MainCamera(), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("MainCamera"), nullptr);
  rig->SetActive(true);
  EXPECT_EQ(GameObject::MainCamera(), first);

  // A copy of a tagged template, made while the first is off: the copy is the one reached.
  GameObject* stored = Templates::CreateEmpty("SpareCamera");
  stored->SetTag("MainCamera");
  first->SetActive(false);
  GameObject* copy = Instantiate(stored);
  EXPECT_EQ(GameObject::MainCamera(), copy);
  // Two at once: the first in the scenes' order, as the search finds it.
  first->SetActive(true);
  EXPECT_EQ(GameObject::MainCamera(), GameObject::FindWithTag("MainCamera"));
  EXPECT_EQ(GameObject::MainCamera(), first);
  first->SetTag("Untagged");
  EXPECT_EQ(GameObject::MainCamera(), copy);
  Destroy(copy);
  Step();
  EXPECT_EQ(GameObject::MainCamera(), nullptr);
}
