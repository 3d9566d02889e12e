// The hangar's side of the hub interface: ship and drone models and skins, the collection
// bonus and the drone panel.
#include <string>

#include "combat/SpaceShipManager.h"
#include "core/CameraScript.h"
#include "core/SavableManager.h"
#include "core/TreeConverter.h"
#include "hub/DescriptionStorer.h"
#include "hub_ui/ButtonStateScript.h"
#include "hub_ui/CollectionBonusPanel.h"
#include "hub_ui/CorvPanelScript.h"
#include "hub_ui/SkinEntries.h"
#include "hub_ui/UIManager.h"
#include "core/CanvasScript.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

namespace {

// Drives the hangar's canvases and keeps the pictures, frames and status icons of the two skin
// lists in step with the saved model numbers. currentSkinToApply says which list a choice belongs
// to, 0 for the ship and 1 for the drones, and ChangeSkin acts only on those two. A press on an
// entry is remembered in lastDescriptionClicked and newDroneSkinBought, and the equip button later
// hands that number to ChangeSkin. ChangeSkin lets SpaceShipManager make the selection, then reads
// the number back from SavableManager and redraws from it. The drone panel's add and delete
// handlers follow the same pattern: change through the manager, then redraw the gauge.
constexpr const char* kHangar = "Custom";

// The list's button of model `number`, or null with a diagnostic naming `what` when the list
// has no such button.
DescriptionStorer* ListButton(const std::vector<Ref<DescriptionStorer>>& list, int number, const char* what) {
  // The negative test must come first: cast to size_t, -1 would become a huge index. With 4
  // buttons, models 0 to 3 pass and 4 is refused.
  if (number < 0 || static_cast<size_t>(number) >= list.size()) {
    Log::Warn("UI: the ", what, " list has no button for model ", number, " (", list.size(), " buttons)");
    return nullptr;
  }
  DescriptionStorer* button = list[static_cast<size_t>(number)].get();
  if (!button) Log::Warn("UI: the ", what, " list's button for model ", number, " is gone");
  return button;
}

// Gives null both for an index past the end and for an empty handle, so callers test one result
// before they draw.
Image* StoredImage(const DescriptionStorer& button, size_t index) {
  return index < button.storedImages.size() ? button.storedImages[index].get() : nullptr;
}

// The model's picture on a button (its image 0), or empty.
std::string Picture(const DescriptionStorer* button) {
  const Image* picture = button ? StoredImage(*button, 0) : nullptr;
  return picture ? picture->sprite() : std::string();
}

// An empty picture name leaves the image as it is, so a failed ListButton lookup keeps the
// previous picture instead of blanking it.
void Show(Image* image, const std::string& picture) {
  if (image && !picture.empty()) image->SetSprite(picture);
}

SpaceShipManager* Ships() {
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  if (!ships) Log::Warn("UI: no ship manager in the hub; the hangar changes nothing");
  return ships;
}

}  // namespace

// --- the hangar -------------------------------------------------------------------------

void UIManager::OpenCustomCanvas() {
  // Slot 0 is the ship category and slot 1 the drone category; with fewer than two images neither
  // is drawn.
  if (skinCategImage.size() >= 2) {
    Show(skinCategImage[0].get(),
         Picture(ListButton(spaceShipSkinButton, SavableManager::SpaceshipModelNumber(), "ship")));
    Show(skinCategImage[1].get(),
         Picture(ListButton(droneSkinButton, SavableManager::CorvetteAttackModelNumber(), "drone")));
  }
  AdaptBonusCollectionUI();
  OpenCanvas(kHangar);
}

// The bool is ignored. The guard makes a second call do nothing while the hangar counts as open,
// which includes the time the camera is still zooming.
void UIManager::CameraSoftZoom(bool) {
  if (currentlyOpen == kHangar) return;
  OpenCanvas("Transition");
  // Set after OpenCanvas("Transition") so that the hangar's name is the one that stays; the guard
  // at the top compares against it.
  currentlyOpen = kHangar;
  GameObject* camera = GameObject::MainCamera();
  CameraScript* script = camera ? camera->GetComponent<CameraScript>() : nullptr;
  // Without a camera that zooms, or with the camera on the hangar already (its zoom would not
  // start again), the ship list opens at once instead of waiting for a zoom that never ends.
  if (!script || !script->selfAnim || script->lastTriggerCall == "Zoomarmory") {
    // Only a missing script is logged; a camera without its animation, or one already zoomed on
    // the hangar, takes the same shortcut silently.
    if (!script) Log::Warn("UI: no camera to zoom on the hangar; the ship list opens at once");
    OnClickSkinMenu(0);
    return;
  }
  script->CallCameraTrigger("Zoomarmory");
}

