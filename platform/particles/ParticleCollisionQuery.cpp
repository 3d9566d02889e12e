#include "platform/particles/ParticleCollisionQuery.h"

#include <algorithm>
#include <cmath>

#include "platform/particles/ParticleCollisionModule.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
// Candidates are gathered this far around a path, so that the next paths usually fall inside.
constexpr float kGatherMargin = 4;
constexpr float kGrowth = 0.5f;
// Around a foreseen area: room for the particles emitted during the step.
constexpr float kCoverMargin = 1;
// Beyond this many candidates the bounds test would cost more than it saves.
constexpr int kMaxCandidates = 256;
constexpr float kSlack = 1e-3f;

// Every collider a filter keeps, with its bounds sorted by min.x, as the solver held them at one
// revision. Many systems share a filter (every enemy gun strikes the same layers), so the list
// is read once per change of the world instead of once per system and step.
struct FilterList {
  uint32_t mask = 0;
  bool triggers = true;
  uint64_t revision = 0;
  bool tooMany = false;
  float widest = 0;
  std::vector<Bounds2D> all;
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
    list->all.push_back(c->bounds());
    list->widest = std::max(list->widest, list->all.back().size().x);
  }
  std::sort(list->all.begin(), list->all.end(), [](const Bounds2D& a, const Bounds2D& b) { return a.min.x < b.min.x; });
  return *list;
}
}  // namespace

ParticleCollisionQuery::ParticleCollisionQuery(const ParticleCollisionModule& settings) {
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
}

void ParticleCollisionQuery::Gather(const Bounds2D& area) {
  area_ = area;
  candidates_.clear();
  // Few colliders on the filter's layers: take those whose bounds meet the area from the list.
  const FilterList& list = ListFor(filter_);
  if (!list.tooMany) {
    widest_ = list.widest;
    for (const Bounds2D& b : list.all)
      if (b.max.x >= area.min.x && b.min.x <= area.max.x && b.max.y >= area.min.y && b.min.y <= area.max.y)
        candidates_.push_back(b);
    return;
  }
  static std::vector<Ref<Collider2D>> found;
  found.assign(kMaxCandidates + 1, Ref<Collider2D>());
  const Vector2 half = area.extents();
  const int n = Physics2D::OverlapCircle(area.center(), std::sqrt(half.x * half.x + half.y * half.y) + kSlack,
                                         filter_, found);
  if (n > kMaxCandidates) {
    castEverything_ = true;
    return;
  }
  widest_ = 0;
  for (int i = 0; i < n; ++i)
    if (Collider2D* c = found[i].get()) {
      candidates_.push_back(c->bounds());
      widest_ = std::max(widest_, candidates_.back().size().x);
    }
  std::sort(candidates_.begin(), candidates_.end(), [](const Bounds2D& a, const Bounds2D& b) { return a.min.x < b.min.x; });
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
  if (area_.empty() || !area_.Contains(lo) || !area_.Contains(hi)) {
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
                                [](const Bounds2D& b, float x) { return b.min.x < x; });
  for (auto it = first; it != candidates_.end() && it->min.x <= hi.x + kSlack; ++it)
    if (lo.x <= it->max.x + kSlack && hi.y >= it->min.y - kSlack && lo.y <= it->max.y + kSlack) return true;
  return false;
}

bool ParticleCollisionQuery::Cast(const Vector2& from, const Vector2& to, ParticleHit& hit) {
  if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y)) return false;
  const Vector2 lo(std::min(from.x, to.x), std::min(from.y, to.y));
  const Vector2 hi(std::max(from.x, to.x), std::max(from.y, to.y));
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
