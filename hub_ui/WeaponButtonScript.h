// A turret's button on the weapon-selection screen: the icon and glow of the weapon fitted on
// that turret, and the three segments of the line that joins the button to its turret.
#pragma once
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class RectTransform;

class WeaponButtonScript : public Component {
  GAME_COMPONENT(WeaponButtonScript)
public:
  // By weapon number, "Bolter" 0 to "None" 8.
  std::vector<std::string> weaponIcon;
  std::vector<std::string> weaponGlow;
  std::vector<Color> weaponGlowColor;
  // Objects with an image each.
  Ref<GameObject> weaponIconGO;
  Ref<GameObject> weaponGlowGO;
  // The turret this button edits, counted from 0.
  int turretNumber = 0;
  // Not used.
  Ref<GameObject> linkedTurretCircle;
  // 0 leaves the button horizontally, 1 runs vertically, 2 reaches the turret horizontally.
  std::vector<Ref<RectTransform>> linkedLines;

  // Shows the weapon and takes the turret number; the colour is not used.
  void SetUp(const std::string& weaponName, const Color& weaponColor, int currentTurretNumber);
  // Shows the weapon; the colour is not used.
  void UpdateIcon(const std::string& weaponName, const Color& weaponColor);
  // Does nothing.
  void UpdateColor(const Color& weaponColor);
};
