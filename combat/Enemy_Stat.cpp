/*
 * Carries an enemy from activation to its return to the pool. InitEnemyStat sets life and picks
 * the weapon, and clips then drive the firing through ActivateMainAction. Hits arrive through
 * TakeDamage, or TakeIndirectDamage for a linked share. At zero life a run goes through
 * OnDestruction, which reports the kill, pays by kind and explodes, while the hub takes the
 * shorter IdleDeath. Both set isExploding, which blocks further hits until OnEnable clears it. The
 * object is reused, so whatever a death switches off has to be restored on activation.
 */
#include "combat/Enemy_Stat.h"

#include <algorithm>

#include "combat/BulletGravity.h"
#include "combat/DamageRules.h"
#include "combat/Mine_Stat.h"
#include "combat/OtherShip_Weapon_Global.h"
#include "combat/ParticleSystem_Otherweapon.h"
#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "combat/WeaponFlak.h"
#include "core/AudioManager.h"
#include "core/CameraScript.h"
#include "core/StorageManager.h"
#include "core/TreeConverter.h"
#include "hub/IdleGameManager.h"
#include "platform/GameObject.h"
#include "platform/Operations.h"
#include "platform/Quaternion.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "run/ActionTracker.h"
#include "run/ArcadeGameManager.h"
#include "run/ArcadeUIManager.h"
#include "run/HealthBarScript.h"
#include "run/IngameLoots.h"
#include "run/TerrainTrigger.h"
#include "run/TutorialUIManager.h"
#include "run/WorldGenManager.h"

GAME_OPERATION(Enemy_Stat, MethodShouldFocusPlayer);
GAME_OPERATION(Enemy_Stat, ActivateMainAction);
GAME_OPERATION(Enemy_Stat, DestroyEndAnim);
GAME_OPERATION(Enemy_Stat, RadioActiveRandomAnim);
GAME_OPERATION(Enemy_Stat, LoopCountTurret);
GAME_OPERATION(Enemy_Stat, RandomDrop);
GAME_OPERATION(Enemy_Stat, EliteHealShouldDrop);

namespace {

Player_Stat* PlayerShip() {
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  return ships ? ships->spaceShipInstance.get() : nullptr;
}

// Without a ship this is 0, so the tutorial triggers placed from it land near the origin.
float PlayerShipX() {
  Player_Stat* ship = PlayerShip();
  return ship ? ship->transform().position().x : 0.0f;
}

Vector2 XY(const Vector3& p) { return Vector2(p.x, p.y); }

// Null both for an index beyond the table and for an empty entry, so callers need a single check.
GameObject* AuxObject(const std::vector<Ref<GameObject>>& aux, size_t index) {
  return index < aux.size() ? aux[index].get() : nullptr;
}

}  // namespace

// --- life --------------------------------------------------------------------------------

void Enemy_Stat::InitEnemyStat(float _maxLifePoint, int _damage, int _resQty) {
  // Both values are set together, so the ship starts at full life.
  maxLifePoints = lifePoints = _maxLifePoint;
  damage = _damage;
  loopCounter = 0;
  ressourceAQty = _resQty;

  // Entry 0 decides what the main action does: a weapon is fired, a mine is laid, anything else
  // does nothing. The weapon is tested first, and every branch writes both flags so that a
  // repeated call leaves no old choice behind.
  GameObject* aux0 = AuxObject(aux_Objects, 0);
  OtherShip_Weapon_Global* weapon = aux0 ? aux0->GetComponent<OtherShip_Weapon_Global>() : nullptr;
  if (weapon) {
    hasWeaponGlobal = true;
    hasMineStat = false;
    selfWeaponGlobal = weapon;
    if (auto* guns = aux0->GetComponent<ParticleSystem_Otherweapon>()) guns->InitWeaponSystem(this, _damage, 2);
  } else if (aux0 && aux0->GetComponent<Mine_Stat>()) {
    hasWeaponGlobal = false;
    hasMineStat = true;
  } else {
    hasWeaponGlobal = false;
    hasMineStat = false;
  }
}

