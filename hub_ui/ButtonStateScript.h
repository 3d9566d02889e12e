// The selection look of a hub menu button: one selected button per kind (menu, category,
// talent, turret, weapon, mission); selecting another of a kind returns the previous to idle.
#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class Animator;
class Image;
class Text;

enum class ButtonType { Menu = 0, Category = 1, Talent = 2, Turret = 3, Weapon = 4, Mission = 5 };

class ButtonStateScript : public Component {
  GAME_COMPONENT(ButtonStateScript)
public:
  // The selected button of each kind; weak, so a button of a scene that is gone reads empty.
  static inline Ref<ButtonStateScript> selectedMenu;
  static inline Ref<ButtonStateScript> selectedCat;
  static inline Ref<ButtonStateScript> selectedTalent;
  static inline Ref<ButtonStateScript> selectedTurret;
  static inline Ref<ButtonStateScript> selectedWeapon;
  static inline Ref<ButtonStateScript> selectedMission;

  ButtonType buttonType = ButtonType::Menu;
  // Bools "Selected" and "IsIdleColored" (optional).
  Ref<Animator> selfAnimator;
  std::vector<Ref<Image>> imageToColor;
  std::vector<Ref<Text>> textToColo;
  bool clearOnNonSelected = false;

  static void SetSelected(ButtonStateScript* thisButton);
  // Bound form: the button selects itself.
  void SelectThis() { SetSelected(this); }
  void SetIdle();
  void ColorObjIdle();
  void SwitchColor(bool selected, bool clear);
  void ResetMissionMenu();
  // 0 category, 1 talent, 2 menu, 3 turret, -1 those four.
  static void ResetSelected(int specialCase);
  void IsNotIdleColored();

private:
  void SetSelectedBool(bool selected);
};
