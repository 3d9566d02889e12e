// A box collider: a rectangle of the given size around the object's origin (plus offset),
// turned with the object and scaled by its world scale.
#pragma once
#include "platform/physics/Collider2D.h"

class BoxCollider2D : public Collider2D {
  GAME_COMPONENT(BoxCollider2D)
public:
  Vector2 size() const { return size_; }
  void SetSize(const Vector2& size);

protected:
  const b2Shape& BuildShape(const ColliderFrame& frame, ColliderShape& storage) const override;

private:
  Vector2 size_{1, 1};
};
