#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleCollisionModule.h"
#include "platform/particles/ParticleCollisionQuery.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/ContactFilter2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/HeadlessFixture.h"

namespace {
constexpr int kTargetLayer = 8;

struct Heard {
  long long frame;
  std::string from;  // the other object of the call
  std::vector<ParticleCollisionEvent> events;
};

// On an object struck by particles: hears of each system that struck it.
class TargetProbe : public Component {
  GAME_COMPONENT(TargetProbe)
public:
  std::vector<Heard> heard;
  bool hideWhenHit = false;
  void OnParticleCollision(GameObject& system) override {
    Heard h{Time::frameCount(), system.name(), {}};
    system.GetComponent<ParticleSystem>()->GetCollisionEvents(*gameObject(), h.events);
    heard.push_back(h);
    if (hideWhenHit) gameObject()->SetActive(false);
  }
};

// On the system's own object: hears of each object its particles struck.
class GunProbe : public Component {
  GAME_COMPONENT(GunProbe)
public:
  std::vector<Heard> heard;
  void OnParticleCollision(GameObject& struck) override {
    Heard h{Time::frameCount(), struck.name(), {}};
    GetComponent<ParticleSystem>()->GetCollisionEvents(struck, h.events);
    heard.push_back(h);
  }
};

class ParticleCollisionTest : public HeadlessTest {
protected:
  // A gun at the origin firing along +x at `speed`, striking the target layer.
  ParticleSystem* MakeGun(float speed = 30) {
    GameObject* go = GameObject::Create("gun");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.startLifetime = 5.0f;
    ps->main.startSpeed = speed;
    ps->emission.rateOverTime = 0.0f;
    ps->shape.shapeType = ParticleSystemShapeType::Box;
    ps->shape.scale = Vector3::zero();
    ps->shape.rotation = {0, 90, 0};  // +z onto +x
    ps->collision.enabled = true;
    ps->collision.collidesWith = 1 << kTargetLayer;
    go->AddComponent<GunProbe>();
    go->SetActive(true);
    return ps;
  }

  // A 1 x 4 box whose left face is at x = centreX - 0.5.
  GameObject* MakeTarget(const std::string& name, float centreX, float centreY = 0, int layer = kTargetLayer,
                         bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    go->SetLayer(layer);
    go->transform().SetPosition({centreX, centreY, 0});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize({1, 4});
    box->SetIsTrigger(trigger);
    go->AddComponent<TargetProbe>();
    go->SetActive(true);
    return go;
  }
};

// What a world-space step of `dt` leaves of `before`, by the physics' own ray query: each
// particle moved straight for the time it had left, dropped when a collider of `filter` lies on
// its finite path (counted in `struck`) or when its life ran out.
std::vector<Particle> SurvivorsByRayQuery(const std::vector<Particle>& before, float dt, const ContactFilter2D& filter,
                                          int& struck) {
  std::vector<Particle> expected;
  for (Particle p : before) {
    const float travel = std::min(dt, std::max(0.0f, p.remainingLifetime));
    p.remainingLifetime -= dt;
    const Vector3 from = p.position;
    p.position = {from.x + p.velocity.x * travel, from.y + p.velocity.y * travel, from.z + p.velocity.z * travel};
    const Vector2 path = Vector2(p.position) - Vector2(from);
    const bool still = path.magnitude() < 1e-6f;
    std::vector<RaycastHit2D> hit(1);
    const bool finite = std::isfinite(path.x) && std::isfinite(path.y);
    if (travel > 0 && finite &&
        Physics2D::Raycast(Vector2(from), still ? Vector2(1, 0) : path, filter, hit, still ? 0.0f : path.magnitude()) > 0) {
      ++struck;
      continue;
    }
    if (p.remainingLifetime > 0) expected.push_back(p);
  }
  return expected;
}

}  // namespace

