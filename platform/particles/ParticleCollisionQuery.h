// The particles' one question to the 2D physics, for the length of one system's step: what
// does the path from one point to another strike first, among the colliders its collision
// module lets particles hit? Paths that pass no candidate collider's bounds skip the ray cast.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Ref.h"
#include "platform/Vector2.h"
#include "platform/physics/Bounds2D.h"
#include "platform/physics/ContactFilter2D.h"
#include "platform/physics/PhysicsWorld.h"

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
  bool Cast(const Vector2& from, const Vector2& to, ParticleHit& hit) {
    return !PassesNearNothing(from.x, from.y, to.x, to.y) && CastNear(from, to, hit);
  }

  // A collider a path may strike: its bounds, and its shape in the solver.
  struct Candidate {
    Bounds2D bounds;
    const b2Fixture* fixture = nullptr;
  };

  // True when the path surely strikes nothing: it is not finite, or it lies inside the
  // gathered area and passes no candidate's bounds (Cast then says no). Most paths end here,
  // so it is inline.
  bool PassesNearNothing(float fromX, float fromY, float toX, float toY) const;

private:
  static constexpr float kSlack = 1e-3f;
  // Up to this many candidates the near test reads them all instead of searching.
  static constexpr size_t kScanAll = 16;
  bool CastNear(const Vector2& from, const Vector2& to, ParticleHit& hit);
  bool MayStrike(const Vector2& lo, const Vector2& hi);
  // The physics' own ray query, answered from the candidates near the path.
  bool CastAmongCandidates(const Vector2& from, const Vector2& to, const Vector2& lo, const Vector2& hi,
                           ParticleHit& hit);
  // Gathers for the area joined with the current one, padded by `margin` or by `growth` times
  // its size, whichever is more.
  void Grow(const Bounds2D& area, float margin, float growth);
  void Gather(const Bounds2D& area);

  // Builds the near test's lists from candidates_.
  void Index();

  // The lists a query fills, kept between queries (one system's step after another's) so that
  // a step allocates nothing once they have grown.
  struct Lists {
    std::vector<Candidate> candidates;  // sorted by min.x
    // The candidates with a shape, in the same order, as the near test reads them: the left
    // edges, and the other edges with the slack already applied.
    std::vector<float> minX, maxX, minY, maxY;
    void Clear();
  };
  static std::vector<Lists*>& FreeLists();  // returned by ended queries
  static Lists* TakeLists();
  static void ReturnLists(Lists* lists);

  ContactFilter2D filter_;
  Bounds2D area_;                    // every candidate collider within it is in candidates_
  Lists* lists_;
  std::vector<Candidate>& candidates_;
  uint64_t revision_ = 0;              // of the world the candidates were gathered from
  float widest_ = 0;                  // the widest candidate, to bound the search by min.x
  bool castEverything_ = false;      // too many candidates to list
  bool restoreAutoSync_ = false;
};

inline bool ParticleCollisionQuery::PassesNearNothing(float fromX, float fromY, float toX, float toY) const {
  // x - x is 0 for a finite x and NaN otherwise: one test for all four.
  if (!((fromX - fromX) + (fromY - fromY) + (toX - toX) + (toY - toY) == 0)) return true;
  if (castEverything_) return false;
  const float loX = std::min(fromX, toX), hiX = std::max(fromX, toX);
  const float loY = std::min(fromY, toY), hiY = std::max(fromY, toY);
  if (!(loX >= area_.min.x && hiX <= area_.max.x && loY >= area_.min.y && hiY <= area_.max.y) ||
      revision_ != PhysicsWorld::Revision())
    return false;
  // The same test as CastAmongCandidates' walk, on every candidate near the path's left edge
  // or, among few, on all of them (those further left lie wholly left of the path).
  const float* minX = lists_->minX.data();
  const size_t n = lists_->minX.size();
  size_t first = 0;
  if (n > kScanAll) {
    const float reach = loX - widest_ - 2 * kSlack;
    for (size_t count = n; count > 0;) {  // the first left edge at or past the reach
      const size_t half = count / 2;
      if (minX[first + half] < reach) {
        first += half + 1;
        count -= half + 1;
      } else {
        count = half;
      }
    }
  }
  const float* maxX = lists_->maxX.data();
  const float* minY = lists_->minY.data();
  const float* maxY = lists_->maxY.data();
  const float right = hiX + kSlack;
  if (n <= kScanAll) {
    bool near = false;
    for (size_t i = 0; i < n; ++i)
      near |= (minX[i] <= right) & (loX <= maxX[i]) & (hiY >= minY[i]) & (loY <= maxY[i]);
    return !near;
  }
  for (size_t i = first; i < n && minX[i] <= right; ++i)
    if (loX <= maxX[i] && hiY >= minY[i] && loY <= maxY[i]) return false;
  return true;
}
