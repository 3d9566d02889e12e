#include "platform/physics/TriggerPass.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/Log.h"
#include "platform/ScratchLists.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsUnits.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeTests.h"
#include "platform/physics/SphereCollider.h"

namespace {
// A body that moves less than this share of the smaller shape's half-extent in one step
// cannot pass through it; faster pairs are swept.
constexpr float kSweepFraction = 0.5f;
// Solids up to this wide (metres, swept bounds) are looked up by their left edges; the few wider
// ones are looked at by every trigger.
constexpr float kNarrowWidth = 4.0f;
// Fibonacci hashing of pair keys for the index of last step's pairs.
constexpr uint64_t kHashFactor = 0x9E3779B97F4A7C15ull;

uint64_t PairKey(uint32_t a, uint32_t b) {
  return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
}
uint64_t SphereKey(uint32_t sphere, uint32_t collider) { return (uint64_t{sphere} << 32) | collider; }
bool KeyNames(uint64_t key, uint32_t serial) {
  return static_cast<uint32_t>(key >> 32) == serial || static_cast<uint32_t>(key) == serial;
}

struct Collector : b2QueryCallback {
  explicit Collector(std::vector<b2Fixture*>& out) : found(out) {}
  std::vector<b2Fixture*>& found;
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(fixture);
    return true;
  }
};

int SlotOf(const b2Fixture* f) { return static_cast<int>(const_cast<b2Fixture*>(f)->GetUserData().pointer) - 1; }

// The object of the Rigidbody2D carrying a collider on a child; null when it is its own.
GameObject* BodyObjectOf(const Collider2D& c) {
  const Rigidbody2D* rb = c.attachedRigidbody();
  if (!rb || rb->gameObject() == c.gameObject()) return nullptr;
  return rb->gameObject();
}

bool SphereHasBody(const SphereCollider& s) {
  for (GameObject* o = s.gameObject(); o; o = o->parent())
    if (const Rigidbody2D* rb = o->GetComponent<Rigidbody2D>(); rb && rb->hasBody() && rb->simulated()) return true;
  return false;
}

// The copies of an object's components that a delivery walks (a callback may deliver again).
ScratchLists<Ref<Component>>& DeliveryScratch() {
  static ScratchLists<Ref<Component>> lists;
  return lists;
}

// Calls `call(component, other)` on every component of the object while it stays active and
// `other` exists. Disabled components hear triggers too, as in the usual engine.
template <class Target, class OtherHandle, class Call>
void Deliver(const Target& target, const OtherHandle& other, const char* hook, Call&& call) {
  GameObject* object = target.get();
  if (!object || !object->activeInHierarchy()) return;
  ScratchLists<Ref<Component>>::Lease lease(DeliveryScratch());
  std::vector<Ref<Component>>& components = lease.list();
  for (const auto& c : object->components()) components.emplace_back(c.get());
  for (Ref<Component>& ref : components) {
    object = target.get();
    if (!object || !object->activeInHierarchy()) return;
    auto* o = other.get();
    if (!o) return;
    Component* c = ref.get();
    if (!c || c->gameObject() != object) continue;
    try {
      call(*c, *o);
    } catch (const std::exception& e) {
      Log::Error(hook, " of ", c->TypeName(), " on '", c->name(), "' failed: ", e.what());
    } catch (...) {
      Log::Error(hook, " of ", c->TypeName(), " on '", c->name(), "' failed");
    }
  }
}

template <class BodyHandle, class OtherHandle>
void Send2D(GameObject* own, const BodyHandle& body, const OtherHandle& other, bool enter) {
  const char* hook = enter ? "OnTriggerEnter2D" : "OnTriggerExit2D";
  auto call = [enter](Component& c, Collider2D& o) {
    if (enter)
      c.OnTriggerEnter2D(o);
    else
      c.OnTriggerExit2D(o);
  };
  Deliver(Ref<GameObject>(own), other, hook, call);
  if (body && body.get() != own) Deliver(body, other, hook, call);
}

