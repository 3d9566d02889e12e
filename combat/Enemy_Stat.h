// An enemy ship, on child 0 of a pooled formation object (its carrier): its kind, its life
// set by the level's scaling, its weapon or mine dropper, the enemy's damage rule, and its
// deaths: the kill report in a run (combo, tally, reward by kind, chest roll, explosion) and
// the hub death that pays the idle pool.
#pragma once
#include "combat/Ship_Behaviour.h"
#include "platform/Vector2.h"

class OtherShip_Weapon_Global;
class Renderer;

class Enemy_Stat : public Ship_Behaviour {
  GAME_COMPONENT(Enemy_Stat)
public:
  enum class EnemyTypeList {
    Normal = 0,
    EliteBomb = 1,
    EliteShield = 2,
    EliteChain = 3,
    EliteDamage = 4,
    EliteDrone = 5,
    EliteDrone_Add = 6,
    EliteHeal = 7,
    EliteSpecial = 8,
    EliteDPSMetter = 9,
    EnemyTuto = 10,
    EnemyTutoPattern = 11,
    EnemyTutoElite = 12,
    Radioactive = 13,
    Marked = 14,
    Turret = 15,
  };
  enum class EnemyMovementList { Hunter = 0, Hammer = 1, Wall = 2 };

  static constexpr const char kMainActionTask[] = "MainActionTimer";
  // The elites' tasks, started and stopped by name.
  static constexpr const char kEscortTask[] = "GenerateEliteDronesEnum";
  static constexpr const char kHealerTask[] = "ElteHealerRegenCall";
  static constexpr const char kDPSTask[] = "DPSMetter";
  static constexpr const char kSecondsTask[] = "SecondCountEnum";
  // The drone elite's four escorts, 0.1 s apart, at these offsets from its carrier.
  static constexpr float kEscortStep = 0.1f;
  static constexpr Vector2 kEscortOffsets[4] = {{-1, 1.5f}, {-1, -1.5f}, {2, -1.5f}, {2, 1.5f}};
  // A healer heals this share of its maximum life every kHealerStep seconds.
  static constexpr float kHealerShare = 1.0f / 80.0f;
  static constexpr float kHealerStep = 0.05f;
  // A wall turret leaves after this many animation loops.
  static constexpr int kTurretLoops = 8;
  // Dropped chests stay within this band across the track.
  static constexpr float kChestBand = 3.3f;

  int ressourceAQty = 0;
  EnemyTypeList EnemyType = EnemyTypeList::Normal;
  EnemyMovementList EnemyMovement = EnemyMovementList::Hunter;
  Ref<Renderer> childRenderer;
  // The main-action loop is running.
  bool isActionning = false;
  bool damageRoutineBool = false;
  // The last hit after the talent and bonus multipliers.
  float totalDamageCalculation = 0;
  // Shield generators of a shield elite still standing.
  int elite5IsKillable = 0;
  bool isLinkedToAnotherEnemy = false;
  Vector3 additionalVect;
  bool shouldBeMirrored = false;
  // Child 0, the visible model.
  Ref<GameObject> enemyModel;
  // The model turns toward the player's ship.
  bool shouldUpdateRotation = false;
  // A healer elite's kill pays its drops only while this is set.
  bool eliteHealShouldDrop = true;
  Vector2 rotateDirection;
  bool hasWeaponGlobal = false;
  bool hasMineStat = false;
  Ref<OtherShip_Weapon_Global> selfWeaponGlobal;
  // Figures of the damage-measuring elite.
  static inline float averageSharedDPS = 0;
  static inline int secondToDPS = 0;
  static inline bool secondTimerIsRunning = false;
  // Completed animation loops of a wall turret.
  int loopCounter = 0;

  // Life, damage and currency A drop for the current level; finds the weapon or mine
  // template in aux_Objects[0].
  void InitEnemyStat(float _maxLifePoint, int _damage, int _resQty);

  // Ignored while exploding or behind standing shield generators. A heal lifts a damaged
  // enemy (uncapped); a hit (0 included) takes the enemy rule times the gamma multiplier,
  // flickers and, at 0 life, kills: the kill report in a run, the hub death in the hub.
  void TakeDamage(float damage, Vector3 killerTransform, bool bypassDefenses, float droneAttacking) override;
  // A share of a linked hit, without multipliers; kills in a run.
  void TakeIndirectDamage(float damage, Vector3 killerTransform);

  // Takes the model (child 0).
  void Awake() override;
  // Back in play: not exploding, not linked, at its carrier's origin, collider and animation
  // on, and the elite set-up of its kind.
  void OnEnable() override;
  // The base step, then back to full life; in the hub the carrier is parked at x = -50.
  void OnDisable() override;
  // Turns the model toward the player's ship.
  void LateUpdate() override;

  // The kill report of a run. It runs once per life: it returns at once when the enemy is
  // already exploding or no longer active, whoever calls it.
  void OnDestruction();
  // The hub death: pays the idle pool, then the death explosion.
  void IdleDeath();
  // The reward of a kill by kind.
  void RewardByKind();
  // The chest roll: certain with 1 (and "SuccessBuy"), else more than 95 out of 100.
  void RandomDrop(int forceChest);
  // Chain burst, critical burst or explosion effect, the sound, and the carrier to the pool.
  void DeathExplosion();
  // Where a dropped chest goes: the enemy's (x, y) with y held to the chest band.
  static Vector3 ChestDropPosition(const Vector3& enemyPosition);

  // Bound to the formations' clips.
  void MethodShouldFocusPlayer(int OneforTrueZeroForFalse) { shouldUpdateRotation = OneforTrueZeroForFalse != 0; }
  // 1 starts the main-action loop (stopping one already running), anything else ends it.
  void ActivateMainAction(int state);
  void DestroyEndAnim();
  void RadioActiveRandomAnim();
  void LoopCountTurret();
  void PlayMainAction();

  void EliteHealShouldDrop(bool shouldDrop) { eliteHealShouldDrop = shouldDrop; }

  // --- elites (Enemy_StatElites.cpp) ---
  // The drone elite's escorts.
  void GenerateEliteCorvettes();
  // A shield generator fell; with the last one the shield drops.
  void WeakenElite5();
  // Bound to the healer's clips: (re)starts the regeneration; one runs at a time.
  void ElteHealerRegenCall();
  // Starts the program's seconds count once.
  void GlobalSecondsCount();
  void LinkWithPlasma(bool shouldBeLinked) { isLinkedToAnotherEnemy = shouldBeLinked; }
  bool IsEnemyLinked() const { return isLinkedToAnotherEnemy; }

private:
  Task MainActionTimer();
  Task GenerateEliteDronesEnum();
  Task HealerRegen();
  Task DPSMetter();
  Task SecondCountEnum();
  void SetUpElite();
  void Drops(int points);
  void Elite(int button);
  void ReturnToPool();
};
