/*
 * Steers a drone with physics forces and works its gun or shield. A fixed step either looks for a
 * target, when there is no active one, or moves: a special move goes first, then come dropping a
 * passed enemy, closing in or holding station, and last the main action. Activation decides
 * between rest and work, and flags such as isClose, isResting and canMainAction carry the state
 * between steps and coroutines. Start has to build the weapons first, because the actions take the
 * live one from aux_Objects[0]. A broken shield comes back through RecoverCoolDown, whose timer
 * lets the drone raise it again.
 */
#include "combat/Drone_Stat.h"

#include <algorithm>

#include "combat/CorveitShield_OtherWeapon.h"
#include "combat/ParticleSystem_Otherweapon.h"
#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/AudioManager.h"
#include "core/TreeConverter.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/WorldGenManager.h"

namespace {
// The constant exists only for its initialiser, which registers the reset hook during static
// initialisation.
const bool kResetWithEngine = [] {
  Engine::AddResetHook([] { Drone_Stat::ResetSpecialMove(); });
  return true;
}();
}  // namespace

// --- helpers -----------------------------------------------------------------------------

Player_Stat* Drone_Stat::PlayerShip() {
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  return ships ? ships->spaceShipInstance.get() : nullptr;
}

// Empty references and objects without a Drone_Stat are left out, so an index in the result need
// not match the index in `list`.
std::vector<Drone_Stat*> Drone_Stat::Drones(const std::vector<Ref<GameObject>>& list) {
  std::vector<Drone_Stat*> drones;
  for (const Ref<GameObject>& object : list)
    if (Drone_Stat* drone = object ? object->GetComponent<Drone_Stat>() : nullptr) drones.push_back(drone);
  return drones;
}

Vector2 Drone_Stat::RestTableEntry(const std::vector<Vector2>& table, int index, const char* tableName) {
  if (index >= 0 && static_cast<size_t>(index) < table.size()) return table[static_cast<size_t>(index)];
  Log::Warn("No rest position ", index, " in ", tableName, " (", table.size(), " entries): the drone rests at (0, 0)");
  return Vector2::zero();
}

GameObject* Drone_Stat::WeaponCarrier() {
  GameObject* self = gameObject();
  return self->childCount() > 0 ? self->GetChild(0) : self;
}

Vector2 Drone_Stat::Position2D() const { return Flat(transform().position()); }
Vector2 Drone_Stat::Forward2D() const { return Flat(transform().up()); }

// The torque grows with the angle still to turn: at 90 degrees and strength 200 it is 100, and it
// fades to 0 as the drone lines up.
void Drone_Stat::TurnTowards(const Vector2& direction, float strength) {
  const Vector2 forward = Forward2D();
  const float a = Vector2::Angle(forward, direction);
  if (Rigidbody2D* body = selfrb2d.get()) body->AddTorque(a / 180 * strength * TurnSign(forward, direction));
}

void Drone_Stat::MatchSpeedOf(const Ship_Behaviour* ship) {
  const Rigidbody2D* theirs = ship ? ship->selfrb2d.get() : nullptr;
  const Rigidbody2D* own = selfrb2d.get();
  if (!own) return;
  // A ship without a body counts as standing still, so the drone is then asked for speed 0 instead
  // of being left at its last setting.
  const float speedOfShip = theirs ? theirs->velocity().magnitude() : 0;
  AdjustSpeed(speedOfShip * own->drag() * 2);
}

void Drone_Stat::Trigger(const char* name) {
  if (Animator* animator = selfAnimator.get()) animator->SetTrigger(name);
}

// --- creation ------------------------------------------------------------------------------

void Drone_Stat::Awake() {
  Ship_Behaviour::Awake();
  selfAnimator = GetComponent<Animator>();
}

