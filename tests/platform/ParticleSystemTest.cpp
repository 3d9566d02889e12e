/*
 * Drives real particle systems through headless frames and checks counts, positions and playback
 * state against values worked out by hand. Except where activation itself is under test, an
 * emitter comes from MakeSystem, gets a few settings changed, and is started with Play, Emit or
 * Simulate before the engine is stepped. Emission follows elapsed time, so expected counts are
 * rates and bursts multiplied out over the seconds run so far. Later checks within a case often
 * build on the time its earlier ones used, so changing one step shifts the counts after it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Quaternion.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "support/HeadlessFixture.h"

namespace {
// The factory's rate of zero makes a system silent by default, so a case counts only the particles
// it asks for through a rate, a burst or Emit.
class ParticleSystemTest : public HeadlessTest {
protected:
  // A system that emits from a point straight along +x, with long-lived particles.
  static ParticleSystem* MakeSystem(const std::string& name = "ps", GameObject* parent = nullptr,
                                    bool playOnAwake = false) {
    GameObject* go = GameObject::Create(name, parent);
    // The object stays inactive until the settings are in place, because activation is what starts
    // a system that plays on awake. Configured while active, it could already be running on
    // default settings.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = playOnAwake;
    ps->main.startLifetime = 100.0f;
    ps->main.startSpeed = 1.0f;
    // With a one-second cycle, seconds elapsed and cycles run are the same number. Looping keeps
    // its default, which is on: the burst case relies on that to reach a second cycle.
    ps->main.duration = 1;
    ps->emission.rateOverTime = 0.0f;
    ps->shape.shapeType = ParticleSystemShapeType::Box;
    // A box of no size is a point, so particles start exactly at the emitter and their distance
    // along x is speed times age.
    ps->shape.scale = Vector3::zero();
    ps->shape.rotation = {0, 90, 0};  // +z onto +x
    go->SetActive(true);
    return ps;
  }
};
}  // namespace

TEST_F(ParticleSystemTest, RateOverTimeEmitsItsCountPerSecondAndStopsAtMaxParticles) {
  ParticleSystem* ps = MakeSystem();
  ps->emission.rateOverTime = 10.0f;
  // The 7.5 s run below crosses the end of this 5 s cycle, so the counts also need looping to
  // carry on.
  ps->main.duration = 5;
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);  // nothing before the first step
  StepSeconds(1);
  EXPECT_EQ(ps->particleCount(), 10);
  StepSeconds(1.5f);
  EXPECT_EQ(ps->particleCount(), 25);
  // Without the cap, 7.5 s at 10 per second would give 75. The limit is lowered while the system
  // plays, and emission stops at it without dropping the 25 already alive.
  ps->main.maxParticles = 30;
  StepSeconds(5);
  EXPECT_EQ(ps->particleCount(), 30);
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAtTheirTime) {
  ParticleSystem* ps = MakeSystem();
  // The last burst sits exactly on the end of the 1 s cycle and must still fire, before the next
  // cycle's burst at 0. A full cycle is therefore 5 + 3 + 2 = 10 particles.
  ps->emission.SetBursts({{0, 5}, {0.5f, 3}, {1.0f, 2}});
  ps->Play();
  Step();
  EXPECT_EQ(ps->particleCount(), 5);
  StepSeconds(0.45f);
  EXPECT_EQ(ps->particleCount(), 5);
  StepSeconds(0.1f);
  EXPECT_EQ(ps->particleCount(), 8);
  // The total is now a little over 1 s: 8 so far, plus 2 from the burst at 1.0 and 5 from the new
  // cycle's burst at 0, makes 15.
  StepSeconds(0.5f);  // past the end of the first cycle, into the second
  EXPECT_EQ(ps->particleCount(), 15);
  StepSeconds(2);  // two more cycles of 10
  EXPECT_EQ(ps->particleCount(), 35);
}

TEST_F(ParticleSystemTest, TurningLoopOffLetsTheCurrentCycleFinish) {
  ParticleSystem* ps = MakeSystem();
  ps->main.startLifetime = 0.5f;
  ps->emission.rateOverTime = 10.0f;
  ps->Play();
  StepSeconds(1.5f);
  EXPECT_TRUE(ps->isEmitting());
  ps->main.loop = false;
  StepSeconds(0.4f);
  EXPECT_TRUE(ps->isEmitting());  // the second cycle runs to its end at 2 s
  // At 2.1 s emission has been over for 0.1 s, but particles born after 1.6 s still have part of
  // their 0.5 s life left. That is what keeps isPlaying true while isEmitting is false.
  StepSeconds(0.2f);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());  // until its last particles are gone
  EXPECT_GT(ps->particleCount(), 0);
  // The last possible birth is at 2 s and its life ends at 2.5 s, so by 2.6 s the system is empty
  // and stops by itself.
  StepSeconds(0.5f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
  ps->Play();  // a finished system plays again from the start
  // Loop is still off, so this is a single new cycle. In 0.25 s only two whole intervals of 0.1 s
  // have passed, which gives 2 particles, not 3.
  StepSeconds(0.25f);
  EXPECT_TRUE(ps->isEmitting());
  EXPECT_EQ(ps->particleCount(), 2);
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutAndStopAndClearRemovesThem) {
  ParticleSystem* ps = MakeSystem();
  ps->main.startLifetime = 1.0f;
  ps->emission.rateOverTime = 20.0f;
  ps->Play();
  StepSeconds(0.5f);
  ps->Stop();
  // An explicit Stop ends isPlaying at once even with particles alive, unlike a cycle that runs
  // out on its own. IsAlive is the query that still reports them.
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->IsAlive());
  const int left = ps->particleCount();
  EXPECT_EQ(left, 10);
  StepSeconds(0.25f);
  EXPECT_EQ(ps->particleCount(), left);  // no more emitted, the old ones still moving
  // The first particle is the oldest. Born about 0.05 s in, it is some 0.7 s old here and, at
  // speed 1, has travelled about 0.7 units.
  EXPECT_GT(ps->particles()[0].position.x, 0.5f);
  StepSeconds(1);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());

  ps->Play();
  StepSeconds(0.5f);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isEmitting());  // Clear leaves playback alone
  // The count restarts from the cleared state: 0.5 s at 20 per second is 10, with none of the
  // removed particles coming back.
  StepSeconds(0.5f);
  EXPECT_EQ(ps->particleCount(), 10);
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, StartDelayHoldsTheFirstCycle) {
  ParticleSystem* ps = MakeSystem();
  ps->main.startDelay = 0.5f;
  ps->emission.SetBursts({{0, 4}});
  ps->Play();
  StepSeconds(0.45f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());
  // The clock reaches about 0.55 s, so the burst at cycle time 0 fires at 0.5 s and its particles
  // have had only about 0.05 s to move.
  StepSeconds(0.1f);
  EXPECT_EQ(ps->particleCount(), 4);
  // Emitted part-way through the step: each has moved only for the rest of it.
  EXPECT_LT(ps->particles()[0].position.x, 0.1f);
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesUnlessTheSystemRunsInRealTime) {
  ParticleSystem* ps = MakeSystem();
  ps->emission.rateOverTime = 10.0f;
  ps->Play();
  Time::SetTimeScale(0);
  StepSeconds(1);
  EXPECT_EQ(ps->particleCount(), 0);
  // The frozen second is not made up afterwards. Only the second that follows counts, giving 10
  // rather than 20.
  ps->main.useUnscaledTime = true;
  StepSeconds(1);
  EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleSystemTest, SimulateAdvancesAtOnceThenPausesUntilPlay) {
  ParticleSystem* ps = MakeSystem();
  ParticleSystem* child = MakeSystem("child", ps->gameObject());
  ps->emission.rateOverTime = 10.0f;
  child->emission.SetBursts({{0, 3}});
  // Simulating exactly 1 s lands on the cycle's end. Without looping, the burst at time 0 cannot
  // fire again there and the child's count stays at 3.
  child->main.loop = false;
  // By default the call restarts the system and takes its children along, which is why the child
  // has also aged by 1 s.
  ps->Simulate(1.0f);
  EXPECT_EQ(ps->particleCount(), 10);
  EXPECT_EQ(child->particleCount(), 3);
  EXPECT_NEAR(child->particles()[0].position.x, 1.0f, 1e-4f);
  EXPECT_TRUE(ps->isPaused());
  EXPECT_FALSE(ps->isPlaying());
  StepSeconds(1);
  EXPECT_EQ(ps->particleCount(), 10);  // paused: the frames do not move it
  EXPECT_NEAR(child->particles()[0].position.x, 1.0f, 1e-4f);

  ps->Simulate(0.5f, true, false);  // on from where it is
  EXPECT_EQ(ps->particleCount(), 15);
  EXPECT_NEAR(child->particles()[0].position.x, 1.5f, 1e-4f);
  // Restarting drops the 15 particles and runs 0.25 s afresh, which completes two intervals of 0.1
  // s. The child, left out, keeps its 3.
  ps->Simulate(0.25f, false, true);  // restart: this system only
  EXPECT_EQ(ps->particleCount(), 2);
  EXPECT_EQ(child->particleCount(), 3);

  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  // Play resumes from the simulated 0.25 s rather than from zero: 0.75 s at 10 per second gives 7.
  // The child goes on from 1.5 to 2.0 units.
  StepSeconds(0.5f);
  EXPECT_EQ(ps->particleCount(), 7);
  EXPECT_FALSE(child->isPaused());  // resumed with its parent
  EXPECT_NEAR(child->particles()[0].position.x, 2.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, ChildSystemsFollowPlayAndStopWithChildren) {
  ParticleSystem* root = MakeSystem("root");
  ParticleSystem* child = MakeSystem("child", root->gameObject());
  ParticleSystem* grandchild = MakeSystem("grandchild", child->gameObject());
  ParticleSystem* hidden = MakeSystem("hidden", root->gameObject());
  // An inactive object is passed over when Play walks down the hierarchy, so this system must stay
  // stopped.
  hidden->gameObject()->SetActive(false);
  for (ParticleSystem* ps : {root, child, grandchild, hidden}) ps->emission.rateOverTime = 10.0f;

  root->Play(false);
  EXPECT_TRUE(root->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  // The root is already playing at this point, yet the call must still reach the child and,
  // through it, the grandchild.
  root->Play();
  EXPECT_TRUE(child->isPlaying());
  EXPECT_TRUE(grandchild->isPlaying());
  EXPECT_FALSE(hidden->isPlaying());
  StepSeconds(0.5f);
  EXPECT_EQ(grandchild->particleCount(), 5);
  EXPECT_TRUE(root->IsAlive());
  root->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  for (ParticleSystem* ps : {root, child, grandchild}) {
    EXPECT_TRUE(ps->isStopped()) << ps->name();
    EXPECT_EQ(ps->particleCount(), 0) << ps->name();
  }
  EXPECT_FALSE(root->IsAlive());
}

TEST_F(ParticleSystemTest, StartValuesAreDrawnBetweenTheirBounds) {
  ParticleSystem* ps = MakeSystem();
  ps->main.startLifetime = MinMaxCurve(2, 3);
  ps->main.startSize = MinMaxCurve(0.5f, 1.5f);
  ps->main.startRotation = MinMaxCurve(-1, 1);
  ps->main.startSpeed = MinMaxCurve(4, 6);
  ps->main.startColor = MinMaxGradient(Color::red(), Color::blue());
  // Emit creates the particles without a frame passing, so remaining and start lifetimes are still
  // equal when they are compared.
  ps->Emit(200);
  ASSERT_EQ(ps->particleCount(), 200);
  float minSize = 9, maxSize = 0;
  for (const Particle& p : ps->particles()) {
    EXPECT_GE(p.startLifetime, 2);
    EXPECT_LE(p.startLifetime, 3);
    EXPECT_FLOAT_EQ(p.remainingLifetime, p.startLifetime);
    EXPECT_GE(p.rotation, -1);
    EXPECT_LE(p.rotation, 1);
    EXPECT_GE(p.velocity.magnitude(), 4 - 1e-4f);
    EXPECT_LE(p.velocity.magnitude(), 6 + 1e-4f);
    // Red and blue are blended with one factor per particle, r = 1 - t and b = t, so the two add
    // up to 1. Separate draws per channel would break the sum.
    EXPECT_NEAR(p.color.r + p.color.b, 1, 1e-5f);
    minSize = std::min(minSize, p.size);
    maxSize = std::max(maxSize, p.size);
  }
  // For even draws over 0.5 to 1.5, a tenth fall below 0.6. The chance that none of 200 does is
  // 0.9 to the power 200, less than one in a billion.
  EXPECT_LT(minSize, 0.6f);  // spread over the range, not stuck at one end
  EXPECT_GT(maxSize, 1.4f);
  EXPECT_TRUE(ps->isStopped());  // Emit does not play
  StepSeconds(2.5f);
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_LT(ps->particleCount(), 200);  // some lifetimes below 2.5 s are over
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheObjectAndWorldParticlesStayPut) {
  ParticleSystem* local = MakeSystem("local");
  ParticleSystem* world = MakeSystem("world");
  world->main.simulationSpace = ParticleSystemSimulationSpace::World;
  local->Emit(1);
  world->Emit(1);
  // Both particles were emitted at the origin, and the objects move only afterwards. The local one
  // is carried along to 10 + 0.25, while the world one keeps its own 0.25.
  for (ParticleSystem* ps : {local, world}) ps->gameObject()->transform().SetPosition({10, 0, 0});
  Engine::Tick(0.25f);
  EXPECT_NEAR(local->WorldPosition(local->particles()[0]).x, 10.25f, 1e-5f);
  EXPECT_NEAR(world->WorldPosition(world->particles()[0]).x, 0.25f, 1e-5f);

  world->gameObject()->transform().SetRotation(Quaternion::Euler(0, 0, 90));  // +x onto +y
  world->Emit(1);
  Engine::Tick(0.25f);
  // Index 1 is the particle emitted after the turn. It starts at the object's x of 10 and spends
  // its 0.25 s moving along +y, so the emitter's pose is taken at emission.
  EXPECT_NEAR(world->particles()[1].position.x, 10, 1e-4f);
  EXPECT_NEAR(world->particles()[1].position.y, 0.25f, 1e-4f);
}

TEST_F(ParticleSystemTest, SpentParticlesLeaveAndTheRestKeepTheirOrderAndValues) {
  // Which of a few particles are spent in the next frame, in both spaces, striking nothing.
  const std::vector<std::string> patterns = {"........", "x.......", ".......x", "xxx.....", "..xx.x..",
                                             "x.x.x.x.", ".xxxxxx.", "xxxxxxxx", "x......x",
                                             ".x.x.x.x", "x.......x", "........x", "x", "."};
  for (const auto space : {ParticleSystemSimulationSpace::Local, ParticleSystemSimulationSpace::World}) {
    for (const std::string& spent : patterns) {
      ParticleSystem* ps = MakeSystem();
      ps->main.simulationSpace = space;
      // The expected values below never use this pose. Stored positions have to advance in the
      // system's own space, whichever of the two it is.
      ps->gameObject()->transform().SetPosition({3, -2, 0});
      ps->gameObject()->transform().SetEulerAngles({0, 0, 30});
      std::vector<Particle> before;
      for (size_t i = 0; i < spent.size(); ++i) {
        Particle p;
        p.position = {0.1f * static_cast<float>(i), -0.3f, 0.7f};
        // Velocity, position and size vary with the index, so a swapped or overwritten survivor
        // shows up and not just a wrong count.
        p.velocity = {1.5f, -0.25f * static_cast<float>(i), 0.125f};
        p.startLifetime = 2;
        p.remainingLifetime = spent[i] == 'x' ? 0.001f : 1.0f + 0.1f * static_cast<float>(i);
        p.size = static_cast<float>(i);
        before.push_back(p);
      }
      ps->SetParticles(before);
      Step();
      // Read after the step, so the expected motion uses the very frame length the system used.
      const float dt = Time::deltaTime();
      std::vector<Particle> expected;
      for (Particle p : before) {
        // The comparison is bitwise, so this arithmetic must round exactly as the system's does.
        // Reordering the operations here can fail the test without any change in behaviour.
        const float travel = std::min(dt, std::max(0.0f, p.remainingLifetime));
        p.remainingLifetime -= dt;
        p.position = {p.position.x + p.velocity.x * travel, p.position.y + p.velocity.y * travel,
                      p.position.z + p.velocity.z * travel};
        if (p.remainingLifetime > 0) expected.push_back(p);
      }
      const std::vector<Particle>& after = ps->particles();
      ASSERT_EQ(after.size(), expected.size()) << spent;
      for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(std::memcmp(&after[i], &expected[i], sizeof(Particle)), 0) << spent << " particle " << i;
      // Clears the engine so that the next pattern starts without this system.
      Engine::Reset();
    }
  }
}

TEST_F(ParticleSystemTest, ShapesPlaceAndAimNewParticles) {
  ParticleSystem* ps = MakeSystem();
  // Undoes the turn onto +x from MakeSystem, so the circle lies in the xy plane and z is exactly
  // 0.
  ps->shape.rotation = Vector3::zero();
  ps->shape.scale = Vector3::one();
  ps->shape.shapeType = ParticleSystemShapeType::Circle;
  ps->shape.radius = 2;
  ps->shape.radiusThickness = 0;  // on the rim only
  ps->Emit(50);
  for (const Particle& p : ps->particles()) {
    EXPECT_NEAR(Vector3(p.position).magnitude(), 2, 1e-4f);
    // Speed is 1, so a dot product of 1 with the unit outward direction checks direction and speed
    // together.
    EXPECT_NEAR(Vector3::Dot(p.position.normalized(), p.velocity), 1, 1e-4f);  // straight out
    EXPECT_EQ(p.position.z, 0);
  }
  ps->Clear();
  ps->shape.shapeType = ParticleSystemShapeType::Cone;
  ps->shape.angle = 30;
  ps->shape.radius = 1;
  ps->shape.radiusThickness = 1;
  ps->shape.rotation = {-90, 0, 0};  // the cone's axis onto +y
  ps->Emit(50);
  for (const Particle& p : ps->particles()) {
    EXPECT_LE(Vector3::Angle(Vector3::up(), p.velocity), 30.01f);
    // With the axis turned onto +y, the cone's base disc lies in the xz plane, and particles not
    // yet moved have y near 0 and lie within radius 1.
    EXPECT_NEAR(p.position.y, 0, 1e-5f);
    EXPECT_LE(Vector3(p.position).magnitude(), 1 + 1e-5f);
  }
  ps->Clear();
  ps->shape.shapeType = ParticleSystemShapeType::Box;
  ps->shape.rotation = Vector3::zero();
  // The scale is the full extent: 0.1 bounds x to 0.05 either side, and 4 lets y run from -2 to 2.
  ps->shape.scale = {0.1f, 4, 0};  // a beam-like strip along y
  ps->Emit(50);
  float minY = 9, maxY = -9;
  for (const Particle& p : ps->particles()) {
    EXPECT_LE(std::fabs(p.position.x), 0.05f + 1e-6f);
    EXPECT_EQ(p.position.z, 0);
    minY = std::min(minY, p.position.y);
    maxY = std::max(maxY, p.position.y);
  }
  EXPECT_LT(minY, -1.5f);
  EXPECT_GT(maxY, 1.5f);
}

TEST_F(ParticleSystemTest, PlaysOnAwakeAndStartsOverOnEachActivation) {
  GameObject* go = GameObject::Create("fx");
  go->SetActive(false);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->emission.rateOverTime = 10.0f;
  EXPECT_FALSE(ps->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  StepSeconds(0.5f);
  EXPECT_EQ(ps->particleCount(), 5);
  go->SetActive(false);
  // Deactivating removes the particles as well as stopping playback, so the next activation begins
  // at time 0 with nothing left over.
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
  go->SetActive(true);
  EXPECT_NEAR(ps->time(), 0, 1e-6f);
  StepSeconds(0.2f);
  EXPECT_EQ(ps->particleCount(), 2);

  GameObject* copy = Instantiate(go);
  auto* copied = copy->GetComponent<ParticleSystem>();
  // The original has 2 live particles when it is copied. The copy takes its settings but none of
  // its particles, and plays at once because it is created active.
  EXPECT_EQ(copied->particleCount(), 0);
  EXPECT_FLOAT_EQ(copied->emission.rateOverTime.constant(), 10);
  EXPECT_TRUE(copied->isPlaying());
}

// New particles start where the emitter stands and fly along its axis in the frame they are
// emitted, whether it stood still since the last frame or it or a parent moved, turned or grew.
TEST_F(ParticleSystemTest, NewParticlesStartFromTheEmitterAsItAndItsParentsMove) {
  GameObject* parent = GameObject::Create("parent");
  ParticleSystem* ps = MakeSystem("ps", parent);
  ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps->main.startSpeed = 1e-3f;  // slow: a particle emitted part-way through a frame has barely moved
  // At 120 per second, a frame of 1/60 s emits about two particles, so each move has a fresh one
  // to inspect.
  ps->emission.rateOverTime = 120.0f;
  ps->Play();
  Transform& own = ps->gameObject()->transform();
  Transform& above = parent->transform();
  const struct {
    const char* what;
    std::function<void()> move;
  } moves[] = {
      {"standing still", [] {}},
      {"still again", [] {}},
      {"parent moved", [&] { above.SetPosition({3, 4, 0}); }},
      {"own offset", [&] { own.SetLocalPosition({1, 0, 0}); }},
      {"parent turned", [&] { above.SetRotation(Quaternion::Euler(0, 0, 90)); }},
      {"parent grew", [&] { above.SetLocalScale({2, 2, 1}); }},
      {"still after all that", [] {}},
      {"own turn", [&] { own.SetLocalRotation(Quaternion::Euler(0, 0, -45)); }},
  };
  // The moves add up. The emitter goes to (3, 4), (4, 4), (3, 5) and then (3, 6) as the parent's
  // turn and scale act on its local offset of (1, 0).
  for (const auto& step : moves) {
    step.move();
    const size_t before = ps->particles().size();
    Engine::Tick(1.0f / 60);
    ASSERT_GT(ps->particles().size(), before) << step.what;
    const Particle& newest = ps->particles().back();
    const Vector3 at = own.position();
    const Vector3 along = own.rotation() * Vector3::right();
    // In one frame at speed 0.001 a particle travels under 0.00002 units, well inside this
    // tolerance, so an error here means a stale emitter pose.
    EXPECT_NEAR(newest.position.x, at.x, 1e-4f) << step.what;
    EXPECT_NEAR(newest.position.y, at.y, 1e-4f) << step.what;
    EXPECT_NEAR(Vector3::Dot(newest.velocity.normalized(), along), 1, 1e-4f) << step.what;
  }
}

// A system works out where its emitter stands only in a step that needs it. An emitter moved,
// turned or given another parent over frames that emit nothing still starts its next particles
// where it then stands.
TEST_F(ParticleSystemTest, AnEmitterMovedOverFramesThatEmitNothingEmitsFromWhereItStands) {
  GameObject* first = GameObject::Create("first");
  GameObject* second = GameObject::Create("second");
  second->transform().SetPosition({-6, 2, 0});
  second->transform().SetRotation(Quaternion::Euler(0, 0, 30));
  ParticleSystem* ps = MakeSystem("ps", first);
  ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps->main.startSpeed = 1e-3f;
  ps->Play();
  ps->Emit(1);  // alive through the frames below, which emit nothing
  Transform& own = ps->gameObject()->transform();
  first->transform().SetPosition({3, 4, 0});
  Engine::Tick(1.0f / 60);
  own.SetLocalPosition({1, 0, 0});
  Engine::Tick(1.0f / 60);
  ps->gameObject()->SetParent(second, false);
  Engine::Tick(1.0f / 60);
  // Confirms that the three frames emitted nothing, so none of the pose changes was picked up
  // through an emission.
  ASSERT_EQ(ps->particleCount(), 1);
  ps->emission.rateOverTime = 120.0f;
  Engine::Tick(1.0f / 60);
  ASSERT_GT(ps->particleCount(), 1);
  const Vector3 at = own.position();
  EXPECT_NEAR(ps->particles().back().position.x, at.x, 1e-3f);
  EXPECT_NEAR(ps->particles().back().position.y, at.y, 1e-3f);
  EXPECT_NEAR(Vector3::Dot(ps->particles().back().velocity.normalized(), own.rotation() * Vector3::right()), 1, 1e-4f);
}