// The chosen list is refreshed before its canvas opens, so it appears with current ownership and
// selection. A number other than 0 or 1 is stored but opens nothing, and ChangeSkin later refuses
// it.
void UIManager::OnClickSkinMenu(int currentSelectedSkinMenu) {
  currentSkinToApply = currentSelectedSkinMenu;
  if (currentSelectedSkinMenu == 1) {
    RefreshDroneSkins(SavableManager::CorvetteAttackModelNumber());
    ButtonStateScript::ResetSelected(1);
    OpenCanvas("Custom_Corvette");
  } else if (currentSelectedSkinMenu == 0) {
    RefreshSpaceShipSkins(SavableManager::SpaceshipModelNumber());
    AdaptBonusCollectionUI();
    DisplayNewIcon(false, 9);
    OpenCanvas("Custom_MainShip");
  }
}

// Handles a press on an entry of either list; despite its name, newDroneSkinBought then holds ship
// numbers too. Nothing is equipped here, the number only waits for OnClickEquipSkin.
void UIManager::OnClickSelectSkin(int skinNumber) {
  newDroneSkinBought = skinNumber;
  // Must be read before lastDescriptionClicked is replaced below: it depends on the entry shown
  // until now, giving 2 after a colour entry and 0 otherwise.
  const int refreshType = SkinEntries::IsColor(lastDescriptionClicked.get()) ? 2 : 0;
  GameObject* pressed = EventSystem::currentSelectedGameObject();
  lastDescriptionClicked = pressed ? pressed->GetComponent<DescriptionStorer>() : nullptr;
  // The board's equip and buy buttons apply the model to the list its entry belongs to.
  if (const int list = SkinEntries::ListOf(lastDescriptionClicked.get()); list >= 0) currentSkinToApply = list;
  DisplayDescription(lastDescriptionClicked.get(), refreshType);
}

void UIManager::OnClickEquipSkin() {
  // The list is worked out again because OnClickSkinMenu or OnClickSelectDrone may have changed
  // currentSkinToApply since the entry was pressed. A negative result keeps the current list.
  if (const int list = SkinEntries::ListOf(lastDescriptionClicked.get()); list >= 0) currentSkinToApply = list;
  ChangeSkin(newDroneSkinBought);
}

// currentSkinToApply must be set before the call, since it alone decides whether the number means
// a ship or a drone model.
void UIManager::ChangeSkin(int skinToApply) {
  if (currentSkinToApply != 0 && currentSkinToApply != 1) {
    Log::Info("Selected Skin to Apply Int, not corresponding");
    return;
  }
  SpaceShipManager* ships = Ships();
  if (!ships) return;
  const bool drones = currentSkinToApply == 1;
  if (drones) {
    // Both drone roles get the same model, which is why the Attack number alone can stand for the
    // drones when the lists and icons are drawn.
    ships->SelectCorvette("Attack", skinToApply, false);
    ships->SelectCorvette("Repair", skinToApply, false);
    RefreshDroneSkins(SavableManager::CorvetteAttackModelNumber());
  } else {
    ships->SelectSpaceShip(skinToApply, true);
    // The saved number is used rather than skinToApply, so the highlight follows what the manager
    // really selected.
    RefreshSpaceShipSkins(SavableManager::SpaceshipModelNumber());
  }
  // The category shows the model that was put on (the manager falls back to model 0 for a
  // number it has no model for).
  const int applied = drones ? SavableManager::CorvetteAttackModelNumber() : SavableManager::SpaceshipModelNumber();
  const size_t category = drones ? 1 : 0;
  if (category < skinCategImage.size())
    Show(skinCategImage[category].get(),
         Picture(ListButton(drones ? droneSkinButton : spaceShipSkinButton, applied, drones ? "drone" : "ship")));
}

// Picks and equips a drone in one press. The list must be set to 1 first, or ChangeSkin could
// apply the number to the ship; the menu icon is redrawn after the change because it reads the
// saved model.
void UIManager::OnClickSelectDrone(int droneNumber) {
  currentSkinToApply = 1;
  ChangeSkin(droneNumber);
  UpdateDroneIconMenu();
  CloseCorvetteMenu();
}

void UIManager::CloseCorvetteMenu() {
  if (CanvasScript* list = CanvasScript::Find("Custom_Corvette")) list->CloseCanvas();
  ButtonStateScript::ResetSelected(3);
  // The popup took the finger's swipe; the ship list under it scrolls again.
  const CanvasScript* ships = CanvasScript::Find("Custom_MainShip");
  // Swipes go back to the ship list only if its canvas is enabled; otherwise a list that is not on
  // screen would take them.
  if (ships && ships->canvas && ships->canvas->enabled()) UseSwipeOf("Custom_MainShip");
}

// --- the skin lists ---------------------------------------------------------------------

