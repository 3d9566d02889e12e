#include "platform/particles/ParticleCollisionQuery.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <cmath>

#include "platform/particles/ParticleCollisionModule.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsUnits.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
// Candidates are gathered this far around a path, so that the next paths usually fall inside.
constexpr float kGatherMargin = 4;
constexpr float kGrowth = 0.5f;
// Around a foreseen area: room for the particles emitted during the step.
constexpr float kCoverMargin = 1;
// Beyond this many candidates the bounds test would cost more than it saves.
constexpr int kMaxCandidates = 256;
// The physics' longest ray.
constexpr float kLongestRay = 1e6f;

using Candidate = ParticleCollisionQuery::Candidate;

bool ByLeftEdge(const Candidate& a, const Candidate& b) { return a.bounds.min.x < b.bounds.min.x; }

// The candidate of a collider in the world.
Candidate CandidateOf(const Collider2D& c) { return {c.bounds(), PhysicsWorld::FixtureOf(c)}; }

// The fixtures whose tree bounds meet a box, into a reused list.
struct TreeQuery : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(fixture);
    return true;
  }
};

// Every collider a filter keeps, with its bounds sorted by min.x, as the solver held them at one
// revision. Many systems share a filter (every enemy gun strikes the same layers), so the list
// is read once per change of the world instead of once per system and step.
struct FilterList {
  uint32_t mask = 0;
  bool triggers = true;
  uint64_t revision = 0;
  bool tooMany = false;
  float widest = 0;
  std::vector<Candidate> all;
};

const FilterList& ListFor(const ContactFilter2D& filter) {
  static std::vector<FilterList> lists;
  const uint32_t mask = filter.useLayerMask ? static_cast<uint32_t>(filter.layerMask) : ~0u;
  FilterList* list = nullptr;
  for (FilterList& l : lists)
    if (l.mask == mask && l.triggers == filter.useTriggers) list = &l;
  if (!list) {
    lists.push_back(FilterList{mask, filter.useTriggers, PhysicsWorld::Revision() - 1, false, 0, {}});
    list = &lists.back();
  }
  if (list->revision == PhysicsWorld::Revision()) return *list;
  list->revision = PhysicsWorld::Revision();
  list->all.clear();
  list->widest = 0;
  list->tooMany = false;
  for (int slot = 0; slot < PhysicsWorld::ColliderSlots(); ++slot) {
    const Collider2D* c = PhysicsWorld::ColliderAt(slot);
    if (!c || !c->isInWorld() || !filter.Accepts(PhysicsLayers::Clamp(c->layer()), c->isTrigger())) continue;
    if (static_cast<int>(list->all.size()) >= kMaxCandidates) {
      list->tooMany = true;
      list->all.clear();
      break;
    }
    list->all.push_back(CandidateOf(*c));
    list->widest = std::max(list->widest, list->all.back().bounds.size().x);
  }
  std::sort(list->all.begin(), list->all.end(), ByLeftEdge);
  return *list;
}
}  // namespace

void ParticleCollisionQuery::Lists::Clear() {
  candidates.clear();
  minX.clear();
  maxX.clear();
  minY.clear();
  maxY.clear();
}

std::vector<ParticleCollisionQuery::Lists*>& ParticleCollisionQuery::FreeLists() {
  // Never freed: a query may end at process exit.
  static auto* lists = new std::vector<Lists*>();
  return *lists;
}

ParticleCollisionQuery::Lists* ParticleCollisionQuery::TakeLists() {
  std::vector<Lists*>& free = FreeLists();
  if (free.empty()) return new Lists();
  Lists* lists = free.back();
  free.pop_back();
  return lists;
}

void ParticleCollisionQuery::ReturnLists(Lists* lists) {
  lists->Clear();
  FreeLists().push_back(lists);
}

ParticleCollisionQuery::ParticleCollisionQuery(const ParticleCollisionModule& settings)
    : lists_(TakeLists()), candidates_(lists_->candidates) {
  filter_.SetLayerMask(settings.collidesWith);
  filter_.useTriggers = settings.collidesWithTriggers;
  if (Physics2D::autoSyncTransforms()) {
    Physics2D::SyncTransforms();
    Physics2D::SetAutoSyncTransforms(false);
    restoreAutoSync_ = true;
  }
}

ParticleCollisionQuery::~ParticleCollisionQuery() {
  if (restoreAutoSync_) Physics2D::SetAutoSyncTransforms(true);
  ReturnLists(lists_);
}