TEST_F(ParticleCollisionTest, OneCallPerObjectPerFrameCarriesOneEventPerParticleContact) {
  ParticleSystem* gun = MakeGun();
  GameObject* target = MakeTarget("target", 3.1f);
  auto* probe = target->GetComponent<TargetProbe>();
  gun->Emit(5);
  Step(4);  // 0.067 s: 2.0 units, short of the face at 2.6
  EXPECT_TRUE(probe->heard.empty());
  Step();  // 2.5 units
  EXPECT_TRUE(probe->heard.empty());
  Step();  // 3.0: all five cross the face in this frame
  ASSERT_EQ(probe->heard.size(), 1u);
  EXPECT_EQ(probe->heard[0].from, "gun");
  ASSERT_EQ(probe->heard[0].events.size(), 5u);
  for (const ParticleCollisionEvent& e : probe->heard[0].events) {
    EXPECT_NEAR(e.intersection.x, 2.6f, 1e-3f);
    EXPECT_NEAR(e.normal.x, -1, 1e-4f);
    EXPECT_NEAR(e.velocity.x, 30, 1e-3f);
    EXPECT_EQ(e.colliderComponent.get(), target->GetComponent<BoxCollider2D>());
  }
  auto* gunProbe = gun->gameObject()->GetComponent<GunProbe>();
  ASSERT_EQ(gunProbe->heard.size(), 1u);
  EXPECT_EQ(gunProbe->heard[0].from, "target");
  EXPECT_EQ(gunProbe->heard[0].events.size(), 5u);
  EXPECT_EQ(gun->particleCount(), 0);  // a hit kills by default
  Step(3);
  EXPECT_EQ(probe->heard.size(), 1u);
}

TEST_F(ParticleCollisionTest, AStreamStrikesEveryFrameWithThatFramesContacts) {
  ParticleSystem* gun = MakeGun();
  gun->emission.rateOverTime = 180.0f;  // 3 per frame
  GameObject* target = MakeTarget("target", 3.1f);
  auto* probe = target->GetComponent<TargetProbe>();
  gun->Play();
  Step(60);
  // The first particles arrive after 2.6 / 30 s; from then on every frame brings three.
  ASSERT_GE(probe->heard.size(), 50u);
  long long frame = probe->heard.front().frame;
  int total = 0;
  for (size_t i = 1; i < probe->heard.size(); ++i) {
    EXPECT_EQ(probe->heard[i].frame, ++frame);  // one call per frame, no frame skipped or doubled
    EXPECT_EQ(probe->heard[i].events.size(), 3u) << "frame " << probe->heard[i].frame;
    total += static_cast<int>(probe->heard[i].events.size());
  }
  EXPECT_EQ(total, 3 * static_cast<int>(probe->heard.size() - 1));
  EXPECT_LE(gun->particleCount(), 18);  // none gets past the target
}

// A system left with nothing to do once its last particle struck (never played, or its cycle
// over) still forgets that contact in the next frame.
TEST_F(ParticleCollisionTest, TheLastContactsOfASystemWithNothingLeftAreForgottenNextFrame) {
  for (const bool played : {false, true}) {
    Engine::Reset();
    ParticleSystem* gun = MakeGun();
    GameObject* target = MakeTarget("target", 3.1f);
    if (played) {
      gun->main.loop = false;
      gun->main.duration = 0.05f;
      gun->emission.bursts = {{0, 1}};
      gun->Play();
    } else {
      gun->Emit(1);
    }
    std::vector<ParticleCollisionEvent> events;
    int frames = 0;
    while (gun->GetCollisionEvents(*target, events) == 0 && ++frames < 30) Step();
    ASSERT_EQ(events.size(), 1u) << "played " << played;
    EXPECT_EQ(gun->particleCount(), 0) << "played " << played;
    Step();
    EXPECT_FALSE(gun->isPlaying()) << "played " << played;
    EXPECT_EQ(gun->GetCollisionEvents(*target, events), 0) << "played " << played;
  }
}

