// The outlines of the named shapes, in a unit box centred on the origin (x and y from -0.5 to
// 0.5, pointing along +x, the direction of flight), fanned into triangles from the centre.
#pragma once
#include <string>
#include <vector>

#include "platform/Vector2.h"

class ShapeGeometry {
public:
  // The outline of a shape by name, counter-clockwise; null for a name that is not a shape.
  static const std::vector<Vector2>* Outline(const std::string& name);
  static bool Exists(const std::string& name) { return Outline(name) != nullptr; }
  // A rounded rectangle for a box of this size: round corners whatever its proportions, in
  // the same unit box.
  static std::vector<Vector2> RoundRect(float width, float height);
  // Every shape name, for diagnostics.
  static std::string Names();
};
