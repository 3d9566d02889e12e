/*
 * Turns a saved weapon name into a weapon component on a turret, complete with its projectile
 * templates. Attach looks the name up in a constant table, adds the matching component, then
 * resolves the two template indexes through the ship manager. The ship manager must already exist
 * at that moment, or the weapon is attached with empty templates.
 */
#include "combat/TurretWeapons.h"

#include <array>

#include "combat/SpaceShipManager.h"
#include "combat/WeaponBeam.h"
#include "combat/WeaponBolter.h"
#include "combat/WeaponCluster.h"
#include "combat/WeaponFlak.h"
#include "combat/WeaponFuser.h"
#include "combat/WeaponGravity.h"
#include "combat/WeaponLaser.h"
#include "combat/WeaponNone.h"
#include "combat/WeaponRocket.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace {
// The fallback must stay last, because Find returns the final entry when no name matches.
// "Rocket", for example, yields WeaponRocket with templates 3 and 11.
constexpr std::array<TurretWeaponEntry, 10> kWeapons = {{
    {"Bolter", "WeaponBolter", 0, 8},
    {"Fuser", "WeaponFuser", 1, 9},
    {"Laser", "WeaponLaser", 2, 10},
    {"Rocket", "WeaponRocket", 3, 11},
    {"Gravity", "WeaponGravity", 4, 4},
    {"Cluster", "WeaponCluster", 5, 12},
    {"Flak", "WeaponFlak", 6, 6},
    {"Beam", "WeaponBeam", 7, 13},
    {"None", "WeaponNone", -1, -1},
    {"", "WeaponBolter", 0, 8},  // no name, or any other
}};

WeaponGlobal* AddWeaponClass(GameObject& turret, const TurretWeaponEntry& entry) {
  // Held as a std::string so the tests below compare text, not pointers. A class added to the
  // table needs its own line here, otherwise it ends up as a Bolter.
  const std::string cls = entry.weaponClass;
  if (cls == "WeaponLaser") return turret.AddComponent<WeaponLaser>();
  if (cls == "WeaponFuser") return turret.AddComponent<WeaponFuser>();
  if (cls == "WeaponRocket") return turret.AddComponent<WeaponRocket>();
  if (cls == "WeaponCluster") return turret.AddComponent<WeaponCluster>();
  if (cls == "WeaponBeam") return turret.AddComponent<WeaponBeam>();
  if (cls == "WeaponGravity") return turret.AddComponent<WeaponGravity>();
  if (cls == "WeaponFlak") return turret.AddComponent<WeaponFlak>();
  if (cls == "WeaponNone") return turret.AddComponent<WeaponNone>();
  return turret.AddComponent<WeaponBolter>();
}
}  // namespace

// The reference points into the constant table, so it stays valid after the call.
const TurretWeaponEntry& TurretWeapons::Find(const std::string& savedName) {
  for (const TurretWeaponEntry& entry : kWeapons)
    if (savedName == entry.name) return entry;
  return kWeapons.back();
}

GameObject* TurretWeapons::BulletTemplate(int index) {
  if (index < 0) return nullptr;
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  if (!ships) {
    Log::Warn("TurretWeapons: no ship manager; the weapon gets no projectile template");
    return nullptr;
  }
  // Negative indexes have already returned, so the cast is exact. With 8 templates, index 7 is the
  // last accepted.
  if (static_cast<size_t>(index) >= ships->bulletList.size()) {
    Log::Warn("TurretWeapons: projectile template ", index, " is past the end of the list (",
              ships->bulletList.size(), " templates); the weapon gets none");
    return nullptr;
  }
  return ships->bulletList[static_cast<size_t>(index)].get();
}

WeaponGlobal* TurretWeapons::Attach(GameObject& turret, const std::string& savedName) {
  const TurretWeaponEntry& entry = Find(savedName);
  WeaponGlobal* weapon = AddWeaponClass(turret, entry);
  // "None" has -1 here and is attached without any call to set templates.
  if (entry.normalTemplate >= 0)
    weapon->SetBulletModels(BulletTemplate(entry.normalTemplate), BulletTemplate(entry.alphaTemplate));
  return weapon;
}
