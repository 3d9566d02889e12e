// A body of the 2D world: dynamic bodies move under forces and write their pose to the
// transform after each step; kinematic and static bodies follow their transform.
#pragma once
#include <box2d/b2_math.h>

#include "platform/Component.h"
#include "platform/Quaternion.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

class b2Body;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
  GAME_COMPONENT(Rigidbody2D)
public:
  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D&) = default;  // settings only: a copy makes its own body
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  // Switchable at any time; the velocity is kept, except that a static body stops.
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool kinematic) { SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

  float mass() const { return mass_; }
  void SetMass(float mass);
  // Rotational inertia about the centre of mass. Until set, it follows from the colliders'
  // shapes at this mass.
  float inertia() const;
  void SetInertia(float inertia);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float drag() const { return drag_; }  // linear damping per second
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  // A body that is not simulated takes no part in physics: no motion, no triggers, no queries.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  Vector2 velocity() const;
  void SetVelocity(const Vector2& velocity);
  float angularVelocity() const;  // degrees per second, counter-clockwise
  void SetAngularVelocity(float degreesPerSecond);

  // Teleports: the body is there at once, with no contacts along the way; the transform follows.
  Vector2 position() const;
  void SetPosition(const Vector2& position);
  float rotation() const;  // degrees about z
  void SetRotation(float degrees);
  Vector2 worldCenterOfMass() const;

  // Forces act during the next step; impulses change the velocity at once. Only dynamic
  // bodies respond.
  void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
  // The force in the body's own frame (turned with it).
  void AddRelativeForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(const Vector2& force, const Vector2& worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Moves the body to the point (turns it to the angle) during the next step, sweeping the way.
  void MovePosition(const Vector2& position);
  void MoveRotation(float degrees);

  bool IsAwake() const;
  void WakeUp();
  bool hasBody() const { return rt_.body != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

private:
  friend class PhysicsWorld;
  friend class PhysicsWorldDetail;

  // The solver body and what the world remembers between steps; never copied.
  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    int slot = -1;
    b2Body* body = nullptr;
    Vector3 syncedPosition;  // the transform as last read or written by the world
    Quaternion syncedRotation;
    bool hasMoveTarget = false;
    Vector2 moveTarget;
    bool hasMoveRotation = false;
    float moveRotation = 0;  // radians
    b2Vec2 keptVelocity{0, 0};
    float keptAngularVelocity = 0;
  };

  void ApplySettings();
  void ApplyMass();

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  float inertia_ = 0;
  bool inertiaSet_ = false;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool simulated_ = true;
  Vector2 velocity_;             // kept while there is no body
  float angularVelocity_ = 0;   // degrees per second
  Runtime rt_;
};
