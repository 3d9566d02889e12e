// The armory's side of the hub interface: the description board, the talent and tech menus,
// the purchase flow, the turret line and the weapon list.
#include <algorithm>
#include <cstdlib>

#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/CameraScript.h"
#include "core/CanvasScript.h"
#include "core/Calc_Helper.h"
#include "core/SavableManager.h"
#include "core/TreeConverter.h"
#include "hub/ButtonParameter.h"
#include "hub/DescriptionStorer.h"
#include "hub/IdleGameManager.h"
#include "hub/PlayerLevelTable.h"
#include "hub/TalentOrganiser.h"
#include "hub_ui/ButtonStateCalls.h"
#include "hub_ui/DescriptionBoardScript.h"
#include "hub_ui/UIManager.h"
#include "hub_ui/WeaponButtonScript.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "run/TutorialUIManager.h"

// Takes the player from a pressed armory button to a saved change. A talent button stores its
// description panel in lastDescriptionClicked, the board shows it, and the buy handler later acts
// on that stored panel. The turret side runs from the camera zoom to the turret buttons; a pressed
// one stores its index in currentTurretSelected, which the weapon list and the final weapon choice
// both read. Each acting handler therefore depends on the choosing handler having run before it.
// Where the ship, camera, board or tutorial is absent, the step is skipped or logged and the rest
// goes on.
GAME_OPERATION(UIManager, OpenArmementMenu);
GAME_OPERATION(UIManager, OpenTechMenu);
GAME_OPERATION(UIManager, OnClickTalentButton);
GAME_OPERATION(UIManager, OnClickBuyButton);
GAME_OPERATION(UIManager, WeaponListZoomInAnimation);
GAME_OPERATION(UIManager, WeaponSelectionInterfaceDisplay);
GAME_OPERATION(UIManager, OpenWeaponListCanvas);
GAME_OPERATION(UIManager, Select_Weapon);
GAME_OPERATION(UIManager, ReloadTurretsButton);

namespace {
CameraScript* HubCamera() {
  GameObject* camera = GameObject::MainCamera();
  return camera ? camera->GetComponent<CameraScript>() : nullptr;
}

// The ship may not be spawned yet, so each link from the manager to the animator is tested and a
// gap gives null.
Animator* ShipAnimator() {
  Player_Stat* ship = SpaceShipManager::instance ? SpaceShipManager::instance->spaceShipInstance.get() : nullptr;
  return ship ? ship->playerSelfAnim.get() : nullptr;
}

// The pressed control's bounce, and the board's pop, when they have them.
void PlayTrigger(GameObject* object, const char* trigger) {
  Animator* animator = object ? object->GetComponent<Animator>() : nullptr;
  // The parameter test lets one helper serve controls with and without the trigger; an animator
  // lacking it is left alone.
  if (animator && animator->HasParameter(trigger)) animator->SetTrigger(trigger);
}

// The hub controller's level comes first; the level table answers when no controller exists.
int PlayerCurrentLevel() {
  if (const IdleGameManager* hub = IdleGameManager::instance.get()) return hub->playerCurrentLevel;
  return PlayerLevelTable::CurrentLevel();
}

// A turret beyond the end of the saved list, or no list at all, reads as "None", so callers need
// no bounds check of their own.
std::string SavedWeapon(size_t turret) {
  const std::vector<std::string>* weapons = SavableManager::TypeOfWeapon();
  return weapons && turret < weapons->size() ? (*weapons)[turret] : std::string("None");
}
}  // namespace

// --- menus ----------------------------------------------------------------------

void UIManager::OpenArmementMenu() {
  ResetCameraPosition(false);
  // The name is set before the panel opens, so code run by OpenCanvas already sees the new
  // sub-menu.
  currentlyOpen = "TalentsMenu";
  ButtonStateCalls::ResetSelected(0);
  OpenCanvas("TalentsMenu");
}

