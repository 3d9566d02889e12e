/*
 * Builds the corner lists of named figures from a few arithmetic helpers and hands out pointers
 * into tables that are filled on first use and not changed afterwards. SingleShapes holds the
 * figures made of one outline; Shapes wraps each of those in a list of one and adds the ten
 * digits, and lookups by name read that second table. RoundRect stands apart: it computes a fresh
 * outline for a given box and touches no table.
 */
#include "platform/frontend/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {
constexpr float kPi = 3.14159265f;

// Corners run counter-clockwise from startDegrees. The octagon starts at 22.5 so that flat sides,
// not corners, face the axes; its corners then reach only 0.5 * cos(22.5°), about 0.46, along x
// and y.
std::vector<Vector2> Regular(int corners, float startDegrees, float radius = 0.5f) {
  std::vector<Vector2> points;
  for (int i = 0; i < corners; ++i) {
    const float a = (startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(corners)) * kPi / 180.0f;
    points.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return points;
}

// Tips and notches alternate, 180 / tips degrees apart, the first tip straight up. Star(5, 0.45)
// puts a tip at 90° with radius 0.5, then a notch at 126° with radius 0.225.
std::vector<Vector2> Star(int tips, float inner) {
  std::vector<Vector2> points;
  for (int i = 0; i < tips * 2; ++i) {
    const float r = i % 2 == 0 ? 0.5f : 0.5f * inner;
    const float a = (90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(tips)) * kPi / 180.0f;
    points.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return points;
}

// Corner radii as fractions of the unit box's width and height.
void RoundedBox(float rx, float ry, std::vector<Vector2>& points) {
  points.clear();
  const float cx = 0.5f - rx, cy = 0.5f - ry;
  // The order matches the arcs below: bottom right from -90°, then top right, top left and bottom
  // left, a quarter turn each, so the 20 points make one counter-clockwise outline. With rx and ry
  // 0.18 the first arc runs from (0.32, -0.5) to (0.5, -0.32). Radii above 0.5 would make the
  // centres change sides and the outline cross itself.
  const Vector2 centres[4] = {{cx, -cy}, {cx, cy}, {-cx, cy}, {-cx, -cy}};
  for (int corner = 0; corner < 4; ++corner)
    for (int step = 0; step <= 4; ++step) {
      const float a = (static_cast<float>(corner) * 90.0f - 90.0f + static_cast<float>(step) * 22.5f) * kPi / 180.0f;
      points.push_back({centres[corner].x + rx * std::cos(a), centres[corner].y + ry * std::sin(a)});
    }
}
std::vector<Vector2> RoundedBox(float rx, float ry) {
  std::vector<Vector2> points;
  RoundedBox(rx, ry, points);
  return points;
}

// Declared ahead because Shapes() comes before its definition.
const std::map<std::string, std::vector<Vector2>>& SingleShapes();

// Counter-clockwise only when x0 < x1 and y0 < y1.
std::vector<Vector2> Bar(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// A figure in a box 0.7 wide and 1 high that reads as its digit at a glance: the zero an oval
// ring (a closed box would read as an empty place), the one a centred stroke with its flag and
// foot, the others segments with open corners, so no figure closes into a box.
std::vector<std::vector<Vector2>> Digit(int digit) {
  // Half the figure's width, the thickness of a stroke, and the inset of a segment's ends.
  constexpr float w = 0.35f, t = 0.13f, g = 0.045f;
  std::vector<std::vector<Vector2>> parts;
  if (digit == 0) {
    constexpr int kSteps = 20;
    constexpr float rx = 0.34f, ry = 0.49f;
    auto at = [](float a, float x, float y) { return Vector2{x * std::cos(a), y * std::sin(a)}; };
    for (int i = 0; i < kSteps; ++i) {
      const float a0 = 2 * kPi * static_cast<float>(i) / kSteps, a1 = 2 * kPi * static_cast<float>(i + 1) / kSteps;
      // One slice of the ring, between an inner oval of radii 0.21 and 0.36 and the outer one. A
      // ring cannot be a single outline, since a fan from its centre would fill the hole.
      parts.push_back({at(a0, rx - t, ry - t), at(a0, rx, ry), at(a1, rx, ry), at(a1, rx - t, ry - t)});
    }
    return parts;
  }
  if (digit == 1) {
    constexpr float x = 0.04f;
    // Starts at y = -0.37, exactly where the foot ends, so the two bars meet without overlapping.
    parts.push_back(Bar(x - t * 0.5f, -0.5f + t, x + t * 0.5f, 0.5f));                       // the stroke
    parts.push_back({{x - t * 0.5f, 0.5f}, {x - t * 0.5f, 0.5f - t * 1.4f}, {-0.22f, 0.24f}, {-0.22f, 0.24f + t}});  // flag
    parts.push_back(Bar(-0.2f, -0.5f, 0.28f, -0.5f + t));                                    // foot
    return parts;
  }
  // The inset g leaves a small notch at each outer corner: the top bar ends at x = 0.305 and the
  // right one at y = 0.455, so the last 0.045 of both directions stays empty.
  const std::vector<Vector2> segments[7] = {
      Bar(-w + g, 0.5f - t, w - g, 0.5f),          // a: top
      Bar(w - t, g, w, 0.5f - g),                  // b: top right
      Bar(w - t, -0.5f + g, w, -g),                // c: bottom right
      Bar(-w + g, -0.5f, w - g, -0.5f + t),        // d: bottom
      Bar(-w, -0.5f + g, -w + t, -g),              // e: bottom left
      Bar(-w, g, -w + t, 0.5f - g),                // f: top left
      Bar(-w + g, -t * 0.5f, w - g, t * 0.5f),     // g: middle
  };
  // Indexed by the digit, which must be 0 to 9. The first two rows are not read, as 0 and 1 have
  // returned above. Letters must stay within a to g, because each is turned straight into an index
  // of segments: 7 gives a, b, c, hence three bars.
  static const char* const kLit[10] = {"", "", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"};
  for (const char* c = kLit[digit]; *c; ++c) parts.push_back(segments[*c - 'a']);
  return parts;
}

const std::map<std::string, std::vector<std::vector<Vector2>>>& Shapes() {
  static const std::map<std::string, std::vector<std::vector<Vector2>>> shapes = [] {
    std::map<std::string, std::vector<std::vector<Vector2>>> all;
    // The outlines are copied, so this table does not depend on the other one afterwards.
    for (auto& [name, outline] : SingleShapes()) all[name] = {outline};
    for (int d = 0; d < 10; ++d) all["digit" + std::to_string(d)] = Digit(d);
    return all;
  }();
  return shapes;
}

const std::map<std::string, std::vector<Vector2>>& SingleShapes() {
  static const std::map<std::string, std::vector<Vector2>> shapes = {
      {"rect", {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}},
      {"roundrect", RoundedBox(0.18f, 0.18f)},
      {"circle", Regular(24, 0)},
      {"hexagon", Regular(6, 0)},
      {"octagon", Regular(8, 22.5f)},
      {"diamond", {{-0.5f, 0}, {0, -0.5f}, {0.5f, 0}, {0, 0.5f}}},
      {"triangle", {{-0.5f, -0.5f}, {0.5f, 0}, {-0.5f, 0.5f}}},
      {"star", Star(5, 0.45f)},
      {"spiky", Star(8, 0.6f)},
      // The player's ship: a dart with swept wings, nose along +x.
      {"ship", {{0.5f, 0}, {-0.1f, 0.18f}, {-0.5f, 0.5f}, {-0.3f, 0.08f}, {-0.4f, 0}, {-0.3f, -0.08f},
                {-0.5f, -0.5f}, {-0.1f, -0.18f}}},
      // An enemy fighter: a crescent claw facing the player (nose along -x).
      {"claw", {{0.5f, -0.5f}, {0.15f, 0}, {0.5f, 0.5f}, {-0.1f, 0.3f}, {-0.5f, 0.1f}, {-0.3f, 0},
                {-0.5f, -0.1f}, {-0.1f, -0.3f}}},
      // A bullet: a capsule along x.
      {"bolt", {{0.5f, 0}, {0.35f, 0.35f}, {0, 0.5f}, {-0.5f, 0.5f}, {-0.5f, -0.5f}, {0, -0.5f}, {0.35f, -0.35f}}},
      {"cross", {{-0.15f, -0.5f}, {0.15f, -0.5f}, {0.15f, -0.15f}, {0.5f, -0.15f}, {0.5f, 0.15f}, {0.15f, 0.15f},
                 {0.15f, 0.5f}, {-0.15f, 0.5f}, {-0.15f, 0.15f}, {-0.5f, 0.15f}, {-0.5f, -0.15f}, {-0.15f, -0.15f}}},
  };
  return shapes;
}
}  // namespace

// The pointer leads into the static table, so callers may keep it but do not own it.
const std::vector<ShapeGeometry::Part>* ShapeGeometry::Parts(const std::string& name) {
  const auto& shapes = Shapes();
  auto it = shapes.find(name);
  return it == shapes.end() ? nullptr : &it->second;
}

// For a digit this is just one piece, such as a single slice of the zero's ring; drawing a digit
// needs Parts.
const ShapeGeometry::Part* ShapeGeometry::Outline(const std::string& name) {
  const std::vector<Part>* parts = Parts(name);
  return parts && !parts->empty() ? &parts->front() : nullptr;
}

// The average of the corners, not the centre of area: the triangle gives (-1/6, 0). An empty part
// gives the origin instead of a division by zero.
Vector2 ShapeGeometry::Centre(const Part& part) {
  Vector2 centre{0, 0};
  for (const Vector2& p : part) centre += p;
  return part.empty() ? centre : centre / static_cast<float>(part.size());
}

std::vector<Vector2> ShapeGeometry::RoundRect(float width, float height) {
  std::vector<Vector2> points;
  RoundRect(width, height, points);
  return points;
}

void ShapeGeometry::RoundRect(float width, float height, std::vector<Vector2>& out) {
  // Written as a negated comparison so that NaN is caught along with zero and negative sizes.
  if (!(width > 0) || !(height > 0)) return RoundedBox(0.18f, 0.18f, out);
  // One radius in the box's own units, divided by each side to become fractions. A 200 by 100 box
  // gets radius 30, so 0.15 and 0.3, which are both 30 again once stretched. Neither fraction
  // exceeds 0.3, which keeps the arcs apart.
  const float radius = 0.3f * std::min(width, height);
  RoundedBox(radius / width, radius / height, out);
}

std::vector<std::string> ShapeGeometry::SingleOutlineNames() {
  std::vector<std::string> names;
  for (const auto& [name, outline] : SingleShapes()) names.push_back(name);
  return names;
}

std::string ShapeGeometry::Names() {
  std::string names;
  for (const auto& [name, outline] : SingleShapes()) names += (names.empty() ? "" : ", ") + name;
  // The digits are not in SingleShapes, so they are added by hand as a range.
  names += ", digit0 to digit9";
  return names;
}