void Enemy_Stat::TakeDamage(float amount, Vector3, bool, float droneAttacking) {
  if (isExploding) return;
  // Tested before the healing branch, so a shield elite with standing generators can be neither
  // hurt nor healed.
  if (EnemyType == EnemyTypeList::EliteShield && elite5IsKillable > 0) return;

  // A negative amount heals: -15 on a life of 40 out of 100 gives 55. A ship at full life ignores
  // it, and healing skips the damage rules, the flicker and the link set.
  if (amount < 0) {
    if (lifePoints < maxLifePoints) {
      lifePoints -= amount;
      HealthBarScript::HealthBarDisplay(this);
    }
    return;
  }

  const float d = DamageRules::Enemy(amount, droneAttacking, DamageFactors::Current());
  totalDamageCalculation = d;
  // The multiplier affects only this ship's own loss: with d = 20 and a multiplier of 1.5 it loses
  // 30, while linked ships are passed 20.
  lifePoints -= d * gammaMultiplier;
  HealthBarScript::HealthBarDisplay(this);
  if (!isFlickering) StartTask(kFlickerTask, FlickerStrike());
  // A linked ship shares the hit (before its gamma multiplier) with its whole link set.
  if (isLinkedToAnotherEnemy) WeaponFlak::DamageRetribution(d);

  if (lifePoints <= 0) {
    // The presence of a run manager tells a run from the hub; only a run reports the kill and pays
    // score.
    if (ArcadeGameManager::instance)
      OnDestruction();
    else
      IdleDeath();
  }
}

// Takes a share that has already been through the damage rules, so neither they nor the gamma
// multiplier apply again. It does not share the loss further, or linked ships would pass the same
// hit around.
void Enemy_Stat::TakeIndirectDamage(float amount, Vector3) {
  if (EnemyType == EnemyTypeList::EliteShield && elite5IsKillable > 0) return;
  if (!isLinkedToAnotherEnemy || lifePoints <= 0) return;
  lifePoints -= amount;
  HealthBarScript::HealthBarDisplay(this);
  if (lifePoints <= 0) OnDestruction();
}

// --- lifecycle ----------------------------------------------------------------------------

void Enemy_Stat::Awake() {
  Ship_Behaviour::Awake();
  // Stays null for a ship without children; the code that turns the model checks for that.
  enemyModel = gameObject()->childCount() > 0 ? gameObject()->GetChild(0) : nullptr;
}

// Undoes what the last life left behind: OnDestruction switches the box collider off and
// OnDisable, in the hub, the animator. Life is not refilled here, because OnDisable has already
// done it.
void Enemy_Stat::OnEnable() {
  isExploding = false;
  isLinkedToAnotherEnemy = false;
  transform().SetLocalPosition(Vector3::zero());
  shouldUpdateRotation = false;
  if (GameObject* model = enemyModel.get()) model->transform().SetLocalRotation(Quaternion::identity());
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(true);
  if (auto* animator = GetComponent<Animator>(); animator && !animator->enabled()) animator->SetEnabled(true);
  SetUpElite();
}

void Enemy_Stat::OnDisable() {
  BulletGravity::EnemyParked(*this);  // out of any well now, not at the next step
  // Parked without dying (flown past, or its biome left): out of the link set too, so that
  // no line is drawn to it and no damage shared with it once it is taken again.
  if (isLinkedToAnotherEnemy) {
    isLinkedToAnotherEnemy = false;
    WeaponFlak::Unlink(gameObject());
  }
  Ship_Behaviour::OnDisable();
  // Refilled on the way out, so a ship taken again without a new InitEnemyStat starts at full
  // life.
  lifePoints = maxLifePoints;
  // The rest applies to the hub only: the carrier is parked away at x = -50 and the animator stops
  // until OnEnable switches it on again.
  if (!IdleGameManager::instance) return;
  if (GameObject* carrier = shipParent.get()) carrier->transform().SetPosition(Vector3(-50, 0, 0));
  if (auto* animator = GetComponent<Animator>()) animator->SetEnabled(false);
  transform().SetLocalPosition(Vector3::zero());
}

void Enemy_Stat::LateUpdate() {
  if (!shouldUpdateRotation) return;
  Player_Stat* ship = PlayerShip();
  GameObject* model = enemyModel.get();
  if (!ship || !model) return;
  const Vector3 me = transform().position();
  const Vector3 player = ship->transform().position();
  // With the player at x = 10, an enemy at 8.5 still turns, while one at 8 or less does not.
  if (!(me.x > player.x - 2)) return;  // more than 2 behind: keeps its last heading
  rotateDirection = Vector2(player.x - me.x, player.y - me.y);
  // Only the model child is turned; the ship's own transform keeps its rotation.
  model->transform().SetUp(Vector3(rotateDirection.x, rotateDirection.y, 0));
}

// --- the kill report ------------------------------------------------------------------------

void Enemy_Stat::OnDestruction() {
  // Once per life, whoever reports the kill (a hit, a linked share, a gravity field's crush).
  if (isExploding || !gameObject()->activeInHierarchy()) return;
  // Set before anything else, so a call below that leads back here finds the kill already
  // reported.
  isExploding = true;
  if (HealthBarScript* bar = healthBarInstance.get()) {
    bar->DetachHealthBar();
    healthBarInstance = nullptr;
  }
  // The flag and the link set are cleared together, so a dead ship neither shares hits nor
  // receives shares.
  isLinkedToAnotherEnemy = false;
  WeaponFlak::Unlink(gameObject());
  ArcadeGameManager* run = ArcadeGameManager::instance.get();
  if (run) run->lastEnemyKilledPos = XY(transform().position());
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  if (GameObject* camera = GameObject::MainCamera())
    if (auto* script = camera->GetComponent<CameraScript>()) script->AnimCallTrigger("ScreenShake");
  if (run) run->IncreaseCombo(false);
  ActionTracker::IncreaseKilledEnemies();
  // The rewards come before the explosion because they read the ship's position, and
  // DeathExplosion ends by returning the ship to the pool.
  RewardByKind();
  DeathExplosion();
}

