#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <optional>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ScratchLists.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleCollisionQuery.h"
#include "platform/particles/ParticleDriver.h"

namespace {
constexpr float kMinDuration = 0.05f;
// A bouncing particle leaves the surface by this much, so that it does not strike it again at once.
constexpr float kBounceLift = 1e-3f;

Vector3 Divide(const Vector3& v, const Vector3& s) {
  auto part = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {part(v.x, s.x), part(v.y, s.y), part(v.z, s.z)};
}

// Calls `hook` on every enabled component of an active object, tolerating what the hooks do
// to the object meanwhile.
template <class F>
void ForEachLiveComponent(GameObject& object, F&& hook) {
  static ScratchLists<Ref<Component>> scratch;
  ScratchLists<Ref<Component>>::Lease lease(scratch);
  std::vector<Ref<Component>>& components = lease.list();
  for (const auto& c : object.components()) components.emplace_back(c.get());
  for (const Ref<Component>& ref : components) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    try {
      hook(*c);
    } catch (const std::exception& e) {
      Log::Error("OnParticleCollision of ", c->TypeName(), " on '", c->name(), "' failed: ", e.what());
    }
  }
}
}  // namespace

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      main(other.main),
      emission(other.emission),
      shape(other.shape),
      collision(other.collision),
      randomSeed(other.randomSeed) {}

// --- frame ------------------------------------------------------------------

ParticleSystem::Frame::Frame(const Vector3& p, const Quaternion& r, const Vector3& s)
    : position(p),
      rotation(r),
      scale(s),
      axisX(r * Vector3(s.x, 0, 0)),
      axisY(r * Vector3(0, s.y, 0)),
      axisZ(r * Vector3(0, 0, s.z)) {}

Vector3 ParticleSystem::Frame::ToLocal(const Vector3& world) const {
  return Divide(Quaternion::Inverse(rotation) * (world - position), scale);
}

ParticleSystem::Frame ParticleSystem::CurrentFrame() const {
  const Transform& t = transform();
  return {t.position(), t.rotation(), t.lossyScale()};
}

const ParticleSystem::Frame& ParticleSystem::StepFrame() {
  const uint32_t version = transform().worldVersion();
  if (!frame_ || version != frameVersion_) {
    frame_.emplace(CurrentFrame());
    frameVersion_ = version;
  }
  return *frame_;
}

const std::vector<Particle>& ParticleSystem::particles() const {
  particles_.CopyTo(view_);
  return view_;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  if (main.simulationSpace == ParticleSystemSimulationSpace::World) return p.position;
  return CurrentFrame().ToWorld(p.position);
}

// --- control ----------------------------------------------------------------

namespace {
// The lists of the systems a call reaches, one per nesting level (Simulate's collision calls may
// make another such call), so that warm calls allocate nothing.
ScratchLists<ParticleSystem*>& TargetLists() {
  static auto* lists = new ScratchLists<ParticleSystem*>();  // never freed: a call may come at exit
  return *lists;
}
}  // namespace

std::vector<ParticleSystem*>& ParticleSystem::Targets(bool withChildren, std::vector<ParticleSystem*>& all) {
  if (!withChildren) {
    all.push_back(this);
    return all;
  }
  // Those GetComponentsInChildren<ParticleSystem>() finds, in its order.
  gameObject()->ForEachComponentInChildren([&](Component& c) {
    if (auto* ps = ComponentCast<ParticleSystem>(&c)) all.push_back(ps);
  });
  if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
  return all;
}

void ParticleSystem::ResetPlayback() {
  cycleTime_ = 0;
  emitCarry_ = 0;
  delayLeft_ = 0;
}

void ParticleSystem::Restart() {
  if (randomSeed != 0) random_.Seed(randomSeed);
  ResetPlayback();
  playing_ = true;
  emitting_ = true;
  paused_ = false;
  delayLeft_ = std::max(0.0f, main.startDelay.Evaluate(random_.Value()));
}