TEST_F(ParticleCollisionTest, EachStruckObjectHearsOnceWithItsOwnEvents) {
  ParticleSystem* gun = MakeGun();
  GameObject* upper = MakeTarget("upper", 3.1f, 1.5f);
  GameObject* lower = MakeTarget("lower", 3.1f, -2.5f);
  // Two particles aimed high, one low: placed by hand.
  gun->Emit(3);
  std::vector<Particle> ps = gun->particles();
  ps[0].position = {0, 1, 0};
  ps[1].position = {0, 2, 0};
  ps[2].position = {0, -2, 0};
  gun->SetParticles(ps);
  Step(6);
  auto* up = upper->GetComponent<TargetProbe>();
  auto* low = lower->GetComponent<TargetProbe>();
  ASSERT_EQ(up->heard.size(), 1u);
  ASSERT_EQ(low->heard.size(), 1u);
  EXPECT_EQ(up->heard[0].events.size(), 2u);
  EXPECT_EQ(low->heard[0].events.size(), 1u);
  EXPECT_NEAR(low->heard[0].events[0].intersection.y, -2, 1e-4f);
  auto* gunProbe = gun->gameObject()->GetComponent<GunProbe>();
  ASSERT_EQ(gunProbe->heard.size(), 2u);
  EXPECT_EQ(gunProbe->heard[0].from, "upper");  // in the order of first contact
  EXPECT_EQ(gunProbe->heard[1].from, "lower");
  std::vector<ParticleCollisionEvent> none;
  EXPECT_EQ(gun->GetCollisionEvents(*gun->gameObject(), none), 0);
}

TEST_F(ParticleCollisionTest, LayersTriggersAndSwitchedOffCollisionLetParticlesThrough) {
  struct Case {
    const char* what;
    int layer;
    bool trigger;
    bool triggersCount;
    bool collisionOn;
    bool struck;
  } cases[] = {
      {"target layer", kTargetLayer, false, true, true, true},
      {"other layer", 3, false, true, true, false},
      {"trigger", kTargetLayer, true, true, true, true},
      {"trigger, triggers ignored", kTargetLayer, true, false, true, false},
      {"collision off", kTargetLayer, false, true, false, false},
  };
  for (const Case& c : cases) {
    Engine::Reset();
    ParticleSystem* gun = MakeGun();
    gun->collision.collidesWithTriggers = c.triggersCount;
    gun->collision.enabled = c.collisionOn;
    GameObject* target = MakeTarget("target", 3.1f, 0, c.layer, c.trigger);
    gun->Emit(1);
    Step(10);
    EXPECT_EQ(target->GetComponent<TargetProbe>()->heard.size(), c.struck ? 1u : 0u) << c.what;
    EXPECT_EQ(gun->particleCount(), c.struck ? 0 : 1) << c.what;
  }
}

// Systems step one after another and each casts among its own layers' colliders only: what
// one system's step gathered never reaches the next, in the same frame or the next ones.
TEST_F(ParticleCollisionTest, SystemsSteppingInTurnStrikeOnlyTheirOwnLayers) {
  constexpr int kOtherLayer = 9;
  ParticleSystem* far = MakeGun();  // strikes the target layer only
  far->gameObject()->SetName("far gun");
  ParticleSystem* near = MakeGun();
  near->gameObject()->SetName("near gun");
  near->collision.collidesWith = 1 << kOtherLayer;
  GameObject* nearTarget = MakeTarget("near", 2.1f, 0, kOtherLayer);
  GameObject* farTarget = MakeTarget("far", 5.1f, 0, kTargetLayer);
  for (int round = 0; round < 3; ++round) {
    far->Emit(1);
    near->Emit(1);
    Step(20);
  }
  auto sources = [](GameObject* target) {
    std::vector<std::string> from;
    for (const Heard& h : target->GetComponent<TargetProbe>()->heard) from.push_back(h.from);
    return from;
  };
  EXPECT_EQ(sources(nearTarget), std::vector<std::string>(3, "near gun"));
  EXPECT_EQ(sources(farTarget), std::vector<std::string>(3, "far gun"));
}

TEST_F(ParticleCollisionTest, BouncingParticlesLoseLifetimeAndTurnBack) {
  ParticleSystem* gun = MakeGun();
  gun->collision.lifetimeLoss = 0.25f;
  gun->collision.bounce = 0.5f;
  GameObject* target = MakeTarget("target", 3.1f);
  gun->Emit(1);
  Step(6);
  ASSERT_EQ(target->GetComponent<TargetProbe>()->heard.size(), 1u);
  ASSERT_EQ(gun->particleCount(), 1);
  const Particle& p = gun->particles()[0];
  EXPECT_NEAR(p.velocity.x, -15, 1e-3f);
  EXPECT_LT(p.position.x, 2.6f);
  EXPECT_NEAR(p.remainingLifetime, 5 - 6.0f / 60 - 1.25f, 1e-3f);
  Step(10);
  EXPECT_EQ(target->GetComponent<TargetProbe>()->heard.size(), 1u);  // it went away
}

