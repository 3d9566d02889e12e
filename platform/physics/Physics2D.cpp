/*
 * Answers overlap and ray queries against the solver world, and forwards gravity, layer and sync
 * settings to PhysicsWorld and PhysicsLayers. A query first runs BeforeQuery, then gets candidate
 * fixtures from Box2D, maps them to colliders and drops those the Selector refuses. Candidates
 * from a box query still need an exact shape or point test, while the solver's ray cast reports
 * true hits. Results are sorted, rays by distance and overlaps by serial, so the solver's report
 * order never shows. Ray queries share static scratch buffers, so they must run one at a time.
 */
#include "platform/physics/Physics2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsUnits.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeTests.h"

using PhysicsUnits::ToMeters;
using PhysicsUnits::ToUnits;

namespace {
// Rays longer than this are cut to it, so that the solver's segment stays finite.
constexpr float kLongestRay = 1e6f;

bool g_queriesHitTriggers = true;
bool g_autoSync = false;

// Has to run before a query reads the solver world: with auto-sync on, this is where moved
// transforms reach the bodies.
void BeforeQuery() {
  PhysicsWorld::EnsureInstalled();
  if (g_autoSync) PhysicsWorld::SyncPoses();
}

// Which colliders a query keeps.
struct Selector {
  uint32_t mask = ~0u;
  bool triggers = true;
  // The collider a query is made for, compared by address; null skips none.
  const Collider2D* skip = nullptr;

  // The global trigger flag is read here, when the selector is built, so a mask query follows the
  // setting of that moment. ByFilter ignores the flag and takes the filter's own.
  static Selector ByMask(int layerMask) { return {static_cast<uint32_t>(layerMask), g_queriesHitTriggers, nullptr}; }
  static Selector ByFilter(const ContactFilter2D& f) {
    return {f.useLayerMask ? static_cast<uint32_t>(f.layerMask) : ~0u, f.useTriggers, nullptr};
  }
  bool Accepts(const Collider2D& c) const {
    if (&c == skip) return false;
    if (c.isTrigger() && !triggers) return false;
    return (mask & PhysicsLayers::Bit(c.layer())) != 0;
  }
};

// Gathers what the broad phase reports. Box2D tests only bounding boxes here, and enlarged ones,
// so an entry in `found` may not touch the queried area at all; callers must test the shape
// itself. Returning true keeps the query going.
struct Collector : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(fixture);
    return true;
  }
};

// Box2D reports ray hits in no set order, so they are gathered whole and sorted by the caller.
struct RayCollector : b2RayCastCallback {
  struct Hit {
    b2Fixture* fixture;
    b2Vec2 point, normal;
    float fraction;
  };
  std::vector<Hit> hits;
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    hits.push_back({fixture, point, normal, fraction});
    return 1.0f;  // keep going over the whole ray
  }
};