void Enemy_Stat::Drops(int points) {
  ArcadeGameManager* run = ArcadeGameManager::instance.get();
  // The score call is skipped when there is nothing to add, but the chest roll below happens
  // either way.
  if ((points > 0 || ressourceAQty > 0) && run) run->IncreaseGameScore(points, ressourceAQty);
  RandomDrop(0);
}

// Shared by the elites that always pay: a counted kill, 10 points with the ship's resources, a
// chest roll and the bonus button of the given number.
void Enemy_Stat::Elite(int button) {
  ActionTracker::IncreaseKilledElites();
  Drops(10);
  if (ArcadeUIManager* display = ArcadeUIManager::instance.get()) display->DisplayEliteButton(button);
}

void Enemy_Stat::RewardByKind() {
  ArcadeGameManager* run = ArcadeGameManager::instance.get();
  ArcadeUIManager* display = ArcadeUIManager::instance.get();
  WorldGenManager* level = WorldGenManager::instance.get();
  const float shipX = PlayerShipX();
  switch (EnemyType) {
    case EnemyTypeList::EliteBomb: Elite(4); break;
    case EnemyTypeList::EliteShield: Elite(0); break;
    case EnemyTypeList::EliteChain: Elite(1); break;
    case EnemyTypeList::EliteDamage: Elite(2); break;
    case EnemyTypeList::EliteDrone: Elite(3); break;
    case EnemyTypeList::EliteSpecial: Elite(6); break;
    case EnemyTypeList::EliteHeal:
      ActionTracker::IncreaseKilledElites();
      // The kill is counted either way, but points, chest roll and button depend on this flag.
      if (eliteHealShouldDrop) {
        Drops(10);
        if (display) display->DisplayEliteButton(5);
      }
      break;
    case EnemyTypeList::EnemyTuto:
      // Tutorial kills pay fixed amounts and ignore ressourceAQty. They also skip Drops, so there
      // is no random chest.
      if (run) run->IncreaseGameScore(3, 7);
      // Triggers are placed ahead of the ship: with the ship at x = 30 the pattern lands at 34 and
      // its text at 36.
      TerrainTrigger::CreateTrigger("Tuto04_Pattern", Vector3(shipX + 4, 0, 0));
      TerrainTrigger::CreateTrigger("Tuto04_Pattern_Text", Vector3(shipX + 6, 0, 0));
      if (GameObject* chest = level ? level->chestEGO.get() : nullptr)
        StorageManager::NewInstantiate(chest, transform().position(), Quaternion::identity(), WorldGenManager::TMPObjects());
      break;
    case EnemyTypeList::EnemyTutoPattern:
      if (run) run->IncreaseGameScore(3, 8);
      if (TutorialUIManager* tutorial = TutorialUIManager::instance.get()) tutorial->CheckQuantity(&transform());
      break;
    case EnemyTypeList::EnemyTutoElite:
      ActionTracker::IncreaseKilledElites();
      if (run) run->IncreaseGameScore(15, 30);
      if (display) display->DisplayEliteButton(4);
      TerrainTrigger::CreateTrigger("Tuto07_Elite_Bonus", Vector3(shipX + 2, 0, 0));
      TerrainTrigger::CreateTrigger("Tuto04_Pattern", Vector3(shipX + 2, 0, 0));
      TerrainTrigger::CreateTrigger("Tuto08_GG", Vector3(shipX + 20, 0, 0));
      break;
    // Pays no score and rolls no chest; the kill only releases the burst.
    case EnemyTypeList::Radioactive:
      if (GameObject* burst = level ? level->radioactiveBurst.get() : nullptr)
        StorageManager::NewInstantiate(burst, transform().position(), Quaternion::identity(), WorldGenManager::TMPObjects());
      break;
    case EnemyTypeList::Marked:
      ActionTracker::IncreasKilledMarked();
      Drops(1);
      break;
    case EnemyTypeList::Turret:
      ActionTracker::IncreaseKilledTurret();
      Drops(1);
      break;
    default:  // Normal, EliteDrone_Add, EliteDPSMetter and any value above 15
      Drops(1);
      break;
  }
}

