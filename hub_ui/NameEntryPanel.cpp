/*
 * Carries a player's name from the input field to the save, and counts taps for the welcome gift.
 * Opening the entry locks the validate button; each change of the field then goes through
 * CheckPlayerName, which unlocks it and keeps the text in tempName only when the name is
 * acceptable. Validation saves tempName, then either returns to the base view or, while the
 * tutorial state is still 0, launches the tutorial run. The flags firstLoad and playerShouldRename
 * are shared with UIManager: the first opens the entry at start-up, the second turns a welcome tap
 * into a rename.
 */
#include "hub_ui/NameEntryPanel.h"

#include "core/SavableManager.h"
#include "core/TextManager.h"
#include "hub/ButtonParameter.h"
#include "hub/IdleGameManager.h"
#include "hub/MissionTracker.h"
#include "hub_ui/HubPanelCalls.h"
#include "hub_ui/UIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/Singleton.h"
#include "platform/Utf.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

GAME_OPERATION(NameEntryPanel, CheckPlayerName);
GAME_OPERATION(NameEntryPanel, WaitForPlayerName);
GAME_OPERATION(NameEntryPanel, OnClickCloseAndValidateName);
GAME_OPERATION(NameEntryPanel, OnClickForWelcome);

namespace {
constexpr const char* kWelcomeModel = "DRSK05";

// The hub controller's name flags outlive its scenes, not the engine.
const bool kResets = [] {
  Engine::AddResetHook([] { UIManager::firstLoad = UIManager::playerShouldRename = false; });
  return true;
}();

void SetUsable(const Ref<Button>& button, bool usable) {
  if (Button* b = button.get()) b->SetInteractable(usable);
}
}  // namespace

void NameEntryPanel::Awake() { ClaimSingleton(instance, this); }

void NameEntryPanel::ShowPlayerName(Text* label) {
  if (!label) return;
  label->SetSupportRichText(false);
  // Without a usable save the label keeps the text it had.
  if (!SavableManager::SavableState()) return;
  label->SetText(SavableManager::PlayerName());
}

void NameEntryPanel::OpenInputNameCanvas() {
  HubPanelCalls::OpenCanvas(kPanel);
  // Locked until CheckPlayerName accepts a text, so the entry cannot be validated before something
  // is typed.
  SetUsable(validateName, false);
  // Typing goes to the name at once.
  if (InputField* field = inputNameField.get()) EventSystem::SetSelectedGameObject(field->gameObject());
}

void NameEntryPanel::OpenWhenFirstLoad() {
  if (UIManager* ui = UIManager::instance.get()) ShowPlayerName(ui->playerNameText.get());
  if (!UIManager::firstLoad) return;
  // Cleared before the panel opens, so a later call finds nothing to do.
  // UIManager::LoadUserInterface consumes the same flag, and whichever runs first opens the entry.
  UIManager::firstLoad = false;
  if (instance) instance->OpenInputNameCanvas();
}

bool NameEntryPanel::ImpossibleChar(const std::string& nameToCheck) {
  // With no text manager there is no list to check against, so the name passes: true means
  // acceptable here.
  if (!TextManager::instance) return true;
  for (const std::string& word : TextManager::instance->bannedArray)
    if (!word.empty() && nameToCheck.find(word) != std::string::npos) return false;
  return true;
}

void NameEntryPanel::CheckPlayerName(GameObject* nameInput) {
  const InputField* field = nameInput ? nameInput->GetComponent<InputField>() : nullptr;
  const std::string text = field ? field->text() : std::string();
  // Length is counted in UTF-16 units, not bytes: "é" is two bytes in UTF-8 but one unit and is
  // refused, while a single character outside the basic plane makes two units and reaches the
  // minimum.
  if (static_cast<int>(Utf::Utf16Length(text)) < kShortestName || !ImpossibleChar(text)) {
    SetUsable(validateName, false);
    return;
  }
  SetUsable(validateName, true);
  // Written only on acceptance; a refused text leaves the earlier accepted name here, with the
  // button locked.
  tempName = text;
}

void NameEntryPanel::WaitForPlayerName() { SetUsable(validateName, false); }

void NameEntryPanel::OnClickCloseAndValidateName() {
  // A second press (Enter and a tap) while the tutorial run loads starts nothing more.
  if (tutorialLaunching_) {
    Log::Info("NameEntryPanel: the tutorial run is already loading, the second launch is ignored");
    return;
  }
  if (!tempName.empty()) {
    SavableManager::SetPlayerName(tempName);
    // The save has a name now: a tap on the name plate counts a welcome tap again.
    UIManager::playerShouldRename = false;
  }
  // A state other than 0 means the tutorial was already started, so this is a rename: refresh the
  // top bar and go back to the base view.
  if (SavableManager::TutorialState() != 0) {
    // The top bar's name and its warning of a save without one.
    if (UIManager* ui = UIManager::instance.get()) {
      if (GameObject* warning = ui->databaseErrorNameGO.get()) warning->SetActive(false);
      ShowPlayerName(ui->playerNameText.get());
    }
    HubPanelCalls::OpenCanvas("UIBase");
    return;
  }
  LaunchTutorialRun();
}

void NameEntryPanel::LaunchTutorialRun() {
  UIManager* ui = HubPanelCalls::Interface("the tutorial run's launch");
  MissionDetails* tutorial =
      MissionTracker::instance ? MissionTracker::instance->GetMissionByName("TUTORIAL") : nullptr;
  // Both the controller and the mission are checked before the state changes, so a failure here
  // leaves the tutorial state at 0 and the next press can try again.
  if (!ui) return;
  if (!tutorial) {
    Log::Error("NameEntryPanel: no tutorial mission in the registry, the tutorial run cannot start");
    return;
  }
  // Set ahead of LoadArcadeMode, whose save then already holds the new state.
  SavableManager::SetTutorialState(1);
  Log::Info("NameEntryPanel: the new player is named, the tutorial run starts");
  // The star map's own launch: the hand-off, the reset of the registries and shot counters,
  // the save and its upload, and the scene load.
  ui->SetMissionTuto();
  ui->LoadArcadeMode();
  // Taken from the controller instead of being set to true, so a launch that did not start leaves
  // the button usable.
  tutorialLaunching_ = ui->launching();
}

void NameEntryPanel::OnClickForWelcome() {
  if (UIManager::playerShouldRename) {
    UIManager::playerShouldRename = false;
    OpenInputNameCanvas();
    return;
  }
  // Each tap cancels the previous tap's wait; otherwise that wait would end in the middle of a
  // streak and set the count back to 0.
  StopTask("ForWelcomeRoutine");
  StartTask("ForWelcomeRoutine", ForWelcomeRoutine());
}

Task NameEntryPanel::ForWelcomeRoutine() {
  numbOfClicks += 1;
  // Equality, not "at least": the tenth tap asks for the gift, and an eleventh in the same streak
  // does not ask again. The model's level must still be 0.
  if (numbOfClicks == kWelcomeTaps) {
    const ButtonParameter* model = ButtonParameter::Find(kWelcomeModel);
    IdleGameManager* hub = IdleGameManager::instance.get();
    if (model && model->TalentLevel() == 0 && hub) hub->CallWelcomePackageFacebook();
  }
  // Reached to its end only when no other tap comes within two real seconds, which ends the
  // streak.
  co_await WaitRealSeconds(2);
  numbOfClicks = 0;
}