// Colliders whose shapes overlap `shape` placed at `xf`, kept by the selector, in serial order.
std::vector<Collider2D*> Overlapping(const b2Shape& shape, const b2Transform& xf, const Selector& selector) {
  std::vector<Collider2D*> out;
  b2World* world = PhysicsWorld::SolverWorld();
  if (!world) return out;
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  Collector query;
  world->QueryAABB(&query, box);
  for (b2Fixture* f : query.found) {
    Collider2D* c = PhysicsWorld::ColliderOf(f);
    // The cheap checks come first, so that the exact shape test runs only for colliders the query
    // could return.
    if (!c || !selector.Accepts(*c)) continue;
    if (!ShapeTests::Overlap(shape, xf, *f->GetShape(), f->GetBody()->GetTransform())) continue;
    out.push_back(c);
  }
  // Sorting by serial gives a repeatable order and brings equal pointers together, which
  // std::unique needs to remove a collider reported twice.
  std::sort(out.begin(), out.end(),
            [](const Collider2D* a, const Collider2D* b) { return PhysicsWorld::SerialOf(*a) < PhysicsWorld::SerialOf(*b); });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::vector<Collider2D*> CircleOverlap(const Vector2& point, float radius, const Selector& selector) {
  // A NaN or infinite value must not reach the solver's boxes. A radius of 0 is allowed; a
  // negative one finds nothing.
  if (!PhysicsUnits::IsFinite(point) || !std::isfinite(radius) || radius < 0) return {};
  b2CircleShape circle;
  circle.m_p = ToMeters(point);
  circle.m_radius = ToMeters(radius);
  // The centre already holds the world position in metres, so the transform must add nothing.
  b2Transform identity;
  identity.SetIdentity();
  return Overlapping(circle, identity, selector);
}

// Never grows `results`: its size is the capacity. With 6 found and 4 entries, the first 4 are
// written and 4 is returned; an empty vector takes none.
int Fill(const std::vector<Collider2D*>& found, std::vector<Ref<Collider2D>>& results) {
  const size_t n = std::min(found.size(), results.size());
  for (size_t i = 0; i < n; ++i) results[i] = found[i];
  return static_cast<int>(n);
}

// Equal distances are common, as each collider around the origin is hit at 0. The serial breaks
// such ties, since std::sort alone keeps no order among equals.
bool SortHits(const RaycastHit2D& a, const RaycastHit2D& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  return PhysicsWorld::SerialOf(*a.collider) < PhysicsWorld::SerialOf(*b.collider);
}

// Every hit of the ray, nearest first, into `hits` (cleared first). Queries never call game
// code, so one set of scratch buffers serves them all.
void CastRay(const Vector2& origin, const Vector2& direction, float distance, const Selector& selector,
             std::vector<RaycastHit2D>& hits) {
  hits.clear();
  BeforeQuery();
  b2World* world = PhysicsWorld::SolverWorld();
  const Vector2 dir = direction.normalized();
  // NaN has to be refused here, because std::clamp would let it through into the segment's end
  // point.
  if (!world || dir == Vector2::zero() || !PhysicsUnits::IsFinite(origin) || std::isnan(distance)) return;
  // An infinite distance becomes 1e6. A negative one becomes 0, which leaves only the colliders
  // that contain the origin.
  const float length = std::clamp(distance, 0.0f, kLongestRay);
  const b2Vec2 start = ToMeters(origin);

  // Colliders that contain the origin.
  static std::vector<const Collider2D*> inside;
  inside.clear();
  b2AABB at;
  // A box of no size, at the origin: the broad phase returns the fixtures whose boxes cover that
  // point, and TestPoint below decides.
  at.lowerBound = at.upperBound = start;
  static Collector query;
  query.found.clear();
  world->QueryAABB(&query, at);
  for (b2Fixture* f : query.found) {
    Collider2D* c = PhysicsWorld::ColliderOf(f);
    if (!c || !selector.Accepts(*c) || !f->TestPoint(start)) continue;
    if (std::find(inside.begin(), inside.end(), c) != inside.end()) continue;
    inside.push_back(c);
    RaycastHit2D hit;
    hit.collider = c;
    hit.point = origin;
    // There is no surface crossing to take a normal from, so the hit faces back along the ray. Its
    // distance is left at the default of RaycastHit2D.
    hit.normal = -dir;
    hits.push_back(hit);
  }

  // Box2D's ray cast requires a segment with some length, so a ray of length 0 ends with the
  // containing colliders.
  if (length > 0) {
    static RayCollector ray;
    ray.hits.clear();
    world->RayCast(&ray, start, ToMeters(origin + dir * length));
    for (const RayCollector::Hit& h : ray.hits) {
      Collider2D* c = PhysicsWorld::ColliderOf(h.fixture);
      if (!c || !selector.Accepts(*c)) continue;
      // Already reported at the origin; without this check a collider could appear twice, once for
      // its far or near edge.
      if (std::find(inside.begin(), inside.end(), c) != inside.end()) continue;
      RaycastHit2D hit;
      hit.collider = c;
      hit.point = ToUnits(h.point);
      hit.normal = {h.normal.x, h.normal.y};
      // The solver's fraction is relative to the cut ray, so it is turned into a distance with
      // `length`, not `distance`.
      hit.distance = h.fraction * length;
      // The fraction is given relative to the distance asked for. With distance 4e6 the ray is cut
      // to 1e6, so a solver fraction of 0.5 gives distance 5e5 and fraction 0.125. For an infinite
      // distance the division would give 0 for every hit, so the solver's fraction stands.
      hit.fraction = std::isinf(distance) ? h.fraction : hit.distance / distance;
      hits.push_back(hit);
    }
  }
  std::sort(hits.begin(), hits.end(), SortHits);
}

std::vector<RaycastHit2D> CastRay(const Vector2& origin, const Vector2& direction, float distance,
                                  const Selector& selector) {
  std::vector<RaycastHit2D> hits;
  CastRay(origin, direction, distance, selector, hits);
  return hits;
}

// The nearest hits into the caller's array, through a reused buffer.
int CastRayInto(const Vector2& origin, const Vector2& direction, float distance, const Selector& selector,
                RaycastHit2D* results, int maxResults) {
  // Returns before any query work, so a call without room for results does not sync transforms
  // either.
  if (!results || maxResults <= 0) return 0;
  static std::vector<RaycastHit2D> hits;
  CastRay(origin, direction, distance, selector, hits);
  const int n = std::min(static_cast<int>(hits.size()), maxResults);
  for (int i = 0; i < n; ++i) results[i] = hits[i];
  // Drops the hits but keeps the buffer's capacity, so that later casts seldom allocate and no hit
  // lingers in the static vector.
  hits.clear();
  return n;
}

// Meets each candidate at its own depth: finds where the ray crosses the plane of the collider's
// z, then tests that point against the flat shape.
std::vector<RaycastHit2D> IntersectRay(const Ray& ray, float distance, const Selector& selector) {
  std::vector<RaycastHit2D> hits;
  BeforeQuery();
  b2World* world = PhysicsWorld::SolverWorld();
  const Vector3 dir = ray.direction.normalized();
  if (!world || dir == Vector3::zero() || std::isnan(distance) || distance < 0) return hits;
  // A ray almost parallel to the planes would make the division by dir.z below blow up.
  if (std::fabs(dir.z) < 1e-6f) return hits;
  // Only colliders under the ray's track on the plane can be met.
  const Vector2 from(ray.origin), to(ray.origin + dir * std::min(distance, kLongestRay));
  b2AABB track;
  // The ray may run either way along x and y, so the corners are sorted: a track from (3, 1) to
  // (1, 4) gives the box (1, 1) to (3, 4).
  track.lowerBound = ToMeters(Vector2::Min(from, to));
  track.upperBound = ToMeters(Vector2::Max(from, to));
  static Collector query;
  query.found.clear();
  world->QueryAABB(&query, track);
  for (b2Fixture* f : query.found) {
    Collider2D* c = PhysicsWorld::ColliderOf(f);
    if (!c || !selector.Accepts(*c)) continue;
    // Solves origin.z + dir.z * t = z. From z = -10 with dir.z = 0.5, a collider at z = 0 gives t
    // = 20. As dir has unit length, t is also the distance along the ray.
    const float t = (c->transform().position().z - ray.origin.z) / dir.z;
    // Written as a negated comparison so that a NaN t is dropped too, along with planes behind the
    // origin.
    if (!(t >= 0) || t > distance) continue;
    const Vector3 p = ray.origin + dir * t;
    if (!f->TestPoint(ToMeters(Vector2(p)))) continue;
    RaycastHit2D hit;
    hit.collider = c;
    hit.point = Vector2(p);
    hit.distance = t;
    // Avoids 0 / 0 when the distance is 0; an infinite distance has no meaningful share, so it
    // reports 0 as well.
    hit.fraction = std::isinf(distance) || distance == 0 ? 0.0f : t / distance;
    hits.push_back(hit);
  }
  std::sort(hits.begin(), hits.end(), SortHits);
  return hits;
}

// Takes the front of an already sorted list, so the hits kept are the nearest ones. A null array
// or a count of 0 or less copies nothing.
int CopyHits(const std::vector<RaycastHit2D>& hits, RaycastHit2D* results, int maxResults) {
  if (!results || maxResults <= 0) return 0;
  const int n = std::min(static_cast<int>(hits.size()), maxResults);
  for (int i = 0; i < n; ++i) results[i] = hits[i];
  return n;
}
}  // namespace

