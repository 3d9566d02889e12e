// The star map's mission choice and the launch of a run: a choice writes the run's hand-off
// (mission, type, start biome, objectives) and shows the recap; the launch charges the run,
// clears the hub's tables, pays the idle pool, saves, starts the upload and loads the run.
#include "core/CanvasScript.h"
#include "core/SavableManager.h"
#include "core/TextManager.h"
#include "core/TreeConverter.h"
#include "hub/ButtonParameter.h"
#include "hub/IdleGameManager.h"
#include "hub/MissionHandOff.h"
#include "hub/MissionMapName.h"
#include "hub/MissionTracker.h"
#include "hub_ui/HubLinks.h"
#include "hub_ui/MapButtonScript.h"
#include "hub_ui/MapRecapScript.h"
#include "hub_ui/StarMap_MenuScript.h"
#include "hub_ui/UIManager.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/SceneManager.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "run/ActionTracker.h"
#include "run/WorldGenManager.h"

namespace {
// Turns a press on the star map into a mission to play, and that mission into a loaded run. The
// SetMission methods look the mission up by name in MissionTracker, pass it to
// MissionHandOff::Choose, then set the launch button and the recap. LoadArcadeMode reads the
// chosen type back from WorldGenManager::currentMissionType, checks the price again and starts
// ArcadeModeLoadRoutine, whose handle in launch_ marks a launch in progress. A locked or unknown
// mission hides the launch button, so an earlier choice cannot be started by mistake.
constexpr int kRun = static_cast<int>(MissionType::Run);

// Run, infinity and daily choices call this first, before they check the button, so even a failed
// choice drops the previous objectives.
void ClearObjectives() {
  if (ActionTracker* tally = ActionTracker::instance.get()) tally->ResetCurrentObj();
}

// Passes a null object on as a null button, which the SetMission methods turn away themselves.
MapButtonScript* ButtonOf(GameObject* object) { return object ? object->GetComponent<MapButtonScript>() : nullptr; }
}  // namespace

// The map starts with nothing chosen: the launch button is hidden and the recap reset before the
// canvas opens. Without a map script the canvas still opens.
void UIManager::OpenZoneSelection() {
  ResetCameraPosition(true);
  ToBattleButtonState(false);
  ResetMapRecap();
  if (StarMap_MenuScript* map = starMapScript.get()) {
    map->UpdateMissionButtons();
    map->SetDailyMissionAvaible(SavableManager::DailyDone() == 0);
    // The daily mission shows once the registry's first mission has its first objective.
    const MissionTracker* registry = MissionTracker::instance.get();
    // The emptiness checks must come before front() and [0], which are undefined on an empty
    // vector.
    const bool firstDone = registry && !registry->MissionDetails.empty() &&
                           !registry->MissionDetails.front().objectivesSuccess.empty() &&
                           registry->MissionDetails.front().objectivesSuccess[0];
    map->DailyFirstCheck(firstDone);
  }
  OpenCanvas("SceneSelect");
}

// Shows or hides the launch button and changes the caption with it. The caption is set even if the
// button is missing.
void UIManager::ToBattleButtonState(bool state) {
  if (Button* go = toBattleButton.get()) {
    go->gameObject()->SetActive(state);
    // Rebind comes after the activation and puts the animator back to its starting state, so the
    // button's animation begins afresh on each choice.
    if (state)
      if (Animator* animator = go->GetComponent<Animator>()) animator->Rebind();
  }
  if (Text* caption = textSceneGo.get())
    caption->SetText(state ? "<color=#c11c1cff><size=44>" + TextManager::GetText("LINE_GO") + "</size></color>"
                           : TextManager::GetText("LINE_SCENESELEC"));
}

void UIManager::ResetMapRecap() {
  if (mapRecapGO) mapRecapGO->AdaptMapScript(true, kRun, "None");
}

// The first argument is false here, for a mission that can be played; ResetMapRecap and
// ChooseLocked pass true.
void UIManager::UpdateMapRecap(int missionType) {
  if (mapRecapGO) mapRecapGO->AdaptMapScript(false, missionType, "None");
}

void UIManager::ResetDailyTimer() { HubLinks::RefreshDailyTimer(0); }

// Only run and infinity missions cost anything. Holding exactly kRunCost is enough, and infinite
// graviton skips the price.
bool UIManager::CanPayRun(MissionType type) {
  if (type != MissionType::Run && type != MissionType::Infinity) return true;
  return SavableManager::InfiniteGraviton() || SavableManager::CurrencyC() >= kRunCost;
}