Vector3 Enemy_Stat::ChestDropPosition(const Vector3& enemyPosition) {
  // An enemy outside the band drops its chest at the nearer edge, on the same x and at depth 0.
  return Vector3(enemyPosition.x, std::clamp(enemyPosition.y, -kChestBand, kChestBand), 0);
}

// A value of 1 forces a chest and plays a sound. Any other value leaves it to a roll of about 5
// percent: 96 drops a chest, 95 does not.
void Enemy_Stat::RandomDrop(int forceChest) {
  if (forceChest == 1) {
    AudioManager::Play("SuccessBuy");
  } else if (!(Random::Range(0.0f, 100.0f) > 95.0f)) {
    return;
  }
  GameObject* chest = IngameLoots::RandomChest();
  if (!chest) return;
  StorageManager::NewInstantiate(chest, ChestDropPosition(transform().position()), Quaternion::identity(),
                                 WorldGenManager::TMPObjects());
}

void Enemy_Stat::DeathExplosion() {
  // One roll settles the critical burst. A running chain comes first and ignores it; otherwise,
  // with a criticalRate of 12, a roll of 8.5 gives a critical burst and 40 an ordinary explosion.
  // Without a run manager only the ordinary explosion is possible.
  const float r = Random::Range(0.0f, 100.0f);
  const Vector3 at = transform().position();
  ArcadeGameManager* run = ArcadeGameManager::instance.get();
  TreeConverter* talents = TreeConverter::instance.get();
  if (run && talents && talents->IsChainRunning()) {
    run->EnemyChainBurstInstantiate(XY(at));
  } else if (run && talents && r <= talents->criticalRate) {
    run->EnemyCritBurstInstantiate(XY(at));
  } else if (WorldGenManager* level = WorldGenManager::instance.get()) {
    const auto& effects = EnemyType == EnemyTypeList::Normal ? level->enemyExplosions : level->eliteExplosions;
    if (ParticleSystem* effect = effects.empty() ? nullptr : effects[0].get())
      StorageManager::ParticleInstantiate(effect, XY(at), transform().rotation(), false, 0);
  }
  AudioManager::Play("Explosion", true, at);
  // Comes last, because the effects above still use the ship's position and rotation.
  ReturnToPool();
}

void Enemy_Stat::IdleDeath() {
  // Set here because this path bypasses OnDestruction; it makes TakeDamage ignore later hits.
  isExploding = true;
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  if (IdleGameManager* hub = IdleGameManager::instance.get()) hub->ObtainHiddenResources();
  DeathExplosion();
}

// --- clips ------------------------------------------------------------------------------------

void Enemy_Stat::ActivateMainAction(int state) {
  // Any state other than 1 only lowers the flag; the running loop notices it when its current wait
  // ends.
  isActionning = state == 1;
  if (!isActionning) return;
  // One loop at a time: a looping clip or a quick 0-1 toggle restarts it.
  StopTask(kMainActionTask);
  StartTask(kMainActionTask, MainActionTimer());
}

// Acts at once and then after each wait: with a timer of 2 the shots fall at 0, 2 and 4 seconds.
Task Enemy_Stat::MainActionTimer() {
  while (isActionning) {
    PlayMainAction();
    co_await WaitSeconds(timerMainAction);
  }
}

void Enemy_Stat::PlayMainAction() {
  if (hasWeaponGlobal) {
    if (OtherShip_Weapon_Global* weapon = selfWeaponGlobal.get()) {
      OtherShip_Weapon_Global::Fire(*weapon, *this, PlayerShip());
      AudioManager::Play("EnemyLaser", true, transform().position());
    }
  } else if (hasMineStat) {
    if (GameObject* mine = AuxObject(aux_Objects, 0))
      StorageManager::NewInstantiate(mine, transform().position(), Quaternion::identity(), WorldGenManager::TMPObjects());
  }
}

void Enemy_Stat::DestroyEndAnim() {
  // An exploding ship is returned by DeathExplosion, so the end of a clip must not return it a
  // second time.
  if (!isExploding) ReturnToPool();
}

void Enemy_Stat::RadioActiveRandomAnim() {
  static const char* const kTriggers[] = {"00", "01", "02"};
  // The upper bound has to match the number of triggers in the table.
  if (auto* animator = GetComponent<Animator>()) animator->SetTrigger(kTriggers[Random::Range(0, 3)]);
}

void Enemy_Stat::LoopCountTurret() {
  loopCounter += 1;
  // The count restarts only in InitEnemyStat, not in OnEnable, so a reused turret needs that call
  // to get its full number of loops.
  if (loopCounter == kTurretLoops) ReturnToPool();
}

void Enemy_Stat::ReturnToPool() {
  // A ship with a carrier goes back as a whole, carrier included; returning the ship alone would
  // leave the carrier in the scene.
  GameObject* carrier = shipParent ? shipParent.get() : gameObject();
  StorageManager::NewDestroy(carrier, 0);
}
