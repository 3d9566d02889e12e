// Exact overlap tests between solver shapes, at rest and along a straight sweep.
// Polygons are tested without the solver's skin, so a box overlaps exactly where it is drawn.
#pragma once
#include <box2d/b2_collision.h>
#include <box2d/b2_shape.h>

namespace ShapeTests {

// True when the two shapes share area (touching edges do not count).
bool Overlap(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB);

// True when the shapes overlap at any moment while each moves in a straight line from its
// start transform to its end transform (rotation is taken from the end transforms).
bool OverlapSwept(const b2Shape& a, const b2Transform& startA, const b2Transform& endA, const b2Shape& b,
                  const b2Transform& startB, const b2Transform& endB);

// The smallest half-extent of a shape: how far it may move in one step before a sweep is due.
float MinExtent(const b2Shape& shape);

}  // namespace ShapeTests
