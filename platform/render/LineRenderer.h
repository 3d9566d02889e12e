// A line drawn through a list of points (links between enemies, beams), with widths and
// colours at both ends. Points are in world space unless told otherwise.
#pragma once
#include <vector>

#include "platform/Color.h"
#include "platform/Vector3.h"
#include "platform/render/Renderer.h"

class LineRenderer : public Renderer {
  GAME_COMPONENT(LineRenderer)
public:
  int positionCount() const { return static_cast<int>(positions_.size()); }
  // New points start at the origin; a negative count is taken as 0.
  void SetPositionCount(int count);
  // An index outside [0, positionCount) prints a diagnostic; the read gives the origin.
  Vector3 GetPosition(int index) const;
  void SetPosition(int index, const Vector3& position);
  // Replaces every point (and the count).
  void SetPositions(const std::vector<Vector3>& positions) { positions_ = positions; }
  const std::vector<Vector3>& positions() const { return positions_; }

  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
  float startWidth() const { return startWidth_; }
  void SetStartWidth(float width) { startWidth_ = width; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float width) { endWidth_ = width; }
  Color startColor() const { return startColor_; }
  void SetStartColor(const Color& color) { startColor_ = color; }
  Color endColor() const { return endColor_; }
  void SetEndColor(const Color& color) { endColor_ = color; }

private:
  std::vector<Vector3> positions_;
  bool useWorldSpace_ = true;
  float startWidth_ = 1;
  float endWidth_ = 1;
  Color startColor_ = Color::white();
  Color endColor_ = Color::white();
};