void Drone_Stat::Start() {
  TreeConverter* talents = TreeConverter::instance.get();
  damage = talents ? talents->attackDronesPower : 0;
  // The idle state is read once here and picks the rest table; later changes of
  // SpaceShipManager::isIdle do not reach this drone through this code.
  isOnIdle = SpaceShipManager::isIdle;
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  if (IsType("Attack")) {
    InitWeapon();
    if (ships)
      restPosition = isOnIdle ? RestTableEntry(ships->DroneAttackPositionIdle, droneIndex, "DroneAttackPositionIdle")
                              : RestTableEntry(ships->DroneAttackPosition, droneIndex, "DroneAttackPosition");
  } else if (IsType("Recover")) {
    InitWeapon();
    // This talent sets the recharge time of a broken shield, which EffectTimer waits out.
    timerActionEffect = talents ? talents->protectionDronesPower : timerActionEffect;
    if (isOnIdle && IsGroupChief(droneIndex)) {
      currentTarget = PlayerShip();
      if (ships) restPosition = RestTableEntry(ships->DroneShieldPositionIdle, droneIndex, "DroneShieldPositionIdle");
    } else if (isOnIdle) {
      // Integer division finds the first drone of each group of three: indexes 3, 4 and 5 all give
      // chief 3.
      const size_t chief = static_cast<size_t>(droneIndex / 3 * 3);
      GameObject* chiefObject = ships && chief < ships->droneShieldList.size() ? ships->droneShieldList[chief].get() : nullptr;
      currentTarget = chiefObject ? chiefObject->GetComponent<Ship_Behaviour>() : nullptr;
      // The two followers of a chief have neighbouring indexes, so odd and even put them on
      // opposite sides: 4 goes to +kFollowerSide, 5 to -kFollowerSide. Setting isNotChief makes
      // Destination read this offset in the chief's local space.
      restPosition = Vector2(droneIndex % 2 == 1 ? -kFollowerSide : kFollowerSide, kFollowerBack);
      isNotChief = true;
    } else {
      currentTarget = PlayerShip();
      if (ships)
        restPosition = RestTableEntry(ships->DroneShieldPosition, droneIndex, "DroneShieldPosition") - Vector2(1, 0);
    }
    // Recover drones ask for the activation check when this timer ends, because FixedUpdate calls
    // Activation only while the target is gone or inactive, and theirs has just been set here.
    StartTask(kActionTimerTask, ActionTimer(timerMainAction, true));
    patrolPosition = restPosition + Vector2(2, 0);
  }
}

void Drone_Stat::InitWeapon() {
  GameObject* carrier = WeaponCarrier();
  if (aux_Objects.size() < 4) {
    Log::Error("Drone ", gameObject()->name(), " has ", aux_Objects.size(), " of its 4 weapon templates");
    // The missing slots are filled with empty references, so that the fixed indexes 0 and 2 below
    // stay in range and the drone simply lacks those weapons.
    aux_Objects.resize(4);
  }
  GameObject* mainTemplate = aux_Objects[0].get();
  GameObject* altTemplate = aux_Objects[2].get();
  GameObject* main = mainTemplate ? Instantiate(mainTemplate, carrier) : nullptr;
  GameObject* alt = altTemplate ? Instantiate(altTemplate, carrier) : nullptr;
  // The live main weapon replaces its template, since the main actions look it up in slot 0. A
  // second call would therefore clone the live weapon.
  aux_Objects[0] = main;
  weaponArray = {main, alt};
  if (IsType("Attack")) {
    if (auto* gun = main ? main->GetComponent<ParticleSystem_Otherweapon>() : nullptr) gun->InitWeaponSystem(this, damage, 2);
    if (auto* gun = alt ? alt->GetComponent<ParticleSystem_Otherweapon>() : nullptr)
      gun->InitWeaponSystem(this, damage * 3, 2);
  } else {
    if (auto* shield = main ? main->GetComponent<CorveitShield_OtherWeapon>() : nullptr) {
      shield->attachedCorveit = this;
      shield->shieldLifePoint = 1;
      shield->ActivateShieldComp();
    }
    if (auto* shield = alt ? alt->GetComponent<CorveitShield_OtherWeapon>() : nullptr) {
      shield->attachedCorveit = this;
      shield->shieldLifePoint = 2;
      shield->DesactivateShieldComp();
    }
  }
}

// --- deciding ------------------------------------------------------------------------------

