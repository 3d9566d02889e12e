/*
 * Puts a weapon's icon, glow and glow colour on a turret's button, using the weapon's number as
 * the index into three tables.
 */
#include "hub_ui/WeaponButtonScript.h"

#include "core/Calc_Helper.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"

void WeaponButtonScript::SetUp(const std::string& weaponName, const Color& weaponColor, int currentTurretNumber) {
  UpdateIcon(weaponName, weaponColor);
  turretNumber = currentTurretNumber;
}

void WeaponButtonScript::UpdateIcon(const std::string& weaponName, const Color&) {
  // A negative number would turn into a huge one here, so the size checks below reject it too.
  const size_t n = static_cast<size_t>(Calc_Helper::GetWeaponNumber(weaponName));
  // Tables shorter than the weapon numbers leave that picture as it was.
  Image* icon = weaponIconGO ? weaponIconGO->GetComponent<Image>() : nullptr;
  if (icon && n < weaponIcon.size()) icon->SetSprite(weaponIcon[n]);
  Image* glow = weaponGlowGO ? weaponGlowGO->GetComponent<Image>() : nullptr;
  if (glow && n < weaponGlow.size()) glow->SetSprite(weaponGlow[n]);
  if (glow && n < weaponGlowColor.size()) glow->SetColor(weaponGlowColor[n]);
  // One short table is enough for the warning, even when the other pictures were set.
  if (n >= weaponIcon.size() || n >= weaponGlow.size() || n >= weaponGlowColor.size())
    Log::Warn("Turret button ", turretNumber, ": no picture for weapon ", n, " ('", weaponName, "')");
}

void WeaponButtonScript::UpdateColor(const Color&) {}