template <class Target, class OtherHandle>
void Send3D(const Target& target, const OtherHandle& other, bool enter) {
  Deliver(target, other, enter ? "OnTriggerEnter3D" : "OnTriggerExit3D", [enter](Component& c, auto& o) {
    if (enter)
      c.OnTriggerEnter3D(o);
    else
      c.OnTriggerExit3D(o);
  });
}

// Merges the pairs of the last step with those found now (both sorted by key); `next` is a
// spare list that keeps its room between steps.
template <class PairT, class FoundT, class Make>
void Merge(std::vector<PairT>& pairs, const std::vector<FoundT>& found, std::vector<PairT>& enters,
           std::vector<PairT>& exits, std::vector<PairT>& next, Make&& make) {
  next.clear();
  size_t i = 0, j = 0;
  while (i < pairs.size() || j < found.size()) {
    if (j == found.size() || (i < pairs.size() && pairs[i].key < found[j].key)) {
      if (pairs[i].delivered) exits.push_back(std::move(pairs[i]));
      ++i;
    } else if (i == pairs.size() || found[j].key < pairs[i].key) {
      PairT p = make(found[j]);
      enters.push_back(p);
      next.push_back(std::move(p));
      ++j;
    } else {
      next.push_back(std::move(pairs[i]));
      ++i;
      ++j;
    }
  }
  pairs.swap(next);
  next.clear();
}

template <class PairT>
PairT* FindPair(std::vector<PairT>& pairs, uint64_t key) {
  auto it = std::lower_bound(pairs.begin(), pairs.end(), key, [](const PairT& p, uint64_t k) { return p.key < k; });
  return it != pairs.end() && it->key == key ? &*it : nullptr;
}

template <class T>
void SortUnique(std::vector<T>& v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end(), [](const T& a, const T& b) { return a.key == b.key; }), v.end());
}
}  // namespace

// --- finding the pairs ---------------------------------------------------------------------

bool TriggerPass::Touching(const Entry& x, const Entry& y) const {
  const b2Shape& sa = *x.shape;
  const b2Shape& sb = *y.shape;
  const b2Transform& endA = x.body->GetTransform();
  const b2Transform& endB = y.body->GetTransform();
  if (ShapeTests::Overlap(sa, endA, sb, endB)) return true;
  const b2Transform startA = PhysicsWorld::StepStartOf(x.body);
  const b2Transform startB = PhysicsWorld::StepStartOf(y.body);
  const b2Vec2 moved = (endB.p - startB.p) - (endA.p - startA.p);
  if (moved.LengthSquared() == 0) return false;
  const bool circles = sa.GetType() == b2Shape::e_circle && sb.GetType() == b2Shape::e_circle;
  if (!circles && moved.Length() <= kSweepFraction * std::min(ShapeTests::MinExtent(sa), ShapeTests::MinExtent(sb)))
    return false;
  return ShapeTests::OverlapSwept(sa, startA, endA, sb, startB, endB);
}

void TriggerPass::Fill(Entry& e, const b2Fixture& f, const b2Body& body, int slot, const Collider2D& c) {
  e.box = &f.GetAABB(0);
  e.fixture = &f;
  e.body = &body;
  e.shape = f.GetShape();
  e.slot = slot;
  e.serial = c.rt_.serial;
  e.layer = PhysicsWorld::LayerOf(&f);
  e.trigger = f.IsSensor();
  e.rigid = PhysicsWorld::IsRigidbody(&body);
}