// Finds the first unfinished prerequisite in the button's own order: if the first is done and the
// second is not, the second is named even if a third is also open. The text is empty when there is
// no registry, nothing is pending or the biome cannot be found.
std::string UIManager::LockedMissionText(const MapButtonScript& button) {
  MissionTracker* registry = MissionTracker::instance.get();
  if (button.relatedMapButton.empty() || !registry) return "";
  // The first prerequisite still to do names the mission to finish.
  const MissionDetails* pending = nullptr;
  for (const Ref<MapButtonScript>& related : button.relatedMapButton) {
    if (!related) continue;
    const MissionDetails* before = nullptr;
    // The search does not stop at a match, so if two missions share a name the later one counts.
    for (const MissionDetails& m : registry->MissionDetails)
      if (m.missionName == related->missionName) before = &m;
    // A prerequisite the registry does not know is passed over and does not count as unfinished.
    if (!before) continue;
    // A mission with no objective entries counts as not done; the test also keeps [0] off an empty
    // vector.
    if (before->objectivesSuccess.empty() || !before->objectivesSuccess[0]) {
      pending = before;
      break;
    }
  }
  if (!pending) return "";
  // Named as the map names it: a Run mission by its zone.
  WorldGenManager* level = WorldGenManager::instance.get();
  const BiomeScript* biome = level ? level->GetBiomeBySceneEnum(pending->environment) : nullptr;
  if (!biome) return "";
  return MissionMapName::Of(pending->missionType, pending->missionName, &biome->biomeVisualName, biome->zoneNumber,
                            level->zoneNames);
}

// Does not touch the hand-off, so the earlier mission stays in it; hiding the launch button keeps
// it from being started from here.
void UIManager::ChooseLocked(MapButtonScript& button, int recapType) {
  ToBattleButtonState(false);
  if (mapRecapGO) mapRecapGO->AdaptMapScript(true, recapType, LockedMissionText(button));
}

// The button must be unlocked and its mission known before anything is handed over. An unknown
// mission hides the launch button but leaves the recap as it was.
void UIManager::SetMissionRun(MapButtonScript* button) {
  ClearObjectives();
  if (!button) return;
  if (!button->isAvailable) return ChooseLocked(*button, kRun);
  MissionDetails* mission = MissionTracker::instance ? MissionTracker::instance->GetMissionByName(button->missionName) : nullptr;
  if (!mission) return ToBattleButtonState(false);
  MissionHandOff::Choose(*mission, MissionType::Run);
  // A player who cannot pay still sees the mission's recap, only without the launch button.
  ToBattleButtonState(CanPayRun(MissionType::Run));
  UpdateMapRecap(kRun);
}

void UIManager::SetMissionInfinity(MapButtonScript* button) {
  ClearObjectives();
  if (!button) return;
  // A locked infinity mission is shown with the Run recap, as is a locked objective mission.
  if (!button->isAvailable) return ChooseLocked(*button, kRun);
  MissionDetails* mission = MissionTracker::instance ? MissionTracker::instance->GetMissionByName(button->missionName) : nullptr;
  if (!mission) return ToBattleButtonState(false);
  MissionHandOff::Choose(*mission, MissionType::Infinity);
  ToBattleButtonState(CanPayRun(MissionType::Infinity));
  UpdateMapRecap(static_cast<int>(MissionType::Infinity));
}

void UIManager::SetMissionDaily(MapButtonScript* button) {
  ClearObjectives();
  if (!button) return;
  if (!button->isAvailable) {
    ToBattleButtonState(false);
    if (mapRecapGO) mapRecapGO->AdaptMapScript(true, static_cast<int>(MissionType::Daily), "");
    // The type is set to Daily even though the mission is locked and no mission is handed over.
    WorldGenManager::currentMissionType = MissionType::Daily;
    return;
  }
  MissionDetails* mission = MissionTracker::instance ? MissionTracker::instance->GetMissionByName(button->missionName) : nullptr;
  if (!mission) return ToBattleButtonState(false);
  MissionHandOff::Choose(*mission, MissionType::Daily);
  // Daily missions are free, so no price check is needed; CanPayRun also lets them through at
  // launch.
  ToBattleButtonState(true);
  UpdateMapRecap(static_cast<int>(MissionType::Daily));
}

void UIManager::SetMissionObj(MapButtonScript* button) {
  if (!button) return;
  if (!button->isAvailable) return ChooseLocked(*button, kRun);
  MissionDetails* mission = MissionTracker::instance ? MissionTracker::instance->GetMissionByName(button->missionName) : nullptr;
  if (!mission) return ToBattleButtonState(false);
  MissionHandOff::Choose(*mission, MissionType::Obj);
  ToBattleButtonState(true);
  // The recap is given the mission before it is redrawn; SetMissionObjDiff later asks the same
  // recap for the other difficulty.
  if (mapRecapGO) mapRecapGO->SetOtherDif(mission);
  UpdateMapRecap(static_cast<int>(MissionType::Obj));
}

