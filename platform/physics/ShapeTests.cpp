#include "platform/physics/ShapeTests.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

namespace {
bool BothCircles(const b2Shape& a, const b2Shape& b) {
  return a.GetType() == b2Shape::e_circle && b.GetType() == b2Shape::e_circle;
}

b2DistanceProxy ProxyOf(const b2Shape& shape) {
  b2DistanceProxy proxy;
  proxy.Set(&shape, 0);
  // The polygon skin is a solver margin, not part of the shape the game sees.
  if (shape.GetType() == b2Shape::e_polygon) proxy.m_radius = 0;
  return proxy;
}

// A circle against a convex polygon, without the polygon's skin.
bool CircleOverlapsPolygon(const b2CircleShape& circle, const b2Transform& xfC, const b2PolygonShape& polygon,
                           const b2Transform& xfP) {
  const b2Vec2 centre = b2MulT(xfP, b2Mul(xfC, circle.m_p));
  const float r = circle.m_radius;
  float separation = -b2_maxFloat;
  int face = 0;
  for (int i = 0; i < polygon.m_count; ++i) {
    const float s = b2Dot(polygon.m_normals[i], centre - polygon.m_vertices[i]);
    if (s >= r) return false;
    if (s > separation) {
      separation = s;
      face = i;
    }
  }
  if (separation <= 0) return true;  // the centre is inside
  const b2Vec2 v1 = polygon.m_vertices[face];
  const b2Vec2 v2 = polygon.m_vertices[face + 1 < polygon.m_count ? face + 1 : 0];
  if (b2Dot(centre - v1, v2 - v1) <= 0) return b2DistanceSquared(centre, v1) < r * r;
  if (b2Dot(centre - v2, v1 - v2) <= 0) return b2DistanceSquared(centre, v2) < r * r;
  return true;  // facing the edge, nearer than r
}

// A box with its sides along the axes, as SetAsBox makes one: its faces bottom, right, top,
// left, so its corners run from the lower left round against the clock.
bool UprightBox(const b2PolygonShape& p) {
  const b2Vec2* n = p.m_normals;
  return p.m_count == 4 && n[0].x == 0 && n[0].y == -1 && n[1].x == 1 && n[1].y == 0 && n[2].x == 0 && n[2].y == 1 &&
         n[3].x == -1 && n[3].y == 0;
}

// Not turned at all: rotating by it moves no point, not even by a rounding. (A position not a
// number takes the general way, where zero times it is not zero.)
bool Unturned(const b2Transform& xf) {
  return xf.q.c == 1 && xf.q.s == 0 && std::isfinite(xf.p.x) && std::isfinite(xf.p.y);
}

// The largest separation of `b` from `a` along `a`'s face normals: positive means apart by at
// least that much, negative means `b` reaches that deep past every face of `a`.
float MaxSeparation(const b2PolygonShape& a, const b2Transform& xfA, const b2PolygonShape& b, const b2Transform& xfB) {
  const b2Transform xf = b2MulT(xfA, xfB);  // b's frame seen from a's
  b2Vec2 points[b2_maxPolygonVertices];
  for (int j = 0; j < b.m_count; ++j) points[j] = b2Mul(xf, b.m_vertices[j]);
  float best = -b2_maxFloat;
  for (int i = 0; i < a.m_count; ++i) {
    const b2Vec2 n = a.m_normals[i];
    const b2Vec2 v = a.m_vertices[i];
    float nearest = b2_maxFloat;
    for (int j = 0; j < b.m_count; ++j) nearest = std::min(nearest, b2Dot(n, points[j] - v));
    best = std::max(best, nearest);
  }
  return best;
}

// The same for two upright boxes, neither turned, `offset` b's place less a's. Along each of
// a's faces the nearest corner of b is the one facing it, two faces on: the same sum the loop
// above keeps, worked out once (unturned frames move no point, not even by a rounding).
float UprightSeparation(const b2PolygonShape& a, const b2PolygonShape& b, const b2Vec2& offset) {
  float best = -b2_maxFloat;
  for (int i = 0; i < 4; ++i) {
    const b2Vec2 corner = b.m_vertices[(i + 2) & 3] + offset;
    best = std::max(best, b2Dot(a.m_normals[i], corner - a.m_vertices[i]));
  }
  return best;
}

// Two convex polygons, without their skin. Plainly apart or plainly overlapping is told by
// their face normals alone; within a hair of touching the distance decides, as for other pairs.
bool PolygonsOverlap(const b2PolygonShape& a, const b2Transform& xfA, const b2PolygonShape& b, const b2Transform& xfB,
                     bool& decided) {
  constexpr float kClear = 1e-3f;  // metres; far beyond the distance's own round-off
  const bool upright = Unturned(xfA) && Unturned(xfB) && UprightBox(a) && UprightBox(b);
  const float fromA = upright ? UprightSeparation(a, b, xfB.p - xfA.p) : MaxSeparation(a, xfA, b, xfB);
  if (fromA > kClear) {
    decided = true;
    return false;
  }
  const float fromB = upright ? UprightSeparation(b, a, xfA.p - xfB.p) : MaxSeparation(b, xfB, a, xfA);
  const float separation = std::max(fromA, fromB);
  decided = separation > kClear || separation < -kClear;
  return separation < 0;
}

// Squared distance from the origin to the segment p0-p1.
float SegmentDistanceSquared(const b2Vec2& p0, const b2Vec2& p1) {
  const b2Vec2 d = p1 - p0;
  const float len2 = b2Dot(d, d);
  float t = len2 > 0 ? -b2Dot(p0, d) / len2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const b2Vec2 closest = p0 + t * d;
  return b2Dot(closest, closest);
}
}  // namespace

