// The player's ship: its life and defences in a run (defence rule, shield impact ring,
// emergency shield, low-life state, ramming, full-health refill), the tilt toward its
// target and the animation triggers of the run. In the hub it is only shown.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "combat/Ship_Behaviour.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/Vector2.h"

class Animator;
class Collider2D;
class Mesh;
class MeshFilter;
class ParticleSystem;
class SpriteRenderer;
class TurretsLocation;

class Player_Stat : public Ship_Behaviour {
  GAME_COMPONENT(Player_Stat)
public:
  // Task names, so that the refill and the alarm can be stopped by name.
  static constexpr const char kRefillTask[] = "RoutineFullHealthRegen";
  static constexpr const char kAlarmTask[] = "EmergencySound";
  // The emergency shield stays up this long (scaled seconds).
  static constexpr float kEmergencyShieldSeconds = 3.0f;
  // The window in which hits are counted toward the emergency shield (scaled seconds).
  static constexpr float kHitWindowSeconds = 1.0f;
  // The emergency-shield monitor runs only when the shield talent's cooldown is below this.
  static constexpr float kShieldTalentLimit = 10.0f;
  // The impact ring turns through at most this many entries.
  static constexpr int kRingTurn = 10;

  static inline float posXPerFrame = 0;

  Ref<Animator> playerSelfAnim;
  int hashBlendRot = 0;
  int hashRotateAnim = 0;
  // Current tilt sent to "BlendRot": 0 up, 0.5 level, 1 down.
  float _oldLerp = 0.5f;
  bool canDrift = false;
  bool timerDrift = true;
  int collectedResource = 0;
  Ref<MeshFilter> playerMeshFilter;
  Ref<TurretsLocation> playerTurretLocation;
  Ref<SpriteRenderer> playerShadowRenderer;
  // Damage and hits counted in the current hit window.
  float damageTakenPerSecond = 0;
  int attacksTakenPerSecond = 0;
  bool canEnableEmergencyShield = true;
  bool emergencyShield = false;
  int bonusLife = 0;
  Ref<ParticleSystem> burningShip;
  Ref<ParticleSystem> damageAura;
  Ref<ParticleSystem> healingAura;
  Ref<ParticleSystem> chainAura;
  std::vector<Ref<ParticleSystem>> speedBurstPS;
  // One shield impact; its child 0 holds the impact's particle system.
  Ref<GameObject> energyShieldImpactModel;
  int maxAmountOfImpacts = 10;
  std::vector<Ref<GameObject>> energyShieldImpactList;
  // The scene object "EnergyShieldList" that carries the ring.
  Ref<GameObject> energyShieldImpactsParent;
  int shieldRotationNumber = 0;
  // Played where an unshielded hit lands; the last weapon to hit the ship sets it.
  Ref<ParticleSystem> psExplosion;
  // The tilt's smoothing state (its x is the smoothing velocity).
  Vector2 refVect;
  float YModifier = 0;
  float XModifier = 0;
  Ref<GameObject> leRempart;
  Ref<GameObject> leRempartInstance;

  // The base step; the animator; life from the talent statistics; "EnergyShieldList"; hashes.
  void Awake() override;
  // The impact ring; the emergency-shield monitor when the shield talent allows it.
  void Start() override;
  // Tilt and drift toward the current target.
  void Update() override;
  // The impact ring's holder follows the ship, in the hub and in a run, so impacts play on it.
  void LateUpdate() override;
  // Ramming: an enemy entering the ship's trigger.
  void OnTriggerEnter2D(Collider2D& other) override;

  // In a run: heals (amount <= 0) and hits after the defence rule, the shield ring and the
  // bypass rules, then the low-life state and, at 0 life, the continue check. In the hub:
  // nothing. `droneAttacking` is not used.
  void TakeDamage(float dmg, Vector3 killerTransform, bool bypassDefenses, float droneAttacking) override;

  // None clears the target; a target also lets the ship drift once.
  void TargetManage(Ship_Behaviour* _newTarget);
  // Restarts the full-health refill.
  void CallRoutineFullHealthRegen();
  void FullHealthRegen();
  void LastPSToInstantiate(ParticleSystem* psToSave);
  void AddDamageTaken(float damageTaken);

  void PlayerReadyAnimation();
  void PlayerEntryAnimation();
  void PlayerBailOutAnimation();
  void PlayerVictoryAnimation();

  void SpaceshipDamageAura(bool state);
  void SpaceshipChainAura(bool state);
  void SpaceshipRegenAura(bool state);
  // The three auras emit from the given hull mesh.
  void UpdateAuraShapes(const std::shared_ptr<Mesh>& meshToGive);
  void BoostParticleActivate();
  void CallBailOutAudio();

  // Whether the shield ring absorbed a hit at `impactLocation`; unabsorbed, the explosion
  // plays there.
  bool EnergyShieldActivation(Vector3 impactLocation, ParticleSystem* impactExplosion);
  // Raises the emergency shield for 3 s when it is available; its cooldown starts once it
  // has dropped.
  void EnableEnergyShield();
  void SpaceshipFlames(bool isActive, int emission);

  // The emergency-shield monitor: counts a window of 1 s from the first hit, then raises the
  // shield after ten hits or 15 % of the maximum life.
  Task CheckIfEnergyShield();
  Task EmergencyShield();
  Task ResetCanEnableEmergencyShield();
  // The low-life alarm, every 1.5 s of real time.
  Task EmergencySound();
  // `resumePlay`: the continue started the refill, so its end gives the run back to play.
  Task RoutineFullHealthRegen(bool resumePlay);
  Task TimerDrift();

private:
  void CreateImpactRing();
  void ShowHealth() const;
  void UpdateLowLife();
  // Puts "EnergyShieldList" where the ship is.
  void KeepImpactHolderOnShip();
  void SetShipColliderEnabled(bool enabled);
  void SpawnExplosion(ParticleSystem* explosion, Vector3 at) const;
  static void PlayAura(ParticleSystem* aura, bool state);
};