TEST_F(ParticleCollisionTest, AParticleStartingInsideAColliderStrikesIt) {
  ParticleSystem* gun = MakeGun(0);  // still particles, as a beam's
  GameObject* target = MakeTarget("target", 0.2f);
  gun->Emit(2);
  Step();
  auto* probe = target->GetComponent<TargetProbe>();
  ASSERT_EQ(probe->heard.size(), 1u);
  EXPECT_EQ(probe->heard[0].events.size(), 2u);
}

TEST_F(ParticleCollisionTest, AnObjectDeactivatedByItsCallHearsNoMore) {
  ParticleSystem* gun = MakeGun();
  GameObject* target = MakeTarget("target", 3.1f);
  auto* probe = target->GetComponent<TargetProbe>();
  probe->hideWhenHit = true;
  auto* second = target->AddComponent<TargetProbe>();
  gun->Emit(2);
  Step(6);
  EXPECT_EQ(probe->heard.size(), 1u);
  EXPECT_TRUE(second->heard.empty());  // its object went inactive before its turn
  EXPECT_FALSE(target->activeSelf());
  EXPECT_EQ(gun->gameObject()->GetComponent<GunProbe>()->heard.size(), 1u);
}

TEST_F(ParticleCollisionTest, FastParticlesFarFromTheEmitterAndCrowdedFieldsStillStrike) {
  // A particle crossing 10 units a frame, first hitting something 60 units away.
  ParticleSystem* gun = MakeGun(600);
  GameObject* far = MakeTarget("far", 60.5f);
  gun->Emit(1);
  Step(7);
  ASSERT_EQ(far->GetComponent<TargetProbe>()->heard.size(), 1u);
  EXPECT_NEAR(far->GetComponent<TargetProbe>()->heard[0].events[0].intersection.x, 60, 1e-3f);

  // More candidate colliders around the paths than are worth listing one by one.
  Engine::Reset();
  gun = MakeGun();
  for (int i = 0; i < 300; ++i) {  // small boxes just above the particles' path
    GameObject* go = MakeTarget("crowd" + std::to_string(i), 0.05f * (i % 20), 0.3f + 0.05f * (i / 20));
    go->GetComponent<BoxCollider2D>()->SetSize({0.02f, 0.02f});
  }
  GameObject* near = MakeTarget("near", 3.1f);
  gun->Emit(3);
  Step(6);
  EXPECT_EQ(near->GetComponent<TargetProbe>()->heard.size(), 1u);
  EXPECT_EQ(gun->particleCount(), 0);
}

namespace {
// Shows another object when it is struck.
class RevealProbe : public Component {
  GAME_COMPONENT(RevealProbe)
public:
  Ref<GameObject> reveal;
  void OnParticleCollision(GameObject&) override {
    if (GameObject* other = reveal.get()) other->SetActive(true);
  }
};
}  // namespace

TEST_F(ParticleCollisionTest, SystemsOfOneFilterSeeACollidersThatAnEarlierSystemsHitBroughtIn) {
  // Gun A strikes a box that brings in a box across gun B's path; B steps after A in the same
  // frame and strikes it at once, though both guns read the same list of colliders.
  ParticleSystem* a = MakeGun();
  ParticleSystem* b = MakeGun();
  b->transform().SetPosition({0, 10, 0});
  GameObject* trap = MakeTarget("trap", 3.1f);
  trap->AddComponent<RevealProbe>();
  GameObject* late = MakeTarget("late", 3.1f, 10);
  late->SetActive(false);
  trap->GetComponent<RevealProbe>()->reveal = late;
  a->Emit(1);
  b->Emit(1);
  Step(6);  // both particles cross x = 2.6 in the sixth frame
  ASSERT_EQ(trap->GetComponent<TargetProbe>()->heard.size(), 1u);
  ASSERT_TRUE(late->activeSelf());
  ASSERT_EQ(late->GetComponent<TargetProbe>()->heard.size(), 1u);
  EXPECT_EQ(late->GetComponent<TargetProbe>()->heard[0].frame, trap->GetComponent<TargetProbe>()->heard[0].frame);
}

