// The drones' specials: the special beam formation, the elite drone bonus and the hub raids.
#include <algorithm>
#include <cmath>

#include "combat/CorveitShield_OtherWeapon.h"
#include "combat/Drone_Stat.h"
#include "combat/ParticleSystem_Otherweapon.h"
#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/AudioManager.h"
#include "core/CameraScript.h"
#include "core/StorageManager.h"
#include "core/TreeConverter.h"
#include "platform/Mathf.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/ArcadeUIManager.h"

// Runs three separate specials over the ship manager's drone lists. For the beam, DronesAlign
// hands out slots, CallSpecialMove takes a drone off its ordinary timers, and AlignForShotRoutine
// puts it in place and waits on the shared count allAligned. SpecialMove feeds that count, and
// SpecialStay then holds the heading and fires. The count must be zeroed before the first drone is
// sent, so DronesAlign does that first. The bonus swaps entry 0 of aux_Objects between the two
// weaponArray instances, and the raids only rewrite rest positions.
const std::array<Vector2, Drone_Stat::kBeamSlots> Drone_Stat::kBeamSlotOffsets = {
    Vector2(2, -1.2f), Vector2(2, 1.2f), Vector2(0, -3.9f), Vector2(0, 3.9f)};

namespace {
// Counts both kinds together, capped at four: 3 attack and 2 repair drones give 4, while 1 and 1
// give 2, so a small fleet waits only for the drones it has.
int FormationSize(const SpaceShipManager& ships) {
  return std::min(Drone_Stat::kBeamSlots,
                  static_cast<int>(ships.droneAttackList.size() + ships.droneShieldList.size()));
}
}  // namespace

void Drone_Stat::ResetSpecialMove() {
  specialMoveActivated = false;
  allAligned = 0;
}

// --- the special beam ---------------------------------------------------------------------

void Drone_Stat::DronesAlign() {
  allAligned = 0;
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  if (!ships) return;
  const int n = FormationSize(*ships);
  int slot = 0;
  for (Drone_Stat* drone : Drones(ships->droneAttackList)) {
    if (slot >= n) break;
    drone->CallSpecialMove(slot++);
  }
  // Repair drones get the slots left over: with 3 attack and 2 repair drones the first repair
  // drone takes slot 3 and the second stays out.
  for (Drone_Stat* drone : Drones(ships->droneShieldList)) {
    if (slot >= n) break;
    drone->CallSpecialMove(slot++);
  }
}

void Drone_Stat::CallSpecialMove(int droneNumb) {
  if (specialMove) return;
  // Only the timers stop: a beam of the last press still goes back to the pool on time.
  StopTask(kActionTimerTask);
  StopTask(kEffectTimerTask);
  beamFiredThisPress = false;
  // Held back until the whole formation is in place; AlignForShotRoutine gives it back.
  canMainAction = false;
  StartTask("AlignForShotRoutine", AlignForShotRoutine(droneNumb));
}

Task Drone_Stat::AlignForShotRoutine(int droneNumb) {
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  Player_Stat* ship = PlayerShip();
  if (specialMove || !ships || !ship || droneNumb < 0 || droneNumb >= kBeamSlots) co_return;
  // Taken once for the wait below, which needs exactly as many arrivals as DronesAlign sent
  // drones.
  const int n = FormationSize(*ships);
  specialPosition = Flat(ship->transform().position()) + kBeamSlotOffsets[static_cast<size_t>(droneNumb)];
  isAligned = false;
  const Vector3 up = ship->transform().up();
  transform().SetPosition(Vector3(specialPosition.x, specialPosition.y, transform().position().z));
  transform().SetUp(up);
  // The body gets the same pose as the transform, so that the two agree. The angle is counted from
  // straight up: up (0, 1) gives 0 degrees and (1, 0) gives -90.
  if (Rigidbody2D* body = selfrb2d.get()) {
    body->SetPosition(specialPosition);
    body->SetRotation(std::atan2(-up.x, up.y) * Mathf::Rad2Deg);
  }
  specialMove = true;
  if (droneNumb == 0) specialMoveActivated = true;

  co_await WaitUntil([n] { return allAligned == n; });
  canMainAction = true;
  co_await WaitSeconds(kBeamWindowSeconds);

  specialMove = false;
  if (droneNumb == 0) specialMoveActivated = false;
  // CallSpecialMove stopped both timers and SpecialStay clears the flag on firing, so both flags
  // are raised by hand before the drone decides anew.
  canMainAction = true;
  canMainEffect = true;
  if (ArcadeUIManager* display = ArcadeUIManager::instance.get()) display->InteractUltraBeamButton(true);
  Activation();
}

void Drone_Stat::SpecialMove() {
  if (!isAligned) {
    if (Vector2::Distance(Position2D(), specialPosition) > kAlignedDistance) {
      GapClose(true);
      return;
    }
    // Each drone counts once per press; counting it again every step would overshoot the total
    // that AlignForShotRoutine compares for equality.
    isAligned = true;
    ++allAligned;
  }
  SpecialStay();
}

