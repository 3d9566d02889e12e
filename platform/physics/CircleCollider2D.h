// A circle collider. Its radius is scaled by the larger of the object's world x and y
// scales; changing it rebuilds the shape at once, so queries and the next step see it.
#pragma once
#include "platform/physics/Collider2D.h"

class CircleCollider2D : public Collider2D {
  GAME_COMPONENT(CircleCollider2D)
public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

protected:
  const b2Shape& BuildShape(const ColliderFrame& frame, ColliderShape& storage) const override;

private:
  float radius_ = 0.5f;
};
