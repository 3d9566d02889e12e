#include "platform/particles/ParticleCollisionQuery.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/GameObject.h"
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

}  // namespace

// Every collider a filter keeps, with its bounds sorted by min.x and the near test's edge
// lists, as the solver held them at one revision. Many systems share a filter (every enemy gun
// strikes the same layers), so the list is read once per change of the world instead of once
// per system and step, and a query reads it in place.
struct ParticleCollisionQuery::Shared {
  uint32_t mask = 0;
  bool triggers = true;
  uint64_t revision = 0;
  bool built = false;
  bool tooMany = false;
  float widest = 0;
  // The candidates as read, in the order of the colliders' slots: when the world's change left
  // them all where they were, the sorted lists and the grid stay as they are.
  std::vector<Candidate> bySlot;
  Lists near;
  // Where each of bySlot lies in the sorted lists, and back. While every candidate has a shape
  // and finite bounds (`inPlace`), the few that moved are moved within the sorted lists instead
  // of sorting them all again.
  std::vector<uint32_t> sortedAt, slotAt;
  bool inPlace = false;
  // Which of the world's colliders the filter takes (their places in its list), as the world's
  // fixtures and every object's layer stood when they were picked: a read after bodies merely
  // moved looks only at these.
  std::vector<uint32_t> taken;
  bool takenValid = false;
  uint64_t takenVersion = 0;
  uint64_t takenLayers = 0;
};

namespace {
// Every collider in the solver's world, in the order of its slot, as it stood at one version
// of the world's fixtures: colliders come and go, switch in and out of the world, change shape
// or turn trigger only with a new version, so a shared list read again after bodies merely
// moved reads this instead of every slot. Beside each, what stays while the version does (its
// object, its body's place in the solver, whether it is a trigger), and its candidate as last
// read with the place it was read at: most bodies stand still from one change to the next.
struct WorldColliders {
  bool valid = false;
  uint64_t version = 0;
  struct Entry {
    const Collider2D* collider = nullptr;
    const GameObject* object = nullptr;
    const b2Transform* place = nullptr;
    bool trigger = false;
    bool read = false;
    b2Transform placeRead;
    Candidate candidate;
  };
  std::vector<Entry> entries;

  static WorldColliders& Now() {
    static auto* kept = new WorldColliders();  // never freed: a query may end at process exit
    const uint64_t version = PhysicsWorld::FixturesVersion();
    if (kept->valid && kept->version == version) return *kept;
    kept->valid = true;
    kept->version = version;
    kept->entries.clear();
    for (int slot = 0, slots = PhysicsWorld::ColliderSlots(); slot < slots; ++slot) {
      const Collider2D* c = PhysicsWorld::ColliderAt(slot);
      if (!c || !c->isInWorld()) continue;
      Entry e;
      e.collider = c;
      e.object = c->gameObject();
      e.place = &PhysicsWorld::FixtureOf(*c)->GetBody()->GetTransform();
      e.trigger = c->isTrigger();
      kept->entries.push_back(e);
    }
    return *kept;
  }

  // An entry's candidate. Its bounds are its shape's about its body's place; the shape stays
  // while the version does, so the same place gives the same bounds.
  static const Candidate& CandidateAt(Entry& e) {
    if (!e.read || std::memcmp(&e.placeRead, e.place, sizeof(b2Transform)) != 0) {
      e.read = true;
      e.placeRead = *e.place;
      e.candidate = CandidateOf(*e.collider);
    }
    return e.candidate;
  }
};

bool SameBounds(const Bounds2D& a, const Bounds2D& b) { return std::memcmp(&a, &b, sizeof(Bounds2D)) == 0; }
bool FiniteBounds(const Bounds2D& b) {
  return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.max.x) && std::isfinite(b.max.y);
}
}  // namespace

