// A plasma ball: it swerves 3 units to one side of the line of fire, is drawn back onto it,
// then dashes at its target and hurts every ship it passes through until it is parked 2 s later.
#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/Vector2.h"

class ParticleSystem;
class Rigidbody2D;
class TrailRenderer;
class Transform;

class BulletFuser : public Component {
  GAME_COMPONENT(BulletFuser)
public:
  // Swerve offset across the line of fire, pull and dash forces, the recall steps, and times.
  static constexpr float kSwerve = 3.0f;
  static constexpr float kSwerveForce = 250.0f;
  static constexpr int kRecallSteps = 10;
  static constexpr float kDashForce = 3500.0f;
  static constexpr float kSwerveDelay = 0.1f;
  static constexpr float kDashSeconds = 2.0f;

  float damageMultiplier = 1;
  float angle = 0;
  bool isEnded = false;
  Ref<Rigidbody2D> selfrb2d;
  Ref<TrailRenderer> selfTrail;
  Vector2 firstPointRandom;
  Vector2 secondPointRandom;
  Vector2 shootDirection;
  Ref<Transform> enemySavedPosition;
  Ref<Transform> turretTransform;
  Ref<ParticleSystem> fuserImpact;
  Vector2 initialBulletPositionRef;
  // Where the target was last seen: a dash at a target gone meanwhile flies there.
  Vector2 lastTargetPosition;

  void Awake() override;
  // Re-armed from the pool: at rest, trail cleared, z 0.
  void OnEnable() override;
  // The impact effect along the ball's velocity, and a hit on a ship.
  void OnTriggerEnter2D(Collider2D& other) override;

  void FuserSetup(Transform*) {}
  // Starts the flight from `turret` toward `enemyPosition`.
  void Launch(Transform* enemyPosition, Transform* turret);
  // The dash toward the target (or where it was last seen).
  void FuseAndDestroy();

  // The side of the swerve from a draw of 0 or 1: 1 gives -3, 0 gives +3, rotated into the
  // frame whose right axis is `right`.
  static Vector2 SwervePoint(int draw, const Vector2& right);

private:
  Task Flight();
  Vector2 TargetPosition();
};
