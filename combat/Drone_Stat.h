// A companion drone of the player's ship, of kind "Attack" or "Recover": a ship that takes no
// damage. Attack drones take free enemies, orbit them and fire their gun; repair drones patrol
// beside the ship behind a shield bubble that breaks after its hits and recharges. Steering is
// forces and torques on the drone's body, one step per physics step. The special beam, the
// elite drone bonus and the hub raids are in Drone_StatSpecials.cpp.
#pragma once
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "combat/Ship_Behaviour.h"
#include "platform/Task.h"
#include "platform/Vector2.h"

class Animator;
class Player_Stat;

class Drone_Stat : public Ship_Behaviour {
  GAME_COMPONENT(Drone_Stat)
public:
  // --- steering and combat ---
  // Station radius while resting; otherwise the drone's `radius`.
  static constexpr float kRestCloseRadius = 0.8f;
  // Thrust caps of the closing steer, ordinary and towards a beam slot.
  static constexpr float kGapCloseCap = 40;
  static constexpr float kGapCloseSpecialCap = 160;
  // Fire within radius x 1.5 (attack), raise the shield within radius x 1.3 (repair).
  static constexpr float kAttackRangeFactor = 1.5f;
  static constexpr float kRecoverRangeFactor = 1.3f;
  // A resting drone re-decides once per second.
  static constexpr float kRestCheckSeconds = 1;
  // Hub followers sit at (+-0.45, -0.7) in their chief's frame.
  static constexpr float kFollowerSide = 0.45f;
  static constexpr float kFollowerBack = -0.7f;
  // Where ReplaceDrone puts a drone, from the ship.
  static constexpr float kReplaceOffsetX = -4;

  // --- the special beam ---
  static constexpr int kBeamSlots = 4;
  static constexpr float kAlignedDistance = 1.2f;
  static constexpr float kBeamWindowSeconds = 4;
  static constexpr float kBeamFireAngle = 5;
  static constexpr float kBeamShakeDelay = 0.3f;
  static constexpr int kBeamDamageNormal = 100;
  static constexpr int kBeamDamageAlpha = 150;
  // Slot offsets from the ship when the drone is sent.
  static const std::array<Vector2, kBeamSlots> kBeamSlotOffsets;

  // --- the elite drone bonus and the hub raids ---
  static constexpr float kBonusRadius = 10;
  static constexpr float kAfterBonusRadius = 3;
  static constexpr float kRaidDistance = 20;
  static constexpr float kRaidScatter = 10;

  // Names of the timers, so the beam stops only these.
  static constexpr const char kActionTimerTask[] = "ActionTimer";
  static constexpr const char kEffectTimerTask[] = "EffectTimer";

  // The special beam formation is running (from slot 0's arrival to the end of its window).
  static inline bool specialMoveActivated = false;
  // Formation drones that reached their slot since the last press.
  static inline int allAligned = 0;

  // "Attack" or "Recover", from the drone's template.
  std::string droneType;
  // Whether droneType is `kind`: asked several times a step, without a call to compare.
  template <size_t N>
  bool IsType(const char (&kind)[N]) const {
    return droneType.size() == N - 1 && std::memcmp(droneType.data(), kind, N - 1) == 0;
  }
  // Position of the drone in its kind's list of the ship manager.
  int droneIndex = 0;
  bool isResting = false;
  // Near the current destination (with hysteresis).
  bool isClose = false;
  // May fire, raise the shield or re-check targets.
  bool canMainAction = true;
  // Repair drones: the shield is not recharging.
  bool canMainEffect = true;
  // Pull of the orbit towards its ring.
  float magnetismPower = 0;
  // This drone takes part in the special beam formation.
  bool specialMove = false;
  bool isAligned = false;
  Vector2 specialPosition;
  // Hub only: a repair drone that follows the chief of its group of three.
  bool isNotChief = false;
  Ref<Animator> selfAnimator;
  // Repair drones: the patrol point, an offset from the target; the zig-zag side.
  Vector2 patrolPosition;
  int zigZagOrient = 1;
  // [0] the main weapon or shield instance, [1] the alternate one.
  std::array<Ref<GameObject>, 2> weaponArray;
  // The ship manager's hub flag, taken when the drone starts.
  bool isOnIdle = false;
  // This drone has fired its beam for the current press.
  bool beamFiredThisPress = false;