namespace {
// Switches another gun off, and a third one on, from the struck object's call.
class ParkProbe : public Component {
  GAME_COMPONENT(ParkProbe)
public:
  Ref<GameObject> park, wake;
  void OnParticleCollision(GameObject&) override {
    if (park) park->SetActive(false);
    if (wake) wake->SetActive(true);
  }
};
}  // namespace

// A system parked by a collision call in the middle of the frame's particle step does not
// step again (its particles are gone at once); one woken by it steps from the next frame.
TEST_F(ParticleCollisionTest, ASystemParkedOrWokenMidStepStepsFromTheRightFrame) {
  ParticleSystem* first = MakeGun();
  ParticleSystem* parked = MakeGun();
  parked->transform().SetPosition({0, 20, 0});
  ParticleSystem* woken = MakeGun();
  woken->transform().SetPosition({0, 30, 0});
  woken->gameObject()->SetActive(false);
  GameObject* target = MakeTarget("target", 3.1f);
  auto* parker = target->AddComponent<ParkProbe>();
  parker->park = parked->gameObject();
  parker->wake = woken->gameObject();
  first->Emit(1);
  parked->Emit(3);
  Step(5);
  const std::vector<Particle> before = parked->particles();
  ASSERT_EQ(before.size(), 3u);
  Step();  // the first gun's particle strikes: the second is parked before its own step
  ASSERT_EQ(target->GetComponent<TargetProbe>()->heard.size(), 1u);
  EXPECT_FALSE(parked->gameObject()->activeSelf());
  EXPECT_EQ(parked->particleCount(), 0);
  ASSERT_TRUE(woken->gameObject()->activeSelf());
  woken->Emit(1);
  const Vector3 start = woken->particles()[0].position;
  Step();
  EXPECT_NEAR(woken->particles()[0].position.x - start.x, 30.0f / 60, 1e-4f);  // one step, not two
}

// The particles' casts give, for every path, what the physics' own ray query gives: the same
// collider, point and normal, bit for bit, among few colliders and among more than the cast
// lists at once.
TEST_F(ParticleCollisionTest, CastsAnswerAsThePhysicsRayQuery) {
  // Few candidates are read all at once, more are searched, too many are left to the physics.
  for (const int colliders : {12, 40, 400}) {
    Engine::Reset();
    Random::Seed(static_cast<uint32_t>(colliders));
    for (int i = 0; i < colliders; ++i) {
      GameObject* go = GameObject::Create("c" + std::to_string(i));
      go->SetActive(false);
      go->SetLayer(i % 3 == 0 ? 1 : kTargetLayer);
      go->transform().SetPosition({Random::Range(-10.0f, 10.0f), Random::Range(-6.0f, 6.0f), 0});
      go->transform().SetEulerAngles({0, 0, Random::Range(0.0f, 90.0f)});
      if (i % 2 == 0) {
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize({Random::Range(0.2f, 1.5f), Random::Range(0.2f, 1.5f)});
        box->SetIsTrigger(i % 4 == 0);
      } else {
        go->AddComponent<CircleCollider2D>()->SetRadius(Random::Range(0.1f, 0.8f));
      }
      go->SetActive(true);
    }
    Step();
    ParticleCollisionModule settings;
    settings.collidesWith = 1 << kTargetLayer;
    settings.collidesWithTriggers = colliders > 100;
    ContactFilter2D filter;
    filter.SetLayerMask(settings.collidesWith);
    filter.useTriggers = settings.collidesWithTriggers;
    ParticleCollisionQuery query(settings);
    int struck = 0;
    // Short paths as particles make in a frame, and long ones across much of the field.
    for (int i = 0; i < 4000; ++i) {
      const Vector2 from(Random::Range(-11.0f, 11.0f), Random::Range(-7.0f, 7.0f));
      const float reach = i < 3000 ? 3.0f : 14.0f;
      const Vector2 to = from + (i % 10 == 0 ? Vector2::zero() : Random::InsideUnitCircle() * reach);
      ParticleHit hit;
      const bool cast = query.Cast(from, to, hit);
      std::vector<RaycastHit2D> expected(1);
      const Vector2 path = to - from;
      const bool still = path.magnitude() < 1e-6f;
      const bool physics =
          Physics2D::Raycast(from, still ? Vector2(1, 0) : path, filter, expected, still ? 0.0f : path.magnitude()) > 0;
      ASSERT_EQ(cast, physics) << colliders << " colliders, path " << i;
      if (!cast) continue;
      ++struck;
      EXPECT_EQ(hit.collider.get(), expected[0].collider.get()) << "path " << i;
      EXPECT_TRUE(hit.point == expected[0].point && hit.normal == expected[0].normal) << "path " << i;
    }
    EXPECT_GT(struck, colliders / 4) << colliders;
  }
}

