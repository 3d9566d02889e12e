#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <cstring>
#include <optional>
#include <type_traits>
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
  particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(keep));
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
  // Moved and spent ones dropped in one pass, in order. What every particle reads (the frame,
  // the near test's box) is copied into locals first: the particles' stores could otherwise
  // alias it and have it read again for each one.
  size_t kept = 0;
  Particle* const all = particles_.data();
  const size_t n = particles_.size();
  const Frame f = frame;
  using Near = ParticleCollisionQuery::Near;
  ParticleCollisionQuery::NearBox box{};
  if constexpr (kCollide) box = query_->Box();
#if defined(__SSE2__)
  // Without collisions a local particle's move never reads the frame: the world's loop does it.
  if constexpr (!kLocal || !kCollide) {
    MoveAllWorld<kCollide>(seconds, frame);
    return;
  }
#endif
  for (size_t i = 0; i < n; ++i) {
    Particle& p = all[i];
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
    if (!alive) continue;
    if (kept != i) all[kept] = p;
    ++kept;
  }
  particles_.resize(kept);
}

#if defined(__SSE2__)
// The same move for particles in the world (and for local ones striking nothing, whose move is
// the same sums), a particle's x and y side by side in one register:
// the same sums and products, lane by lane, so the same bits. The box test is the near test's
// (ParticleCollisionQuery::Classify) on both axes at once; a path that is not a number fails
// every comparison, which rules it out or leaves it to the cast, and either way it strikes
// nothing.
namespace {
// One particle's move striking nothing, as the loop below makes it; false when it is spent.
[[gnu::always_inline]] inline bool MovePacked(Particle& p, float seconds) {
  float* const at = &p.position.x;
  const float left = p.remainingLifetime;
  const float travel = std::min(seconds, std::max(0.0f, left));
  const __m128 to = _mm_add_ps(_mm_loadu_ps(at), _mm_mul_ps(_mm_loadu_ps(at + 3), _mm_set1_ps(travel)));
  _mm_storel_pi(reinterpret_cast<__m64*>(at), to);
  _mm_store_ss(at + 2, _mm_shuffle_ps(to, to, _MM_SHUFFLE(2, 2, 2, 2)));
  p.remainingLifetime = left - seconds;
  return p.remainingLifetime > 0;
}

// How the near test of a box starts: the whole plane, an area, or every path cast.
int ModeOf(const ParticleCollisionQuery::NearBox& box) { return box.castEverything ? 2 : box.everywhere ? 0 : 1; }
}  // namespace

