/*
 * Passes orders from the run to whichever weapon the save names for this turret, and keeps the
 * turret pointed at its target. Start attaches the weapon; until then fire, stop and setup orders
 * find no weapon and do nothing. SetupTurret should precede firing, because weapons such as the
 * Bolter create their projectile there.
 */
#include "combat/TurretScript.h"

#include "combat/Ship_Behaviour.h"
#include "combat/TurretWeapons.h"
#include "combat/WeaponGlobal.h"
#include "core/SavableManager.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/input/Input.h"

void TurretScript::Start() {
  LastMousePos = Input::mousePosition();
  turretNumber = gameObject()->GetSiblingIndex();
  const std::vector<std::string>* weapons = SavableManager::TypeOfWeapon();
  // The index is checked for being negative before the cast, which would turn -1 into a huge size.
  if (weapons && turretNumber >= 0 && static_cast<size_t>(turretNumber) < weapons->size())
    turretWeaponType = (*weapons)[static_cast<size_t>(turretNumber)];
  else
    turretWeaponType.clear();  // read as the Bolter
  weaponTurret = TurretWeapons::Attach(*gameObject(), turretWeaponType);
}

void TurretScript::LateUpdate() {
  Ship_Behaviour* target = currentTarget.get();
  if (!target) return;
  Vector3 to = target->transform().position() - transform().position();
  magnToTurret = to.magnitude();
  // Dropping z keeps the turn within the screen plane, although the magnitude above includes it.
  transform().SetRight(Vector3(to.x, to.y, 0));
}

void TurretScript::FireTurret(Ship_Behaviour* targetedShip) {
  currentTarget = targetedShip;
  if (WeaponGlobal* weapon = weaponTurret.get()) weapon->Fire(this, targetedShip);
}

void TurretScript::StopFireTurret(bool endPhase) {
  if (WeaponGlobal* weapon = weaponTurret.get()) weapon->StopFire(endPhase);
}

void TurretScript::ResetTurret() { currentTarget = nullptr; }

void TurretScript::StartReshootCounter(float time) { StartTask(ReshootCounter(time)); }

void TurretScript::SetupTurret() {
  if (WeaponGlobal* weapon = weaponTurret.get()) weapon->Setup();
}

Task TurretScript::ReshootCounter(float time) {
  // Weapons that honour this lock poll it, so it stays closed for the whole wait.
  turretCanShoot = false;
  co_await WaitSeconds(time);
  turretCanShoot = true;
}