const ParticleCollisionQuery::Shared& ParticleCollisionQuery::SharedFor(const ContactFilter2D& filter) {
  // Never freed, and each list stays where it is: queries hold them.
  static auto* lists = new std::vector<std::unique_ptr<Shared>>();
  const uint32_t mask = filter.useLayerMask ? static_cast<uint32_t>(filter.layerMask) : ~0u;
  const uint64_t revision = PhysicsWorld::Revision();
  Shared* list = nullptr;
  for (const std::unique_ptr<Shared>& l : *lists)
    if (l->mask == mask && l->triggers == filter.useTriggers) list = l.get();
  if (list && list->revision == revision) return *list;
  if (!list) {
    lists->push_back(std::make_unique<Shared>());
    list = lists->back().get();
    list->mask = mask;
    list->triggers = filter.useTriggers;
  }
  list->revision = revision;
  // Read again in slot order beside the list as it stands: while the same shapes come in the
  // same order, the list takes the new bounds of those that moved and notes them; from the
  // first difference on, the rest is read into a fresh list.
  static std::vector<Candidate> fresh;
  static std::vector<uint32_t> moved;
  fresh.clear();
  moved.clear();
  std::vector<Candidate>& kept = list->bySlot;
  bool same = list->built && !list->tooMany;
  size_t count = 0;
  bool tooMany = false;
  WorldColliders& world = WorldColliders::Now();
  if (!list->takenValid || list->takenVersion != world.version || list->takenLayers != GameObject::LayerChanges()) {
    // A layer may change without a new version of the world's fixtures.
    list->takenValid = true;
    list->takenVersion = world.version;
    list->takenLayers = GameObject::LayerChanges();
    list->taken.clear();
    for (size_t i = 0; i < world.entries.size(); ++i) {
      const WorldColliders::Entry& e = world.entries[i];
      if (filter.Accepts(PhysicsLayers::Clamp(e.object ? e.object->layer() : 0), e.trigger))
        list->taken.push_back(static_cast<uint32_t>(i));
    }
  }
  for (uint32_t i : list->taken) {
    WorldColliders::Entry& e = world.entries[i];
    if (static_cast<int>(count) >= kMaxCandidates) {
      tooMany = true;
      break;
    }
    const Candidate& c = WorldColliders::CandidateAt(e);
    if (same && count < kept.size() && kept[count].fixture == c.fixture) {
      if (!SameBounds(kept[count].bounds, c.bounds)) {
        kept[count].bounds = c.bounds;
        moved.push_back(static_cast<uint32_t>(count));
      }
    } else {
      if (same) fresh.assign(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(count));
      same = false;
      fresh.push_back(c);
    }
    ++count;
  }
  if (same && count != kept.size()) {  // fewer than before
    fresh.assign(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(count));
    same = false;
  }
  if (tooMany) {
    list->built = true;
    list->tooMany = true;
    list->inPlace = false;
    kept.clear();
    list->near.candidates.clear();
    IndexInto(list->near);
    return *list;
  }
  if (same && moved.empty()) return *list;  // read again, it would be the same list
  list->built = true;
  list->tooMany = false;
  if (!same) kept.swap(fresh);
  float widest = 0;
  for (const Candidate& c : kept) widest = std::max(widest, c.bounds.size().x);
  list->widest = widest;
  Lists& near = list->near;
  const size_t n = kept.size();
  bool finite = true;
  for (uint32_t k : moved) finite &= FiniteBounds(kept[k].bounds);
  if (same && list->inPlace && finite) {
    // Each one that moved takes its new edges where it lies and steps along the list to its
    // place by its left edge; the box around all edges and the grid are then made again.
    auto swapAt = [&](size_t a, size_t b) {
      std::swap(near.candidates[a], near.candidates[b]);
      std::swap(near.minX[a], near.minX[b]);
      std::swap(near.maxX[a], near.maxX[b]);
      std::swap(near.minY[a], near.minY[b]);
      std::swap(near.maxY[a], near.maxY[b]);
      std::swap(near.edges[a], near.edges[b]);
      std::swap(near.fixtures[a], near.fixtures[b]);
      std::swap(list->slotAt[a], list->slotAt[b]);
      list->sortedAt[list->slotAt[a]] = static_cast<uint32_t>(a);
      list->sortedAt[list->slotAt[b]] = static_cast<uint32_t>(b);
    };
    for (uint32_t k : moved) {
      size_t j = list->sortedAt[k];
      near.candidates[j].bounds = kept[k].bounds;
      SetEdges(near, j, near.candidates[j]);
      const std::vector<Candidate>& sorted = near.candidates;
      for (; j > 0 && ByLeftEdge(sorted[j], sorted[j - 1]); --j) swapAt(j - 1, j);
      for (; j + 1 < n && ByLeftEdge(sorted[j + 1], sorted[j]); ++j) swapAt(j, j + 1);
    }
    BoxAllEdges(near);
  } else {
    // Sorted by left edge, in full.
    std::vector<uint32_t>& slotAt = list->slotAt;
    slotAt.resize(n);
    for (size_t k = 0; k < n; ++k) slotAt[k] = static_cast<uint32_t>(k);
    std::sort(slotAt.begin(), slotAt.end(),
              [&](uint32_t a, uint32_t b) { return ByLeftEdge(kept[a], kept[b]); });
    list->sortedAt.resize(n);
    near.candidates.resize(n);
    bool inPlace = true;
    for (size_t j = 0; j < n; ++j) {
      const Candidate& c = kept[slotAt[j]];
      list->sortedAt[slotAt[j]] = static_cast<uint32_t>(j);
      near.candidates[j] = c;
      inPlace &= c.fixture != nullptr && FiniteBounds(c.bounds);
    }
    list->inPlace = inPlace;
    IndexInto(near);
  }
  BuildGrid(near);
  return *list;
}

