// One turret of the player's ship: it knows its index on the turret carrier and the weapon
// saved for it, aims at its current target and passes the run's fire and stop orders to
// its weapon.
#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/Vector3.h"

class Ship_Behaviour;
class WeaponGlobal;

class TurretScript : public Component {
  GAME_COMPONENT(TurretScript)
public:
  Vector3 mousePos;
  // Index among the children of the ship's turret carrier.
  int turretNumber = 0;
  // The weapon name saved for that index.
  std::string turretWeaponType;
  Ref<WeaponGlobal> weaponTurret;
  float angle = 0;
  float cosAngle = 0;
  float sinAngle = 0;
  Vector3 LastMousePos;
  Vector3 normalizedAiming;
  Ref<Ship_Behaviour> currentTarget;
  // False while a reshoot delay runs.
  bool turretCanShoot = true;
  float magnToTurret = 0;

  // Reads the turret's index and its saved weapon name (a slot the save lacks reads as "",
  // the Bolter) and attaches that weapon with its projectile templates.
  void Start() override;
  // Turns the turret's right axis toward its target.
  void LateUpdate() override;

  void FireTurret(Ship_Behaviour* targetedShip);
  void StopFireTurret(bool endPhase);
  void ResetTurret();
  // No shot for `time` scaled seconds.
  void StartReshootCounter(float time);
  void SetupTurret();

private:
  Task ReshootCounter(float time);
};