void ParticleSystem::PlaySelf() {
  if (!isActiveAndEnabled()) return;
  if (paused_) {
    paused_ = false;
    if (playing_) return;  // resumed
  }
  if (playing_ && emitting_) return;
  Restart();
}

void ParticleSystem::Play(bool withChildren) {
  ScratchLists<ParticleSystem*>::Lease targets(TargetLists());
  for (ParticleSystem* ps : Targets(withChildren, targets.list())) ps->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ScratchLists<ParticleSystem*>::Lease targets(TargetLists());
  for (ParticleSystem* ps : Targets(withChildren, targets.list())) {
    ps->playing_ = false;
    ps->emitting_ = false;
    ps->paused_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->particles_.clear();
  }
}

void ParticleSystem::Pause(bool withChildren) {
  ScratchLists<ParticleSystem*>::Lease targets(TargetLists());
  for (ParticleSystem* ps : Targets(withChildren, targets.list()))
    if (ps->playing_ || !ps->particles_.empty()) ps->paused_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
  ScratchLists<ParticleSystem*>::Lease targets(TargetLists());
  for (ParticleSystem* ps : Targets(withChildren, targets.list())) ps->particles_.clear();
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart, bool fixedTimeStep) {
  if (!(seconds >= 0)) seconds = 0;
  const float step = Time::fixedDeltaTime();
  ScratchLists<ParticleSystem*>::Lease targets(TargetLists());
  for (ParticleSystem* ps : Targets(withChildren, targets.list())) {
    if (!ps->isActiveAndEnabled()) continue;
    if (restart) {
      ps->particles_.clear();
      ps->Restart();
    }
    ps->stepHits_.Clear();
    const float scaled = seconds * ps->main.simulationSpeed;
    if (fixedTimeStep && step > 0) {
      float left = scaled;
      while (left > 1e-6f) {
        const float dt = std::min(step, left);
        ps->Step(dt);
        left -= dt;
      }
    } else {
      ps->Step(scaled);
    }
    if (ps->playing_ || !ps->particles_.empty()) ps->paused_ = true;
    ps->ReportCollisions();
  }
}

void ParticleSystem::Emit(int count) {
  const Frame frame = CurrentFrame();
  for (int i = 0; i < count; ++i) EmitOne(0, frame);
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles) {
  const size_t keep = std::min(particles.size(), static_cast<size_t>(std::max(0, main.maxParticles)));
  particles_.Assign(particles.data(), keep);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (emitting_ || !particles_.empty()) return true;
  if (!withChildren) return false;
  for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(false))
    if (ps->emitting_ || !ps->particles_.empty()) return true;
  return false;
}

ParticleSystem::~ParticleSystem() { ParticleDriver::Remove(*this); }

void ParticleSystem::OnEnable() {
  if (!seeded_) {
    random_.Seed(randomSeed != 0 ? randomSeed : ParticleDriver::NextSeed());
    seeded_ = true;
  }
  ParticleDriver::Add(*this);
  if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  ParticleDriver::Remove(*this);
  playing_ = emitting_ = paused_ = false;
  particles_.clear();
  stepHits_ = {};
  hits_ = {};
  ResetPlayback();
}

// --- simulation -------------------------------------------------------------

void ParticleSystem::Advance(float seconds) {
  if (!(seconds > 0) || paused_) return;
  if (!playing_ && particles_.empty()) {
    hits_.Clear();
    return;
  }
  stepHits_.Clear();
  Step(seconds * main.simulationSpeed);
  ReportCollisions();
}

void ParticleSystem::Step(float seconds) {
  if (!(seconds > 0)) return;
  std::optional<ParticleCollisionQuery> query;
  if (collision.enabled) query.emplace(collision);
  query_ = query ? &*query : nullptr;
  // The frame is worked out only where the step needs it (local particles striking things,
  // a foreseen area, new particles): an emitter that moved costs its transform's chain.
  MoveParticles(seconds);
  if (playing_ && emitting_) RunEmission(seconds);
  query_ = nullptr;
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;  // the cycle is over and played out
}

