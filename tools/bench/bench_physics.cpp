// One physics step of a crowded field: 300 kinematic and 200 dynamic bodies and 51 triggers.
// BM_SolverStepOnly is the solver's own step over the same world alone: the same bodies and
// trigger shapes, made in the same order with the same masses, so that it solves the very same
// contacts (the counters agree); its triggers are held but never tested, as the solver holds
// ours. BM_EngineStep is our whole step (transforms in, solve, poses out, trigger pass,
// callbacks); BM_EngineStepWithQueries adds the queries of a busy step. Compare the last two
// with the first.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/Vector2.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsUnits.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
constexpr int kKinematic = 300;
constexpr int kDynamic = 200;
constexpr int kTriggers = 50;
constexpr float kStep = 0.02f;
constexpr float kWidth = 40, kHeight = 30;
constexpr float kBodyRadius = 0.3f;
const Vector2 kTriggerBox{1, 6};
constexpr float kTriggerRadius = 1;
constexpr float kBlastRadius = 2;
// Every so many steps all velocities turn round, so that the crowd stays on the field.
constexpr int kStepsPerLeg = 250;

// The same bodies for both worlds, from a fixed seed.
struct Layout {
  struct Body {
    float x, y, vx, vy;
    bool kinematic;
  };
  struct Trigger {
    float x, y;
    bool box;
  };
  std::vector<Body> bodies;
  std::vector<Trigger> triggers;

  Layout() {
    uint32_t seed = 12345;
    auto next = [&seed](float lo, float hi) {
      seed = seed * 1664525u + 1013904223u;
      return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < kKinematic + kDynamic; ++i)
      bodies.push_back({next(0, kWidth), next(0, kHeight), next(-3, 3), next(-3, 3), i < kKinematic});
    for (int i = 0; i < kTriggers; ++i) triggers.push_back({next(0, kWidth), next(0, kHeight), i % 2 == 0});
  }
};

const Layout& TheLayout() {
  static const Layout layout;
  return layout;
}

// --- the solver alone ------------------------------------------------------------------------

// The bodies and triggers as our layer hands them to the solver (same units, shapes, masses and
// order), with nothing of ours around them: no transforms, no trigger pass, no callbacks.
struct SolverOnly {
  // Trigger shapes make no solver contacts, as in our world.
  struct NoTriggerContacts : b2ContactFilter {
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return !a->IsSensor() && !b->IsSensor(); }
  };
  NoTriggerContacts filter;
  b2World world{b2Vec2(0, 0)};
  std::vector<b2Body*> bodies;

  SolverOnly() {
    world.SetContactFilter(&filter);
    const float k = PhysicsUnits::kMetersPerUnit;
    for (const Layout::Body& b : TheLayout().bodies) {
      b2BodyDef def;
      def.type = b.kinematic ? b2_kinematicBody : b2_dynamicBody;
      def.position.Set(b.x * k, b.y * k);
      def.linearVelocity.Set(b.vx * k, b.vy * k);
      def.angularDamping = 0.05f;
      b2Body* body = world.CreateBody(&def);
      b2CircleShape circle;
      circle.m_radius = kBodyRadius * k;
      b2FixtureDef fixture;
      fixture.shape = &circle;
      fixture.density = 1;
      fixture.friction = 0.4f;
      body->CreateFixture(&fixture);
      if (!b.kinematic) {
        // Mass 1, the shape's inertia scaled to it, in our layer's arithmetic.
        const float shapeMass = body->GetMass();
        const b2Vec2 centre = body->GetLocalCenter();
        b2MassData mass;
        mass.mass = 1;
        mass.center = centre;
        mass.I = (body->GetInertia() - shapeMass * b2Dot(centre, centre)) * (1 / shapeMass) + b2Dot(centre, centre);
        body->SetMassData(&mass);
      }
      bodies.push_back(body);
    }
    for (const Layout::Trigger& t : TheLayout().triggers) AddTrigger(t.x, t.y, t.box ? kTriggerBox : Vector2(kTriggerRadius, 0));
    AddTrigger(kWidth / 2, kHeight / 2, Vector2(kBlastRadius, 0));
  }
  // A static trigger: a box of `size`, or a circle of radius `size.x` when `size.y` is 0.
  void AddTrigger(float x, float y, const Vector2& size) {
    const float k = PhysicsUnits::kMetersPerUnit;
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(x * k, y * k);
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef fixture;
    fixture.density = 1;
    fixture.friction = 0.4f;
    fixture.isSensor = true;
    if (size.y > 0) {
      box.SetAsBox(0.5f * size.x * k, 0.5f * size.y * k, b2Vec2(0, 0), 0);
      fixture.shape = &box;
    } else {
      circle.m_radius = size.x * k;
      fixture.shape = &circle;
    }
    body->CreateFixture(&fixture);
  }
  void TurnRound() {
    for (b2Body* b : bodies) b->SetLinearVelocity(-b->GetLinearVelocity());
  }
};

