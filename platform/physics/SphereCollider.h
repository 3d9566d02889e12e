// The one 3D trigger: a sphere that meets the 2D colliders it overlaps on the xy plane and
// reports OnTriggerEnter3D / OnTriggerExit3D to both sides, by the same rules as 2D triggers.
#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

class SphereCollider : public Component {
  GAME_COMPONENT(SphereCollider)
public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  // Centre in the object's local frame.
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& center);

  // The circle the sphere cuts on the play field: world centre and radius (scaled by the
  // largest of the object's world scales).
  Vector2 worldCenter() const;
  float worldRadius() const;
  int layer() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  friend class PhysicsWorld;
  friend class TriggerPass;
  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    int slot = -1;
    uint32_t serial = 0;
  };
  float radius_ = 0.5f;
  Vector3 center_;
  Runtime rt_;
};
