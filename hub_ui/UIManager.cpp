/*
 * Decides which hub panels are open and keeps the shared top bar, currency display and swipe list
 * in step with them. LoadUserInterface closes everything but the base view at start-up; after that
 * OpenCanvas does the switching, by panel name. Work on the leaderboard, name entry, challenges
 * and level-up is passed on to their own components, which may be absent.
 */
#include "hub_ui/UIManager.h"

#include <algorithm>

#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/CameraScript.h"
#include "core/CanvasScript.h"
#include "core/DigitSprite.h"
#include "core/SavableManager.h"
#include "core/TextManager.h"
#include "hub/AdMobCache.h"
#include "hub/ChallengeManager.h"
#include "hub_ui/BoardsController.h"
#include "hub_ui/HubLinks.h"
#include "hub_ui/NameEntryPanel.h"
#include "hub_ui/RankingBoard.h"
#include "hub_ui/ButtonStateScript.h"
#include "hub_ui/SwipeMenuScript.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/Singleton.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/ActionTracker.h"
#include "run/TutorialUIManager.h"

namespace {
// A new game starts without the flags of the last one.
const bool kStaticsReset = [] {
  Engine::AddResetHook([] {
    UIManager::firstLoad = false;
    UIManager::playerShouldRename = false;
  });
  return true;
}();
}  // namespace

void UIManager::Awake() {
  // An object that fails to claim the instance stops here and leaves the canvas alone.
  if (!ClaimSingleton(instance, this)) return;
  mainCanvas = GameObject::Find("Canvas");
  if (GameObject* canvas = mainCanvas.get()) {
    if (Canvas* c = canvas->GetComponent<Canvas>()) c->SetRenderMode(RenderMode::ScreenSpaceOverlay);
  }
}

// --- start-up -----------------------------------------------------------------

namespace {
// The base view's companions come from its own panel data; if "UIBase" is not registered,
// "MainMenu" alone is assumed.
bool IsBaseView(const CanvasScript& panel) {
  if (panel.canvasName == "UIBase") return true;
  const CanvasScript* base = CanvasScript::Find("UIBase");
  const std::vector<std::string> companions = base ? base->otherNeededCanvas : std::vector<std::string>{"MainMenu"};
  return std::find(companions.begin(), companions.end(), panel.canvasName) != companions.end();
}
}  // namespace

void UIManager::LoadUserInterface() {
  for (const Ref<CanvasScript>& panel : CanvasScript::RegisteredPanels()) {
    // Panels are brought to the centre, except those whose rectangle the canvas itself drives.
    if (RectTransform* rect = panel->GetComponent<RectTransform>(); rect && !rect->drivenByCanvas())
      rect->SetAnchoredPosition({0, 0});
    // The base view stays open with its companions (the main menu, the present).
    if (IsBaseView(*panel)) continue;
    panel->CloseCanvas();
    if (panel->canvas) panel->canvas->SetEnabled(false);
  }
  // NameEntryPanel::OpenWhenFirstLoad reads the same flag; clearing it here keeps the entry from
  // being opened a second time.
  if (firstLoad) {
    firstLoad = false;
    OpenInputNameCanvas();
  }
  if (sceneSelectText) sceneSelectText->SetText(TextManager::GetText("LINE_SCENESELEC"));
  UpdateUserInterface();
}

void UIManager::ShowTopBarName() {
  NameEntryPanel::ShowPlayerName(playerNameText.get());
  // Either kind of clover, the bonus or the infinite one, shows the icon.
  if (cloverGO) cloverGO->SetActive(SavableManager::BonusClover() || SavableManager::InfiniteClover());
}

void UIManager::UpdateUserInterface() {
  ShowTopBarName();
  UpdateRessources(0, 0);
  const bool unlimited = SavableManager::InfiniteGraviton();
  // Sprite 1 is the unlimited look. The amount is then made fully transparent instead of being
  // switched off, so its object stays active.
  if (currencyGauge && gravitonSprites.size() >= 2) currencyGauge->SetSprite(gravitonSprites[unlimited ? 1 : 0]);
  if (currencyCAmount) currencyCAmount->SetColor(unlimited ? Color(1, 1, 1, 0) : Color::white());
  UpdateChallengesInterface();
  DisplayNewIcon(true, -1);
  ShowWelcomeGiftButton();
}

