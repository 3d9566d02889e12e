// Where new particles appear and which way they go: a circle (outwards in the x-y plane),
// a cone or a box (along the shape's +z), placed, turned and scaled inside the system.
#pragma once
#include <cmath>

#include "platform/Quaternion.h"
#include "platform/Vector3.h"

class ParticleRandom;

enum class ParticleSystemShapeType { Circle, Cone, Box };

struct ParticleShapeModule {
  // Off: every particle starts at the system's origin, going along +z.
  bool enabled = true;
  ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
  float radius = 1;
  // 1 emits from the whole area, 0 from the edge only.
  float radiusThickness = 1;
  // Degrees of the circle (or cone base) used, from the +x axis.
  float arc = 360;
  // Cone opening, degrees from its axis.
  float angle = 25;
  // Placement of the shape in the system's local frame. The scale stretches positions
  // (the box's size is its scale); directions only turn with the rotation.
  Vector3 position;
  Vector3 rotation;  // Euler degrees
  Vector3 scale = Vector3::one();

  // A start position and unit direction in the system's local frame.
  void Sample(ParticleRandom& random, Vector3& position, Vector3& direction) const;

private:
  // The turn of `rotation`, kept while `rotation` stays the same to the bit: every new
  // particle needs it, and it costs three sines and cosines.
  const Quaternion& Turn() const;
  mutable Vector3 turnFrom_{std::nanf(""), 0, 0};
  mutable Quaternion turn_ = Quaternion::Euler(turnFrom_);
};
