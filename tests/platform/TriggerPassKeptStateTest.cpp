// The trigger pass keeps its colliders, their order along x and what it knows of their layers
// and bodies from step to step. A crowd that changes in every way the game changes colliders
// must leave it holding, after each step, exactly the pairs a pass that keeps nothing finds.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "PhysicsTestObjects.h"
#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TriggerPass.h"
#include "support/HeadlessFixture.h"

using namespace physics_test;

namespace {
using Named = std::pair<std::string, std::string>;
using Pairs = std::set<Named>;

Named NamePair(std::string a, std::string b) { return a < b ? Named{a, b} : Named{b, a}; }

// The pairs a pass with nothing kept finds in the world as it stands now.
Pairs FoundAfresh() {
  TriggerPass fresh;
  fresh.Run();
  Pairs out;
  fresh.ForEachPair(
      [&](const Component& a, const Component& b) { out.insert(NamePair(a.gameObject()->name(), b.gameObject()->name())); });
  return out;
}

bool& ChangedInACallback() {
  static bool changed = false;
  return changed;
}

// Destroys or switches off the victims ("v...") it meets, from inside the dispatch.
class Wrecker : public Component {
  GAME_COMPONENT(Wrecker)
public:
  bool destroys = true;
  void OnTriggerEnter2D(Collider2D& other) override {
    GameObject* o = other.gameObject();
    if (!o || o->name().empty() || o->name()[0] != 'v') return;
    ChangedInACallback() = true;
    if (destroys)
      Destroy(o);
    else
      other.SetEnabled(false);
  }
};

const int kLayers[] = {0, 8, 9, 10, 12};

class TriggerPassKeptStateTest : public HeadlessTest {
public:
  void SetUp() override {
    HeadlessTest::SetUp();
    Time::SetTimeScaleAndStep(1, 0.02f);
    Events().clear();
    SceneManager::RegisterBuilder("TriggerChurnEmpty", [](Scene&) {});
  }
  void TearDown() override {
    ChangedInACallback() = false;
    HeadlessTest::TearDown();
  }
  // The changes below pick among these.

  std::mt19937 rng{41};
  int serial = 0;
  std::vector<Ref<GameObject>> made, carriers;

  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  bool Chance(float p) { return Uniform(0, 1) < p; }
  int AnyLayer() { return kLayers[Below(5)]; }

  GameObject* Any(std::vector<Ref<GameObject>>& from) {
    std::erase_if(from, [](const Ref<GameObject>& r) { return !r; });
    return from.empty() ? nullptr : from[Below(static_cast<int>(from.size()))].get();
  }
  Collider2D* ColliderOf(GameObject* o) { return o ? o->GetComponent<Collider2D>() : nullptr; }

  GameObject* Spawn() {
    Spec spec;
    spec.name = (Chance(0.15f) ? "v" : "o") + std::to_string(++serial);
    spec.position = {Uniform(-12, 12), Uniform(-8, 8)};
    const float kind = Uniform(0, 1);
    if (kind < 0.5f) spec.body = RigidbodyType2D::Kinematic;
    else if (kind < 0.65f) spec.body = RigidbodyType2D::Dynamic;
    spec.trigger = Chance(0.6f);
    spec.layer = AnyLayer();
    GameObject* go = nullptr;
    if (Chance(0.5f))
      go = MakeCircle(spec, Uniform(0.2f, 1.5f));
    else
      go = MakeBox(spec, Chance(0.15f) ? Vector2(Uniform(5, 12), Uniform(0.3f, 2)) : Vector2(Uniform(0.3f, 3), Uniform(0.3f, 3)));
    if (auto* rb = go->GetComponent<Rigidbody2D>()) {
      rb->SetGravityScale(0);
      const float speed = Chance(0.1f) ? 60.0f : 4.0f;  // some fast enough to be swept
      rb->SetVelocity({Uniform(-speed, speed), Uniform(-speed, speed)});
    }
    if (Chance(0.1f)) go->AddComponent<Wrecker>()->destroys = Chance(0.5f);
    if (Chance(0.2f)) {
      if (GameObject* carrier = Any(carriers)) go->transform().SetParent(&carrier->transform(), true);
    }
    made.emplace_back(go);
    return go;
  }

  void Populate() {
    for (int i = 0; i < 4; ++i) {
      GameObject* carrier = GameObject::Create("carrier" + std::to_string(i));  // bodiless, hears nothing
      MoveTo(carrier, {Uniform(-6, 6), Uniform(-4, 4)});
      carriers.emplace_back(carrier);
    }
    for (int i = 0; i < 40; ++i) Spawn();
    // Spheres: one on a moving body, one on a bodiless carrier, one on its own.
    for (int i = 0; i < 3; ++i) {
      GameObject* go = GameObject::Create("s" + std::to_string(++serial));
      MoveTo(go, {Uniform(-10, 10), Uniform(-6, 6)});
      go->AddComponent<SphereCollider>()->SetRadius(Uniform(0.5f, 2));
      go->AddComponent<TriggerRecorder>();
      if (i == 0) {
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        rb->SetVelocity({Uniform(-4, 4), Uniform(-4, 4)});
      } else if (i == 1) {
        go->transform().SetParent(&carriers[0]->transform(), true);
      }
      made.emplace_back(go);
    }
  }