void UIManager::LateInterfaceUpdate() {
  if (gravitonGauge) gravitonGauge->SetActive(HubLinks::PlayerLevel() >= 3);
  const bool noName = SavableManager::PlayerName().empty();
  // Only ever raised here: NameEntryPanel lowers it when a name is saved or when a tap on the name
  // plate opens the entry.
  if (noName) playerShouldRename = true;
  if (databaseErrorNameGO) databaseErrorNameGO->SetActive(noName);
  // The sprites go in pairs: 0 and 1 are music on and off, 2 and 3 are sound on and off.
  if (soundButtonsImage.size() >= 2 && soundButtonsSpriteTab.size() >= 4) {
    if (soundButtonsImage[0]) soundButtonsImage[0]->SetSprite(soundButtonsSpriteTab[SavableManager::MusicState() ? 0 : 1]);
    if (soundButtonsImage[1]) soundButtonsImage[1]->SetSprite(soundButtonsSpriteTab[SavableManager::SoundState() ? 2 : 3]);
  }
}

void UIManager::LateRebind() {
  // The game-over panel comes with its own board; until then there is nothing to rebind.
  GameObject* panel = gameOverPanelScriptGO.get();
  if (!panel || !panel->activeInHierarchy()) return;
  if (Animator* animator = panel->GetComponent<Animator>()) animator->Rebind();
}

void UIManager::RebindUpbar() {
  if (UpBarAnimator) UpBarAnimator->Rebind();
}

// --- panels ---------------------------------------------------------------------

void UIManager::OpenCanvas(const std::string& canvasNameToOpen) {
  CanvasScript* target = CanvasScript::Find(canvasNameToOpen);
  // An unknown name returns before the loop, so a wrong name does not close the panels already
  // open.
  if (!target) {
    Log::Error("UI: no panel named '", canvasNameToOpen, "' is registered; nothing opened");
    return;
  }
  // Each registered panel falls in one of three cases: the target opens, its listed companions
  // open with it, and the rest close unless the target is marked doNotCloseOther, which leaves
  // them as they are.
  for (const Ref<CanvasScript>& panel : CanvasScript::RegisteredPanels()) {
    if (panel.get() == target) {
      panel->OpenCanvas();
    } else if (std::find(target->otherNeededCanvas.begin(), target->otherNeededCanvas.end(), panel->canvasName) !=
               target->otherNeededCanvas.end()) {
      panel->OpenCanvas();
    } else if (!target->doNotCloseOther) {
      panel->CloseCanvas();
    }
  }

  const std::string& name = canvasNameToOpen;
  // Help and the description are laid over another panel, so the bar, sound buttons, swipe list
  // and scene button keep the state of the panel beneath.
  if (name != "Canvas_Help" && name != "Description") {
    const bool fullBar = name == "UIBase" || name == "SceneSelect" || name == "LifeShop";
    if (UpBarAnimator) UpBarAnimator->SetBool("Reduced", !fullBar);
    if (soundButtonsGO) soundButtonsGO->SetActive(fullBar);

    // Comes after the loop above, so the list is measured once its panel has been opened.
    UseSwipeOf(name);

    const bool sceneSelect = name == "SceneSelect";
    if (sceneSelectText) sceneSelectText->SetText(TextManager::GetText(sceneSelect ? "LINE_SCENESELEC2" : "LINE_SCENESELEC"));
    if (sceneSelectButton) sceneSelectButton->SetInteractable(!sceneSelect);
    if (triMenuGO) triMenuGO->SetActive(!sceneSelect);
  }
  if (name == "UIBase") ShowTopBarName();
  // Opening any panel but the help puts the main currency back, so a panel that needs the other
  // one must call SwitchMainResources after it opens.
  if (name != "Canvas_Help") SwitchMainResources(0);
  // Outside these three panels the ship's "Pause" flag is released. The parameter is looked for
  // first because an animator may not have it.
  if (name != "SelectWeapon" && name != "WeaponList" && name != "CorvPanel") {
    // Only a ship that is there and has its animator.
    Player_Stat* ship = SpaceShipManager::instance ? SpaceShipManager::instance->spaceShipInstance.get() : nullptr;
    Animator* animator = ship ? ship->playerSelfAnim.get() : nullptr;
    if (animator && animator->HasParameter("Pause")) animator->SetBool("Pause", false);
  }
}