// --- settings ------------------------------------------------------------------------------

Vector2 Physics2D::gravity() { return PhysicsWorld::Gravity(); }
void Physics2D::SetGravity(const Vector2& gravity) { PhysicsWorld::SetGravity(gravity); }
bool Physics2D::queriesHitTriggers() { return g_queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) {
  PhysicsWorld::EnsureInstalled();
  g_queriesHitTriggers = hit;
}
bool Physics2D::autoSyncTransforms() { return g_autoSync; }
void Physics2D::SetAutoSyncTransforms(bool sync) {
  PhysicsWorld::EnsureInstalled();
  g_autoSync = sync;
}
void Physics2D::SyncTransforms() { PhysicsWorld::SyncTransforms(); }

// Must match the initial values of the two flags at the top.
void Physics2D::ResetSettings() {
  g_queriesHitTriggers = true;
  g_autoSync = false;
}

// --- layers --------------------------------------------------------------------------------

void Physics2D::AddLayerSetup(std::function<void()> setup) {
  PhysicsWorld::EnsureInstalled();
  PhysicsLayers::AddSetup(std::move(setup));
}

void Physics2D::SetLayerName(int layer, const std::string& name) {
  PhysicsWorld::EnsureInstalled();
  PhysicsLayers::SetName(layer, name);
}
std::string Physics2D::LayerToName(int layer) { return PhysicsLayers::Name(layer); }
int Physics2D::NameToLayer(const std::string& name) { return PhysicsLayers::FromName(name); }