void UIManager::OpenTechMenu() {
  ResetCameraPosition(false);
  // The lock is worked out afresh at each opening, so a level gained since the last visit takes
  // effect here. Button and text line get opposite states.
  const bool unlocked = PlayerCurrentLevel() >= 2;
  if (Button* drones = droneMenuButton.get()) drones->SetInteractable(unlocked);
  if (GameObject* line = droneTextUnlock.get()) line->SetActive(!unlocked);
  currentlyOpen = "TechMenu";
  OpenCanvas("TechMenu");
}

DescriptionStorer* UIManager::SaveLastDescriptionStorerClicked() {
  GameObject* pressed = EventSystem::currentSelectedGameObject();
  return pressed ? pressed->GetComponent<DescriptionStorer>() : nullptr;
}

ButtonParameter* UIManager::SaveLastButtonParameterClicked() {
  GameObject* pressed = EventSystem::currentSelectedGameObject();
  return pressed ? pressed->GetComponent<ButtonParameter>() : nullptr;
}

void UIManager::OnClickTalentButton() {
  PlayTrigger(EventSystem::currentSelectedGameObject(), "OnClick");
  // The stored panel is replaced even when the pressed control has none. It is then null, nothing
  // is displayed, and a later buy press stops at its own null check.
  lastDescriptionClicked = SaveLastDescriptionStorerClicked();
  DisplayDescription(lastDescriptionClicked.get(), 0);
}

// Refresh type 0 comes from a talent button and 1 from a purchase. With a panel but no board, the
// "Description" canvas still opens after the warning.
void UIManager::DisplayDescription(DescriptionStorer* descToShow, int refreshType) {
  if (!descToShow) {
    Log::Info("Still no ButtonParameter preSelected.");
    return;
  }
  if (DescriptionBoardScript* board = descriptionBoardGO.get()) board->AdaptDescription(descToShow, refreshType);
  else Log::Warn("UI: no description board to show '", descToShow->talentGlobalName, "' on");
  OpenCanvas("Description");
}

// --- purchase -------------------------------------------------------------------

void UIManager::OnClickBuyButton(int buyButtonNumber) {
  DescriptionStorer* description = lastDescriptionClicked.get();
  if (!description) {
    Log::Warn("UI: a buy button was pressed without an open description");
    return;
  }
  // With two linked entries, button 0 buys entry 1 and button 1 buys entry 0. With a single entry,
  // either number gives entry 0.
  const size_t index = buyButtonNumber == 0 && description->linkedBP.size() == 2 ? 1 : 0;
  ButtonParameter* entry = index < description->linkedBP.size() ? description->linkedBP[index].get() : nullptr;
  if (!entry) return;
  // Talent and Color entries are the two types held to a maximum level; other types go straight on
  // to the payment.
  const bool levelled = entry->buttonType == ButtonType::Talent || entry->buttonType == ButtonType::Color;
  if (levelled && entry->TalentLevel() >= entry->TalentMaxLevel()) {
    // Nothing to buy: the player's currency is not taken for a level that cannot come.
    Log::Info(entry->TalentName(), " already at maxLevel :", entry->TalentLevel(), "; nothing bought");
    return;
  }
  PlayTrigger(EventSystem::currentSelectedGameObject(), "OnClick");
  // The price is passed as a magnitude, so an entry priced at -50 asks for 50. A failed payment
  // returns here, before any level is granted.
  if (!TalentOrganiser::BuyProcess(std::abs(entry->TalentPrice()))) {
    Log::Info("Buy Process Failed");
    return;
  }
  TalentOrganiser::ProvideUpgrade(*entry);
  // Adding zero changes no balance; the call is made for its redraw of the top bar after the
  // payment.
  UpdateRessources(0, 0);
  // A bought skin is put on at once and its board closed. Any other entry keeps the board open and
  // redraws it with the new level, so the next level can be bought from the same place.
  if (entry->buttonType == ButtonType::Color) {
    if (CanvasScript* board = CanvasScript::Find("Description")) board->CloseCanvas();
    ChangeSkin(newDroneSkinBought);
    AdaptBonusCollectionUI();
  } else {
    DisplayDescription(description, 1);
    DescriptionStorer::AdaptTalentGauge(*description);
    if (DescriptionBoardScript* board = descriptionBoardGO.get()) PlayTrigger(board->gameObject(), "TriggerPop");
  }
  if (IdleGameManager* hub = IdleGameManager::instance.get()) hub->UpdateLevel(true);
  else Log::Warn("UI: no hub controller to update the player level after a purchase");
  // Runs for the first purchase of the tutorial: moving the state from 1 to 2 keeps later
  // purchases out of this branch.
  if (SavableManager::TutorialState() == 1) {
    DescriptionStorer::UpdateAllDescStore();
    SavableManager::SetTutorialState(2);
    if (TutorialUIManager* tutorial = TutorialUIManager::instance.get()) tutorial->CallPanelIdle(3);
    else Log::Warn("UI: no tutorial to show its panel after the first purchase");
  }
}