void ParticleCollisionQuery::Lists::Clear() {
  candidates.clear();
  IndexInto(*this);
}

const ParticleCollisionQuery::Lists& ParticleCollisionQuery::NoLists() {
  static const Lists* none = [] {
    auto* lists = new Lists();  // never freed: a query may end at process exit
    lists->Clear();
    return lists;
  }();
  return *none;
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

ParticleCollisionQuery::ParticleCollisionQuery(const ParticleCollisionModule& settings) : near_(&NoLists()) {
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
  if (lists_) ReturnLists(lists_);
}

void ParticleCollisionQuery::SetEdges(Lists& l, size_t i, const Candidate& c) {
  const float minX = c.bounds.min.x, maxX = c.bounds.max.x + kSlack;
  const float minY = c.bounds.min.y - kSlack, maxY = c.bounds.max.y + kSlack;
  l.fixtures[i] = c.fixture;
  l.minX[i] = minX;
  l.maxX[i] = maxX;
  l.minY[i] = minY;
  l.maxY[i] = maxY;
  l.edges[i] = {minX, minY, -maxX, -maxY};
}

void ParticleCollisionQuery::BoxAllEdges(Lists& l) {
  constexpr float kAll = std::numeric_limits<float>::infinity();
  float allMinX = kAll, allMinY = kAll, allMaxX = -kAll, allMaxY = -kAll;  // none: no path meets them
  for (size_t i = 0, n = l.minX.size(); i < n; ++i) {
    allMinX = std::min(allMinX, l.minX[i]);
    allMaxX = std::max(allMaxX, l.maxX[i]);
    allMinY = std::min(allMinY, l.minY[i]);
    allMaxY = std::max(allMaxY, l.maxY[i]);
  }
  l.allMinX = allMinX;
  l.allMaxX = allMaxX;
  l.allMinY = allMinY;
  l.allMaxY = allMaxY;
}

void ParticleCollisionQuery::IndexInto(Lists& l) {
  size_t n = 0;
  for (const Candidate& c : l.candidates) n += c.fixture != nullptr;
  l.fixtures.resize(n);
  l.minX.resize(n);
  l.maxX.resize(n);
  l.minY.resize(n);
  l.maxY.resize(n);
  l.edges.resize(n);
  size_t i = 0;
  for (const Candidate& c : l.candidates)
    if (c.fixture) SetEdges(l, i++, c);
  BoxAllEdges(l);
  l.gridWidth = l.gridHeight = 0;  // a query's own lists serve one step: a grid would not pay
}

void ParticleCollisionQuery::BuildGrid(Lists& l) {
  const size_t n = l.minX.size();
  l.gridWidth = l.gridHeight = 0;
  const float width = l.allMaxX - l.allMinX, height = l.allMaxY - l.allMinY;
  if (n <= kScanAll || !(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height)) return;
  for (size_t i = 0; i < n; ++i)  // edges the near test could meet the wrong way round stay off the grid
    if (!(l.minX[i] <= l.maxX[i]) || !(l.minY[i] <= l.maxY[i])) return;
  // About one candidate a cell, the cells as square as the box allows.
  const float side = std::sqrt(width * height / static_cast<float>(n));
  l.gridWidth = static_cast<int>(std::clamp(std::ceil(width / side), 1.0f, 64.0f));
  l.gridHeight = static_cast<int>(std::clamp(std::ceil(height / side), 1.0f, 64.0f));
  l.cellsPerX = static_cast<float>(l.gridWidth) / width;
  l.cellsPerY = static_cast<float>(l.gridHeight) / height;
  const size_t cells = static_cast<size_t>(l.gridWidth) * static_cast<size_t>(l.gridHeight);
  // Each candidate's cells, worked out once for both passes.
  struct Span {
    int x0, x1, y0, y1;
  };
  static std::vector<Span> spans;
  spans.resize(n);
  for (size_t i = 0; i < n; ++i) spans[i] = {l.CellX(l.minX[i]), l.CellX(l.maxX[i]), l.CellY(l.minY[i]), l.CellY(l.maxY[i])};
  l.cellStart.assign(cells + 1, 0);
  uint32_t* start = l.cellStart.data();
  const int columns = l.gridWidth;
  for (const Span& s : spans)
    for (int y = s.y0; y <= s.y1; ++y)
      for (int x = s.x0; x <= s.x1; ++x) ++start[y * columns + x + 1];
  for (size_t c = 0; c < cells; ++c) start[c + 1] += start[c];
  l.cellItems.resize(start[cells]);
  std::vector<uint32_t>& fill = l.cellFill;
  fill.assign(l.cellStart.begin(), l.cellStart.end() - 1);
  uint32_t* items = l.cellItems.data();
  uint32_t* next = fill.data();
  for (size_t i = 0; i < n; ++i) {
    const Span& s = spans[i];
    for (int y = s.y0; y <= s.y1; ++y)
      for (int x = s.x0; x <= s.x1; ++x) items[next[y * columns + x]++] = static_cast<uint32_t>(i);
  }
}

bool ParticleCollisionQuery::TakeShared() {
  const Shared& list = SharedFor(filter_);
  if (list.tooMany) return false;
  // Every candidate of the filter: the near test and the cast pick those near each path, so
  // the answers are those of any smaller gathering.
  near_ = &list.near;
  shared_ = true;
  widest_ = list.widest;
  revision_ = list.revision;
  constexpr float kAll = std::numeric_limits<float>::infinity();
  area_.min = {-kAll, -kAll};
  area_.max = {kAll, kAll};
  return true;
}

bool ParticleCollisionQuery::WantsArea() {
  if (castEverything_) return false;
  if (shared_ && Fresh()) return false;
  return !TakeShared();
}

void ParticleCollisionQuery::Gather(const Bounds2D& area) {
  // Few colliders on the filter's layers: read the filter's list of them all.
  if (TakeShared()) return;
  if (!lists_) lists_ = TakeLists();
  near_ = lists_;
  shared_ = false;
  area_ = area;
  revision_ = PhysicsWorld::Revision();
  std::vector<Candidate>& candidates = lists_->candidates;
  candidates.clear();
  // Else those the solver's tree finds around the area.
  b2World* world = PhysicsWorld::SolverWorld();
  if (!world) {
    IndexInto(*lists_);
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
    if (static_cast<int>(candidates.size()) >= kMaxCandidates) {
      castEverything_ = true;
      candidates.clear();
      IndexInto(*lists_);
      return;
    }
    candidates.push_back(candidate);
    widest_ = std::max(widest_, b.size().x);
  }
  std::sort(candidates.begin(), candidates.end(), ByLeftEdge);
  IndexInto(*lists_);
}

bool ParticleCollisionQuery::NearAny(float loX, float right, float loY, float hiY) const {
  // The same test as CastAmongCandidates' walk, on every candidate near the path's left edge
  // or, among few, on all of them (those further left lie wholly left of the path).
  const float* minX = near_->minX.data();
  const size_t n = near_->minX.size();
  const float* maxX = near_->maxX.data();
  const float* minY = near_->minY.data();
  const float* maxY = near_->maxY.data();
  if (near_->gridWidth > 0) {
    const Lists& l = *near_;
    const int x0 = l.CellX(loX), x1 = l.CellX(right), y0 = l.CellY(loY), y1 = l.CellY(hiY);
    if ((x1 - x0 + 1) * (y1 - y0 + 1) <= kMostCells) {
      const uint32_t* start = l.cellStart.data();
      const uint32_t* items = l.cellItems.data();
#if defined(__SSE2__)
      const __m128 path = _mm_setr_ps(right, hiY, -loX, -loY);
      const Lists::Edges* edges = l.edges.data();
#endif
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const int cell = y * l.gridWidth + x;
          for (uint32_t k = start[cell], end = start[cell + 1]; k < end; ++k) {
            const uint32_t i = items[k];
#if defined(__SSE2__)
            if (_mm_movemask_ps(_mm_cmple_ps(_mm_load_ps(&edges[i].minX), path)) == 0xF) return true;
#else
            if ((minX[i] <= right) & (loX <= maxX[i]) & (hiY >= minY[i]) & (loY <= maxY[i])) return true;
#endif
          }
        }
      return false;
    }
  }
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
  if (n <= kScanAll) {
#if defined(__SSE2__)
    const __m128 path = _mm_setr_ps(right, hiY, -loX, -loY);
    const Lists::Edges* edges = near_->edges.data();
    for (size_t i = 0; i < n; ++i)
      if (_mm_movemask_ps(_mm_cmple_ps(_mm_load_ps(&edges[i].minX), path)) == 0xF) return true;
    return false;
#else
    bool near = false;
    for (size_t i = 0; i < n; ++i)
      near |= (minX[i] <= right) & (loX <= maxX[i]) & (hiY >= minY[i]) & (loY <= maxY[i]);
    return near;
#endif
  }
  for (size_t i = first; i < n && minX[i] <= right; ++i)
    if (loX <= maxX[i] && hiY >= minY[i] && loY <= maxY[i]) return true;
  return false;
}