  void Awake() override;
  // Creation: damage, weapons, rest point and (repair drones) target and first timer.
  void Start() override;
  // One steering step, or Activation while the drone has no live target.
  void FixedUpdate() override;

  void Activation();
  void ProvideTarget();
  void SwitchRest(bool state);
  void DefineRotateSpeed();
  Vector2 ProvideAimedDirectionToTarget() const;
  float DistanceToTarget() const;
  void GapClose(bool special);
  void Orbit();
  void PatrolAround();
  void Rest();
  void MoveRoutine();
  void SwitchMove();
  bool TargetCorrection();
  Task ActionTimer(float time, bool shouldCheckActivate);
  Task EffectTimer();
  void LaunchMainAction();
  void MainActionAttack();
  void MainActionRecover();
  void MainActionRest();
  // The shield broke: recharge (restarted on every break), barrel roll, rest.
  void RecoverCoolDown();
  // A boss sets the drone's target directly; the drone leaves rest.
  void HardSwitchTarget(Ship_Behaviour* newTarget);
  // Unless in the special formation, back beside the ship: its position + (-4, 0).
  void ReplaceDrone();

  // --- specials (Drone_StatSpecials.cpp) ---
  // The special beam button: up to four drones, attack drones first, take the beam slots.
  static void DronesAlign();
  void CallSpecialMove(int droneNumb);
  Task AlignForShotRoutine(int droneNumb);
  void SpecialMove();
  void SpecialStay();
  Task TempoDestroy(Ref<GameObject> laserToDestroy);
  Task BeamShakeTempo();
  // The elite drone bonus: every drone switches to its alternative weapon or shield.
  static void BonusAttackCorveit(bool state);
  void CallSwitchAltWeapon(bool state);
  void CallSwitchAltShield(bool state);
  // The hub's raid step: sends repair group `indexRaid` out, calls the earlier chiefs back.
  static bool CallMovementIdle(int indexRaid);
  static void CallBackAllCorveit();
  // Both statics back to rest: no formation, nobody aligned.
  static void ResetSpecialMove();

  // Entry `droneIndex` of a rest table, or (0, 0) with a diagnostic when the table is short.
  static Vector2 RestTableEntry(const std::vector<Vector2>& table, int index, const char* tableName);
  // Chiefs of the hub's repair groups have an index divisible by three.
  static bool IsGroupChief(int index) { return index % 3 == 0; }

private:
  void InitWeapon();
  // The drone's first child, which carries the weapons (the drone itself when it has none).
  GameObject* WeaponCarrier();
  Vector2 Position2D() const;
  Vector2 Forward2D() const;
  Vector2 Destination() const;
  // Torque towards `direction`, scaled by the angle off it: (angle / 180) x `strength`.
  void TurnTowards(const Vector2& direction, float strength);
  // Match the speed of `ship`: a thrust of |its velocity| x own drag x 2.
  void MatchSpeedOf(const Ship_Behaviour* ship);
  void Trigger(const char* name);
  static Player_Stat* PlayerShip();
  static Vector2 Flat(const Vector3& v) { return Vector2(v.x, v.y); }
  // +1 when `to` lies counter-clockwise of `from` (the z of their cross product is positive).
  static float TurnSign(const Vector2& from, const Vector2& to) { return from.x * to.y - from.y * to.x > 0 ? 1.f : -1.f; }
  static std::vector<Drone_Stat*> Drones(const std::vector<Ref<GameObject>>& list);
};