// --- turret weapons ---------------------------------------------------------------

void UIManager::WeaponListZoomInAnimation() {
  OpenCanvas("Transition");
  CameraScript* camera = HubCamera();
  // A camera there already, or one that cannot zoom, ends no zoom: the selection shows now.
  const bool zoomsNow = camera && camera->lastTriggerCall != "Zoomweapon";
  if (camera) camera->CallCameraTrigger("Zoomweapon");
  else Log::Warn("UI: no camera to zoom on the turrets");
  currentlyOpen = "SelectWeapon";
  if (Animator* ship = ShipAnimator(); ship && ship->HasParameter("Pause")) ship->SetBool("Pause", true);
  // Two cases show the turret line now: no zoom was due, or the trigger did not take. A null
  // camera makes zoomsNow false, so the right-hand side never dereferences it.
  if (!zoomsNow || camera->lastTriggerCall != "Zoomweapon") WeaponSelectionInterfaceDisplay();
}

void UIManager::WeaponSelectionInterfaceDisplay() {
  OpenCanvas("SelectWeapon");
  DisplayTurretList();
}

// Resets the ship's turrets, then creates them again. The turret buttons are not touched;
// DisplayTurretList has to run to match them to the new turrets.
void UIManager::ReloadTurretsButton() {
  if (SpaceShipManager* ships = SpaceShipManager::instance.get()) {
    ships->ResetTurrets(false);
    ships->CreateTurrets();
  } else {
    Log::Warn("UI: no ship to rebuild the turrets of");
  }
}

