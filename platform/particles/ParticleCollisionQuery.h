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

  // Whether the caller is to foresee the step's area and Cover it. When the filter keeps few
  // colliders in the world, the query reads the filter's one shared list of them all, which
  // covers every path, and asks for no area.
  bool WantsArea();
  // Gathers the candidate colliders of a whole area at once: the step's paths, as far as the
  // system can foresee them. Paths outside it still work (the area grows).
  void Cover(const Bounds2D& area);
  // A path of (almost) no length still strikes a collider that contains its start.
  bool Cast(const Vector2& from, const Vector2& to, ParticleHit& hit) {
    return !PassesNearNothing(from.x, from.y, to.x, to.y) && CastNear(from, to, hit);
  }
  // The same for a path the near test has already failed to rule out.
  bool CastUnruledOut(const Vector2& from, const Vector2& to, ParticleHit& hit) { return CastNear(from, to, hit); }

  // A collider a path may strike: its bounds, and its shape in the solver.
  struct Candidate {
    Bounds2D bounds;
    const b2Fixture* fixture = nullptr;
  };

  // True when the path surely strikes nothing: it is not finite, or it lies inside the
  // gathered area and passes no candidate's bounds (Cast then says no). Most paths end here,
  // so it is inline.
  bool PassesNearNothing(float fromX, float fromY, float toX, float toY) const {
    return NearNothing(fromX, fromY, toX, toY) && (Fresh() || !Finite(fromX, fromY, toX, toY));
  }
  // The same without looking at the world's revision, for a caller that knows nothing has
  // changed the world since the query was made (during one system's step no game code runs).
  bool NearNothing(float fromX, float fromY, float toX, float toY) const;

  // Added to the right edge of a path's box by the near test.
  static constexpr float kPathSlack = 1e-3f;
  // What the near test reads, copied out so that a loop over many paths keeps it in registers.
  // It holds until the query gathers again, which only a cast can make it do.
  struct NearBox {
    float areaMinX, areaMinY, areaMaxX, areaMaxY;  // the gathered area
    float allMinX, allMinY, allMaxX, allMaxY;      // around every candidate's edges
    bool castEverything;
    bool everywhere;  // the area is the whole plane (a shared list): every finite path lies inside
  };
  NearBox Box() const {
    return {area_.min.x, area_.min.y, area_.max.x,    area_.max.y,     near_->allMinX, near_->allMinY,
            near_->allMaxX, near_->allMaxY, castEverything_, shared_};
  }
  // The near test's first answer for a finite path: it passes near nothing, it may (NearAnyPath
  // tells), or it is to be cast (outside the area, or too many candidates to list).
  enum class Near { Nothing, Maybe, Cast };
  static Near Classify(const NearBox& box, float fromX, float fromY, float toX, float toY) {
    if (box.castEverything) return Near::Cast;
    const float loX = std::min(fromX, toX), hiX = std::max(fromX, toX);
    const float loY = std::min(fromY, toY), hiY = std::max(fromY, toY);
    // A path that is not a number lies in no area; in the whole plane it passes no box either.
    if (!box.everywhere &&
        !((loX >= box.areaMinX) & (hiX <= box.areaMaxX) & (loY >= box.areaMinY) & (hiY <= box.areaMaxY)))
      return Near::Cast;
    const float right = hiX + kSlack;
    if (!((box.allMinX <= right) & (loX <= box.allMaxX) & (hiY >= box.allMinY) & (loY <= box.allMaxY)))
      return Near::Nothing;
    return Near::Maybe;
  }
  // Whether a path Classify left as Maybe passes near a candidate's edges.
  bool NearAnyPath(float fromX, float fromY, float toX, float toY) const {
    return NearAny(std::min(fromX, toX), std::max(fromX, toX) + kSlack, std::min(fromY, toY), std::max(fromY, toY));
  }
  // Whether the candidates were gathered from the world as it stands.
  bool Fresh() const { return revision_ == PhysicsWorld::Revision(); }