void TriggerPass::GatherEntries() {
  b2World* world = PhysicsWorld::SolverWorld();
  // What the solver holds now: only simulated bodies have bounds, and only colliders still in
  // the table take part. Each slot's mark tells whether this gather met it, and where.
  const int slots = PhysicsWorld::ColliderSlots();
  if (marks_.size() < static_cast<size_t>(slots)) marks_.resize(static_cast<size_t>(slots));
  if (++gather_ == 0) {  // the count went round: old marks could match it again
    std::fill(marks_.begin(), marks_.end(), Mark{});
    gather_ = 1;
  }
  walked_.clear();
  for (const b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
    if (!body->IsEnabled()) continue;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      const int slot = SlotOf(f);
      const Collider2D* c = slot < slots ? PhysicsWorld::ColliderAt(slot) : nullptr;
      if (!c) continue;
      Mark& m = marks_[slot];
      if (m.walked != gather_) {
        m.walked = gather_;
        m.at = static_cast<uint32_t>(walked_.size());
        walked_.emplace_back();
      }  // else a later fixture of the same slot stands for it
      Fill(walked_[m.at], *f, *body, slot, *c);
    }
  }
  // Keep last step's order of the bounds, which barely changes: entries that left go,
  // newcomers join the end in the order of their slots.
  std::vector<Box>& solids = spareSolids_;
  std::vector<Box>& triggers = spareTriggers_;
  solids.clear();
  triggers.clear();
  layers_ = rigidLayers_ = 0;
  auto add = [&](uint32_t at) {
    const Entry& e = walked_[at];
    Box b{};
    b.aabb = e.box;
    b.entry = at;
    b.layer = static_cast<uint8_t>(PhysicsLayers::Clamp(e.layer));
    b.rigid = e.rigid;
    layers_ |= 1u << b.layer;
    rigidLayers_ |= (e.rigid ? 1u : 0u) << b.layer;
    (e.trigger ? triggers : solids).push_back(b);
  };
  for (const std::vector<Box>* boxes : {&solids_, &triggers_}) {
    for (const Box& b : *boxes) {
      const int slot = entries_[b.entry].slot;
      if (slot >= slots) continue;
      Mark& m = marks_[slot];
      if (m.walked != gather_ || m.taken == gather_) continue;
      m.taken = gather_;
      add(m.at);
    }
  }
  newcomers_.clear();
  for (const Entry& e : walked_)
    if (marks_[e.slot].taken != gather_) newcomers_.push_back(e.slot);
  std::sort(newcomers_.begin(), newcomers_.end());
  for (const int slot : newcomers_) add(marks_[slot].at);
  entries_.swap(walked_);
  solids_.swap(solids);
  triggers_.swap(triggers);
}

void TriggerPass::FindColliderPairs() {
  found_.clear();
  b2World* world = PhysicsWorld::SolverWorld();
  if (!world) return;
  // While no fixture came, went, changed its kind, its layer or its body's switch, the entries
  // stand and only their bounds are read again.
  const uint64_t version = PhysicsWorld::FixturesVersion();
  if (version != entriesVersion_ || entries_.empty()) {
    GatherEntries();
    entriesVersion_ = version;
  }
  if (triggers_.empty()) return;
  auto refresh = [](std::vector<Box>& boxes) {
    Box* v = boxes.data();
    for (size_t i = 0, n = boxes.size(); i < n; ++i) {
      Box& b = v[i];
      const b2AABB& a = *b.aabb;
      // Bounds that are not a number meet nothing; they go to the end, so that the order holds.
      b.left = std::isnan(a.lowerBound.x) ? std::numeric_limits<float>::infinity() : a.lowerBound.x;
      b.right = a.upperBound.x;
      b.bottom = a.lowerBound.y;
      b.top = a.upperBound.y;
      // An insertion sort restores the order of left edges.
      if (i == 0 || !(v[i - 1].left > b.left)) continue;
      const Box moved = b;
      size_t j = i;
      for (; j > 0 && v[j - 1].left > moved.left; --j) v[j] = v[j - 1];
      v[j] = moved;
    }
  };
  refresh(solids_);
  refresh(triggers_);
  for (Box& b : solids_) b.wide = !(b.right - b.aabb->lowerBound.x <= kNarrowWidth);
  uint32_t changed = 0;
  for (int l = 0; l < PhysicsLayers::kCount; ++l) {
    const uint32_t mask = PhysicsLayers::Mask(l);
    changed |= masks_[l] ^ mask;
    masks_[l] = mask;
  }
  if (changed || !masksRead_) {
    masksRead_ = true;
    for (int b = 0; b < PhysicsLayers::kCount; ++b) {
      metBy_[b] = 0;
      for (int l = 0; l < PhysicsLayers::kCount; ++l)
        if (PhysicsLayers::Meets(l, b)) metBy_[b] |= 1u << l;
      meetsEither_[b] = metBy_[b] | masks_[b];
    }
  }
  SweepTriggers(layers_, rigidLayers_);
}