void Drone_Stat::SpecialStay() {
  Player_Stat* ship = PlayerShip();
  if (!ship) return;
  const Vector2 forward = Forward2D();
  const Vector2 heading = Flat(ship->transform().up());
  const float a = Vector2::Angle(forward, heading);
  // The torque grows with the error, signed to turn the short way: 90 degrees off gives 120, 45
  // degrees gives 60.
  if (Rigidbody2D* body = selfrb2d.get()) body->AddTorque(a / 180 * 240 * TurnSign(forward, heading));
  MatchSpeedOf(ship);
  // One beam per press, whatever sets canMainAction again during the window.
  if (!canMainAction || a >= kBeamFireAngle || beamFiredThisPress) return;
  canMainAction = false;
  beamFiredThisPress = true;
  Trigger("UltraBeam");
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  const bool alpha = ships && ships->isAlpha;
  // Both kinds of beam need a table of at least four entries; with a shorter one no beam appears,
  // though the shake and the sound still play.
  GameObject* beamTemplate = aux_Objects.size() > 3 ? aux_Objects[alpha ? 3 : 1].get() : nullptr;
  GameObject* beam =
      beamTemplate ? StorageManager::NewInstantiate(beamTemplate, transform().position(), transform().rotation(), gameObject())
                   : nullptr;
  if (beam) {
    TreeConverter* talents = TreeConverter::instance.get();
    // Damage scales with the talent count, not with the drones in formation: a count of 3 gives
    // 300, or 450 for alpha, and without a TreeConverter it is 0.
    const int drones = talents ? talents->dronesQuantity : 0;
    if (auto* gun = beam->GetComponent<ParticleSystem_Otherweapon>())
      gun->InitWeaponSystem(this, (alpha ? kBeamDamageAlpha : kBeamDamageNormal) * drones, 2);
    StartTask(TempoDestroy(beam));
  }
  StartTask(BeamShakeTempo());
  AudioManager::Play("Nani");
}

Task Drone_Stat::TempoDestroy(Ref<GameObject> laserToDestroy) {
  co_await WaitSeconds(kBeamWindowSeconds);
  // The reference is resolved only after the wait, so a beam that is gone by then is skipped.
  if (GameObject* beam = laserToDestroy.get()) StorageManager::NewDestroy(beam, 0);
}

Task Drone_Stat::BeamShakeTempo() {
  co_await WaitSeconds(kBeamShakeDelay);
  GameObject* camera = GameObject::MainCamera();
  if (CameraScript* script = camera ? camera->GetComponent<CameraScript>() : nullptr) script->AnimCallTrigger("BeamShake");
}

// --- the elite drone bonus -----------------------------------------------------------------

void Drone_Stat::BonusAttackCorveit(bool state) {
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  if (!ships) return;
  for (Drone_Stat* drone : Drones(ships->droneAttackList)) drone->CallSwitchAltWeapon(state);
  for (Drone_Stat* drone : Drones(ships->droneShieldList)) drone->CallSwitchAltShield(state);
}

void Drone_Stat::CallSwitchAltWeapon(bool state) {
  if (aux_Objects.empty()) aux_Objects.resize(1);
  aux_Objects[0] = weaponArray[state ? 1 : 0];
  // Ending the bonus sets a fixed radius of 3, not the one the drone had before it.
  radius = state ? kBonusRadius : kAfterBonusRadius;
}

void Drone_Stat::CallSwitchAltShield(bool state) {
  if (aux_Objects.empty()) aux_Objects.resize(1);
  GameObject* current = aux_Objects[0].get();
  // The outgoing shield is shut down while entry 0 still points to it; after the swap the entry
  // names the other one.
  if (auto* shield = current ? current->GetComponent<CorveitShield_OtherWeapon>() : nullptr) shield->DesactivateShieldComp();
  aux_Objects[0] = weaponArray[state ? 1 : 0];
  // Switching to the alternate shield during a recharge cancels the wait and lets the drone decide
  // anew at once.
  if (state && !canMainEffect) {
    canMainAction = true;
    canMainEffect = true;
    Activation();
  } else {
    canMainAction = true;
  }
}

// --- the hub raids -------------------------------------------------------------------------

bool Drone_Stat::CallMovementIdle(int indexRaid) {
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  if (!ships) return false;
  const int c = static_cast<int>(ships->droneShieldList.size());
  // Rounds the list size down to whole groups: 7 drones admit 0 to 6. An index let through without
  // a matching drone still fails at the raider check.
  if (indexRaid < 0 || indexRaid > c / 3 * 3) return false;
  Drone_Stat* raider = nullptr;
  // The loop stops at the raider, so only chiefs listed before it are called back; those after it
  // keep their rest point.
  for (Drone_Stat* drone : Drones(ships->droneShieldList)) {
    if (drone->droneIndex == indexRaid) {
      raider = drone;
      break;
    }
    if (IsGroupChief(drone->droneIndex))
      drone->restPosition = RestTableEntry(ships->DroneShieldPositionIdle, drone->droneIndex, "DroneShieldPositionIdle");
  }
  if (!raider) return false;
  Player_Stat* ship = PlayerShip();
  const Vector2 from = ship ? Flat(ship->transform().position()) : Vector2::zero();
  const Vector2 away = (raider->Position2D() - from).normalized();
  // The negative factor points to the far side of the ship: a drone to its right gets (-20, 0),
  // shifted by up to 10 in any direction.
  raider->restPosition = away * -kRaidDistance + Random::InsideUnitCircle() * kRaidScatter;
  return true;
}

void Drone_Stat::CallBackAllCorveit() {
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  if (!ships) return;
  for (Drone_Stat* drone : Drones(ships->droneShieldList))
    if (IsGroupChief(drone->droneIndex))
      drone->restPosition = RestTableEntry(ships->DroneShieldPositionIdle, drone->droneIndex, "DroneShieldPositionIdle");
}