void ParticleCollisionQuery::Cover(const Bounds2D& area) { Grow(area, kCoverMargin, 0); }

void ParticleCollisionQuery::Grow(const Bounds2D& area, float margin, float growth) {
  if (area.empty() || castEverything_) return;
  Bounds2D grown = area;
  if (!area_.empty() && !shared_) {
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
  const std::vector<Candidate>& candidates = near_->candidates;
  auto first = std::lower_bound(candidates.begin(), candidates.end(), lo.x - widest_ - 2 * kSlack,
                                [](const Candidate& c, float x) { return c.bounds.min.x < x; });
  for (auto it = first; it != candidates.end() && it->bounds.min.x <= hi.x + kSlack; ++it) {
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
  const std::vector<Candidate>& candidates = near_->candidates;
  auto first = std::lower_bound(candidates.begin(), candidates.end(), lo.x - widest_ - 2 * kSlack,
                                [](const Candidate& c, float x) { return c.bounds.min.x < x; });
  auto near = [&](const Candidate& c) {
    const Bounds2D& b = c.bounds;
    return lo.x <= b.max.x + kSlack && hi.y >= b.min.y - kSlack && lo.y <= b.max.y + kSlack && c.fixture;
  };
  // The grid's cells the path reaches into, when it has them and they are few.
  const Lists& l = *near_;
  const float right = hi.x + kSlack;
  int x0 = 0, x1 = -1, y0 = 0, y1 = -1;
  if (l.gridWidth > 0) {
    x0 = l.CellX(lo.x), x1 = l.CellX(right), y0 = l.CellY(lo.y), y1 = l.CellY(hi.y);
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMostCells) x1 = -1;
  }
  const bool byGrid = x1 >= 0;
  // Most paths pass near nothing: they cost the search alone.
  auto it = first;
  if (byGrid) {
    if (!NearAny(lo.x, right, lo.y, hi.y)) return false;
  } else {
    for (; it != candidates.end() && it->bounds.min.x <= right; ++it)
      if (near(*it)) break;
    if (it == candidates.end() || it->bounds.min.x > right) return false;
  }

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
  // Each candidate near the path, in any order (the nearest wins, then the lower serial); the
  // grid may bring one twice, which changes nothing.
  auto test = [&](const b2Fixture* f) {
    if (f->TestPoint(start)) {
      offer(f, 0, from, -dir);
      return;
    }
    if (!(distance > 0)) return;
    b2RayCastOutput output;
    if (!f->RayCast(&output, input, 0)) return;
    const float fraction = output.fraction;
    const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
    offer(f, fraction * distance, PhysicsUnits::ToUnits(point), Vector2(output.normal.x, output.normal.y));
  };
  if (byGrid) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const size_t cell = static_cast<size_t>(y * l.gridWidth + x);
        for (uint32_t k = l.cellStart[cell], end = l.cellStart[cell + 1]; k < end; ++k) {
          const uint32_t i = l.cellItems[k];
          if ((l.minX[i] <= right) & (lo.x <= l.maxX[i]) & (hi.y >= l.minY[i]) & (lo.y <= l.maxY[i])) test(l.fixtures[i]);
        }
      }
  } else {
    for (; it != candidates.end() && it->bounds.min.x <= right; ++it)
      if (near(*it)) test(it->fixture);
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