void TriggerPass::SweepTriggers(uint32_t layers, uint32_t rigidLayers) {
  // Solid pairs are the solver's: a pair takes a trigger. The solids and the triggers are swept
  // together by their left edges (a solid before a trigger at the same), and each meets those
  // before it still in reach; a pair is tested with the one met first first. Those a
  // Rigidbody2D carries are kept in reach apart from the others, since two of the others never
  // meet.
  const Box* triggers = triggers_.data();
  const uint32_t triggerCount = static_cast<uint32_t>(triggers_.size());
  const Box* solids = solids_.data();
  const uint32_t solidCount = static_cast<uint32_t>(solids_.size());
  const size_t room = size_t{triggerCount} + solidCount;
  if (inReach_.size() < 2 * room) inReach_.resize(2 * room);
  Active* const rigidTriggers = inReach_.data();
  Active* const staticTriggers = rigidTriggers + triggerCount;
  Active* const rigidSolids = staticTriggers + triggerCount;
  Active* const staticSolids = rigidSolids + solidCount;
  uint32_t rigidTriggerCount = 0, staticTriggerCount = 0, rigidSolidCount = 0, staticSolidCount = 0;
  // Meets `test(a)` for each of a list that is still in reach of a left edge; those whose right
  // edges are left of it are out of reach of every one after it too, and leave the list.
  auto scan = [](Active* list, uint32_t& count, float left, auto&& test) {
    uint32_t kept = 0;
    for (uint32_t i = 0; i < count; ++i) {
      const Active a = list[i];
      if (a.right < left) continue;
      if (kept != i) list[kept] = a;
      ++kept;
      test(a);
    }
    count = kept;
  };
  uint32_t k = 0, j = 0;
  while (k < triggerCount || j < solidCount) {
    if (j < solidCount && (k == triggerCount || solids[j].left <= triggers[k].left)) {
      const Box s = solids[j];
      const uint32_t meets = metBy_[s.layer];
      const Entry& e = entries_[s.entry];
      // A trigger before it: the solid's left edge is within the trigger's reach.
      auto test = [&](const Active& a) {
        if (!((meets >> (a.ref & 31)) & 1)) return;
        if (!(s.wide ? !(s.top < a.bottom || a.top < s.bottom)
                     : s.right >= a.left && s.top >= a.bottom && a.top >= s.bottom))
          return;
        Consider(entries_[triggers[a.ref >> 6].entry], e);
      };
      scan(rigidTriggers, rigidTriggerCount, s.left, test);
      if (s.rigid) scan(staticTriggers, staticTriggerCount, s.left, test);
      const Active self{s.left, s.right, s.bottom, s.top, (j << 6) | (s.wide ? 32u : 0u) | s.layer};
      if (s.rigid)
        rigidSolids[rigidSolidCount++] = self;
      else
        staticSolids[staticSolidCount++] = self;
      ++j;
      continue;
    }
    const Box t = triggers[k];
    // A trigger whose layer meets no entry here that could pair with it takes no part.
    if (!(meetsEither_[t.layer] & (t.rigid ? layers : rigidLayers))) {
      ++k;
      continue;
    }
    const uint32_t meets = metBy_[t.layer];
    const Entry& e = entries_[t.entry];
    auto withTrigger = [&](const Active& a) {
      if (((meets >> (a.ref & 31)) & 1) && a.top >= t.bottom && t.top >= a.bottom)
        Consider(entries_[triggers[a.ref >> 6].entry], e);
    };
    scan(rigidTriggers, rigidTriggerCount, t.left, withTrigger);
    if (t.rigid) scan(staticTriggers, staticTriggerCount, t.left, withTrigger);
    if (rigidSolidCount | staticSolidCount) {
      // A solid before it: the trigger's left edge is within the solid's reach.
      auto withSolid = [&](const Active& a) {
        if (!((meets >> (a.ref & 31)) & 1)) return;
        if (!((a.ref & 32) ? !(a.top < t.bottom || t.top < a.bottom)
                           : a.left <= t.right && a.top >= t.bottom && t.top >= a.bottom))
          return;
        Consider(entries_[solids[a.ref >> 6].entry], e);
      };
      scan(rigidSolids, rigidSolidCount, t.left, withSolid);
      if (t.rigid) scan(staticSolids, staticSolidCount, t.left, withSolid);
    }
    const Active self{t.left, t.right, t.bottom, t.top, (k << 6) | t.layer};
    if (t.rigid)
      rigidTriggers[rigidTriggerCount++] = self;
    else
      staticTriggers[staticTriggerCount++] = self;
    ++k;
  }
}

