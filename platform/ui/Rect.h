// An axis-aligned rectangle given by its lower-left corner and its size, as widget
// rectangles are measured in their own pivot's space.
#pragma once
#include "platform/Vector2.h"

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included; a rectangle of negative size is read as its mirror.
  bool Contains(const Vector2& p) const {
    const float x0 = width < 0 ? x + width : x, x1 = width < 0 ? x : x + width;
    const float y0 = height < 0 ? y + height : y, y1 = height < 0 ? y : y + height;
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
  }
};

inline bool operator==(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