namespace {
// A particle's straight move over a step, for as long as it still lives in it: where it was,
// where it is now and how long it travelled.
struct StraightMove {
  float travel, fromX, fromY, fromZ, toX, toY, toZ;
};

[[gnu::always_inline]] inline StraightMove MoveStraight(Particle& p, float seconds) {
  const float travel = std::min(seconds, std::max(0.0f, p.remainingLifetime));
  p.remainingLifetime -= seconds;
  // Component by component, in registers: whole-vector copies through memory stall here.
  const float fromX = p.position.x, fromY = p.position.y, fromZ = p.position.z;
  const float toX = fromX + p.velocity.x * travel, toY = fromY + p.velocity.y * travel,
              toZ = fromZ + p.velocity.z * travel;
  p.position.x = toX;
  p.position.y = toY;
  p.position.z = toZ;
  return {travel, fromX, fromY, fromZ, toX, toY, toZ};
}
}  // namespace

// Inline into the step's loop, one copy for each simulation space with collisions on or off:
// the call and the tests of settings would cost as much as most particles' whole move.
template <bool kLocal, bool kCollide>
[[gnu::always_inline]] inline bool ParticleSystem::MoveParticle(Particle& p, float seconds, const Frame& frame) {
  const StraightMove m = MoveStraight(p, seconds);
  const float travel = m.travel, fromX = m.fromX, fromY = m.fromY, fromZ = m.fromZ, toX = m.toX, toY = m.toY,
              toZ = m.toZ;
  if (!kCollide || !(travel > 0)) return p.remainingLifetime > 0;

  // No game code runs during a step, so the world stays as the query found it.
  if (kLocal) {
    const Vector3 worldFrom = frame.ToWorld({fromX, fromY, fromZ}), worldTo = frame.ToWorld({toX, toY, toZ});
    if (query_->NearNothing(worldFrom.x, worldFrom.y, worldTo.x, worldTo.y)) return p.remainingLifetime > 0;
    return CastAndStrike(p, worldFrom, worldTo, travel, frame);
  }
  if (query_->NearNothing(fromX, fromY, toX, toY)) return p.remainingLifetime > 0;
  return CastAndStrike(p, {fromX, fromY, fromZ}, {toX, toY, toZ}, travel, frame);
}

bool ParticleSystem::MoveParticle(Particle& p, float seconds, const Frame& frame) {
  const bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
  if (!query_) return local ? MoveParticle<true, false>(p, seconds, frame) : MoveParticle<false, false>(p, seconds, frame);
  return local ? MoveParticle<true, true>(p, seconds, frame) : MoveParticle<false, true>(p, seconds, frame);
}

template <bool kLocal>
bool ParticleSystem::StrikeOrPass(Particle& p, bool maybe, const Vector3& from, const Vector3& to, float travel,
                                  const Frame& frame) {
  const Vector3 worldFrom = kLocal ? frame.ToWorld(from) : from, worldTo = kLocal ? frame.ToWorld(to) : to;
  if (maybe && !query_->NearAnyPath(worldFrom.x, worldFrom.y, worldTo.x, worldTo.y)) return p.remainingLifetime > 0;
  return CastAndStrike(p, worldFrom, worldTo, travel, frame);
}