void Drone_Stat::FixedUpdate() {
  Ship_Behaviour* target = currentTarget.get();
  // A step that has to choose a target does no moving; the movement code can thus rely on a target
  // being there.
  if (!target || !target->gameObject()->activeInHierarchy()) {
    Activation();
    return;
  }
  MoveRoutine();
}

void Drone_Stat::Activation() {
  if (!WorldGenManager::instance) return;
  bool rest = true;
  if (IsType("Attack")) {
    GameObject* free = WorldGenManager::enemyList.get();
    rest = !free || free->childCount() == 0;
  } else if (IsType("Recover")) {
    rest = !canMainEffect || isOnIdle;
  } else {
    Log::Warn("No activation for corveit type: ", droneType);
  }
  // The rest state must be settled before ProvideTarget runs, because that method chooses between
  // the player's ship and an enemy by it.
  SwitchRest(rest);
  if (!IsType("Recover")) ProvideTarget();
}

void Drone_Stat::SwitchRest(bool state) {
  if (isResting == state) return;
  isResting = state;
  if (Animator* animator = selfAnimator.get()) animator->SetBool("IsRest", state);
}

void Drone_Stat::ProvideTarget() {
  if (isResting) {
    currentTarget = PlayerShip();
    return;
  }
  Ship_Behaviour* candidate = nullptr;
  if (IsType("Attack")) {
    // Each child of the holder carries an enemy as its first child; one that carries none
    // is passed over, so it never keeps the drones from the enemies after it.
    if (GameObject* free = WorldGenManager::enemyList.get()) {
      for (size_t i = 0; i < free->childCount() && !candidate; ++i) {
        GameObject* holder = free->GetChild(i);
        GameObject* enemy = holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
        candidate = enemy ? enemy->GetComponent<Ship_Behaviour>() : nullptr;
      }
    }
    // Moving the chosen enemy to the marked list takes it out of the list searched above, so
    // another drone's search does not pick it as well.
    if (candidate)
      if (GameObject* marked = WorldGenManager::markedEnemyList.get()) candidate->ChangeParent(&marked->transform());
  }
  DefineRotateSpeed();
  // This may store null when no holder carries an enemy; the next fixed step then finds no target
  // and runs Activation again.
  currentTarget = candidate;
}

void Drone_Stat::DefineRotateSpeed() {
  // The sign sets which way round the drone circles. The size stays between 0.4 and 0.6, so Orbit
  // keeps a real sideways push: 0.5 gives a force of 20.
  rotateSpeed = Random::Range(0, 2) == 1 ? Random::Range(-0.6f, -0.4f) : Random::Range(0.4f, 0.6f);
}

void Drone_Stat::HardSwitchTarget(Ship_Behaviour* newTarget) {
  currentTarget = newTarget;
  // Rest has to end as well, or Destination would keep adding the rest offset to the new target's
  // position.
  SwitchRest(false);
}

void Drone_Stat::ReplaceDrone() {
  if (specialMove) return;
  Player_Stat* ship = PlayerShip();
  if (!ship) return;
  Vector3 at = ship->transform().position();
  transform().SetPosition(Vector3(at.x + kReplaceOffsetX, at.y, at.z));
  // The body is moved together with the transform so that both agree on the new place.
  if (Rigidbody2D* body = selfrb2d.get()) body->SetPosition(Vector2(at.x + kReplaceOffsetX, at.y));
}

// --- moving --------------------------------------------------------------------------------

Vector2 Drone_Stat::Destination() const {
  // The target is used without a check, so callers must make sure there is one, as
  // ProvideAimedDirectionToTarget does.
  const Ship_Behaviour* target = currentTarget.get();
  const Vector2 at = Flat(target->transform().position());
  // Followers are handled before the resting case: their offset turns with the chief, while the
  // other offsets below are added along the world axes.
  if (isNotChief) return Flat(target->transform().TransformPoint(Vector3(restPosition.x, restPosition.y, 0)));
  if (isResting) return at + restPosition;
  if (IsType("Recover")) return at + patrolPosition;
  return at;
}

Vector2 Drone_Stat::ProvideAimedDirectionToTarget() const {
  if (!currentTarget) return Vector2::zero();
  return Destination() - Position2D();
}