template <bool kCollide>
void ParticleSystem::MoveAllWorld(float seconds, const Frame& frame) {
  static_assert(offsetof(Particle, velocity) == offsetof(Particle, position) + 3 * sizeof(float) &&
                    offsetof(Particle, remainingLifetime) == offsetof(Particle, velocity) + 3 * sizeof(float),
                "position, velocity and lifetime lie one after the other");
  // The spent ones are squeezed out a run of survivors at a time: the survivors from `run` on
  // (not yet moved down) go to `kept` when the next spent one, or the end, comes.
  size_t kept = 0, run = 0;
  Particle* const all = particles_.data();
  const size_t n = particles_.size();
  static_assert(std::is_trivially_copyable_v<Particle>, "survivors move down as bytes");
  auto squeeze = [&](size_t end) {
    const size_t length = end - run;
    if (kept != run && length > 0) std::memmove(all + kept, all + run, length * sizeof(Particle));  // down, overlapping
    kept += length;
  };
  if constexpr (!kCollide) {
    // Two at a time: the loop's own count and test would be a fair share of each move.
    size_t i = 0;
    for (; i + 2 <= n; i += 2) {
      const bool first = MovePacked(all[i], seconds), second = MovePacked(all[i + 1], seconds);
      if (!(first & second)) [[unlikely]] {
        if (!first) {
          squeeze(i);
          run = i + 1;
        }
        if (!second) {
          squeeze(i + 1);
          run = i + 2;
        }
      }
    }
    if (i < n && !MovePacked(all[i], seconds)) {
      squeeze(i);
      run = i + 1;
    }
    squeeze(n);
    particles_.resize(kept);
    return;
  }
  using Near = ParticleCollisionQuery::Near;
  ParticleCollisionQuery::NearBox box{};
  __m128 allMin = _mm_setzero_ps(), allMax = allMin, areaMin = allMin, areaMax = allMin;
  const __m128 slack = _mm_set_ss(ParticleCollisionQuery::kPathSlack);
  auto load = [&] {
    box = query_->Box();
    allMin = _mm_setr_ps(box.allMinX, box.allMinY, 0, 0);
    allMax = _mm_setr_ps(box.allMaxX, box.allMaxY, 0, 0);
    areaMin = _mm_setr_ps(box.areaMinX, box.areaMinY, 0, 0);
    areaMax = _mm_setr_ps(box.areaMaxX, box.areaMaxY, 0, 0);
  };
  if constexpr (kCollide) load();
  // The particles from `first` on, while the query stays as the loop found it: in the whole
  // plane (kMode 0, a shared list), in a gathered area (1) or casting everything (2). The mode's
  // tests are then out of the loop. Returns where it stopped: the end, or after a cast that
  // changed the mode.
  auto moveFrom = [&]<int kMode>(size_t first) -> size_t {
    for (size_t i = first; i < n; ++i) {
      Particle& p = all[i];
      float* const at = &p.position.x;
      const float left = p.remainingLifetime;
      const float travel = std::min(seconds, std::max(0.0f, left));
      const __m128 from = _mm_loadu_ps(at);          // x, y, z, velocity x
      const __m128 velocity = _mm_loadu_ps(at + 3);  // x, y, z, lifetime
      const __m128 to = _mm_add_ps(from, _mm_mul_ps(velocity, _mm_set1_ps(travel)));
      _mm_storel_pi(reinterpret_cast<__m64*>(at), to);
      _mm_store_ss(at + 2, _mm_shuffle_ps(to, to, _MM_SHUFFLE(2, 2, 2, 2)));
      p.remainingLifetime = left - seconds;
      bool alive = p.remainingLifetime > 0;
      bool modeChanged = false;
      if (kCollide && travel > 0) {
        Near near = Near::Nothing;
        if constexpr (kMode == 2) {
          near = Near::Cast;
        } else {
          const __m128 lo = _mm_min_ps(from, to), hi = _mm_max_ps(from, to);
          if (kMode == 1 &&
              (_mm_movemask_ps(_mm_and_ps(_mm_cmpge_ps(lo, areaMin), _mm_cmple_ps(hi, areaMax))) & 3) != 3) {
            near = Near::Cast;
          } else if ((_mm_movemask_ps(
                          _mm_and_ps(_mm_cmple_ps(allMin, _mm_add_ss(hi, slack)), _mm_cmple_ps(lo, allMax))) &
                      3) == 3) {
            near = Near::Maybe;
          }
        }
        if (near != Near::Nothing) [[unlikely]] {
          alignas(16) float a[4], b[4];
          _mm_store_ps(a, from);
          _mm_store_ps(b, to);
          alive = StrikeOrPass<false>(p, near == Near::Maybe, {a[0], a[1], a[2]}, {b[0], b[1], b[2]}, travel, frame);
          load();  // a cast may have gathered again
          modeChanged = ModeOf(box) != kMode;
        }
      }
      if (!alive) [[unlikely]] {
        squeeze(i);
        run = i + 1;
      }
      if (modeChanged) return i + 1;
    }
    return n;
  };
  for (size_t i = 0; i < n;) {
    switch (kCollide ? ModeOf(box) : 0) {
      case 0: i = moveFrom.template operator()<0>(i); break;
      case 1: i = moveFrom.template operator()<1>(i); break;
      default: i = moveFrom.template operator()<2>(i); break;
    }
  }
  squeeze(n);
  particles_.resize(kept);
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
    if (local) {
      for (const Particle& p : particles_) {
        include(here.ToWorld(p.position));
        include(here.ToWorld(p.position + p.velocity * seconds));
      }
    } else {
      for (const Particle& p : particles_) {
        include(p.position);
        include(p.position + p.velocity * seconds);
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
