// The turret weapons by saved name: which class a turret attaches and which entries of the
// ship manager's projectile list (normal and alpha) it hands that weapon.
#pragma once
#include <string>

class GameObject;
class WeaponGlobal;

struct TurretWeaponEntry {
  const char* name;         // the saved name; "" for the fallback
  const char* weaponClass;  // the component it stands for
  int normalTemplate;       // index into SpaceShipManager::bulletList, -1 for none
  int alphaTemplate;
};

class TurretWeapons {
public:
  TurretWeapons() = delete;

  // The entry of a saved name; a missing or unknown name gets the Bolter's.
  static const TurretWeaponEntry& Find(const std::string& savedName);
  // Adds the weapon of `savedName` to `turret` with its two templates. A template index past
  // the end of the ship manager's list gives an empty template with a diagnostic.
  static WeaponGlobal* Attach(GameObject& turret, const std::string& savedName);
  // The projectile template at `index` of the ship manager's list, or null (-1 quietly,
  // an index past the end or no ship manager with a diagnostic).
  static GameObject* BulletTemplate(int index);
};