void UIManager::RefreshSpaceShipSkins(int skinToSelect) {
  // selectIcons holds the status icons: 0 for owned, 1 for selected, 2 for locked. A missing one
  // gives an empty name, which is still passed to SetSprite.
  auto icon = [this](size_t i) { return i < selectIcons.size() ? selectIcons[i] : std::string(); };
  for (const Ref<DescriptionStorer>& handle : spaceShipSkinButton) {
    DescriptionStorer* button = handle.get();
    if (!button) continue;
    const bool owned = SkinEntries::Owned(button);
    // The catalogue's lock redraw hides a panel's image 0; on a skin button it is the picture.
    if (Image* picture = StoredImage(*button, 0)) picture->gameObject()->SetActive(true);
    if (Image* frame = StoredImage(*button, 1)) frame->SetColor(owned ? baseColor : lockColor);
    if (Image* status = StoredImage(*button, 2)) status->SetSprite(icon(owned ? 0 : 2));
  }
  // Runs after the loop because it overwrites the frame and icon the loop has just given this
  // button. An unknown number leaves the list with no selection.
  if (DescriptionStorer* selected = ListButton(spaceShipSkinButton, skinToSelect, "ship")) {
    if (Image* frame = StoredImage(*selected, 1)) frame->SetColor(selectedColor);
    if (Image* status = StoredImage(*selected, 2)) status->SetSprite(icon(1));
  }
}

// Works like the ship list's refresh, but also blocks the buttons of drones not owned and darkens
// their pictures.
void UIManager::RefreshDroneSkins(int skinToSelect) {
  auto icon = [this](size_t i) { return i < selectIcons.size() ? selectIcons[i] : std::string(); };
  for (const Ref<DescriptionStorer>& handle : droneSkinButton) {
    DescriptionStorer* button = handle.get();
    if (!button) continue;
    const bool owned = SkinEntries::Owned(button);
    // The catalogue's lock redraw hides a panel's image 0; on a skin button it is the picture.
    if (Image* picture = StoredImage(*button, 0)) picture->gameObject()->SetActive(true);
    if (Image* frame = StoredImage(*button, 1)) frame->SetColor(owned ? baseColor : lockColor);
    if (Image* status = StoredImage(*button, 2)) {
      status->SetSprite(icon(owned ? 0 : 2));
      // Alpha 0 hides the icon of an owned drone, so only locked drones and the selected one show
      // a status icon.
      status->SetColor(owned ? Color(0, 0, 0, 0) : lockColor);
    }
    if (Button* control = button->GetComponent<Button>()) control->SetInteractable(owned);
    // Black tints the picture into a silhouette. White has to be set again for owned drones, or
    // one unlocked since the last refresh would stay dark.
    if (Image* picture = StoredImage(*button, 0)) picture->SetColor(owned ? Color::white() : Color::black());
  }
  if (DescriptionStorer* selected = ListButton(droneSkinButton, skinToSelect, "drone")) {
    if (Image* frame = StoredImage(*selected, 1)) frame->SetColor(selectedColor);
    if (Image* status = StoredImage(*selected, 2)) {
      // The loop left an owned drone's icon transparent, so the colour must be set as well or the
      // selected icon would not be seen.
      status->SetColor(selectedColor);
      status->SetSprite(icon(1));
    }
  }
}

void UIManager::AdaptBonusCollectionUI() {
  CollectionBonusPanel* panel = collecBonusGO.get();
  if (!panel) return;
  const TreeConverter* talents = TreeConverter::instance.get();
  // Without a talent tree the panel is drawn with a bonus of 0.
  panel->AdaptCollectionPanel(talents ? talents->collectionBonus : 0);
}

// --- the drone panel --------------------------------------------------------------------

void UIManager::OpenDronesTechMenu() {
  DisplayNewIcon(false, 0);
  OpenCorvPanel();
  OpenCanvas("BreachDrone");
  UpdateDroneIconMenu();
}

void UIManager::UpdateDroneIconMenu() {
  Show(droneSkinMenu.get(), Picture(ListButton(droneSkinButton, SavableManager::CorvetteAttackModelNumber(), "drone")));
}

void UIManager::OpenCorvPanel() {
  if (CorvPanelScript* gauge = corvPanelGO.get()) gauge->AdaptCorvPanel();
}

// The gauge is redrawn even when there is no ship manager and nothing was created;
// OnClickDeleteDrone does the same.
void UIManager::OnClickAddDrone(const std::string& droneType) {
  if (SpaceShipManager* ships = Ships()) ships->CreateDroneType(droneType);
  OpenCorvPanel();
}

void UIManager::OnClickDeleteDrone(const std::string& droneType) {
  if (SpaceShipManager* ships = Ships()) ships->DeleteDroneType(droneType);
  OpenCorvPanel();
}

// ChangeSkin, the two refreshes and UpdateDroneIconMenu are not in this list; in this file they
// are reached through the operations named here.
GAME_OPERATION(UIManager, OpenCustomCanvas);
GAME_OPERATION(UIManager, CameraSoftZoom);
GAME_OPERATION(UIManager, OnClickSkinMenu);
GAME_OPERATION(UIManager, OnClickSelectSkin);
GAME_OPERATION(UIManager, OnClickEquipSkin);
GAME_OPERATION(UIManager, OnClickSelectDrone);
GAME_OPERATION(UIManager, CloseCorvetteMenu);
GAME_OPERATION(UIManager, OpenDronesTechMenu);
GAME_OPERATION(UIManager, OnClickAddDrone);
GAME_OPERATION(UIManager, OnClickDeleteDrone);