template <bool kLocal, bool kCollide>
void ParticleSystem::MoveAll(float seconds, const Frame& frame) {
#if defined(__SSE2__)
  // Without collisions a local particle's move never reads the frame: the world's loop does it.
  if constexpr (!kLocal || !kCollide) {
    MoveAllWorld<kCollide>(seconds, frame);
    return;
  }
#endif
  // Moved one at a time in order; the spent ones are dropped after the pass. What every
  // particle reads (the frame, the near test's box) is copied into locals first.
  const size_t n = particles_.size();
  size_t firstSpent = n;
  const Frame f = frame;
  using Near = ParticleCollisionQuery::Near;
  ParticleCollisionQuery::NearBox box{};
  if constexpr (kCollide) box = query_->Box();
  for (size_t i = 0; i < n; ++i) {
    Particle p = particles_.Get(i);
    const StraightMove m = MoveStraight(p, seconds);
    const float travel = m.travel, fromX = m.fromX, fromY = m.fromY, fromZ = m.fromZ, toX = m.toX, toY = m.toY,
                toZ = m.toZ;
    bool alive = p.remainingLifetime > 0;
    if (kCollide && travel > 0) {
      // No game code runs during a step, so the world stays as the query found it. A path that
      // is not finite needs no test of its own: the box test rules it out or the cast turns it
      // down, and either way it strikes nothing.
      float wx0 = fromX, wy0 = fromY, wx1 = toX, wy1 = toY;
      if constexpr (kLocal) {
        const Vector3 a = f.ToWorld({fromX, fromY, fromZ}), b = f.ToWorld({toX, toY, toZ});
        wx0 = a.x, wy0 = a.y, wx1 = b.x, wy1 = b.y;
      }
      const Near near = ParticleCollisionQuery::Classify(box, wx0, wy0, wx1, wy1);
      if (near != Near::Nothing) [[unlikely]] {
        alive = StrikeOrPass<kLocal>(p, near == Near::Maybe, {fromX, fromY, fromZ}, {toX, toY, toZ}, travel, f);
        box = query_->Box();  // a cast may have gathered again
      }
    }
    if (!alive) {
      p.remainingLifetime = 0;  // spent, whatever a strike left it: dropped after the pass
      if (firstSpent == n) firstSpent = i;
    }
    particles_.SetMotion(i, p);
  }
  if (firstSpent < n) particles_.DropSpentFrom(firstSpent);
}

