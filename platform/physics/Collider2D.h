// Base of the 2D colliders: a shape on the play field that bodies, triggers and queries see.
// It joins the world when enabled on an active object and leaves it when disabled.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Quaternion.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"
#include "platform/physics/Bounds2D.h"
#include "platform/physics/ColliderFrame.h"
#include "platform/physics/KeptAngle.h"

class b2Body;
class b2Fixture;
class b2Shape;
class Rigidbody2D;
struct ColliderShape;
struct ContactFilter2D;

class Collider2D : public Component {
public:
  Collider2D() = default;
  Collider2D(const Collider2D&) = default;  // settings only: a copy joins the world on its own
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // Shift of the shape from the object's origin, in the object's local frame.
  Vector2 offset() const { return offset_; }
  void SetOffset(const Vector2& offset);
  int layer() const;

  // The Rigidbody2D that carries the collider (on its object or the nearest parent), or null
  // for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  // True while the collider takes part in physics: enabled, on an active object, its body simulated.
  bool isInWorld() const;
  // World bounds of the shape; empty while the collider is out of the world.
  Bounds2D bounds() const;
  bool OverlapPoint(const Vector2& point) const;
  // As Physics2D::OverlapCollider.
  int OverlapCollider(const ContactFilter2D& filter, std::vector<Ref<Collider2D>>& results) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

protected:
  // Builds the solver shape for the collider placed at `frame` of its body.
  virtual const b2Shape& BuildShape(const ColliderFrame& frame, ColliderShape& storage) const = 0;
  // Derived setters call this, so that the world and every query see the change at once.
  void ShapeChanged();
  // Where `local` (a point of the object, offset included) lands in the body frame, in metres.
  static Vector2 PlaceInFrame(const ColliderFrame& frame, const Vector2& local);

private:
  friend class PhysicsWorld;
  friend class TriggerPass;
  friend class PhysicsWorldDetail;

  // World state of one enabled collider; never copied with the component.
  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    int slot = -1;         // index in the world's collider table, -1 while out of it
    uint32_t serial = 0;   // new each time the collider joins the world; names its trigger pairs
    b2Fixture* fixture = nullptr;
    b2Body* ownBody = nullptr;  // the static body of a collider that no Rigidbody2D carries
    Ref<Rigidbody2D> attached;
    bool onBodyObject = false;  // carried by a Rigidbody2D on its own object
    uint64_t chain = 0;         // its parents when it was attached
    ColliderFrame frame;
    int layer = 0;
    Vector3 ownPosition;
    Quaternion ownRotation;
    // The world versions of its transform and of its body's when it was last synced: while
    // they stand, nothing about its place changed.
    bool versionsKept = false;
    bool keptWithBody = false;
    uint32_t version = 0, bodyVersion = 0;
    // The turns of its body's transform and of its own, as its frame last read them.
    KeptAngle bodyAngle, ownAngle;
  };

  bool isTrigger_ = false;
  Vector2 offset_;
  Runtime rt_;
};
