/*
 * Switches the start menu between the classic start button and the zone boost buttons, and fills
 * the objective panels from the current mission. AdaptStartMenu does the switching and ends by
 * refreshing the panels, so one call prepares the whole menu. A click is only relayed to the run
 * controller; locking the buttons and closing the menu are separate calls. Unset object references
 * are skipped throughout.
 */
#include "run/InGame_StartMenuScript.h"

#include "core/TextManager.h"
#include "hub/MissionDetails.h"
#include "hub/MissionTracker.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/Singleton.h"
#include "platform/animation/Animator.h"
#include "run/ActionTracker.h"
#include "run/ArcadeGameManager.h"
#include "run/GameObjectives.h"

GAME_OPERATION(InGame_StartMenuScript, BoostButtonOnClick);

namespace {
constexpr float kCloseDelay = 1.0f;

void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}
void Lock(const Ref<GameObject>& object) {
  GameObject* o = object.get();
  if (Button* button = o ? o->GetComponent<Button>() : nullptr) button->SetInteractable(false);
}
}  // namespace

void InGame_StartMenuScript::Awake() { ClaimSingleton(instance, this); }

void InGame_StartMenuScript::BoostButtonOnClick(int zoneToBoost) {
  if (ArcadeGameManager* run = ArcadeGameManager::instance.get())
    run->BoostButtonOnClick(zoneToBoost);
  else
    Log::Warn("InGame_StartMenuScript: no run controller, the run cannot start");
}

void InGame_StartMenuScript::AdaptStartMenu(int numberOfBoostButtons) {
  const bool zones = numberOfBoostButtons > 0;
  // With five buttons and a count of 2, buttons 0 and 1 show and 2 to 4 are hidden; with 0 or
  // less, all are hidden.
  for (size_t i = 0; i < boostButtons.size(); ++i)
    Show(boostButtons[i], zones && static_cast<int>(i) < numberOfBoostButtons);
  Show(selectAZoneGO, zones);
  Show(classicStartButton, !zones);
  RefreshPanelsObj();
}

// Without a current mission it returns before touching the panels, which keep their last state.
// Otherwise all are hidden first, so a mission with fewer objectives leaves no old panel showing.
void InGame_StartMenuScript::RefreshPanelsObj() {
  const MissionTracker* tracker = MissionTracker::instance.get();
  const MissionDetails* mission = tracker ? tracker->currentMission() : nullptr;
  if (!mission) return;
  for (const Ref<GameObject>& panel : missionObjGO) Show(panel, false);
  const ActionTracker* actions = ActionTracker::instance.get();
  const size_t shown = std::min(mission->missionObjectives.size(), missionObjGO.size());
  for (size_t i = 0; i < shown; ++i) {
    GameObject* panel = missionObjGO[i].get();
    if (!panel) continue;
    panel->SetActive(true);
    if (Animator* animator = panel->GetComponent<Animator>()) animator->Rebind();
    // An objective that is not found still gets its panel, with an empty text in place of an
    // earlier one.
    const GameObjectives* objective = actions ? actions->GetObjByName(mission->missionObjectives[i]) : nullptr;
    if (i < missionObjTexts.size())
      if (Text* text = missionObjTexts[i].get()) text->SetText(objective ? TextManager::GetText(objective->objDesc) : std::string());
  }
}

void InGame_StartMenuScript::CantClickOtherBoost() {
  Lock(classicStartButton);
  for (const Ref<GameObject>& button : boostButtons) Lock(button);
}

void InGame_StartMenuScript::CloseStartMenu() { StartTask(DelayedClose()); }

Task InGame_StartMenuScript::DelayedClose() {
  co_await WaitRealSeconds(kCloseDelay);
  gameObject()->SetActive(false);
}