float Drone_Stat::DistanceToTarget() const {
  const Ship_Behaviour* target = currentTarget.get();
  if (!target) return 0;
  // Here the distance is to the target itself, without the offset that Destination adds.
  if (IsType("Recover") && isOnIdle && !isResting)
    return Vector2::Distance(Position2D(), Flat(target->transform().position()));
  return ProvideAimedDirectionToTarget().magnitude();
}

void Drone_Stat::MoveRoutine() {
  if (specialMove) {
    SpecialMove();
    return;
  }
  // TargetCorrection clears the target when it returns true, and the steps below need one, so the
  // rest of this step is skipped.
  if (!isResting && TargetCorrection()) return;
  SwitchMove();
  if (!isClose)
    GapClose(false);
  else if (isResting)
    Rest();
  else if (IsType("Recover"))
    PatrolAround();
  else
    Orbit();
  LaunchMainAction();
}

void Drone_Stat::SwitchMove() {
  const float r = isResting ? kRestCloseRadius : radius;
  const float distance = DistanceToTarget();
  // Two thresholds keep the drone from flipping between modes at the edge: with r = 5 it becomes
  // close under 5 and stays so until it is more than 10 away.
  if (isClose) {
    if (distance > 2 * r) isClose = false;
  } else if (distance < r) {
    isClose = true;
  }
}

void Drone_Stat::GapClose(bool special) {
  const Vector2 d = special ? specialPosition - Position2D() : ProvideAimedDirectionToTarget();
  const Vector2 forward = Forward2D();
  const float a = Vector2::Angle(forward, d);
  const float cap = special ? kGapCloseSpecialCap : kGapCloseCap;
  // Thrust falls as the heading error grows, so the drone turns before it speeds up: 90 degrees
  // gives 10 and 180 gives 5, subject to the cap. The test for a > 0 avoids dividing by zero when
  // it is already aligned.
  AdjustSpeed(a > 0 ? std::min(5 * 180 / a, cap) : cap);
  if (Rigidbody2D* body = selfrb2d.get()) body->AddTorque(a * TurnSign(forward, d));
}

void Drone_Stat::Orbit() {
  const Vector2 d = ProvideAimedDirectionToTarget();
  TurnTowards(d, 250);
  const Vector2 around = Vector2::Perpendicular(d).normalized();
  // The first term pushes the drone round the target. The second, for a positive magnetismPower,
  // holds it near half the radius: with radius 6, a distance of 5 gives the factor 5 - 3 = 2 and
  // pulls in, while 2 gives -1 and pushes out.
  if (Rigidbody2D* body = selfrb2d.get())
    body->AddForce(around * 40 * rotateSpeed + d * (d.magnitude() - 0.5f * radius) * magnetismPower);
}

void Drone_Stat::PatrolAround() {
  const Ship_Behaviour* target = currentTarget.get();
  TurnTowards(Flat(target->transform().up()), 200);
  MatchSpeedOf(target);
  // The force is in the drone's own axes: with its up axis along world +x, local -x is world +y,
  // so zigZagOrient 1 climbs and -1 sinks.
  if (Rigidbody2D* body = selfrb2d.get()) body->AddRelativeForce(Vector2(-8.f * static_cast<float>(zigZagOrient), 0));
  const float y = transform().position().y;
  // The weave turns round 1 unit beyond the patrol height on either side: for py = 3 it flips
  // above 4 and below 2, and keeps its direction in between.
  const float py = target->transform().position().y + patrolPosition.y;
  if (zigZagOrient == 1 && y > py + 1)
    zigZagOrient = -1;
  else if (zigZagOrient == -1 && y < py - 1)
    zigZagOrient = 1;
}

void Drone_Stat::Rest() {
  const Ship_Behaviour* target = currentTarget.get();
  // A hub chief faces away from the ship; everyone else heads as its target does.
  const Vector2 wanted = IsType("Recover") && isOnIdle && !isNotChief
                             ? Position2D() - Flat(target->transform().position())
                             : Flat(target->transform().up());
  // Within 2 degrees no torque is added, so a settled drone is not corrected at each step; speed
  // matching goes on regardless.
  if (Vector2::Angle(Forward2D(), wanted) > 2) TurnTowards(wanted, 200);
  MatchSpeedOf(target);
}