// Systems of one filter read one list of its colliders, kept while the world stands still and
// read again once it changes. A change made while a particle is in flight, after the list was
// taken, reaches the particle's later frames.
TEST_F(ParticleCollisionTest, AKeptListOfCollidersSeesCollidersMovedAddedRemovedOrChanged) {
  struct Case {
    const char* what;
    float startY;  // where the target starts (0: in the particle's path)
    int startLayer;
    bool add;      // the target only comes after the list was taken
    bool struck;
    void (*change)(GameObject& target);
  } cases[] = {
      {"nothing changed", 0, kTargetLayer, false, true, [](GameObject&) {}},
      {"moved into the path", 10, kTargetLayer, false, true,
       [](GameObject& t) { t.transform().SetPosition({3.1f, 0, 0}); }},
      {"moved out of the path", 0, kTargetLayer, false, false,
       [](GameObject& t) { t.transform().SetPosition({3.1f, 10, 0}); }},
      {"grown into the path", 3, kTargetLayer, false, true,
       [](GameObject& t) { t.GetComponent<BoxCollider2D>()->SetSize({1, 8}); }},
      {"put on another layer", 0, kTargetLayer, false, false, [](GameObject& t) { t.SetLayer(3); }},
      {"put on the struck layer", 0, 3, false, true, [](GameObject& t) { t.SetLayer(kTargetLayer); }},
      {"switched off", 0, kTargetLayer, false, false, [](GameObject& t) { t.SetActive(false); }},
      {"turned trigger, triggers ignored", 0, kTargetLayer, false, false,
       [](GameObject& t) { t.GetComponent<BoxCollider2D>()->SetIsTrigger(true); }},
      {"added", 0, kTargetLayer, true, true, [](GameObject& t) { t.SetActive(true); }},
  };
  for (const Case& c : cases) {
    Engine::Reset();
    ParticleSystem* gun = MakeGun();
    gun->collision.collidesWithTriggers = false;
    MakeTarget("bystander", 3.1f, -20);  // the list is never empty
    GameObject* target = MakeTarget("target", 3.1f, c.startY, c.startLayer);
    if (c.add) target->SetActive(false);
    gun->Emit(1);
    Step(3);  // 1.5 units in, the list taken and kept over frames
    ASSERT_EQ(gun->particleCount(), 1) << c.what;
    c.change(*target);
    Step(10);
    EXPECT_EQ(target->GetComponent<TargetProbe>()->heard.size(), c.struck ? 1u : 0u) << c.what;
    EXPECT_EQ(gun->particleCount(), c.struck ? 0 : 1) << c.what;
  }
}

// In a field crowded enough for the filter's shared list, a collider put on another layer while
// other bodies move lets a flying particle by, and put back it stops the next one.
TEST_F(ParticleCollisionTest, ACrowdedFieldSeesAColliderRelayeredWhileOthersMove) {
  std::vector<GameObject*> crowd;
  for (int i = 0; i < 40; ++i) crowd.push_back(MakeTarget("c" + std::to_string(i), -20.0f - i, 20));
  crowd[0]->AddComponent<Rigidbody2D>()->SetIsKinematic(true);  // moves without new fixtures
  GameObject* target = MakeTarget("target", 3.1f);
  ParticleSystem* gun = MakeGun();
  gun->collision.collidesWithTriggers = false;
  for (const int layer : {3, kTargetLayer}) {
    gun->Emit(1);
    Step(3);  // the list taken with the target as it stood
    ASSERT_EQ(gun->particleCount(), 1) << layer;
    target->SetLayer(layer);
    crowd[0]->transform().SetPosition({-20.0f, 30.0f + static_cast<float>(layer), 0});  // the world moves on
    Step(10);
    EXPECT_EQ(gun->particleCount(), layer == kTargetLayer ? 0 : 1) << layer;
    gun->Clear();
  }
  EXPECT_EQ(target->GetComponent<TargetProbe>()->heard.size(), 1u);
}