void BM_SolverStepOnly(benchmark::State& state) {
  SolverOnly solver;
  int steps = 0;
  for (auto _ : state) {
    solver.world.Step(kStep, 8, 3);
    if (++steps % kStepsPerLeg == 0) {
      state.PauseTiming();
      solver.TurnRound();
      state.ResumeTiming();
    }
  }
  state.counters["contacts"] = solver.world.GetContactCount();
}
// The fastest of the repetitions is the fairest figure on a shared machine. Every run covers
// the same steps (eight legs), so that the solver's work is the same whatever the speed.
constexpr int kStepsMeasured = 8 * kStepsPerLeg;
double Fastest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

BENCHMARK(BM_SolverStepOnly)->Unit(benchmark::kMicrosecond)->Iterations(kStepsMeasured)->ComputeStatistics("min", Fastest);

// --- our step ------------------------------------------------------------------------------

class EventCounter : public Component {
  GAME_COMPONENT(EventCounter)
public:
  static inline int64_t events = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++events; }
  void OnTriggerExit2D(Collider2D&) override { ++events; }
};

struct EngineScene {
  LogCapture quiet;
  std::vector<Ref<Rigidbody2D>> bodies;
  Ref<CircleCollider2D> blast;

  EngineScene() {
    Engine::Reset();
    Time::SetTimeScaleAndStep(1, kStep);
    // Each object joins the world whole, when it is switched on, so that the solver sees the
    // same calls as the bare world above.
    for (const Layout::Body& b : TheLayout().bodies) {
      GameObject* go = GameObject::Create(b.kinematic ? "enemy" : "debris");
      go->SetActive(false);
      go->transform().SetPosition({b.x, b.y, 0});
      auto* rb = go->AddComponent<Rigidbody2D>();
      rb->SetBodyType(b.kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
      rb->SetVelocity({b.vx, b.vy});
      go->AddComponent<CircleCollider2D>()->SetRadius(kBodyRadius);
      go->AddComponent<EventCounter>();
      bodies.emplace_back(rb);
      go->SetActive(true);
    }
    for (const Layout::Trigger& t : TheLayout().triggers) {
      GameObject* go = GameObject::Create("trigger");
      go->SetActive(false);
      go->transform().SetPosition({t.x, t.y, 0});
      if (t.box) {
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(kTriggerBox);
        box->SetIsTrigger(true);
      } else {
        auto* circle = go->AddComponent<CircleCollider2D>();
        circle->SetRadius(kTriggerRadius);
        circle->SetIsTrigger(true);
      }
      go->AddComponent<EventCounter>();
      go->SetActive(true);
    }
    GameObject* rocket = GameObject::Create("rocket");
    rocket->SetActive(false);
    rocket->transform().SetPosition({kWidth / 2, kHeight / 2, 0});
    blast = rocket->AddComponent<CircleCollider2D>();
    blast->SetRadius(kBlastRadius);
    blast->SetIsTrigger(true);
    rocket->SetActive(true);
  }
  ~EngineScene() { Engine::Reset(); }

  void TurnRound() {
    for (Ref<Rigidbody2D>& rb : bodies) rb->SetVelocity(-rb->velocity());
  }

  // What a busy step asks besides: turret rays, two blast overlaps, one touch ray.
  void Queries(int step) {
    RaycastHit2D hits[20];
    for (int i = 0; i < 5; ++i) {
      const float y = static_cast<float>((step + 7 * i) % 30);
      benchmark::DoNotOptimize(Physics2D::Raycast({0, y}, {1, 0.1f}, 20, Physics2D::AllLayers, hits, 20));
    }
    std::vector<Ref<Collider2D>> inside(10);
    for (int i = 0; i < 2; ++i) benchmark::DoNotOptimize(Physics2D::OverlapCollider(*blast, ContactFilter2D{}, inside));
    benchmark::DoNotOptimize(Physics2D::GetRayIntersection(Ray({kWidth / 3, kHeight / 3, -10}, {0, 0, 1}), 20));
  }
};

void RunEngine(benchmark::State& state, bool withQueries) {
  EngineScene scene;
  EventCounter::events = 0;
  int steps = 0;
  for (auto _ : state) {
    PhysicsWorld::Step(kStep);
    if (withQueries) scene.Queries(steps);
    if (++steps % kStepsPerLeg == 0) {
      state.PauseTiming();
      scene.TurnRound();
      state.ResumeTiming();
    }
  }
  state.counters["callbacks/step"] = benchmark::Counter(static_cast<double>(EventCounter::events) / steps);
  if (const b2World* world = PhysicsWorld::SolverWorld()) state.counters["contacts"] = world->GetContactCount();
}

void BM_EngineStep(benchmark::State& state) { RunEngine(state, false); }
void BM_EngineStepWithQueries(benchmark::State& state) { RunEngine(state, true); }
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond)->Iterations(kStepsMeasured)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_EngineStepWithQueries)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kStepsMeasured)
    ->ComputeStatistics("min", Fastest);
}  // namespace