void ParticleCollisionQuery::Index() {
  Lists& l = *lists_;
  l.minX.clear();
  l.maxX.clear();
  l.minY.clear();
  l.maxY.clear();
  for (const Candidate& c : l.candidates) {
    if (!c.fixture) continue;
    l.minX.push_back(c.bounds.min.x);
    l.maxX.push_back(c.bounds.max.x + kSlack);
    l.minY.push_back(c.bounds.min.y - kSlack);
    l.maxY.push_back(c.bounds.max.y + kSlack);
  }
}

void ParticleCollisionQuery::Gather(const Bounds2D& area) {
  area_ = area;
  revision_ = PhysicsWorld::Revision();
  candidates_.clear();
  // Few colliders on the filter's layers: take those whose bounds meet the area from the list.
  const FilterList& list = ListFor(filter_);
  if (!list.tooMany) {
    widest_ = list.widest;
    for (const Candidate& c : list.all) {
      const Bounds2D& b = c.bounds;
      if (b.max.x >= area.min.x && b.min.x <= area.max.x && b.max.y >= area.min.y && b.min.y <= area.max.y)
        candidates_.push_back(c);
    }
    Index();
    return;
  }
  // Else those the solver's tree finds around the area.
  b2World* world = PhysicsWorld::SolverWorld();
  if (!world) {
    Index();
    return;
  }
  static TreeQuery query;
  query.found.clear();
  b2AABB box;
  box.lowerBound = PhysicsUnits::ToMeters(area.min - Vector2(kSlack, kSlack));
  box.upperBound = PhysicsUnits::ToMeters(area.max + Vector2(kSlack, kSlack));
  world->QueryAABB(&query, box);
  widest_ = 0;
  for (const b2Fixture* f : query.found) {
    const Collider2D* c = PhysicsWorld::ColliderOf(f);
    if (!c || !c->isInWorld() || !filter_.Accepts(PhysicsLayers::Clamp(c->layer()), c->isTrigger())) continue;
    const Candidate candidate = CandidateOf(*c);
    const Bounds2D& b = candidate.bounds;
    if (b.max.x < area.min.x || b.min.x > area.max.x || b.max.y < area.min.y || b.min.y > area.max.y) continue;
    if (static_cast<int>(candidates_.size()) >= kMaxCandidates) {
      castEverything_ = true;
      candidates_.clear();
      Index();
      return;
    }
    candidates_.push_back(candidate);
    widest_ = std::max(widest_, b.size().x);
  }
  std::sort(candidates_.begin(), candidates_.end(), ByLeftEdge);
  Index();
}

void ParticleCollisionQuery::Cover(const Bounds2D& area) { Grow(area, kCoverMargin, 0); }

void ParticleCollisionQuery::Grow(const Bounds2D& area, float margin, float growth) {
  if (area.empty() || castEverything_) return;
  Bounds2D grown = area;
  if (!area_.empty()) {
    grown.min = {std::min(grown.min.x, area_.min.x), std::min(grown.min.y, area_.min.y)};
    grown.max = {std::max(grown.max.x, area_.max.x), std::max(grown.max.y, area_.max.y)};
  }
  const Vector2 pad(std::max(margin, grown.size().x * growth), std::max(margin, grown.size().y * growth));
  grown.min -= pad;
  grown.max += pad;
  Gather(grown);
}

bool ParticleCollisionQuery::MayStrike(const Vector2& lo, const Vector2& hi) {
  if (castEverything_) return true;
  if (area_.empty() || !area_.Contains(lo) || !area_.Contains(hi) || revision_ != PhysicsWorld::Revision()) {
    Bounds2D path;
    path.min = lo;
    path.max = hi;
    // Grown by half its size again, so that a run of paths just outside the area gathers a
    // few times, not once per path.
    Grow(path, kGatherMargin, kGrowth);
    if (castEverything_) return true;
  }
  // Only candidates whose left edge lies within reach of the path can overlap it.
  auto first = std::lower_bound(candidates_.begin(), candidates_.end(), lo.x - widest_ - 2 * kSlack,
                                [](const Candidate& c, float x) { return c.bounds.min.x < x; });
  for (auto it = first; it != candidates_.end() && it->bounds.min.x <= hi.x + kSlack; ++it) {
    const Bounds2D& b = it->bounds;
    if (lo.x <= b.max.x + kSlack && hi.y >= b.min.y - kSlack && lo.y <= b.max.y + kSlack) return true;
  }
  return false;
}