// A world-space system's step moves each particle by its velocity over what is left of its
// life, and a particle dies exactly where the physics' ray query finds a collider on its path:
// among few colliders and many, with paths of no length, paths that are not numbers and
// particles spent during the step. The survivors keep their order.
TEST_F(ParticleCollisionTest, WorldParticlesMoveAndStrikeAsThePhysicsRayQuerySays) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  for (const int colliders : {3, 60}) {
    Engine::Reset();
    Random::Seed(static_cast<uint32_t>(colliders) + 7);
    for (int i = 0; i < colliders; ++i) {
      GameObject* go = GameObject::Create("c" + std::to_string(i));
      go->SetActive(false);
      go->SetLayer(i % 4 == 0 ? 1 : kTargetLayer);
      go->transform().SetPosition({Random::Range(-8.0f, 8.0f), Random::Range(-5.0f, 5.0f), 0});
      go->transform().SetEulerAngles({0, 0, Random::Range(0.0f, 90.0f)});
      go->AddComponent<BoxCollider2D>()->SetSize({Random::Range(0.2f, 1.5f), Random::Range(0.2f, 1.5f)});
      go->SetActive(true);
    }
    ParticleSystem* gun = MakeGun();
    gun->main.simulationSpace = ParticleSystemSimulationSpace::World;
    gun->main.maxParticles = 10000;
    Step();
    std::vector<Particle> before;
    for (int i = 0; i < 3000; ++i) {
      Particle p;
      p.position = {Random::Range(-9.0f, 9.0f), Random::Range(-6.0f, 6.0f), Random::Range(-1.0f, 1.0f)};
      p.velocity = Vector3(Random::InsideUnitCircle() * Random::Range(0.0f, 120.0f)) + Vector3(0, 0, 1);
      if (i % 50 == 0) p.velocity = Vector3::zero();
      if (i % 97 == 0) p.velocity.x = nan;
      if (i % 89 == 0) p.velocity.y = -inf;
      p.startLifetime = 5;
      p.remainingLifetime = i % 13 == 0 ? Random::Range(-0.01f, 0.02f) : 5;
      before.push_back(p);
    }
    gun->SetParticles(before);
    Step();
    const float dt = Time::deltaTime();
    ContactFilter2D filter;
    filter.SetLayerMask(1 << kTargetLayer);
    int struck = 0;
    const std::vector<Particle> expected = SurvivorsByRayQuery(before, dt, filter, struck);
    const std::vector<Particle>& after = gun->particles();
    ASSERT_EQ(after.size(), expected.size()) << colliders << " colliders";
    EXPECT_GT(struck, 20) << colliders << " colliders";
    for (size_t i = 0; i < after.size(); ++i)
      ASSERT_EQ(std::memcmp(&after[i], &expected[i], sizeof(Particle)), 0) << "particle " << i;
  }
}