// Swaps the chosen objective mission for another difficulty, so a current mission must exist
// already. If there is none, nothing changes; if the variant is missing, the launch button is
// hidden and the earlier hand-off stays.
void UIManager::SetMissionObjDiff(int _requestDiff) {
  if (!MissionTracker::instance || !MissionTracker::instance->currentMission()) {
    Log::Info("UI: can't set diff mission, because no ref mission selected");
    return;
  }
  MissionDetails* variant = mapRecapGO ? mapRecapGO->ReturnOtherDiff(_requestDiff) : nullptr;
  if (!variant) {
    Log::Info("UI: no mission found");
    ToBattleButtonState(false);
    return;
  }
  MissionHandOff::Choose(*variant, MissionType::Obj);
  UpdateMapRecap(static_cast<int>(MissionType::Obj));
  if (mapRecapGO) mapRecapGO->AdaptDiffIcon(_requestDiff);
  ToBattleButtonState(true);
}

// Needs no map button and leaves the recap alone. If the registry has no "TUTORIAL" mission, the
// earlier choice and the launch button stay as they are.
void UIManager::SetMissionTuto() {
  MissionDetails* mission = MissionTracker::instance ? MissionTracker::instance->GetMissionByName("TUTORIAL") : nullptr;
  if (!mission) return;
  MissionHandOff::Choose(*mission, MissionType::Tuto);
  ToBattleButtonState(true);
}

// These wrappers take the pressed object, find its map button and pass it on; they are the forms
// registered as operations below.
void UIManager::SetMissionRunFrom(GameObject* button) { SetMissionRun(ButtonOf(button)); }
void UIManager::SetMissionInfinityFrom(GameObject* button) { SetMissionInfinity(ButtonOf(button)); }
void UIManager::SetMissionDailyFrom(GameObject* button) { SetMissionDaily(ButtonOf(button)); }
void UIManager::SetMissionObjFrom(GameObject* button) { SetMissionObj(ButtonOf(button)); }

void UIManager::LoadArcadeMode() {
  // One launch at a time: a second would charge and load again.
  if (launch_.Running()) {
    Log::Info("UI: a run is already being launched");
    return;
  }
  // The price is checked again here because the balance may have changed since the mission was
  // chosen, and the routine subtracts the cost without a check of its own.
  if (!CanPayRun(WorldGenManager::currentMissionType)) {
    Log::Warn("UI: the run is not launched: it costs ", kRunCost, " of currency C and the player holds ",
              SavableManager::CurrencyC());
    ToBattleButtonState(false);
    return;
  }
  // The handle must be kept in launch_, since the Running() test above relies on it to refuse a
  // second launch.
  launch_ = StartTask("ArcadeModeLoadRoutine", ArcadeModeLoadRoutine());
}

Task UIManager::ArcadeModeLoadRoutine() {
  if (loadingScreen) loadingScreen->SetActive(true);
  // Gives the loading screen a frame to appear before the work below holds up the thread.
  co_await NextFrame();

  if (TreeConverter* tree = TreeConverter::instance.get()) tree->LoadTree();
  const MissionType type = WorldGenManager::currentMissionType;
  // The same conditions as in CanPayRun decide who pays, so the two must be changed together or a
  // run could be charged that was shown as free.
  if ((type == MissionType::Run || type == MissionType::Infinity) && !SavableManager::InfiniteGraviton())
    SavableManager::SetCurrencyC(SavableManager::CurrencyC() - kRunCost);
  // These tables are static and would outlive the hub's scene, so they are emptied before the run
  // is loaded.
  CanvasScript::globalCanvasDictionnary.Clear();
  ButtonParameter::globalTalentDictionnary.Clear();
  // Paid before SaveData, as the run's cost is, so the written save holds both the idle income and
  // the charge.
  HubLinks::PayIdlePool();
  HubLinks::ClearDescriptions();
  IdleGameManager::ResetBulletCount();
  const std::string saved = SavableManager::SaveData();
  // An empty result from SaveData means there is nothing to send; the run is loaded all the same.
  if (!saved.empty()) HubLinks::StartSaveUpload(saved.c_str());
  co_await NextFrame();

  SceneManager::LoadScene("ArcadeScene");
}

// SetMissionRun, SetMissionInfinity, SetMissionDaily and SetMissionObj are registered through
// their From forms, which accept a GameObject.
GAME_OPERATION(UIManager, OpenZoneSelection);
GAME_OPERATION(UIManager, ResetDailyTimer);
GAME_OPERATION(UIManager, SetMissionRunFrom);
GAME_OPERATION(UIManager, SetMissionInfinityFrom);
GAME_OPERATION(UIManager, SetMissionDailyFrom);
GAME_OPERATION(UIManager, SetMissionObjFrom);
GAME_OPERATION(UIManager, SetMissionObjDiff);
GAME_OPERATION(UIManager, SetMissionTuto);
GAME_OPERATION(UIManager, LoadArcadeMode);