void TriggerPass::Consider(const Entry& x, const Entry& y) {
  if (x.body == y.body) return;  // colliders of one body never meet
  if (!x.rigid && !y.rigid) return;
  if (!PhysicsLayers::Meets(x.layer, y.layer)) return;
  if (!Touching(x, y)) return;
  found_.push_back({PairKey(x.serial, y.serial), x.slot, y.slot});
}

void TriggerPass::FindSpherePairs() {
  sphereFound_.clear();
  b2World* world = PhysicsWorld::SolverWorld();
  if (!world) return;
  const int slots = PhysicsWorld::SphereSlots();
  for (int k = 0; k < slots; ++k) {
    const SphereCollider* s = PhysicsWorld::SphereAt(k);
    if (!s || !s->isActiveAndEnabled()) continue;
    const Vector2 centre = s->worldCenter();
    const float radius = s->worldRadius();
    if (!PhysicsUnits::IsFinite(centre) || !std::isfinite(radius)) continue;
    b2CircleShape circle;
    circle.m_p = PhysicsUnits::ToMeters(centre);
    circle.m_radius = PhysicsUnits::ToMeters(radius);
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    circle.ComputeAABB(&box, identity, 0);
    const bool sphereBody = SphereHasBody(*s);
    const int layer = s->layer();
    candidates_.clear();
    Collector query(candidates_);
    world->QueryAABB(&query, box);
    for (const b2Fixture* fb : candidates_) {
      const int j = SlotOf(fb);
      const Collider2D* d = PhysicsWorld::ColliderAt(j);
      if (!d) continue;
      if (!sphereBody && !PhysicsWorld::IsRigidbody(fb->GetBody())) continue;
      if (!PhysicsLayers::Meets(layer, PhysicsWorld::LayerOf(fb))) continue;
      if (!ShapeTests::Overlap(circle, identity, *fb->GetShape(), fb->GetBody()->GetTransform())) continue;
      sphereFound_.push_back({SphereKey(s->rt_.serial, d->rt_.serial), k, j});
    }
  }
  SortUnique(sphereFound_);
}

TriggerPass::Pair TriggerPass::MakePair(uint64_t key, Collider2D& a, Collider2D& b) const {
  Collider2D& lo = a.rt_.serial < b.rt_.serial ? a : b;
  Collider2D& hi = &lo == &a ? b : a;
  Pair p;
  p.key = key;
  p.a = &lo;
  p.b = &hi;
  p.bodyA = BodyObjectOf(lo);
  p.bodyB = BodyObjectOf(hi);
  return p;
}

TriggerPass::SpherePair TriggerPass::MakeSpherePair(uint64_t key, SphereCollider& sphere, Collider2D& collider) const {
  SpherePair p;
  p.key = key;
  p.sphere = &sphere;
  p.collider = &collider;
  p.body = BodyObjectOf(collider);
  return p;
}

void TriggerPass::IndexPairs() {
  size_t size = 16;
  while (size < 2 * pairs_.size()) size *= 2;
  index_.assign(size, IndexSlot{});
  indexShift_ = 64 - std::countr_zero(size);
  for (size_t i = 0; i < pairs_.size(); ++i) {
    size_t at = (pairs_[i].key * kHashFactor) >> indexShift_;
    while (index_[at].key != 0) at = (at + 1) & (size - 1);
    index_[at] = {pairs_[i].key, static_cast<uint32_t>(i)};
  }
  indexKept_ = true;
}