// The same answer as the physics' ray query (Physics2D::Raycast) gives, nearest first and the
// lower serial on a tie, worked out on the candidates near the path instead of the whole
// world: a collider that contains the start, else the first one the ray meets.
bool ParticleCollisionQuery::CastAmongCandidates(const Vector2& from, const Vector2& to, const Vector2& lo,
                                                 const Vector2& hi, ParticleHit& hit) {
  auto first = std::lower_bound(candidates_.begin(), candidates_.end(), lo.x - widest_ - 2 * kSlack,
                                [](const Candidate& c, float x) { return c.bounds.min.x < x; });
  auto near = [&](const Candidate& c) {
    const Bounds2D& b = c.bounds;
    return lo.x <= b.max.x + kSlack && hi.y >= b.min.y - kSlack && lo.y <= b.max.y + kSlack && c.fixture;
  };
  // Most paths pass near nothing: they cost the search alone.
  auto it = first;
  for (; it != candidates_.end() && it->bounds.min.x <= hi.x + kSlack; ++it)
    if (near(*it)) break;
  if (it == candidates_.end() || it->bounds.min.x > hi.x + kSlack) return false;

  const Vector2 path = to - from;
  const float length = path.magnitude();
  const bool still = length < 1e-6f;
  const Vector2 dir = (still ? Vector2(1, 0) : path).normalized();
  if (dir == Vector2::zero()) return false;
  const float distance = std::clamp(still ? 0.0f : length, 0.0f, kLongestRay);
  const b2Vec2 start = PhysicsUnits::ToMeters(from);
  b2RayCastInput input;
  input.p1 = start;
  input.p2 = PhysicsUnits::ToMeters(from + dir * distance);
  input.maxFraction = 1.0f;

  const b2Fixture* best = nullptr;
  float bestDistance = 0;
  uint32_t bestSerial = 0;
  Vector2 bestPoint, bestNormal;
  auto offer = [&](const b2Fixture* f, float d, const Vector2& point, const Vector2& normal) {
    const Collider2D* c = PhysicsWorld::ColliderOf(f);
    if (!c) return;
    const uint32_t serial = PhysicsWorld::SerialOf(*c);
    if (best && (d > bestDistance || (d == bestDistance && serial >= bestSerial))) return;
    best = f;
    bestDistance = d;
    bestSerial = serial;
    bestPoint = point;
    bestNormal = normal;
  };
  for (; it != candidates_.end() && it->bounds.min.x <= hi.x + kSlack; ++it) {
    if (!near(*it)) continue;
    const b2Fixture* f = it->fixture;
    if (f->TestPoint(start)) {
      offer(f, 0, from, -dir);
      continue;
    }
    if (!(distance > 0)) continue;
    b2RayCastOutput output;
    if (!f->RayCast(&output, input, 0)) continue;
    const float fraction = output.fraction;
    const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
    offer(f, fraction * distance, PhysicsUnits::ToUnits(point), Vector2(output.normal.x, output.normal.y));
  }
  if (!best) return false;
  hit.collider = Ref<Component>(PhysicsWorld::ColliderOf(best));
  hit.point = bestPoint;
  hit.normal = bestNormal;
  return static_cast<bool>(hit.collider);
}

bool ParticleCollisionQuery::CastNear(const Vector2& from, const Vector2& to, ParticleHit& hit) {
  if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y)) return false;
  const Vector2 lo(std::min(from.x, to.x), std::min(from.y, to.y));
  const Vector2 hi(std::max(from.x, to.x), std::max(from.y, to.y));
  if (!castEverything_) {
    // The candidates cover the path (gathered again when it leaves their area), and the one
    // walk over those near it both rules the path out and casts it.
    if (!(lo.x >= area_.min.x && hi.x <= area_.max.x && lo.y >= area_.min.y && hi.y <= area_.max.y) ||
        revision_ != PhysicsWorld::Revision()) {
      Bounds2D path;
      path.min = lo;
      path.max = hi;
      Grow(path, kGatherMargin, kGrowth);
    }
    if (!castEverything_) return CastAmongCandidates(from, to, lo, hi, hit);
  }
  if (!MayStrike(lo, hi)) return false;
  const Vector2 path = to - from;
  const float length = path.magnitude();
  const bool still = length < 1e-6f;
  static std::vector<RaycastHit2D> results(1);
  results.assign(1, RaycastHit2D());
  if (Physics2D::Raycast(from, still ? Vector2(1, 0) : path, filter_, results, still ? 0.0f : length) < 1)
    return false;
  hit.collider = Ref<Component>(results[0].collider.get());
  hit.point = results[0].point;
  hit.normal = results[0].normal;
  return static_cast<bool>(hit.collider);
}
