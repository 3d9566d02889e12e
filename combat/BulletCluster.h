// A Cluster shell or fragment: it flies along its heading for 4 s and hurts every ship it
// touches; a shell splits on its first ship, a fragment never does.
#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/Vector2.h"

class CircleCollider2D;
class ParticleSystem;
class Rigidbody2D;

class BulletCluster : public Component {
  GAME_COMPONENT(BulletCluster)
public:
  static constexpr float kThrust = 2500.0f;
  static constexpr float kLifeSeconds = 4.0f;
  // A new shot's collider is off this long, so fragments leave the ship their shell split on.
  static constexpr float kColliderDelay = 0.1f;

  float damageMultiplier = 1;
  Ref<ParticleSystem> particleDivisionPS;
  // A fragment, which never splits.
  bool clusterDivided = false;
  Ref<Rigidbody2D> selfrb2d;
  Ref<CircleCollider2D> col2D;

  // Re-armed from the pool at rest.
  void OnEnable() override;
  // Damage to a ship touched; a shell then splits.
  void OnTriggerEnter2D(Collider2D& other) override;

  // Arms the shot and sends it along `newDirection`.
  void ClusterSetup(bool clusterDiv, const Vector2& newDirection);

private:
  Task ColliderDelay();
  Task Flight();
};