#if defined(__SSE2__)
// The same move for particles in the world (and for local ones striking nothing, whose move is
// the same sums), a block of four particles to a register, one column at a time: the same sums
// and products, lane by lane, so the same bits. The columns run on to whole blocks; the lanes
// past the last particle move what is left there and are never tested or kept. The box test is
// the near test's (ParticleCollisionQuery::Classify) on four paths at once; a path that is not a
// number fails every comparison, which rules it out or leaves it to the cast, and either way it
// strikes nothing.
namespace {
static_assert(ParticleColumns::kBlock == 4, "a block is one register");

// The paths of a block of particles: where they were, where they are now, how long they
// moved, and the lifetime they have left.
struct Lanes {
  __m128 travel, fromX, fromY, fromZ, toX, toY, toZ, left;
};

// Where the moving columns start, read once for a whole step.
struct MotionColumns {
  float *px, *py, *pz;
  const float *vx, *vy, *vz;
  float* life;
  explicit MotionColumns(ParticleColumns& c)
      : px(c.px.data()),
        py(c.py.data()),
        pz(c.pz.data()),
        vx(c.vx.data()),
        vy(c.vy.data()),
        vz(c.vz.data()),
        life(c.life.data()) {}
};

// MoveStraight on the block from `i`.
[[gnu::always_inline]] inline Lanes MoveLanes(const MotionColumns& c, size_t i, __m128 seconds) {
  Lanes m;
  const __m128 left = _mm_loadu_ps(c.life + i);
  m.travel = _mm_min_ps(_mm_max_ps(left, _mm_setzero_ps()), seconds);
  m.left = _mm_sub_ps(left, seconds);
  _mm_storeu_ps(c.life + i, m.left);
  auto axis = [&](float* position, const float* velocity, __m128& from, __m128& to) {
    from = _mm_loadu_ps(position + i);
    to = _mm_add_ps(from, _mm_mul_ps(_mm_loadu_ps(velocity + i), m.travel));
    _mm_storeu_ps(position + i, to);
  };
  axis(c.px, c.vx, m.fromX, m.toX);
  axis(c.py, c.vy, m.fromY, m.toY);
  axis(c.pz, c.vz, m.fromZ, m.toZ);
  return m;
}

// The lanes still alive, as bits.
[[gnu::always_inline]] inline int AliveLanes(__m128 left) {
  return _mm_movemask_ps(_mm_cmpgt_ps(left, _mm_setzero_ps()));
}

// The lanes of the block from `i` that hold particles, as bits.
[[gnu::always_inline]] inline int HeldLanes(size_t i, size_t n) { return n - i >= 4 ? 0xF : (1 << (n - i)) - 1; }

bool SameBox(const ParticleCollisionQuery::NearBox& a, const ParticleCollisionQuery::NearBox& b) {
  return a.areaMinX == b.areaMinX && a.areaMinY == b.areaMinY && a.areaMaxX == b.areaMaxX &&
         a.areaMaxY == b.areaMaxY && a.allMinX == b.allMinX && a.allMinY == b.allMinY && a.allMaxX == b.allMaxX &&
         a.allMaxY == b.allMaxY && a.castEverything == b.castEverything && a.everywhere == b.everywhere;
}

// The near test's box, each edge in every lane.
struct BoxLanes {
  __m128 allMinX, allMaxX, allMinY, allMaxY, areaMinX, areaMaxX, areaMinY, areaMaxY;
  bool castEverything, everywhere;
  explicit BoxLanes(const ParticleCollisionQuery::NearBox& b)
      : allMinX(_mm_set1_ps(b.allMinX)),
        allMaxX(_mm_set1_ps(b.allMaxX)),
        allMinY(_mm_set1_ps(b.allMinY)),
        allMaxY(_mm_set1_ps(b.allMaxY)),
        areaMinX(_mm_set1_ps(b.areaMinX)),
        areaMaxX(_mm_set1_ps(b.areaMaxX)),
        areaMinY(_mm_set1_ps(b.areaMinY)),
        areaMaxY(_mm_set1_ps(b.areaMaxY)),
        castEverything(b.castEverything),
        everywhere(b.everywhere) {}

  // The lanes (within `held`) whose path the near test cannot rule out, and in `cast` those
  // of them to be cast outright (outside the gathered area, or every path cast).
  [[gnu::always_inline]] int Slow(const Lanes& m, int held, int& cast) const {
    const __m128 moving = _mm_cmpgt_ps(m.travel, _mm_setzero_ps());
    if (castEverything) {
      cast = _mm_movemask_ps(moving) & held;
      return cast;
    }
    const __m128 loX = _mm_min_ps(m.fromX, m.toX), hiX = _mm_max_ps(m.fromX, m.toX);
    const __m128 loY = _mm_min_ps(m.fromY, m.toY), hiY = _mm_max_ps(m.fromY, m.toY);
    const __m128 right = _mm_add_ps(hiX, _mm_set1_ps(ParticleCollisionQuery::kPathSlack));
    const __m128 near = _mm_and_ps(_mm_and_ps(_mm_cmple_ps(allMinX, right), _mm_cmple_ps(loX, allMaxX)),
                                   _mm_and_ps(_mm_cmple_ps(allMinY, hiY), _mm_cmple_ps(loY, allMaxY)));
    if (everywhere) {
      cast = 0;
      return _mm_movemask_ps(_mm_and_ps(near, moving)) & held;
    }
    const __m128 inside = _mm_and_ps(_mm_and_ps(_mm_cmpge_ps(loX, areaMinX), _mm_cmple_ps(hiX, areaMaxX)),
                                     _mm_and_ps(_mm_cmpge_ps(loY, areaMinY), _mm_cmple_ps(hiY, areaMaxY)));
    const int in = _mm_movemask_ps(inside), go = _mm_movemask_ps(moving) & held;
    cast = ~in & go;
    return (~in | _mm_movemask_ps(near)) & go;
  }
};
}  // namespace