// Sets one bit per known name: with the built-in names, "Default" (0) and "Water" (4) give 1 + 16
// = 17. Repeated names change nothing, and no names give 0, which selects no layer.
int Physics2D::GetMask(std::initializer_list<std::string> names) {
  uint32_t mask = 0;
  for (const std::string& name : names) {
    const int layer = PhysicsLayers::FromName(name);
    if (layer < 0)
      Log::Warn("Physics2D.GetMask: no layer is named '", name, "'");
    else
      mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  PhysicsWorld::EnsureInstalled();
  PhysicsLayers::SetIgnore(a, b, ignore);
  // Comes after the matrix has its new bits, since filtering again before that would use the old
  // ones.
  PhysicsWorld::RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return PhysicsLayers::Ignored(a, b); }
int Physics2D::GetLayerCollisionMask(int layer) { return static_cast<int>(PhysicsLayers::Mask(layer)); }

void Physics2D::SetLayerCollisionMask(int layer, int mask) {
  PhysicsWorld::EnsureInstalled();
  PhysicsLayers::SetMask(layer, static_cast<uint32_t>(mask));
  PhysicsWorld::RefilterAll();
}

// --- overlaps ------------------------------------------------------------------------------

int Physics2D::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                               std::vector<Ref<Collider2D>>& results) {
  BeforeQuery();
  const b2Fixture* f = PhysicsWorld::FixtureOf(collider);
  // A collider without a fixture has no shape to test, so it overlaps nothing and `results` stays
  // untouched.
  if (!f) return 0;
  Selector selector = Selector::ByFilter(filter);
  // The shape overlaps itself, so the collider would otherwise be among its own results.
  selector.skip = &collider;
  return Fill(Overlapping(*f->GetShape(), f->GetBody()->GetTransform(), selector), results);
}

