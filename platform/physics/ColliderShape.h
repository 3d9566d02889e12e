// Room for the solver shape a collider builds: one circle or one polygon, in metres,
// in the frame of the body that carries the collider.
#pragma once
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

struct ColliderShape {
  b2CircleShape circle;
  b2PolygonShape polygon;
};