void UIManager::DisplayTurretList() {
  const TreeConverter* tree = TreeConverter::instance.get();
  // Without the tree the count is 0, which hides every turret button below.
  const int turrets = tree ? tree->amountOfTurrets : 0;
  const SpaceShipManager* ships = SpaceShipManager::instance.get();
  const Canvas* canvas = mainCanvas ? mainCanvas->GetComponent<Canvas>() : nullptr;

  // The turret buttons in use, each with its turret's height on the canvas.
  struct Listed {
    WeaponButtonScript* button;
    // The y value orders the buttons and sizes the vertical segment; x gives the length of the
    // horizontal run.
    Vector2 turret;
  };
  std::vector<Listed> listed;
  for (size_t i = 0; i < listOfTurretButton.size(); ++i) {
    WeaponButtonScript* button = listOfTurretButton[i].get();
    if (!button) continue;
    const TurretScript* turret = ships && i < ships->turretList.size() ? ships->turretList[i].get() : nullptr;
    // A button needs both a turret within the tree's count and a live turret on the ship; failing
    // either, it is hidden and left out of the layout.
    const bool used = static_cast<int>(i) < turrets && turret;
    button->gameObject()->SetActive(used);
    if (!used) continue;
    // The index given is i, the turret's place in the save, not its place k after sorting, so the
    // weapon list edits the right turret.
    button->SetUp(SavedWeapon(i), Color::white(), static_cast<int>(i));
    const Vector3 at = turret->transform().position();
    listed.push_back({button, Calc_Helper::ConvertWorldToCanvas(canvas, {at.x, at.y})});
  }
  if (static_cast<int>(listed.size()) < turrets)
    Log::Warn("UI: ", turrets, " turrets but ", listed.size(), " turret buttons with a turret on the ship");
  // Turrets at heights 50, 120 and 80 come out as turrets 1, 2, 0, taking left, right, left. The
  // stable sort keeps turrets of equal height in index order, so their buttons do not swap between
  // openings.
  std::stable_sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) { return a.turret.y > b.turret.y; });

  const Transform* canvasTransform = mainCanvas ? &mainCanvas->transform() : nullptr;
  for (size_t k = 0; k < listed.size(); ++k) {
    WeaponButtonScript& button = *listed[k].button;
    RectTransform* rect = button.GetComponent<RectTransform>();
    if (!rect) continue;
    const bool right = k % 2 == 1;
    // Even places sit on the left edge and odd ones on the right, each a fifth of the parent's
    // height lower: k = 0 at 1.0, k = 1 at 0.8, k = 4 at 0.2.
    const Vector2 anchor(right ? 1.0f : 0.0f, 1.0f - 0.2f * static_cast<float>(k));
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition({0, 0});
    if (button.linkedLines.size() < 3 || !button.linkedLines[0] || !button.linkedLines[1] || !button.linkedLines[2])
      continue;
    RectTransform& first = *button.linkedLines[0];
    RectTransform& down = *button.linkedLines[1];
    RectTransform& last = *button.linkedLines[2];
    // A button on the left draws its line toward the right: the lines' holder is mirrored
    // (never the button itself, whose pictures would turn too).
    Transform* holder = first.transform().parentTransform();
    if (holder && holder != &button.transform()) holder->SetLocalScale(Vector3(right ? 1.0f : -1.0f, 1, 1));

    const int kk = static_cast<int>(k);
    // The first segment shortens by 20 per place, and by 190 more for places 0, 2 and 4: k = 0
    // gives 130, k = 1 gives 300, k = 2 gives 90. The clamp below stops a far place from going
    // negative.
    float width = static_cast<float>(320 - 20 * kk - (kk == 0 || kk == 2 || kk == 4 ? 190 : 0));
    width = std::max(width, 0.0f);
    first.SetSizeDelta({width, 8});

    // Read after the anchors are set, since they move the button. Both ends must be in canvas
    // space, hence the conversion from world position.
    const Vector3 world = button.transform().position();
    const Vector3 local = canvasTransform ? canvasTransform->InverseTransformPoint(world) : world;
    const Vector2 turret = listed[k].turret;
    // Positive when the button is above its turret. A button at 100 and a turret at 160 give -60:
    // the segment is flipped upward and, once the sign is dropped, is 60 long.
    float h = local.y - turret.y;
    // The vertical segment runs down from the button, or up (mirrored) to a higher turret.
    down.transform().SetLocalScale(h < 0 ? Vector3(1, -1, 1) : Vector3(1, 1, 1));
    h = std::abs(h);
    down.SetSizeDelta({8, h});

    // The horizontal run to the turret, measured from the button's inner side.
    const float W = rect->rect().size().x;
    const float across = right ? local.x - turret.x : turret.x - local.x;
    // What is left for the last segment once half the button and the first segment with its 55 are
    // taken off. With W = 100 and width = 300, an across of 500 leaves 95, while 380 leaves -25.
    const float r = across - W / 2 - (width + 55);
    if (r > 0) {
      last.SetSizeDelta({r, 8});
    } else {
      // The turret is nearer than the first segment reaches, so that segment gives up the
      // shortfall, 300 becoming 275 for -25, and the last one shrinks to nothing.
      first.SetSizeDelta({std::max(width + r, 0.0f), 8});
      last.SetSizeDelta({0, 8});
    }
  }
}

