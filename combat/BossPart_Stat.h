// A destroyable part of the mission boss: a share of the boss's life and one attack on its own
// timer (rockets, laser, beam, mines, ray, or the final beam).
#pragma once
#include <string>
#include <vector>

#include "combat/Ship_Behaviour.h"
#include "platform/Quaternion.h"
#include "platform/physics/ContactFilter2D.h"

class Boss_Stat;
class Boss_Stat_Reworked;
class ParticleSystem;
class OtherShip_Weapon_Global;

class BossPart_Stat : public Ship_Behaviour {
  GAME_COMPONENT(BossPart_Stat)
public:
  static constexpr const char kPartActionTask[] = "PartAction";
  static constexpr const char kActionSelectTask[] = "ActionSelect";
  static constexpr const char kFinalBeamTask[] = "FinalBeam";
  static constexpr const char kBeamAudioTask[] = "BeamLoadingAudio";
  static constexpr int kRocketsPerSalvo = 5;
  static constexpr float kRocketSpacing = 0.05f;
  static constexpr float kRayLength = 20;
  static constexpr int kRayMaxHits = 20;
  static constexpr float kFinalBeamDelay = 0.7f;
  static constexpr int kBeamAudioRepeats = 50;
  static constexpr float kBeamAudioSpacing = 0.2f;

  float internalDelay = 0;
  std::string actionType;
  Ref<Boss_Stat_Reworked> bossParent;
  bool activated = false;
  int triggerString = 0;
  float totalDamageCalculation = 0;
  bool partIsAlreadyDead = false;
  ContactFilter2D raycastContact;
  Ref<ParticleSystem> rayImpactPS;
  bool shouldDisappearOnDestroy = true;
  std::vector<Ref<GameObject>> objToDestroy;
  // A phased boss's part: its boss and its phase (0 outside the phases), set by that boss.
  Ref<Boss_Stat> phasedBoss;
  int bossPhase = 0;

  // Finds the boss on the parent object and the part's base damage.
  void Awake() override;
  void OnDisable() override;

  // The base damage by action for a boss of n parts (an empty list counts as one).
  int InitDamageOnAwake() const;
  static int BaseDamage(const std::string& actionType, int partCount);
  void InitBossPart(Boss_Stat_Reworked* boss);
  float InitHealth();
  void ActivateBossPart();
  void DisableBossPartEndAnim();
  void DisableBossPart();
  void TakeDamage(float damage, Vector3 killerTransform, bool bypassDefenses, float droneAttacking) override;
  void DestroyProcess();

  void RocketLaunch();
  void LaserShoot();
  void BeamShoot();
  void MineLand();
  void RayShoot();
  void CallFinalBeam();
  void CallStopBeamAudio();

  Task PartAction();
  Task ActionSelect();
  Task RocketSalvo();
  Task FinalBeam();
  Task BeamLoadingAudio();

private:
  // Whichever kind of boss the part belongs to has been beaten.
  bool BossBeaten() const;
  OtherShip_Weapon_Global* Weapon() const;
  // Fires the part's weapon at the player's ship as a pooled copy under this part.
  OtherShip_Weapon_Global* FireWeapon();
  void TakeFromPool(const Vector3& position, const Quaternion& rotation);
  // Its final beam is charging (the delay between its ray and the end of the run).
  bool finalBeamCharging_ = false;
};
