// The particles' one question to the 2D physics, for the length of one system's step: what
// does the path from one point to another strike first, among the colliders its collision
// module lets particles hit? Paths that pass no candidate collider's bounds skip the ray cast.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/Ref.h"
#include "platform/Vector2.h"
#include "platform/physics/Bounds2D.h"
#include "platform/physics/ContactFilter2D.h"

class Component;
class b2Fixture;
struct ParticleCollisionModule;

struct ParticleHit {
  Ref<Component> collider;
  Vector2 point;
  Vector2 normal;
};

class ParticleCollisionQuery {
public:
  // Reads moved transforms into the physics once, and not again before each cast, while the
  // query lives: nothing moves colliders during a step.
  explicit ParticleCollisionQuery(const ParticleCollisionModule& settings);
  ~ParticleCollisionQuery();
  ParticleCollisionQuery(const ParticleCollisionQuery&) = delete;
  ParticleCollisionQuery& operator=(const ParticleCollisionQuery&) = delete;

  // Gathers the candidate colliders of a whole area at once: the step's paths, as far as the
  // system can foresee them. Paths outside it still work (the area grows).
  void Cover(const Bounds2D& area);
  // A path of (almost) no length still strikes a collider that contains its start.
  bool Cast(const Vector2& from, const Vector2& to, ParticleHit& hit);

  // A collider a path may strike: its bounds, and its shape in the solver.
  struct Candidate {
    Bounds2D bounds;
    const b2Fixture* fixture = nullptr;
  };

private:
  bool MayStrike(const Vector2& lo, const Vector2& hi);
  // The physics' own ray query, answered from the candidates near the path.
  bool CastAmongCandidates(const Vector2& from, const Vector2& to, const Vector2& lo, const Vector2& hi,
                           ParticleHit& hit);
  // Gathers for the area joined with the current one, padded by `margin` or by `growth` times
  // its size, whichever is more.
  void Grow(const Bounds2D& area, float margin, float growth);
  void Gather(const Bounds2D& area);

  ContactFilter2D filter_;
  Bounds2D area_;                    // every candidate collider within it is in candidates_
  std::vector<Candidate> candidates_;  // sorted by min.x
  uint64_t revision_ = 0;              // of the world the candidates were gathered from
  float widest_ = 0;                  // the widest candidate, to bound the search by min.x
  bool castEverything_ = false;      // too many candidates to list
  bool restoreAutoSync_ = false;
};
