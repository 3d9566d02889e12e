// Base of every combatant (the player's ship, enemies, elites' shield generators, mines,
// boss parts and bosses, drones, debris): the shared life, damage and movement state, the
// one TakeDamage through which every hit and heal arrives, and the carrier moves.
#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

class Rigidbody2D;
class Transform;
class HealthBarScript;

class Ship_Behaviour : public Component {
  GAME_COMPONENT(Ship_Behaviour)
public:
  // How far the hit flicker lifts the carrier, and for how long (scaled seconds).
  static constexpr float kFlickerOffset = 0.1f;
  static constexpr float kFlickerSeconds = 0.01f;

  Ref<Rigidbody2D> selfrb2d;
  Ref<Transform> selftransform;
  int animationRand = 0;
  Vector3 refVelocity;
  // The object that carries the ship (its formation slot or pattern object).
  Ref<GameObject> shipParent;
  Ref<Ship_Behaviour> currentTarget;
  Vector2 restPosition;
  Vector2 stockPosition;
  int initDamage = 5;
  int damage = 0;
  float initLifePoints = 0;
  float lifePoints = 0;
  float maxLifePoints = 0;
  float radius = 0;
  float speed = 0;
  float rotateSpeed = 0;
  float timerMainAction = 1;
  float timerActionEffect = 1;
  bool isFlickering = false;
  // Entry 0 carries the ship's weapon or mine template.
  std::vector<Ref<GameObject>> aux_Objects;
  Ref<HealthBarScript> healthBarInstance;
  bool isTargetedbyWeapon = false;
  bool isExploding = false;
  bool shouldBypassEnergyShield = false;
  float gammaMultiplier = 1;

  float LifePoints() const { return lifePoints; }
  void SetLifePoints(float value) { lifePoints = value; }
  float MaxLifePoints() const { return maxLifePoints; }
  void SetMaxLifePoints(float value) { maxLifePoints = value; }
  float InitLifePoints() const { return initLifePoints; }
  int Damage() const { return damage; }
  void SetDamage(int value) { damage = value; }
  int InitDamage() const { return initDamage; }
  void SetInitDamage(int value) { initDamage = value; }
  float Radius() const { return radius; }
  void SetRadius(float value) { radius = value; }
  float RotateSpeed() const { return rotateSpeed; }
  void SetRotateSpeed(float value) { rotateSpeed = value; }

  // Every hit and heal. `damage` is a raw amount (negative heals), `killerTransform` where
  // the hit comes from, `bypassDefenses` skips the player's shield, `droneAttacking` is the
  // drone multiplier of a drone's hit and 0 otherwise. The base takes no damage.
  virtual void TakeDamage(float damage, Vector3 killerTransform, bool bypassDefenses, float droneAttacking);

  // Takes the rigid body and transform of the ship's own object.
  void Awake() override;
  // Draws the orbit speed; classes with a start step of their own do not call it.
  void Start() override;
  // ResetShip; a flicker cut short by the deactivation is undone, so the carrier gets its
  // place back and the next hit flickers again. Subclasses with their own step call it.
  void OnDisable() override;

  void ChangeParent(Transform* newParent);
  // Sets the velocity (and no linear drag) when it differs from the current one.
  void ChangeVelocity(Vector2 newVelocity);
  // A force along the ship's own up axis.
  void AdjustSpeed(float newSpeed);
  // 0 stores the ship's world position; 1 moves the carrier by how far the ship was dragged
  // since, and keeps the ship where it is.
  void ReplaceParent(int state);
  void ReplaceBossEndPhase();
  void ReplaceBossEndPhasePublic();
  void ReplaceParentCentered();
  void ChangeAnimationRand();
  // No target, not picked, gamma multiplier 1.
  void ResetShip();
  void CallGammaArmorBreak(float armorBreakFactor);

  // The hit flicker: the carrier jumps up 0.1 for 0.01 s. Started under kFlickerTask.
  Task FlickerStrike();
  static constexpr const char kFlickerTask[] = "FlickerStrike";
};