template <bool kCollide>
void ParticleSystem::MoveAllWorld(float seconds, const Frame& frame) {
  ParticleColumns& c = particles_;
  const size_t n = c.size();
  const __m128 step = _mm_set1_ps(seconds);
  // The spent ones are dropped after the pass, from the first of them on.
  size_t firstSpent = n;
  auto noteSpent = [&](size_t i, int alive, int held) {
    if (firstSpent == n) firstSpent = i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(~alive & held)));
  };
  const MotionColumns columns(c);  // no particle comes or goes before the pass ends
  if constexpr (!kCollide) {
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
      const int alive = AliveLanes(MoveLanes(columns, i, step).left);
      if (alive != 0xF) [[unlikely]] noteSpent(i, alive, 0xF);
    }
    if (i < n) {
      const int held = HeldLanes(i, n), alive = AliveLanes(MoveLanes(columns, i, step).left) & held;
      if (alive != held) noteSpent(i, alive, held);
    }
    if (firstSpent < n) c.DropSpentFrom(firstSpent);
    return;
  }
  ParticleCollisionQuery::NearBox kept = query_->Box();
  BoxLanes box(kept);
  for (size_t i = 0; i < n; i += 4) {
    const int held = HeldLanes(i, n);
    const Lanes m = MoveLanes(columns, i, step);
    int cast = 0;
    int slow = box.Slow(m, held, cast);
    int alive = AliveLanes(m.left) & held;
    if (slow != 0) [[unlikely]] {
      alignas(16) float fromX[4], fromY[4], fromZ[4], toX[4], toY[4], toZ[4], travel[4];
      _mm_store_ps(fromX, m.fromX);
      _mm_store_ps(fromY, m.fromY);
      _mm_store_ps(fromZ, m.fromZ);
      _mm_store_ps(toX, m.toX);
      _mm_store_ps(toY, m.toY);
      _mm_store_ps(toZ, m.toZ);
      _mm_store_ps(travel, m.travel);
      for (int k = 0; k < 4; ++k) {
        if (!((slow >> k) & 1)) continue;
        // StrikeOrPass, with the particle read out of the columns only for a cast.
        if (!((cast >> k) & 1) && !query_->NearAnyPath(fromX[k], fromY[k], toX[k], toY[k])) continue;
        const size_t at = i + static_cast<size_t>(k);
        Particle p = c.Get(at);
        const bool lives = CastAndStrike(p, {fromX[k], fromY[k], fromZ[k]}, {toX[k], toY[k], toZ[k]}, travel[k], frame);
        if (!lives) p.remainingLifetime = 0;  // spent, whatever a strike left it
        c.SetMotion(at, p);
        alive = lives ? alive | (1 << k) : alive & ~(1 << k);
        // A cast may have gathered again: the lanes after it are then tested anew.
        if (const ParticleCollisionQuery::NearBox now = query_->Box(); !SameBox(now, kept)) {
          kept = now;
          box = BoxLanes(now);
          slow = box.Slow(m, held, cast) & ~((2 << k) - 1);
        }
      }
    }
    if (alive != held) [[unlikely]] noteSpent(i, alive, held);
  }
  if (firstSpent < n) c.DropSpentFrom(firstSpent);
}
#endif

const ParticleSystem::Frame& ParticleSystem::NoFrame() {
  static const Frame none(Vector3::zero(), Quaternion::identity(), Vector3::one());
  return none;
}