bool Drone_Stat::TargetCorrection() {
  // Recover drones escort a ship instead of hunting, so falling behind the player is no reason for
  // them to drop it.
  if (IsType("Recover") || isOnIdle) return false;
  Ship_Behaviour* target = currentTarget.get();
  Player_Stat* ship = PlayerShip();
  if (!target || !target->shipParent || !ship) return false;
  if (target->transform().position().x >= ship->transform().position().x) return false;
  // The dropped enemy goes under the marked list, away from the one ProvideTarget searches, so it
  // is not picked again from there.
  if (GameObject* marked = WorldGenManager::markedEnemyList.get()) target->ChangeParent(&marked->transform());
  currentTarget = nullptr;
  return true;
}

// --- acting --------------------------------------------------------------------------------

void Drone_Stat::LaunchMainAction() {
  if (!canMainAction) return;
  if (isResting) {
    MainActionRest();
    return;
  }
  // Out of range nothing is spent: canMainAction stays true and the next step tries again.
  const float distance = DistanceToTarget();
  if (IsType("Attack") && distance < radius * kAttackRangeFactor)
    MainActionAttack();
  else if (IsType("Recover") && distance < radius * kRecoverRangeFactor)
    MainActionRecover();
}

void Drone_Stat::MainActionAttack() {
  GameObject* weaponObject = aux_Objects.empty() ? nullptr : aux_Objects[0].get();
  if (auto* weapon = weaponObject ? weaponObject->GetComponent<OtherShip_Weapon_Global>() : nullptr)
    weapon->Launch(this, currentTarget.get(), nullptr);
  const int roll = Random::Range(0, 10);
  if (roll >= 8)
    Trigger("BarrelRoll");
  else if (roll >= 5)
    Trigger("ZigZag");
  AudioManager::Play("EnemyLaser", true, transform().position());
  StartTask(kActionTimerTask, ActionTimer(timerMainAction, false));
}

void Drone_Stat::MainActionRecover() {
  GameObject* shieldObject = aux_Objects.empty() ? nullptr : aux_Objects[0].get();
  if (auto* shield = shieldObject ? shieldObject->GetComponent<CorveitShield_OtherWeapon>() : nullptr)
    shield->ActivateShieldComp();
  // No timer is started here: the action stays locked while the shield holds, and EffectTimer
  // unlocks it after a break.
  canMainAction = false;
}

void Drone_Stat::MainActionRest() {
  // A resting attack drone targets the player's ship, which is normally active, so FixedUpdate
  // does not look for enemies on its behalf. This repeated check is what lets it notice new ones
  // and leave rest.
  Activation();
  StartTask(kActionTimerTask, ActionTimer(kRestCheckSeconds, false));
}

Task Drone_Stat::ActionTimer(float time, bool shouldCheckActivate) {
  canMainAction = false;
  co_await WaitSeconds(time);
  // The check runs before the action is released, so the next main action already sees the updated
  // rest state.
  if (IsType("Recover") && shouldCheckActivate) Activation();
  canMainAction = true;
}

Task Drone_Stat::EffectTimer() {
  canMainEffect = false;
  co_await WaitSeconds(timerActionEffect);
  if (!canMainAction) canMainAction = true;
  if (!canMainEffect) {
    canMainEffect = true;
    // With canMainEffect set again, a drone outside the idle state leaves rest here, and its next
    // main action within range raises the shield.
    Activation();
  }
}

void Drone_Stat::RecoverCoolDown() {
  // One recharge at a time: a hit while recharging starts it over, so an older timer never
  // raises the shield before the latest break has had its full recharge.
  StopTask(kEffectTimerTask);
  StartTask(kEffectTimerTask, EffectTimer());
  Trigger("BarrelRoll");
  // Activation comes after the timer's start because the timer clears canMainEffect, the flag that
  // sends a recover drone to rest.
  Activation();
}
