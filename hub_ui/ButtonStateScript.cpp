/*
 * Moves the selected look between menu buttons, with one static slot per kind remembering the
 * current holder. SetSelected idles the old holder, stores the new one and then lights it, while
 * ResetSelected idles a holder and leaves its slot empty. Both end in SwitchColor for the colours
 * and in the optional animator's "Selected" bool. The two colours come from the hub's UIManager,
 * or from fixed fallbacks when there is none.
 */
#include "hub_ui/ButtonStateScript.h"

#include "hub_ui/UIManager.h"
#include "platform/Engine.h"
#include "platform/Operations.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
// The slots are static and outlive any scene, so a reset hook empties them; the constant exists to
// register that hook during static initialisation.
const bool kReset = [] {
  Engine::AddResetHook([] {
    for (Ref<ButtonStateScript>* slot :
         {&ButtonStateScript::selectedMenu, &ButtonStateScript::selectedCat, &ButtonStateScript::selectedTalent,
          &ButtonStateScript::selectedTurret, &ButtonStateScript::selectedWeapon, &ButtonStateScript::selectedMission})
      *slot = nullptr;
  });
  return true;
}();

Color Base() { return UIManager::instance ? UIManager::instance->baseColor : Color(0.16f, 0.22f, 0.36f, 1); }
Color Selected() { return UIManager::instance ? UIManager::instance->selectedColor : Color(1, 0.78f, 0.2f, 1); }
}  // namespace

void ButtonStateScript::SetSelectedBool(bool selected) {
  if (Animator* animator = selfAnimator.get()) animator->SetBool("Selected", selected);
}

void ButtonStateScript::SetSelected(ButtonStateScript* thisButton) {
  if (!thisButton) return;
  Ref<ButtonStateScript>* slot = nullptr;
  switch (thisButton->buttonType) {
    case ButtonType::Menu: slot = &selectedMenu; break;
    case ButtonType::Category: slot = &selectedCat; break;
    case ButtonType::Talent: slot = &selectedTalent; break;
    case ButtonType::Turret: slot = &selectedTurret; break;
    case ButtonType::Weapon: slot = &selectedWeapon; break;
    case ButtonType::Mission: slot = &selectedMission; break;
  }
  // Idling comes before lighting, so selecting the button that already holds the slot still leaves
  // it lit.
  if (slot) {
    if (ButtonStateScript* previous = slot->get()) {
      if (thisButton->buttonType == ButtonType::Mission)
        previous->ColorObjIdle();
      else
        previous->SetIdle();
    }
    *slot = thisButton;
  }
  thisButton->SwitchColor(true, false);
  thisButton->SetSelectedBool(true);
}

void ButtonStateScript::SetIdle() {
  SetSelectedBool(false);
  SwitchColor(false, clearOnNonSelected);
}

// Makes the images fully transparent whatever clearOnNonSelected says, and leaves the text colours
// alone.
void ButtonStateScript::ColorObjIdle() {
  SetSelectedBool(false);
  for (const Ref<Image>& image : imageToColor)
    if (image) image->SetColor(Color(1, 1, 1, 0));
}

// Selected wins over clear, and clear affects the images only: texts of an unselected button turn
// white either way.
void ButtonStateScript::SwitchColor(bool selected, bool clear) {
  for (const Ref<Image>& image : imageToColor)
    if (image) image->SetColor(selected ? Selected() : clear ? Color(1, 1, 1, 0) : Base());
  for (const Ref<Text>& text : textToColo)
    if (text) text->SetColor(selected ? Selected() : Color::white());
}

void ButtonStateScript::ResetMissionMenu() {
  for (const Ref<Image>& image : imageToColor)
    if (image) image->SetColor(Color::white());
  for (const Ref<Text>& text : textToColo)
    if (text) text->SetColor(Color::white());
}

void ButtonStateScript::ResetSelected(int specialCase) {
  auto reset = [](Ref<ButtonStateScript>& slot) {
    // A slot whose button is gone reads null, so there is nothing to idle and it is just emptied.
    if (ButtonStateScript* b = slot.get()) b->SetIdle();
    slot = nullptr;
  };
  if (specialCase == 0 || specialCase == -1) reset(selectedCat);
  if (specialCase == 1 || specialCase == -1) reset(selectedTalent);
  if (specialCase == 2 || specialCase == -1) reset(selectedMenu);
  if (specialCase == 3 || specialCase == -1) reset(selectedTurret);
}

void ButtonStateScript::IsNotIdleColored() {
  if (Animator* animator = selfAnimator.get()) animator->SetBool("IsIdleColored", false);
}

GAME_OPERATION(ButtonStateScript, SelectThis);
GAME_OPERATION(ButtonStateScript, ResetMissionMenu);
GAME_OPERATION(ButtonStateScript, IsNotIdleColored);