private:
  static constexpr float kSlack = kPathSlack;
  // Up to this many candidates the near test reads them all instead of searching.
  static constexpr size_t kScanAll = 16;
  // x - x is 0 for a finite x and NaN otherwise: one test for all four.
  static bool Finite(float a, float b, float c, float d) { return (a - a) + (b - b) + (c - c) + (d - d) == 0; }
  // A path covering more grid cells than this is tested along the list instead.
  static constexpr int kMostCells = 6;
  // Whether a path's box (slack added on the right) meets the edges of a candidate, for a
  // path inside the area and the box around all edges.
  bool NearAny(float loX, float right, float loY, float hiY) const;
  bool CastNear(const Vector2& from, const Vector2& to, ParticleHit& hit);
  bool MayStrike(const Vector2& lo, const Vector2& hi);
  // The physics' own ray query, answered from the candidates near the path.
  bool CastAmongCandidates(const Vector2& from, const Vector2& to, const Vector2& lo, const Vector2& hi,
                           ParticleHit& hit);
  // Gathers for the area joined with the current one, padded by `margin` or by `growth` times
  // its size, whichever is more.
  void Grow(const Bounds2D& area, float margin, float growth);
  void Gather(const Bounds2D& area);

  // The lists the near test and the cast read: a query's own (pooled, kept between queries
  // so that a step allocates nothing once they have grown) or a filter's shared one.
  struct Lists {
    std::vector<Candidate> candidates;  // sorted by min.x
    // The candidates with a shape, in the same order, as the near test reads them: the left
    // edges, and the other edges with the slack already applied.
    std::vector<float> minX, maxX, minY, maxY;
    // The same edges a candidate to a register: min x, min y, -max x, -max y. A path's box
    // meets them when all four are at most right, high y, -low x and -low y (negating is
    // exact, so it is the same test).
    struct alignas(16) Edges {
      float minX, minY, negMaxX, negMaxY;
    };
    std::vector<Edges> edges;
    std::vector<const b2Fixture*> fixtures;
    // The box around all of those edges: a path that misses it passes near none.
    float allMinX = 0, allMaxX = 0, allMinY = 0, allMaxY = 0;
    // Beyond kScanAll of them in a filter's shared list, a grid over that box: cell (x, y) lists, from
    // cellItems[cellStart[y * gridWidth + x]] on, the candidates whose edges reach into it.
    // A path meets a candidate's edges only in a cell both reach into.
    int gridWidth = 0, gridHeight = 0;
    float cellsPerX = 0, cellsPerY = 0;
    std::vector<uint32_t> cellStart, cellItems, cellFill;
    int CellX(float x) const { return Cell((x - allMinX) * cellsPerX, gridWidth); }
    int CellY(float y) const { return Cell((y - allMinY) * cellsPerY, gridHeight); }
    static int Cell(float at, int cells) { return static_cast<int>(std::clamp(at, 0.0f, static_cast<float>(cells - 1))); }
    void Clear();
  };
  // Builds the near test's lists from the candidates.
  static void IndexInto(Lists& lists);
  // The near test's edges of the i-th candidate with a shape, and the box around all of them.
  static void SetEdges(Lists& lists, size_t i, const Candidate& candidate);
  static void BoxAllEdges(Lists& lists);
  static void BuildGrid(Lists& lists);
  static const Lists& NoLists();  // none: every path passes near nothing
  static std::vector<Lists*>& FreeLists();  // returned by ended queries
  static Lists* TakeLists();
  static void ReturnLists(Lists* lists);
  // Every collider one filter keeps, as the world held them at one revision (defined in the
  // source). Its address is stable for the process.
  struct Shared;
  static const Shared& SharedFor(const ContactFilter2D& filter);
  // Reads the filter's shared list when it is not too long: every candidate, the whole plane.
  bool TakeShared();

  ContactFilter2D filter_;
  Bounds2D area_;                    // every candidate collider within it is in near_
  Lists* lists_ = nullptr;           // this query's own, once it needs them
  const Lists* near_;                // what the tests read: lists_ or a shared list's
  bool shared_ = false;              // near_ is the filter's shared list
  uint64_t revision_ = 0;              // of the world the candidates were gathered from
  float widest_ = 0;                  // the widest candidate, to bound the search by min.x
  bool castEverything_ = false;      // too many candidates to list
  bool restoreAutoSync_ = false;
};

inline bool ParticleCollisionQuery::NearNothing(float fromX, float fromY, float toX, float toY) const {
  if (!Finite(fromX, fromY, toX, toY)) return true;
  switch (Classify(Box(), fromX, fromY, toX, toY)) {
    case Near::Nothing: return true;
    case Near::Cast: return false;
    case Near::Maybe: break;
  }
  return !NearAnyPath(fromX, fromY, toX, toY);
}
