// What the engine keeps between reads and frames (world transforms, the per-hook lists of the
// frame, the colliders' frames in the physics world) must follow every change at once.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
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

// A root, a middle object below it and a leaf below that, and a second root.
Chain MakeChain() {
  Chain c;
  c.root = GameObject::Create("root");
  c.middle = GameObject::Create("middle", c.root);
  c.leaf = GameObject::Create("leaf", c.middle);
  c.other = GameObject::Create("other");
  return c;
}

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
    Chain c = MakeChain();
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

namespace {
// A point carried to the world through every level's full arithmetic (turned, scaled, moved),
// with nothing skipped: what a plain level must give bit for bit.
Vector3 FullTransformPoint(const Transform& t, const Vector3& local) {
  const Vector3 p = t.localPosition() + t.localRotation() * Vector3::Scale(t.localScale(), local);
  const Transform* parent = t.parentTransform();
  return parent ? FullTransformPoint(*parent, p) : p;
}
Vector3 FullInverseTransformPoint(const Transform& t, const Vector3& world) {
  const Transform* parent = t.parentTransform();
  const Vector3 p = (parent ? FullInverseTransformPoint(*parent, world) : world) - t.localPosition();
  const Vector3 r = Quaternion::Inverse(t.localRotation()) * p;
  const Vector3 s = t.localScale();
  return {s.x != 0 ? r.x / s.x : 0, s.y != 0 ? r.y / s.y : 0, s.z != 0 ? r.z / s.z : 0};
}
bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

// Levels that neither turn nor scale skip the arithmetic that gives a point back; the answers
// stay those of the full arithmetic, bit for bit, for every kind of point (negative zeros,
// infinities and not-a-numbers among them) and as levels turn or scale and come back plain.
TEST_F(EngineCacheTest, PlainLevelsGiveTheFullArithmeticsBits) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Vector3> points = {
      {1.5f, -2.25f, 0}, {0, 0, 0}, {-0.0f, 3, 0}, {2, -0.0f, -0.0f}, {-0.0f, -0.0f, -0.0f},
      {1e-40f, -1e-42f, 0}, {inf, 1, 0}, {1, -inf, 0}, {nan, 2, 0}, {3e38f, -3e38f, 1e-7f}, {0.1f, 0.2f, 0.3f},
      {1, 2, -0.0f}, {1, 2, inf}, {1, 2, nan}, {1, nan, 2}};
  GameObject* root = GameObject::Create("root");
  GameObject* middle = GameObject::Create("middle", root);
  GameObject* leaf = GameObject::Create("leaf", middle);
  root->transform().SetLocalPosition({10, -4, 0});
  middle->transform().SetLocalPosition({-0.0f, 0.5f, -0.0f});
  leaf->transform().SetLocalPosition({0.25f, 0, 0});
  const std::vector<MoveCase> states = {
      {"every level plain", [](Chain&) {}},
      {"middle turned", [](Chain& c) { c.middle->transform().SetLocalEulerAngles({0, 0, 30}); }},
      {"middle back to no turn", [](Chain& c) { c.middle->transform().SetLocalRotation(Quaternion::identity()); }},
      {"middle turned by a rotation with a negative-zero vector part",
       [](Chain& c) { c.middle->transform().SetLocalRotation({-0.0f, 0, -0.0f, 1}); }},
      {"middle scaled", [](Chain& c) { c.middle->transform().SetLocalScale({2, 2, 1}); }},
      {"middle scaled by negative one on x", [](Chain& c) { c.middle->transform().SetLocalScale({-1, 1, 1}); }},
      {"middle flattened to zero", [](Chain& c) { c.middle->transform().SetLocalScale({0, 1, 1}); }},
      {"middle back to a scale of one", [](Chain& c) { c.middle->transform().SetLocalScale({1, 1, 1}); }},
      {"root turned in world space", [](Chain& c) { c.root->transform().SetRotation(Quaternion::Euler(0, 0, -70)); }},
      {"root and middle turned at once",
       [](Chain& c) { c.middle->transform().SetPositionAndRotation({1, 1, 0}, Quaternion::Euler(0, 0, 15)); }},
      {"root's turn undone", [](Chain& c) { c.root->transform().SetRotation(Quaternion::identity()); }},
  };
  Chain chain{root, middle, leaf, nullptr};
  for (const MoveCase& state : states) {
    state.move(chain);
    for (GameObject* o : {root, middle, leaf}) {
      for (const Vector3& v : points) {
        const Vector3 got = o->transform().TransformPoint(v), want = FullTransformPoint(o->transform(), v);
        EXPECT_TRUE(SameBits(got, want)) << state.what << ", " << o->name() << ": point " << v.x << "," << v.y
                                         << "," << v.z << " went to " << got.x << "," << got.y << "," << got.z
                                         << " not " << want.x << "," << want.y << "," << want.z;
        const Vector3 back = o->transform().InverseTransformPoint(v), wantBack = FullInverseTransformPoint(o->transform(), v);
        EXPECT_TRUE(SameBits(back, wantBack)) << state.what << ", " << o->name() << ": inverse of " << v.x << ","
                                              << v.y << "," << v.z;
      }
      const Vector3 p = o->transform().position();
      const Transform* parent = o->transform().parentTransform();
      EXPECT_TRUE(SameBits(p, parent ? FullTransformPoint(*parent, o->transform().localPosition())
                                     : o->transform().localPosition()))
          << state.what << ", " << o->name() << ": world position";
    }
  }
  // A copy takes its original's shape along with its values.
  GameObject* copy = Instantiate(middle, Vector3(3, 3, 0), Quaternion::identity());
  copy->transform().SetLocalScale({1, 1, 1});
  for (const Vector3& v : points)
    EXPECT_TRUE(SameBits(copy->GetChild(0)->transform().TransformPoint(v),
                         FullTransformPoint(copy->GetChild(0)->transform(), v)))
        << "copy: point " << v.x << "," << v.y;
}

