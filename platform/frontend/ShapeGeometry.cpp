#include "platform/frontend/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {
constexpr float kPi = 3.14159265f;

std::vector<Vector2> Regular(int corners, float startDegrees, float radius = 0.5f) {
  std::vector<Vector2> points;
  for (int i = 0; i < corners; ++i) {
    const float a = (startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(corners)) * kPi / 180.0f;
    points.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return points;
}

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
std::vector<Vector2> RoundedBox(float rx, float ry) {
  std::vector<Vector2> points;
  const float cx = 0.5f - rx, cy = 0.5f - ry;
  const Vector2 centres[4] = {{cx, -cy}, {cx, cy}, {-cx, cy}, {-cx, -cy}};
  for (int corner = 0; corner < 4; ++corner)
    for (int step = 0; step <= 4; ++step) {
      const float a = (static_cast<float>(corner) * 90.0f - 90.0f + static_cast<float>(step) * 22.5f) * kPi / 180.0f;
      points.push_back({centres[corner].x + rx * std::cos(a), centres[corner].y + ry * std::sin(a)});
    }
  return points;
}

const std::map<std::string, std::vector<Vector2>>& Shapes() {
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

const std::vector<Vector2>* ShapeGeometry::Outline(const std::string& name) {
  const auto& shapes = Shapes();
  auto it = shapes.find(name);
  return it == shapes.end() ? nullptr : &it->second;
}

std::vector<Vector2> ShapeGeometry::RoundRect(float width, float height) {
  if (!(width > 0) || !(height > 0)) return RoundedBox(0.18f, 0.18f);
  const float radius = 0.3f * std::min(width, height);
  return RoundedBox(radius / width, radius / height);
}

std::string ShapeGeometry::Names() {
  std::string names;
  for (const auto& [name, outline] : Shapes()) names += (names.empty() ? "" : ", ") + name;
  return names;
}
