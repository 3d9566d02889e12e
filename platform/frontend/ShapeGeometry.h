// The outlines of the named shapes, in a unit box centred on the origin (x and y from -0.5 to
// 0.5, pointing along +x, the direction of flight), fanned into triangles from the centre.
// Most shapes are one outline; the digits "digit0".."digit9" are the bars of a seven-segment
// figure.
#pragma once
#include <string>
#include <vector>

#include "platform/Vector2.h"

class ShapeGeometry {
public:
  using Part = std::vector<Vector2>;
  // The outlines that make a shape, each counter-clockwise; null for a name that is not a shape.
  static const std::vector<Part>* Parts(const std::string& name);
  // The first (for most shapes the only) outline; null for a name that is not a shape.
  static const Part* Outline(const std::string& name);
  static bool Exists(const std::string& name) { return Parts(name) != nullptr; }
  // The middle of an outline's corners, from which it is fanned.
  static Vector2 Centre(const Part& part);
  // A rounded rectangle for a box of this size: round corners whatever its proportions, in
  // the same unit box.
  static std::vector<Vector2> RoundRect(float width, float height);
  static void RoundRect(float width, float height, std::vector<Vector2>& out);
  // The shapes of a single outline (all but the digits), in name order.
  static std::vector<std::string> SingleOutlineNames();
  // Every shape name, for diagnostics.
  static std::string Names();
};