// Chains of every depth, shallow and far deeper than the engine gathers at once, give the full
// arithmetic's bits back both ways, with plain, turned and scaled levels mixed along them; an
// object put by its world position lands where the full arithmetic puts it.
TEST_F(EngineCacheTest, DeepChainsGiveTheFullArithmeticsBits) {
  const std::vector<Vector3> points = {{1.5f, -2.25f, 0}, {-0.0f, 3, 0}, {1e-40f, 0, -0.0f}, {250, -125.5f, 1}};
  std::vector<GameObject*> levels{GameObject::Create("level 0")};
  for (int i = 1; i < 40; ++i) {
    GameObject* o = GameObject::Create("level " + std::to_string(i), levels.back());
    o->transform().SetLocalPosition({0.5f * i, -0.25f * (i % 3), 0});
    if (i % 5 == 0) o->transform().SetLocalEulerAngles({0, 0, 7.0f * i});
    if (i % 7 == 0) o->transform().SetLocalScale({1.5f, 0.5f, 1});
    levels.push_back(o);
  }
  for (int depth : {0, 1, 2, 14, 15, 16, 17, 31, 32, 33, 39}) {
    const Transform& t = levels[depth]->transform();
    for (const Vector3& v : points) {
      EXPECT_TRUE(SameBits(t.InverseTransformPoint(v), FullInverseTransformPoint(t, v))) << "depth " << depth;
      EXPECT_TRUE(SameBits(t.TransformPoint(v), FullTransformPoint(t, v))) << "depth " << depth;
    }
    GameObject* placed = GameObject::Create("placed", levels[depth]);
    placed->transform().SetPosition({3, -4, 0});
    EXPECT_TRUE(SameBits(placed->transform().localPosition(), FullInverseTransformPoint(t, {3, -4, 0})))
        << "depth " << depth;
  }
}