// The filter's kept list of a crowded field follows colliders that move every frame (a little,
// or across the field past many others), grow, change layer or switch off, while particles
// fly through it: each frame the survivors are exactly those the physics' ray query lets by.
TEST_F(ParticleCollisionTest, ACrowdedFieldWhoseCollidersMoveEveryFrameStrikesAsThePhysicsRayQuerySays) {
  Random::Seed(11);
  std::vector<GameObject*> field;
  for (int i = 0; i < 40; ++i) {
    GameObject* go = GameObject::Create("c" + std::to_string(i));
    go->SetActive(false);
    go->SetLayer(i % 5 == 0 ? 1 : kTargetLayer);
    go->transform().SetPosition({Random::Range(-10.0f, 10.0f), Random::Range(-6.0f, 6.0f), 0});
    go->AddComponent<BoxCollider2D>()->SetSize({Random::Range(0.2f, 1.2f), Random::Range(0.2f, 1.2f)});
    go->SetActive(true);
    field.push_back(go);
  }
  ParticleSystem* gun = MakeGun();
  gun->main.simulationSpace = ParticleSystemSimulationSpace::World;
  gun->main.maxParticles = 10000;
  Step();
  ContactFilter2D filter;
  filter.SetLayerMask(1 << kTargetLayer);
  int struck = 0;
  for (int frame = 0; frame < 30; ++frame) {
    for (int k = 0; k < 6; ++k) {  // most nudged, some sent across the field
      Transform& t = field[static_cast<size_t>(Random::Range(0, 40))]->transform();
      const Vector3 at = t.position();
      t.SetPosition(k % 3 == 0 ? Vector3(Random::Range(-10.0f, 10.0f), Random::Range(-6.0f, 6.0f), 0)
                               : at + Vector3(Random::Range(-0.3f, 0.3f), Random::Range(-0.3f, 0.3f), 0));
    }
    GameObject& changed = *field[static_cast<size_t>(frame)];
    if (frame % 5 == 1) changed.GetComponent<BoxCollider2D>()->SetSize({2.5f, 0.4f});
    if (frame % 5 == 2) changed.SetLayer(changed.layer() == kTargetLayer ? 1 : kTargetLayer);
    if (frame % 5 == 3) changed.SetActive(false);
    std::vector<Particle> before;
    for (int i = 0; i < 400; ++i) {
      Particle p;
      p.position = {Random::Range(-11.0f, 11.0f), Random::Range(-7.0f, 7.0f), 0};
      p.velocity = Vector3(Random::InsideUnitCircle() * Random::Range(0.0f, i % 4 == 0 ? 600.0f : 60.0f));
      p.startLifetime = p.remainingLifetime = 5;
      before.push_back(p);
    }
    gun->SetParticles(before);
    Step();
    const float dt = Time::deltaTime();
    const std::vector<Particle> expected = SurvivorsByRayQuery(before, dt, filter, struck);
    const std::vector<Particle>& after = gun->particles();
    ASSERT_EQ(after.size(), expected.size()) << "frame " << frame;
    for (size_t i = 0; i < after.size(); ++i)
      ASSERT_EQ(std::memcmp(&after[i], &expected[i], sizeof(Particle)), 0) << "frame " << frame << " particle " << i;
  }
  EXPECT_GT(struck, 300);
}

// Particles a system no longer holds strike nothing, however their paths lay: the gun held
// eight about to cross the target's face, then was given a few flying away from it.
TEST_F(ParticleCollisionTest, ParticlesReplacedBeforeTheirStepStrikeNothing) {
  for (const size_t kept : {size_t{1}, size_t{2}, size_t{3}, size_t{5}, size_t{6}, size_t{7}}) {
    Engine::Reset();
    ParticleSystem* gun = MakeGun();
    gun->main.simulationSpace = ParticleSystemSimulationSpace::World;
    GameObject* target = MakeTarget("target", 3.1f);
    auto* probe = target->GetComponent<TargetProbe>();
    Step();
    std::vector<Particle> crossing(8);
    for (size_t i = 0; i < crossing.size(); ++i) {
      crossing[i].position = {2.4f, -1.5f + 0.4f * static_cast<float>(i), 0};
      crossing[i].velocity = {30, 0, 0};
      crossing[i].startLifetime = crossing[i].remainingLifetime = 5;
    }
    gun->SetParticles(crossing);
    std::vector<Particle> away(crossing.begin(), crossing.begin() + static_cast<std::ptrdiff_t>(kept));
    for (Particle& p : away) p.position.x = -4, p.velocity.x = -30;
    gun->SetParticles(away);
    Step();
    EXPECT_TRUE(probe->heard.empty()) << kept << " kept";
    ASSERT_EQ(gun->particleCount(), static_cast<int>(kept));
    for (const Particle& p : gun->particles()) EXPECT_NEAR(p.position.x, -4 - 30 * Time::deltaTime(), 1e-4f);
  }
}