void UIManager::OpenWeaponListCanvas() {
  if (GameObject* pressed = EventSystem::currentSelectedGameObject())
    if (const WeaponButtonScript* button = pressed->GetComponent<WeaponButtonScript>())
      currentTurretSelected = button->turretNumber;
  // Turrets 2 to 5 have badge groups 1 to 4.
  if (currentTurretSelected > 1) DisplayNewIcon(false, currentTurretSelected - 1);

  // The status picture shows whatever the panel's lock drawing left it as.
  auto images = [](const DescriptionStorer& d, size_t i) -> Image* {
    Image* image = i < d.storedImages.size() ? d.storedImages[i].get() : nullptr;
    if (image) image->gameObject()->SetActive(true);
    return image;
  };
  // Every weapon is first drawn as owned or locked. The fitted one is marked afterwards, because
  // this loop would overwrite its sprite and colour.
  for (const Ref<DescriptionStorer>& ref : listOfWeaponSelecButton) {
    DescriptionStorer* weapon = ref.get();
    if (!weapon || weapon->linkedBP.empty()) continue;
    const ButtonParameter* entry = weapon->linkedBP[0].get();
    const bool owned = entry && entry->TalentLevel() > 0;
    if (Button* button = weapon->GetComponent<Button>()) button->SetInteractable(owned);
    if (Image* status = images(*weapon, 0); status && selectIcons.size() > 2) status->SetSprite(selectIcons[owned ? 0 : 2]);
    if (Image* frame = images(*weapon, 1)) frame->SetColor(owned ? baseColor : lockColor);
  }
  // The unsigned cast lets the one upper bound check below also reject a negative number.
  const size_t fitted = static_cast<size_t>(Calc_Helper::GetWeaponNumber(SavedWeapon(static_cast<size_t>(
      std::max(currentTurretSelected, 0)))));
  // "None" (8) has no button in the list.
  if (fitted < listOfWeaponSelecButton.size())
    if (DescriptionStorer* weapon = listOfWeaponSelecButton[fitted].get()) {
      if (Image* status = images(*weapon, 0); status && selectIcons.size() > 1) status->SetSprite(selectIcons[1]);
      if (Image* frame = images(*weapon, 1)) frame->SetColor(selectedColor);
    }
  OpenCanvas("WeaponList");
}

// Carries the choice to the turret button, the save, the list's selection and the ship's model,
// then closes the list. Ownership is not tested here; OpenWeaponListCanvas makes the buttons of
// weapons at level 0 non-interactable.
void UIManager::Select_Weapon(const std::string& weaponName) {
  const int turret = currentTurretSelected;
  if (turret >= 0 && static_cast<size_t>(turret) < listOfTurretButton.size())
    if (WeaponButtonScript* button = listOfTurretButton[static_cast<size_t>(turret)].get())
      button->UpdateIcon(weaponName, Color::white());
  SavableManager::SetTypeOfWeapon(turret, weaponName);
  const size_t n = static_cast<size_t>(Calc_Helper::GetWeaponNumber(weaponName));
  if (n < listOfWeaponSelecButton.size())
    if (DescriptionStorer* weapon = listOfWeaponSelecButton[n].get()) ButtonStateCalls::SetSelected(weapon->gameObject());
  if (SpaceShipManager* ships = SpaceShipManager::instance.get()) {
    if (turret >= 0 && static_cast<size_t>(turret) < ships->turretList.size())
      ships->TurretSkinUpdate(ships->turretList[static_cast<size_t>(turret)].get(), weaponName);
    else
      Log::Warn("UI: the ship has no turret ", turret, " to show '", weaponName, "' on");
  }
  if (CanvasScript* list = CanvasScript::Find("WeaponList")) list->CloseCanvas();
}
