// An enemy's laser: it locks on for ten frames, drawing a line from its launcher to the
// target, then hits once for the launcher's damage. The player's energy shield may stop it
// on a roll, and then the line ends on the shield. Fired as a pooled copy per shot.
#pragma once
#include "combat/OtherShip_Weapon_Global.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/Vector2.h"

class ImpactEnergyShield;
class LineRenderer;
class ParticleSystem;

class Laser_OtherWeapon : public OtherShip_Weapon_Global {
  GAME_COMPONENT(Laser_OtherWeapon)
public:
  static constexpr const char kShotTask[] = "LaserShoot";
  // Frames of lock-on before the hit.
  static constexpr int kLockFrames = 10;
  // How far past the launcher's radius the aiming ray reaches.
  static constexpr float kRayMargin = 0.3f;
  // The line starts this far out along the aim.
  static constexpr float kMuzzleOffset = 0.2f;

  // Layers the laser's rays test (template).
  int enemyLayerRay = 0;
  // Template of the blocked-shot effect.
  Ref<ImpactEnergyShield> impactEnergyShield;
  // Template of the muzzle effect, and the instance the laser carries.
  Ref<ParticleSystem> startPartSys;
  Ref<ParticleSystem> startPartSysUsable;

  // Takes the muzzle effect from the pool as a child.
  void Awake() override;
  void Launch(Ship_Behaviour* launcher, Ship_Behaviour* targetShip, Transform* launchTransform) override;
  bool ReturnsToPoolAfterShot() const override { return true; }
  // Bound to the editor's clip: back to the pool at once.
  void SelfDestruct();

  // Whether a shot at the player's ship is stopped by its shield: the roll `r` (0 under the
  // elite shield bonus) at most the shield's cooldown.
  static bool Blocked(int r, float energyShieldCD, bool targetIsPlayer);

private:
  Task LaserShoot(Ref<Ship_Behaviour> launcher, Ref<Ship_Behaviour> target, Ref<Transform> launchPoint);
  // Line from the launch point to `end`, muzzle effect at the line's start along the aim.
  void Draw(const Vector2& from, const Vector2& aim, const Vector2& end);
};