Ref<Collider2D> Physics2D::OverlapCircle(const Vector2& point, float radius, int layerMask) {
  BeforeQuery();
  const std::vector<Collider2D*> found = CircleOverlap(point, radius, Selector::ByMask(layerMask));
  // The front has the lowest serial: with several overlaps the collider that joined first wins,
  // not the one closest to the centre.
  return found.empty() ? Ref<Collider2D>() : Ref<Collider2D>(found.front());
}

int Physics2D::OverlapCircle(const Vector2& point, float radius, const ContactFilter2D& filter,
                             std::vector<Ref<Collider2D>>& results) {
  BeforeQuery();
  return Fill(CircleOverlap(point, radius, Selector::ByFilter(filter)), results);
}

std::vector<Ref<Collider2D>> Physics2D::OverlapCircleAll(const Vector2& point, float radius, int layerMask) {
  BeforeQuery();
  const std::vector<Collider2D*> found = CircleOverlap(point, radius, Selector::ByMask(layerMask));
  return {found.begin(), found.end()};
}

// Builds the whole list to find the collider with the lowest serial, so it costs as much as
// OverlapPointAll.
Ref<Collider2D> Physics2D::OverlapPoint(const Vector2& point, int layerMask) {
  const std::vector<Ref<Collider2D>> all = OverlapPointAll(point, layerMask);
  return all.empty() ? Ref<Collider2D>() : all.front();
}

std::vector<Ref<Collider2D>> Physics2D::OverlapPointAll(const Vector2& point, int layerMask) {
  BeforeQuery();
  std::vector<Ref<Collider2D>> out;
  b2World* world = PhysicsWorld::SolverWorld();
  if (!world || !PhysicsUnits::IsFinite(point)) return out;
  const b2Vec2 p = ToMeters(point);
  b2AABB at;
  at.lowerBound = at.upperBound = p;
  Collector query;
  world->QueryAABB(&query, at);
  const Selector selector = Selector::ByMask(layerMask);
  std::vector<Collider2D*> found;
  for (b2Fixture* f : query.found)
    if (Collider2D* c = PhysicsWorld::ColliderOf(f); c && selector.Accepts(*c) && f->TestPoint(p)) found.push_back(c);
  // As in Overlapping: the order by serial is part of the result, and it lets std::unique remove
  // repeats.
  std::sort(found.begin(), found.end(),
            [](const Collider2D* a, const Collider2D* b) { return PhysicsWorld::SerialOf(*a) < PhysicsWorld::SerialOf(*b); });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return {found.begin(), found.end()};
}

// --- rays ----------------------------------------------------------------------------------

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance, int layerMask) {
  RaycastHit2D hit;
  // On a miss nothing is written, and the default hit is returned.
  CastRayInto(origin, direction, distance, Selector::ByMask(layerMask), &hit, 1);
  return hit;
}

int Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance, int layerMask,
                       RaycastHit2D* results, int maxResults) {
  return CastRayInto(origin, direction, distance, Selector::ByMask(layerMask), results, maxResults);
}

int Physics2D::Raycast(const Vector2& origin, const Vector2& direction, const ContactFilter2D& filter,
                       std::vector<RaycastHit2D>& results, float distance) {
  // The vector's current size is the limit, so the caller must size it beforehand; an empty one
  // gets no hits.
  return CastRayInto(origin, direction, distance, Selector::ByFilter(filter), results.data(),
                     static_cast<int>(results.size()));
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(const Vector2& origin, const Vector2& direction, float distance,
                                                int layerMask) {
  return CastRay(origin, direction, distance, Selector::ByMask(layerMask));
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, int layerMask) {
  // Gathers and sorts every hit, then keeps the nearest.
  const std::vector<RaycastHit2D> hits = IntersectRay(ray, distance, Selector::ByMask(layerMask));
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Ray& ray, float distance, int layerMask) {
  return IntersectRay(ray, distance, Selector::ByMask(layerMask));
}

int Physics2D::GetRayIntersection(const Ray& ray, float distance, int layerMask, RaycastHit2D* results,
                                  int maxResults) {
  return CopyHits(IntersectRay(ray, distance, Selector::ByMask(layerMask)), results, maxResults);
}