void ParticleSystem::MoveParticles(float seconds) {
  const bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
  // World particles, and local ones that strike nothing, move without the frame.
  const Frame& frame = local && query_ && !particles_.empty() ? StepFrame() : NoFrame();
  if (query_ && !particles_.empty() && query_->WantsArea()) {
    const Frame& here = StepFrame();
    // Where this step's paths lie: the live particles' and the emitter's surroundings.
    float minX = here.position.x, minY = here.position.y, maxX = minX, maxY = minY;
    auto include = [&](const Vector3& q) {
      minX = std::min(minX, q.x);
      minY = std::min(minY, q.y);
      maxX = std::max(maxX, q.x);
      maxY = std::max(maxY, q.y);
    };
    const ParticleColumns& c = particles_;
    for (size_t i = 0, n = c.size(); i < n; ++i) {
      const Vector3 position(c.px[i], c.py[i], c.pz[i]), velocity(c.vx[i], c.vy[i], c.vz[i]);
      if (local) {
        include(here.ToWorld(position));
        include(here.ToWorld(position + velocity * seconds));
      } else {
        include(position);
        include(position + velocity * seconds);
      }
    }
    Bounds2D area;
    area.min = {minX, minY};
    area.max = {maxX, maxY};
    query_->Cover(area);
  }
  if (!query_) {
    local ? MoveAll<true, false>(seconds, frame) : MoveAll<false, false>(seconds, frame);
  } else {
    local ? MoveAll<true, true>(seconds, frame) : MoveAll<false, true>(seconds, frame);
  }
}

bool ParticleSystem::CastAndStrike(Particle& p, const Vector3& worldFrom, const Vector3& worldTo, float travel,
                                   const Frame& frame) {
  const bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
  ParticleHit hit;
  if (!query_->CastUnruledOut({worldFrom.x, worldFrom.y}, {worldTo.x, worldTo.y}, hit)) return p.remainingLifetime > 0;
  const Vector3 worldVelocity = (worldTo - worldFrom) / travel;
  const Vector3 point(hit.point.x, hit.point.y, worldFrom.z);
  const Vector3 normal(hit.normal.x, hit.normal.y, 0);
  if (Component* c = hit.collider.get()) RecordHit(c->gameObject(), {point, normal, worldVelocity, hit.collider});

  if (collision.lifetimeLoss >= 1) return false;
  p.remainingLifetime -= std::max(0.0f, collision.lifetimeLoss) * p.startLifetime;
  const Vector3 bounced = (worldVelocity - normal * (2 * Vector3::Dot(worldVelocity, normal))) * collision.bounce;
  const Vector3 lifted = point + normal * kBounceLift;
  p.position = local ? frame.ToLocal(lifted) : lifted;
  p.velocity = local ? Divide(Quaternion::Inverse(frame.rotation) * bounced, frame.scale) : bounced;
  return p.remainingLifetime > 0;
}

void ParticleSystem::RunEmission(float seconds) {
  // Taken at the first new particle: a step that emits none needs no frame.
  const Frame* frame = nullptr;
  auto emit = [&](float age) {
    if (!frame) frame = &StepFrame();
    EmitOne(age, *frame);
  };
  float remaining = seconds;
  float elapsed = 0;  // into this step
  if (delayLeft_ > 0) {
    const float wait = std::min(delayLeft_, remaining);
    delayLeft_ -= wait;
    remaining -= wait;
    elapsed += wait;
    if (delayLeft_ > 0) return;
  }
  const float duration = std::max(kMinDuration, main.duration);
  while (remaining > 0 && emitting_) {
    const float t0 = cycleTime_;
    float segment = std::min(remaining, duration - t0);
    const bool cycleEnds = t0 + segment >= duration - 1e-6f;
    if (cycleEnds) segment = duration - t0;
    const float t1 = cycleEnds ? duration : t0 + segment;
    if (emission.enabled) {
      // The step's share of the rate, with the fractions carried over, spread evenly over it.
      const float rate = std::max(0.0f, emission.rateOverTime.Evaluate(random_.Value()));
      emitCarry_ += double(rate) * segment;
      // Truncating is flooring for the carry, which stays at 0 or more unless the cycle was
      // shortened under it; that rare case still floors.
      const double whole = emitCarry_ + 1e-6;
      const int n = static_cast<int>(whole >= 0 ? whole : std::floor(whole));
      emitCarry_ = std::max(0.0, emitCarry_ - n);
      for (int j = 0; j < n; ++j) {
        const float at = segment * float(j + 1) / float(n);
        emit(seconds - (elapsed + at));
      }
      for (const ParticleBurst& b : emission.bursts) {
        if (b.time < t0 || b.time > t1 || (b.time == t1 && !cycleEnds)) continue;
        for (int j = 0; j < b.count; ++j) emit(seconds - (elapsed + (b.time - t0)));
      }
    }
    elapsed += segment;
    remaining -= segment;
    cycleTime_ = t1;
    if (cycleEnds) {
      if (main.loop) {
        cycleTime_ = 0;
      } else {
        emitting_ = false;
      }
    }
  }
}