void UIManager::UseSwipeOf(const std::string& name) {
  SwipeMenuScript* menu = nullptr;
  if (name == "Custom_MainShip" || name == "Canvas_Ranking") {
    // Slot 0 belongs to the ship customisation and slot 2 to the ranking; a list too short for the
    // slot gives no menu.
    menu = swipeMenus.size() > (name == "Custom_MainShip" ? 0u : 2u) ? swipeMenus[name == "Custom_MainShip" ? 0 : 2].get()
                                                                     : nullptr;
    // Vertical range, content minus mask: 1200 in a window of 800 can scroll by 400. It is
    // computed only on opening, so content that grows later needs a new call.
    if (menu) menu->swipeValue = menu->ContentHeight() - menu->MaskHeight();
  } else if (name == "SceneSelect") {
    menu = swipeMenus.size() > 3 ? swipeMenus[3].get() : nullptr;
    // Horizontal range, with the operands reversed because goals run from a negative value up to
    // 0: a mask of 500 over content of 1400 gives -900.
    if (menu) menu->swipeValue = menu->MaskWidth() - menu->ContentWidth();
  }
  // Set for every name that gets here, so opening a panel without a list also drops the previous
  // panel's menu.
  allowSwipe = menu != nullptr;
  currentSwipeMenu = menu;
}

void UIManager::SwitchMainResources(int newRes) {
  // Nothing is redrawn when the currency is unchanged, so display objects altered elsewhere are
  // not put right by repeating the call.
  if (newRes == currentCurrency) return;
  currentCurrency = newRes;
  // There are two looks only: 0 uses the first, and any other number the second.
  const size_t shown = newRes == 0 ? 0 : 1;
  for (size_t i = 0; i < mainCurrency.size() && i < 2; ++i)
    if (mainCurrency[i]) mainCurrency[i]->gameObject()->SetActive(i == shown);
  if (upBarCurrencyImage && currencySprites.size() > shown) upBarCurrencyImage->SetSprite(currencySprites[shown]);
  if (upBarCurrencyReflect && currencyColor.size() > shown) upBarCurrencyReflect->SetColor(currencyColor[shown]);
}

// The flag is accepted but ignored: both values send the same "Reset" trigger.
void UIManager::ResetCameraPosition(bool) {
  GameObject* camera = GameObject::MainCamera();
  if (CameraScript* script = camera ? camera->GetComponent<CameraScript>() : nullptr)
    script->CallCameraTrigger("Reset");
  else
    Log::Warn("UI: no camera to reset");
}

void UIManager::ResetCurrentlyOpen() {
  // The record of what is open and the selected button are cleared together, so neither outlasts
  // the other.
  currentlyOpen.clear();
  ButtonStateScript::ResetSelected(-1);
}

// --- the later boards -------------------------------------------------------------

// The level-up board and the challenge lines (hub_ui/BoardsController).
void UIManager::CallNewGoChall(bool show) { BoardsController::CallNewGoChall(show); }

void UIManager::UpdateLeaderBoardDisplay(const std::string& stringToParse) {
  if (RankingBoard* board = RankingBoard::instance.get())
    board->UpdateLeaderBoardDisplay(stringToParse);
  else
    Log::Warn("UIManager: no leaderboard to draw a reply in");
}

void UIManager::UpdateChallengesInterface() {
  // Skipped silently without the board, since UpdateUserInterface calls this on each refresh; the
  // one-off requests below log a warning instead.
  if (BoardsController* boards = BoardsController::instance.get()) boards->UpdateChallengesInterface();
}

void UIManager::OpenInputNameCanvas() {
  if (NameEntryPanel* entry = NameEntryPanel::instance.get())
    entry->OpenInputNameCanvas();
  else
    Log::Warn("UI: no name entry to ask the new player's name");
}

void UIManager::CallLevelUpPanel(int level) {
  if (BoardsController* boards = BoardsController::instance.get())
    boards->CallLevelUpPanel(level);
  else
    Log::Warn("UIManager: no level-up board to show level ", level);
}

GAME_OPERATION(UIManager, RebindUpbar);
GAME_OPERATION(UIManager, OpenCanvas);
GAME_OPERATION(UIManager, SwitchMainResources);
GAME_OPERATION(UIManager, ResetCameraPosition);
GAME_OPERATION(UIManager, ResetCurrentlyOpen);