// A setter given the values an object already holds, bit for bit, changes nothing: the change
// count stands and the children keep their world values; a value that differs only in the
// sign of a zero is a change.
TEST_F(EngineCacheTest, SettingTheHeldValuesChangesNothing) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  parent->transform().SetPosition({2, 3, 0});
  parent->transform().SetEulerAngles({0, 0, 40});
  parent->transform().SetLocalScale({1.5f, 1.5f, 1});
  child->transform().SetPosition({-1, 4, 0});
  child->transform().SetRotation(Quaternion::Euler(0, 0, 10));
  const std::vector<MoveCase> same = {
      {"local position", [](Chain& c) { c.root->transform().SetLocalPosition(c.root->transform().localPosition()); }},
      {"local rotation", [](Chain& c) { c.root->transform().SetLocalRotation(c.root->transform().localRotation()); }},
      {"local scale", [](Chain& c) { c.root->transform().SetLocalScale(c.root->transform().localScale()); }},
      {"world position of a root", [](Chain& c) { c.root->transform().SetPosition(c.root->transform().position()); }},
      {"world rotation of a root", [](Chain& c) { c.root->transform().SetRotation(c.root->transform().rotation()); }},
      {"both at once on a root",
       [](Chain& c) { c.root->transform().SetPositionAndRotation(c.root->transform().position(), c.root->transform().rotation()); }},
  };
  Chain c{parent, child, child, nullptr};
  for (const MoveCase& m : same) {
    const uint32_t parentCount = parent->transform().worldVersion(), childCount = child->transform().worldVersion();
    m.move(c);
    EXPECT_EQ(parent->transform().changeCount(), parentCount) << m.what;
    EXPECT_EQ(child->transform().worldVersion(), childCount) << m.what;
    ExpectFresh(child->transform(), m.what);
  }
  // A zero of the other sign is another value.
  parent->transform().SetLocalPosition({0, 1, 0});
  const uint32_t count = parent->transform().worldVersion();
  parent->transform().SetLocalPosition({-0.0f, 1, 0});
  EXPECT_NE(parent->transform().changeCount(), count);
  ExpectFresh(child->transform(), "parent moved to a negative zero");
}

// A leaf's position is derived while the positions above it stay stale (nobody read them):
// every later change above still reaches the leaf, its change count and its children, however
// the reads and changes interleave.
TEST_F(EngineCacheTest, PositionReadBelowUnreadParentsFollowsTheirChanges) {
  const std::vector<MoveCase> cases = {
      {"root moved after only the leaf was read", [](Chain& c) { c.root->transform().SetPosition({4, 1, 0}); }},
      {"middle moved after only the leaf was read",
       [](Chain& c) { c.middle->transform().SetLocalPosition({-1, 2, 0}); }},
      {"root moved, leaf read, root moved again",
       [](Chain& c) {
         c.root->transform().SetPosition({4, 1, 0});
         (void)c.leaf->transform().position();
         c.root->transform().SetPosition({-3, 2, 0});
       }},
      {"root moved, middle read, root turned",
       [](Chain& c) {
         c.root->transform().SetPosition({4, 1, 0});
         (void)c.middle->transform().position();
         c.root->transform().SetEulerAngles({0, 0, 80});
       }},
      {"leaf's rotation read, then the root moved",
       [](Chain& c) {
         c.root->transform().SetPosition({2, 2, 0});
         (void)c.leaf->transform().rotation();
         c.root->transform().SetPosition({5, -5, 0});
       }},
      {"leaf hung elsewhere and back, the old parents moved",
       [](Chain& c) {
         c.leaf->SetParent(c.other);
         (void)c.leaf->transform().position();
         c.leaf->SetParent(c.middle);
         c.root->transform().SetPosition({7, 7, 0});
       }},
  };
  for (const MoveCase& m : cases) {
    Chain c = MakeChain();
    GameObject* tip = GameObject::Create("tip", c.leaf);
    c.root->transform().SetEulerAngles({0, 0, 25});
    c.middle->transform().SetLocalPosition({2, 0.5f, 0});
    c.middle->transform().SetLocalScale({1.25f, 0.8f, 1});
    c.leaf->transform().SetLocalPosition({0.5f, 1, 0});
    tip->transform().SetLocalPosition({0, -1, 0});
    c.root->transform().SetPosition({1, -2, 0});  // every position above the leaf is stale now
    const uint32_t count = c.leaf->transform().worldVersion();  // the leaf's alone is derived
    (void)tip->transform().position();
    m.move(c);
    EXPECT_NE(c.leaf->transform().changeCount(), count) << m.what;
    ExpectFresh(tip->transform(), std::string(m.what) + " (tip)");
    ExpectFresh(c.leaf->transform(), m.what);
    ExpectFresh(c.middle->transform(), std::string(m.what) + " (middle)");
    for (GameObject* o : {c.root, c.other}) Destroy(o);
    Step();
  }
}