void ParticleSystem::EmitOne(float age, const Frame& frame) {
  if (particleCount() >= main.maxParticles) return;
  Particle p;
  p.startLifetime = main.startLifetime.Evaluate(random_.Value());
  if (!(p.startLifetime > 0)) return;
  p.remainingLifetime = p.startLifetime;
  p.size = main.startSize.Evaluate(random_.Value());
  p.rotation = main.startRotation.Evaluate(random_.Value());
  p.color = main.startColor.Evaluate(random_.Value());
  const float speed = main.startSpeed.Evaluate(random_.Value());
  Vector3 position, direction;
  shape.Sample(random_, position, direction);
  if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
    p.position = frame.ToWorld(position);
    p.velocity = frame.rotation * direction * speed;
  } else {
    p.position = position;
    p.velocity = direction * speed;
  }
  // Emitted part-way through a step: it has already lived the rest of it.
  if (age > 0 && !MoveParticle(p, age, frame)) return;
  particles_.push_back(p);
}

// --- collisions -------------------------------------------------------------

void ParticleSystem::RecordHit(Ref<GameObject> object, const ParticleCollisionEvent& event) {
  stepHits_.Record(object, event);
}

void ParticleSystem::HitGroups::Record(const Ref<GameObject>& object, const ParticleCollisionEvent& event) {
  for (size_t i = 0; i < used; ++i)
    if (groups[i].object == object) {
      groups[i].events.push_back(event);
      return;
    }
  if (used == groups.size()) groups.emplace_back();
  HitGroup& g = groups[used++];
  g.object = object;
  g.events.clear();
  g.events.push_back(event);
}

int ParticleSystem::GetCollisionEvents(const GameObject& other, std::vector<ParticleCollisionEvent>& out) const {
  out.clear();
  for (const HitGroup& g : hits_)
    if (g.object.get() == &other) {
      out = g.events;
      break;
    }
  return static_cast<int>(out.size());
}

void ParticleSystem::ReportCollisions() {
  if (stepHits_.empty()) {  // most steps strike nothing
    hits_.Clear();
    return;
  }
  std::swap(hits_, stepHits_);
  stepHits_.Clear();
  if (hits_.empty() || !collision.sendCollisionMessages) return;
  const Ref<ParticleSystem> self(this);
  static ScratchLists<Ref<GameObject>> scratch;
  ScratchLists<Ref<GameObject>>::Lease lease(scratch);
  std::vector<Ref<GameObject>>& struck = lease.list();
  for (const HitGroup& g : hits_) struck.push_back(g.object);
  for (const Ref<GameObject>& ref : struck) {
    if (!self || !isActiveAndEnabled()) return;
    if (GameObject* other = ref.get(); other && other->activeInHierarchy())
      ForEachLiveComponent(*other, [&](Component& c) { c.OnParticleCollision(*gameObject()); });
    if (GameObject* other = ref.get(); other && self && isActiveAndEnabled())
      ForEachLiveComponent(*gameObject(), [&](Component& c) { c.OnParticleCollision(*other); });
  }
}