int TriggerPass::IndexOf(uint64_t key) const {
  const size_t mask = index_.size() - 1;
  for (size_t at = (key * kHashFactor) >> indexShift_;; at = (at + 1) & mask) {
    if (index_[at].key == key) return static_cast<int>(index_[at].pair);
    if (index_[at].key == 0) return -1;
  }
}

void TriggerPass::MergeColliderPairs() {
  // Most pairs found were there last step: they are looked up, and only the new ones sorted.
  if (!indexKept_) IndexPairs();
  seen_.assign(pairs_.size(), 0);
  fresh_.clear();
  size_t seen = 0;
  for (const Found& f : found_) {
    const int at = IndexOf(f.key);
    if (at < 0) {
      fresh_.push_back(f);
    } else if (!seen_[at]) {
      seen_[at] = 1;
      ++seen;
    }
  }
  if (fresh_.empty() && seen == pairs_.size()) return;  // the same pairs as last step
  SortUnique(fresh_);
  // Last step's pairs and the new ones, in order of their keys (never equal).
  nextPairs_.clear();
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < fresh_.size()) {
    if (j == fresh_.size() || (i < pairs_.size() && pairs_[i].key < fresh_[j].key)) {
      if (seen_[i])
        nextPairs_.push_back(std::move(pairs_[i]));
      else if (pairs_[i].delivered)
        exits_.push_back(std::move(pairs_[i]));
      ++i;
    } else {
      const Found& f = fresh_[j++];
      Pair p = MakePair(f.key, *PhysicsWorld::ColliderAt(f.slotA), *PhysicsWorld::ColliderAt(f.slotB));
      enters_.push_back(p);
      nextPairs_.push_back(std::move(p));
    }
  }
  pairs_.swap(nextPairs_);
  nextPairs_.clear();
  indexKept_ = false;
}

void TriggerPass::Run() {
  FindColliderPairs();
  MergeColliderPairs();
  FindSpherePairs();
  Merge(spherePairs_, sphereFound_, sphereEnters_, sphereExits_, nextSpherePairs_, [this](const Found& f) {
    return MakeSpherePair(f.key, *PhysicsWorld::SphereAt(f.slotA), *PhysicsWorld::ColliderAt(f.slotB));
  });
}

// --- delivering ----------------------------------------------------------------------------

void TriggerPass::Dispatch() {
  if (exits_.empty() && enters_.empty() && sphereExits_.empty() && sphereEnters_.empty()) return;
  // The callbacks due are taken out first (a callback may change the world and make more);
  // the lists taken out keep their room for the next step, unless a callback dispatches too.
  Due own;
  Due& due = dispatching_ ? own : due_;
  due.exits.swap(exits_);
  due.enters.swap(enters_);
  due.sphereExits.swap(sphereExits_);
  due.sphereEnters.swap(sphereEnters_);
  struct Dispatching {
    bool& flag;
    bool was;
    Due& due;
    ~Dispatching() {
      flag = was;
      due.exits.clear();
      due.enters.clear();
      due.sphereExits.clear();
      due.sphereEnters.clear();
    }
  } dispatching{dispatching_, dispatching_, due};
  dispatching_ = true;
  for (const Pair& p : due.exits) DeliverExit(p);
  for (const SpherePair& p : due.sphereExits) DeliverExit(p);
  for (const Pair& p : due.enters) DeliverEnter(p);
  for (const SpherePair& p : due.sphereEnters) DeliverEnter(p);
}

void TriggerPass::DeliverEnter(const Pair& pair) {
  Collider2D* a = pair.a.get();
  Collider2D* b = pair.b.get();
  if (!a || !b) return;
  // A collider that left the world earlier in this dispatch takes part in no further enter.
  if (!a->isActiveAndEnabled() || !b->isActiveAndEnabled()) return;
  if (!PhysicsWorld::FixtureOf(*a) || !PhysicsWorld::FixtureOf(*b)) return;
  if (PairKey(a->rt_.serial, b->rt_.serial) != pair.key) return;
  Pair* live = FindPair(pairs_, pair.key);
  if (!live) return;
  live->delivered = true;
  Send2D(a->gameObject(), pair.bodyA, pair.b, true);
  Send2D(b->gameObject(), pair.bodyB, pair.a, true);
}

