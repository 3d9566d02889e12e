// A gamma ray: 0.2 s after the shot it strikes up to 20 enemies along 20 units toward its
// target and breaks each one's armour, so that later damage to it is multiplied.
#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/Vector2.h"
#include "platform/physics/ContactFilter2D.h"

class ParticleSystem;
class Ship_Behaviour;
class Transform;

class BulletBeam : public Component {
  GAME_COMPONENT(BulletBeam)
public:
  static constexpr float kStrikeDelay = 0.2f;
  static constexpr float kLifeSeconds = 2.0f;
  static constexpr float kReach = 20.0f;
  static constexpr int kMaxHits = 20;
  static constexpr float kArmorBreak = 0.5f;

  float damageMultiplier = 1;
  Ref<ParticleSystem> beamEffetPS;
  Ref<ParticleSystem> bulletBeamSubPS;
  Ref<ParticleSystem> beamImpact;
  float angleTurret = 0;
  // Selects the enemies' touch colliders.
  ContactFilter2D contactForRaycast;

  // Places the ray at `startPos`, aims it at the target, and schedules its strike and park.
  void ShootBeam(Transform* startPos, Ship_Behaviour* targetShip);
  // The strike along `direction`: damage, then the armour break of every ship still in play.
  void Strike(const Vector2& direction);

private:
  Task StrikeAfterDelay(Vector2 direction);
  Task ParkAfterLife();
};