namespace ShapeTests {

bool Overlap(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB) {
  if (BothCircles(a, b)) {
    const auto& ca = static_cast<const b2CircleShape&>(a);
    const auto& cb = static_cast<const b2CircleShape&>(b);
    const b2Vec2 d = b2Mul(xfB, cb.m_p) - b2Mul(xfA, ca.m_p);
    const float r = ca.m_radius + cb.m_radius;
    return b2Dot(d, d) < r * r;
  }
  if (a.GetType() == b2Shape::e_circle && b.GetType() == b2Shape::e_polygon)
    return CircleOverlapsPolygon(static_cast<const b2CircleShape&>(a), xfA, static_cast<const b2PolygonShape&>(b), xfB);
  if (a.GetType() == b2Shape::e_polygon && b.GetType() == b2Shape::e_circle)
    return CircleOverlapsPolygon(static_cast<const b2CircleShape&>(b), xfB, static_cast<const b2PolygonShape&>(a), xfA);
  if (a.GetType() == b2Shape::e_polygon && b.GetType() == b2Shape::e_polygon) {
    bool decided = false;
    const bool overlap = PolygonsOverlap(static_cast<const b2PolygonShape&>(a), xfA,
                                         static_cast<const b2PolygonShape&>(b), xfB, decided);
    if (decided) return overlap;
  }
  b2DistanceInput input;
  input.proxyA = ProxyOf(a);
  input.proxyB = ProxyOf(b);
  input.transformA = xfA;
  input.transformB = xfB;
  input.useRadii = true;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  return output.distance < 10.0f * b2_epsilon;
}

bool OverlapSwept(const b2Shape& a, const b2Transform& startA, const b2Transform& endA, const b2Shape& b,
                  const b2Transform& startB, const b2Transform& endB) {
  if (BothCircles(a, b)) {
    // Relative motion of B's centre seen from A's centre: a segment against a circle.
    const auto& ca = static_cast<const b2CircleShape&>(a);
    const auto& cb = static_cast<const b2CircleShape&>(b);
    const b2Vec2 rel0 = b2Mul(startB, cb.m_p) - b2Mul(startA, ca.m_p);
    const b2Vec2 rel1 = b2Mul(endB, cb.m_p) - b2Mul(endA, ca.m_p);
    const float r = ca.m_radius + cb.m_radius;
    return SegmentDistanceSquared(rel0, rel1) < r * r;
  }
  if (Overlap(a, endA, b, endB)) return true;
  b2Transform fromA = endA, fromB = endB;
  fromA.p = startA.p;
  fromB.p = startB.p;
  if (Overlap(a, fromA, b, fromB)) return true;
  b2ShapeCastInput input;
  input.proxyA.Set(&a, 0);
  input.proxyB.Set(&b, 0);
  input.transformA = fromA;
  input.transformB = fromB;
  input.translationB = (endB.p - startB.p) - (endA.p - startA.p);
  b2ShapeCastOutput output;
  return b2ShapeCast(&output, &input) && output.lambda <= 1.0f;
}

float MinExtent(const b2Shape& shape) {
  if (shape.GetType() == b2Shape::e_circle) return shape.m_radius;
  b2AABB box;
  shape.ComputeAABB(&box, b2Transform(b2Vec2_zero, b2Rot(0)), 0);
  const b2Vec2 e = box.GetExtents();
  return std::min(e.x, e.y);
}

}  // namespace ShapeTests