void TriggerPass::DeliverExit(const Pair& pair) {
  Collider2D* a = pair.a.get();
  Collider2D* b = pair.b.get();
  if (!a || !b) return;
  Send2D(a->gameObject(), pair.bodyA, pair.b, false);
  Send2D(b->gameObject(), pair.bodyB, pair.a, false);
}

void TriggerPass::DeliverEnter(const SpherePair& pair) {
  SphereCollider* s = pair.sphere.get();
  Collider2D* c = pair.collider.get();
  if (!s || !c) return;
  if (!s->isActiveAndEnabled() || !c->isActiveAndEnabled() || !PhysicsWorld::FixtureOf(*c)) return;
  if (SphereKey(s->rt_.serial, c->rt_.serial) != pair.key) return;
  SpherePair* live = FindPair(spherePairs_, pair.key);
  if (!live) return;
  live->delivered = true;
  Send3D(Weak<GameObject>(s->gameObject()), pair.collider, true);
  Send3D(Weak<GameObject>(c->gameObject()), pair.sphere, true);
  if (pair.body) Send3D(pair.body, pair.sphere, true);
}

void TriggerPass::DeliverExit(const SpherePair& pair) {
  SphereCollider* s = pair.sphere.get();
  Collider2D* c = pair.collider.get();
  if (!s || !c) return;
  Send3D(Weak<GameObject>(s->gameObject()), pair.collider, false);
  Send3D(Weak<GameObject>(c->gameObject()), pair.sphere, false);
  if (pair.body) Send3D(pair.body, pair.sphere, false);
}

void TriggerPass::ColliderDestroyed(uint32_t serial) {
  indexKept_ = false;
  std::vector<Pair> due;
  std::erase_if(pairs_, [&](Pair& p) {
    if (!KeyNames(p.key, serial)) return false;
    if (p.delivered) due.push_back(std::move(p));
    return true;
  });
  std::erase_if(enters_, [&](const Pair& p) { return KeyNames(p.key, serial); });
  std::erase_if(exits_, [&](Pair& p) {
    if (!KeyNames(p.key, serial)) return false;
    due.push_back(std::move(p));
    return true;
  });
  std::vector<SpherePair> sphereDue;
  std::erase_if(spherePairs_, [&](SpherePair& p) {
    if (static_cast<uint32_t>(p.key) != serial) return false;
    if (p.delivered) sphereDue.push_back(std::move(p));
    return true;
  });
  std::erase_if(sphereEnters_, [&](const SpherePair& p) { return static_cast<uint32_t>(p.key) == serial; });
  for (const Pair& p : due) DeliverExit(p);
  for (const SpherePair& p : sphereDue) DeliverExit(p);
}

void TriggerPass::SphereDestroyed(uint32_t serial) {
  std::vector<SpherePair> due;
  std::erase_if(spherePairs_, [&](SpherePair& p) {
    if (static_cast<uint32_t>(p.key >> 32) != serial) return false;
    if (p.delivered) due.push_back(std::move(p));
    return true;
  });
  std::erase_if(sphereEnters_, [&](const SpherePair& p) { return static_cast<uint32_t>(p.key >> 32) == serial; });
  for (const SpherePair& p : due) DeliverExit(p);
}

void TriggerPass::Clear() {
  pairs_.clear();
  indexKept_ = false;
  spherePairs_.clear();
  enters_.clear();
  exits_.clear();
  sphereEnters_.clear();
  sphereExits_.clear();
  found_.clear();
  sphereFound_.clear();
  candidates_.clear();
  entries_.clear();
  spareSolids_.clear();
  spareTriggers_.clear();
  walked_.clear();
  solids_.clear();
  triggers_.clear();
  layers_ = rigidLayers_ = 0;
  entriesVersion_ = 0;
}
