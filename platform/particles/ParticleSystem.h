// A particle effect on an object: emits particles in cycles from a shape, moves them,
// lets them strike 2D colliders and tells the objects involved. Child systems can be
// driven together with it.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/Quaternion.h"
#include "platform/Ref.h"
#include "platform/particles/Particle.h"
#include "platform/particles/ParticleCollisionEvent.h"
#include "platform/particles/ParticleCollisionModule.h"
#include "platform/particles/ParticleColumns.h"
#include "platform/particles/ParticleEmissionModule.h"
#include "platform/particles/ParticleMainModule.h"
#include "platform/particles/ParticleRandom.h"
#include "platform/particles/ParticleShapeModule.h"

class GameObject;
class ParticleCollisionQuery;

enum class ParticleSystemStopBehavior {
  StopEmitting,          // live particles play out
  StopEmittingAndClear,  // live particles go at once
};

class ParticleSystem : public Component {
  GAME_COMPONENT(ParticleSystem)
public:
  ParticleSystem() = default;
  // A copy has the settings and none of the playback: no particles, stopped.
  ParticleSystem(const ParticleSystem& other);

  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;
  ParticleCollisionModule collision;
  // 0: every system draws its own sequence; otherwise every play draws the same one.
  uint32_t randomSeed = 0;

  // "withChildren" takes in the particle systems of the active objects below this one.
  // Play starts a stopped system from the beginning of its cycle (after its start delay),
  // restarts one whose cycle has finished, resumes a paused one and leaves an emitting one
  // alone. Systems on inactive objects ignore it.
  void Play(bool withChildren = true);
  // Stops emitting. Live particles play out unless asked to go.
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  // Freezes playback and particles until Play.
  void Pause(bool withChildren = true);
  // Removes every live particle; playback goes on.
  void Clear(bool withChildren = true);
  // Advances by `seconds` at once (in sub-steps of the fixed physics step when
  // `fixedTimeStep`), then pauses: a system driven this way each frame runs on whatever
  // time its caller passes. `restart` starts over from the beginning first; without it a
  // stopped system only moves its live particles on.
  void Simulate(float seconds, bool withChildren = true, bool restart = true, bool fixedTimeStep = false);
  // Emits `count` particles now, playing or not (up to maxParticles).
  void Emit(int count);

  // Playing: emitting, or its cycle over and particles still alive, and not paused.
  bool isPlaying() const { return playing_ && !paused_; }
  bool isEmitting() const { return emitting_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_; }
  // Emitting or with live particles (also in its children).
  bool IsAlive(bool withChildren = true) const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float time() const { return cycleTime_; }

  // Positions and velocities in the simulation space: a copy, good until the next call.
  const std::vector<Particle>& particles() const;
  // Replaces the live particles (at most maxParticles of them are kept).
  void SetParticles(const std::vector<Particle>& particles);
  Vector3 WorldPosition(const Particle& particle) const;

  // The contacts of this system's particles with `other` in its latest step, one per particle
  // contact, into `out` (replaced). Returns their number.
  int GetCollisionEvents(const GameObject& other, std::vector<ParticleCollisionEvent>& out) const;

  // One frame's step (the particle driver calls it): simulate `seconds`, then report the
  // collisions. Nothing happens for 0 or less.
  void Advance(float seconds);

  void OnEnable() override;
  void OnDisable() override;

  ~ParticleSystem() override;

private:
  friend class ParticleDriver;
  // Its place in the driver's list of live systems (-1 when not in it); a copy has none.
  struct DriverSlot {
    DriverSlot() = default;
    DriverSlot(const DriverSlot&) {}
    DriverSlot& operator=(const DriverSlot&) { return *this; }
    int index = -1;
  };
  DriverSlot driverSlot_;
  // Nothing for a frame's step to do or undo: not playing, no particles, no contacts to forget.
  bool Idle() const { return !playing_ && particles_.empty() && hits_.empty(); }

  // The system's frame in the world for one step: world = position + rotation * (scale ⊙ local).
  struct Frame {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    Vector3 axisX, axisY, axisZ;  // rotation * scale, by column
    Frame(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    Vector3 ToWorld(const Vector3& local) const {
      return position + axisX * local.x + axisY * local.y + axisZ * local.z;
    }
    Vector3 ToLocal(const Vector3& world) const;
  };
  struct HitGroup {
    Ref<GameObject> object;
    std::vector<ParticleCollisionEvent> events;
  };
  // One step's groups, in order of first contact. Cleared groups keep their lists, so that
  // a system striking every frame allocates nothing for it.
  struct HitGroups {
    std::vector<HitGroup> groups;
    size_t used = 0;
    void Clear() { used = 0; }
    bool empty() const { return used == 0; }
    const HitGroup* begin() const { return groups.data(); }
    const HitGroup* end() const { return groups.data() + used; }
    void Record(const Ref<GameObject>& object, const ParticleCollisionEvent& event);
  };

  // This system, and with children those of the active objects below it, into `all`.
  std::vector<ParticleSystem*>& Targets(bool withChildren, std::vector<ParticleSystem*>& all);
  void PlaySelf();
  void Restart();
  void ResetPlayback();
  Frame CurrentFrame() const;
  // The same, kept until the object or a parent moves: most emitters stand still within
  // their parents between frames.
  const Frame& StepFrame();
  void Step(float seconds);
  void MoveParticles(float seconds);
  // Stands in for the frame where a move never reads it (world particles, local ones striking nothing).
  static const Frame& NoFrame();
  // Moves one particle by `seconds`; false when it is spent.
  bool MoveParticle(Particle& p, float seconds, const Frame& frame);
  template <bool kLocal, bool kCollide>
  bool MoveParticle(Particle& p, float seconds, const Frame& frame);
  // The rest of a colliding particle's move once the box test could not rule its path out
  // (`maybe`: the near test is still to ask), from and to in the simulation space.
  template <bool kLocal>
  [[gnu::noinline]] bool StrikeOrPass(Particle& p, bool maybe, const Vector3& from, const Vector3& to, float travel,
                                      const Frame& frame);
  // Moves every live particle and drops the spent ones: world particles, or any that strike nothing.
  template <bool kCollide>
  void MoveAllWorld(float seconds, const Frame& frame);
  template <bool kLocal, bool kCollide>
  void MoveAll(float seconds, const Frame& frame);
  // Casts the path a particle has just moved along, from `worldFrom` to `worldTo` (where it is
  // now, both in the world), once the near test could not rule it out; on a hit, records the
  // contact and bounces or spends the particle (false when spent).
  bool CastAndStrike(Particle& p, const Vector3& worldFrom, const Vector3& worldTo, float travel, const Frame& frame);
  void RunEmission(float seconds);
  void EmitOne(float age, const Frame& frame);
  void RecordHit(Ref<GameObject> object, const ParticleCollisionEvent& event);
  void ReportCollisions();

  ParticleColumns particles_;
  mutable std::vector<Particle> view_;  // particles()'s copy
  ParticleRandom random_;
  bool seeded_ = false;
  bool playing_ = false;
  bool emitting_ = false;
  bool paused_ = false;
  float delayLeft_ = 0;
  float cycleTime_ = 0;
  double emitCarry_ = 0;
  HitGroups stepHits_;  // gathered during a step
  HitGroups hits_;      // the latest step's, for GetCollisionEvents
  ParticleCollisionQuery* query_ = nullptr;  // only during a step with collisions on
  std::optional<Frame> frame_;               // StepFrame's, at the transform's frameVersion_
  uint32_t frameVersion_ = 0;
};