  // Keeps the movers in the field.
  void Herd() {
    for (Ref<GameObject>& r : made) {
      GameObject* go = r.get();
      Rigidbody2D* rb = go ? go->GetComponent<Rigidbody2D>() : nullptr;
      if (!rb || !rb->simulated()) continue;
      const Vector2 p = rb->position(), v = rb->velocity();
      if ((p.x > 14 && v.x > 0) || (p.x < -14 && v.x < 0)) rb->SetVelocity({-v.x, v.y});
      if ((p.y > 10 && v.y > 0) || (p.y < -10 && v.y < 0)) rb->SetVelocity({v.x, -v.y});
    }
  }

  // Reads the callbacks heard since the last call into the pairs begun and not yet ended.
  void Hear(Pairs& live) {
    for (const std::string& e : Events()) {
      const size_t at = e.find_first_of("+-");
      ASSERT_NE(at, std::string::npos) << e;
      std::string other = e.substr(at + 1);
      if (other.rfind("3D", 0) == 0) other = other.substr(2);  // the sphere's callbacks
      const Named pair = NamePair(e.substr(0, at), other);
      if (e[at] == '+')
        live.insert(pair);
      else
        live.erase(pair);
    }
    Events().clear();
  }
};

struct Change {
  const char* what;
  std::function<void(TriggerPassKeptStateTest&)> apply;
};

TEST_F(TriggerPassKeptStateTest, PairsKeptAcrossStepsAreThoseFoundAfreshWhateverChanges) {
  using T = TriggerPassKeptStateTest;
  const std::vector<Change> changes = {
      {"a collider added", [](T& t) { t.Spawn(); }},
      {"an object destroyed", [](T& t) { if (GameObject* o = t.Any(t.made)) Destroy(o); }},
      {"a collider switched off or on",
       [](T& t) { if (Collider2D* c = t.ColliderOf(t.Any(t.made))) c->SetEnabled(!c->enabled()); }},
      {"relayered", [](T& t) { if (GameObject* o = t.Any(t.made)) o->SetLayer(t.AnyLayer()); }},
      {"resized",
       [](T& t) {
         GameObject* o = t.Any(t.made);
         if (!o) return;
         if (auto* c = o->GetComponent<CircleCollider2D>()) c->SetRadius(t.Uniform(0.1f, 2));
         if (auto* b = o->GetComponent<BoxCollider2D>()) b->SetSize({t.Uniform(0.2f, 9), t.Uniform(0.2f, 3)});
       }},
      {"moved by its parent", [](T& t) { if (GameObject* c = t.Any(t.carriers)) MoveTo(c, {t.Uniform(-10, 10), t.Uniform(-7, 7)}); }},
      {"turned by its parent",
       [](T& t) { if (GameObject* c = t.Any(t.carriers)) c->transform().SetEulerAngles({0, 0, t.Uniform(0, 360)}); }},
      {"turned trigger or solid",
       [](T& t) { if (Collider2D* c = t.ColliderOf(t.Any(t.made))) c->SetIsTrigger(!c->isTrigger()); }},
      {"its body switched",
       [](T& t) {
         GameObject* o = t.Any(t.made);
         if (auto* rb = o ? o->GetComponent<Rigidbody2D>() : nullptr) rb->SetSimulated(!rb->simulated());
       }},
      {"its body removed or given one",
       [](T& t) {
         GameObject* o = t.Any(t.made);
         if (!o) return;
         if (auto* rb = o->GetComponent<Rigidbody2D>())
           Destroy(rb);
         else
           o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
       }},
      {"teleported", [](T& t) { if (GameObject* o = t.Any(t.made)) MoveTo(o, {t.Uniform(-12, 12), t.Uniform(-8, 8)}); }},
      {"the layer matrix changed",
       [](T& t) { Physics2D::IgnoreLayerCollision(t.AnyLayer(), t.AnyLayer(), t.Chance(0.6f)); }},
  };
  Physics2D::IgnoreLayerCollision(10, 0);
  Physics2D::IgnoreLayerCollision(12, 8);
  Populate();
  // Asked right after the world's own pass and its callbacks, before the end of the frame
  // carries out the destructions asked for before it.
  Pairs live, afresh, heard;
  const int hook = Engine::AddStageHook(FrameStage::PhysicsStep, [&] {
    Hear(live);
    heard = live;
    afresh = FoundAfresh();
  });
  int compared = 0, pairsSeen = 0, scenes = 0;
  for (int step = 0; step < 600; ++step) {
    std::vector<const char*> done;
    for (int n = Below(4); n > 0; --n) {
      const Change& c = changes[Below(static_cast<int>(changes.size()))];
      c.apply(*this);
      done.push_back(c.what);
    }
    if (step == 300) {  // a scene loaded: everything goes, and a new crowd comes
      SceneManager::LoadSceneNow("TriggerChurnEmpty");
      made.clear();
      carriers.clear();
      Engine::RunFrames(1, 0.02f);
      Hear(live);
      EXPECT_TRUE(live.empty());
      live.clear();
      Populate();
      ++scenes;
      done.push_back("a scene loaded");
    }
    Herd();
    ChangedInACallback() = false;
    Engine::RunFrames(1, 0.02f);
    if (ChangedInACallback()) continue;  // the world changed after the pass: the next step tells
    std::string changed;
    for (const char* w : done) changed += std::string(w) + "; ";
    ASSERT_EQ(heard, afresh) << "step " << step << " after: " << changed;
    ++compared;
    pairsSeen += static_cast<int>(heard.size());
  }
  Engine::RemoveStageHook(hook);
  EXPECT_GT(compared, 400);
  EXPECT_GT(pairsSeen, 2000);  // the crowd was busy
  EXPECT_EQ(scenes, 1);
}
}  // namespace
