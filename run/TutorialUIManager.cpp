/*
 * Shows the tutorial's panels and moves its hints, in the run and in the hub, from one shared
 * list, tutoPanels. In the run, CallPanel stops time and ClosePanel sets it going again, so the
 * two belong together; the hub's CallPanelIdle and ClosePanelIdle leave time alone. The enemy
 * transforms handed over by CallEnemyTransform and CallEnemyTransformPattern are stored first and
 * read later, when a hint is placed.
 */
#include "run/TutorialUIManager.h"

#include <string>

#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/Calc_Helper.h"
#include "core/SavableManager.h"
#include "hub/PlayerLevelTable.h"
#include "hub_ui/UIManager.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/Singleton.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "run/ActionTracker.h"
#include "run/ArcadeGameManager.h"
#include "run/TerrainTrigger.h"

GAME_OPERATION(TutorialUIManager, ClosePanel);
GAME_OPERATION(TutorialUIManager, CallVictory);
GAME_OPERATION(TutorialUIManager, CallPanelIdle);
GAME_OPERATION(TutorialUIManager, ClosePanelIdle);
GAME_OPERATION(TutorialUIManager, CheckTutoStateOnClosePanel);
GAME_OPERATION(TutorialUIManager, CallFacebookURL);

namespace {
constexpr int kPhaseEnded = 4;
constexpr int kPhasePaused = 5;

// Only the panel's first child is looked at. A null panel, a panel without children or a first
// child without a Button gives null, which the callers take as nothing to lock.
Button* ButtonOf(GameObject* panel) {
  GameObject* child = panel && panel->transform().childCount() > 0 ? panel->transform().GetChild(0)->gameObject() : nullptr;
  return child ? child->GetComponent<Button>() : nullptr;
}

Vector2 Flat(const Vector3& v) { return Vector2(v.x, v.y); }
}  // namespace

void TutorialUIManager::Awake() {
  // An instance that fails to claim the singleton stops here and leaves its panels as they are.
  if (!ClaimSingleton(instance, this)) return;
  HideAll();
}

// Null stands both for a number outside the list and for an empty slot, so callers need a single
// test.
GameObject* TutorialUIManager::Panel(int panelNumber) const {
  if (panelNumber < 0 || panelNumber >= static_cast<int>(tutoPanels.size())) return nullptr;
  return tutoPanels[panelNumber].get();
}

bool TutorialUIManager::PanelShown(int panelNumber) const {
  GameObject* panel = Panel(panelNumber);
  return panel && panel->activeSelf();
}

void TutorialUIManager::HideAll() {
  for (const Ref<GameObject>& panel : tutoPanels)
    if (GameObject* p = panel.get()) p->SetActive(false);
}

// --- run -------------------------------------------------------------------------------

void TutorialUIManager::InitTutorialArcade() { HideAll(); }

void TutorialUIManager::CallPanel(int panelNumber) {
  ArcadeGameManager* run = ArcadeGameManager::instance.get();
  if (run && run->gamePhase == kPhaseEnded) return;
  GameObject* panel = Panel(panelNumber);
  // Checked before the aim is ended and time is stopped, so a wrong number cannot freeze the run
  // with no panel to close.
  if (!panel) {
    Log::Warn("TutorialUIManager: no tutorial panel ", panelNumber);
    return;
  }
  // An aim under way ends now: its release would set the time going under the panel.
  if (run) run->EndAim();
  panel->SetActive(true);
  // Locked for kButtonLock seconds, so that a tap meant for the game does not close the panel as
  // it appears.
  if (Button* button = ButtonOf(panel)) button->SetInteractable(false);
  Time::SetTimeScaleAndStep(0, 0);
  StartTask(UnlockPanelButton(panel));
}

Task TutorialUIManager::UnlockPanelButton(Ref<GameObject> panel) {
  // Counted in real seconds because CallPanel has set the time scale to 0. The panel is held as a
  // Ref and read again after the wait, when it may be gone.
  co_await WaitRealSeconds(kButtonLock);
  if (Button* button = ButtonOf(panel.get())) button->SetInteractable(true);
}

// The panels go even during a pause; only the restart of time is left out then.
void TutorialUIManager::ClosePanel() {
  HideAll();
  ArcadeGameManager* run = ArcadeGameManager::instance.get();
  // Paused meanwhile: the pause's resume sets the time going again.
  if (run && run->gamePhase == kPhasePaused) return;
  Time::SetTimeScaleAndStep(1, 0.02f);
}

void TutorialUIManager::CallVictory() {
  // The flag and the end reason are set before EndGame, so that both are in place when it runs.
  if (ActionTracker* tally = ActionTracker::instance.get()) tally->shouldLaunchCheck = true;
  if (ArcadeGameManager* run = ArcadeGameManager::instance.get()) {
    run->NoteEndReason("tutorial-won");
    run->EndGame(false, true, false);
  }
}

// Counts down to two events. The first zero refills the count with 5 and places the elite trigger
// 3 units ahead of the ship; five calls later the second zero places Tuto08_GG. Further calls take
// the count below zero, and the test for exactly 0 keeps them from placing another trigger.
void TutorialUIManager::CheckQuantity(Transform*) {
  patternQuantity -= 1;
  if (patternQuantity != 0) return;
  const Player_Stat* ship = SpaceShipManager::instance ? SpaceShipManager::instance->spaceShipInstance.get() : nullptr;
  const float x = (ship ? ship->transform().position().x : 0) + 3;
  if (!isChecked) {
    patternQuantity = 5;
    isChecked = true;
    TerrainTrigger::CreateTrigger("Tuto05_Elite", Vector3(x, 0, 0));
    return;
  }
  TerrainTrigger::CreateTrigger("Tuto08_GG", Vector3(x, 0, 0));
}

void TutorialUIManager::CallEnemyTransform(Transform* enemyTr) { enemyTutoTransform = enemyTr; }

void TutorialUIManager::CallEnemyTransformPattern(Transform* firstEnemy, Transform* lastEnemy) {
  tutoFirstTransform = firstEnemy;
  tutoLastTransform = lastEnemy;
  Log::Info("Called ", firstEnemy ? firstEnemy->gameObject()->name() : "null", " ",
            lastEnemy ? lastEnemy->gameObject()->name() : "null");
}

void TutorialUIManager::ReplaceAnimOnEnemy(int swipeNumber) {
  if (swipeNumber < 0 || swipeNumber >= static_cast<int>(swipeToReplace.size())) return;
  GameObject* hint = swipeToReplace[swipeNumber].get();
  const Transform* enemy = enemyTutoTransform.get();
  if (!hint || !enemy) return;
  const Vector2 at = Calc_Helper::ConvertWorldToCanvas(tutorialCanvas.get(), Flat(enemy->position()));
  hint->transform().SetLocalPosition(Vector3(at.x - 160, at.y, 0));
  // Hints 1 and 2 are also turned along the formation, from its last enemy to its first: with the
  // first at (4, 1) and the last at (4, -2), up becomes (0, 3). Without both transforms the hint
  // is moved but keeps its rotation.
  if ((swipeNumber == 1 || swipeNumber == 2) && tutoFirstTransform && tutoLastTransform) {
    const Vector2 along = Flat(tutoFirstTransform->position()) - Flat(tutoLastTransform->position());
    hint->transform().SetUp(Vector3(along.x, along.y, 0));
  }
}

// The enemy's place is only logged, as 0,0 when there is none; the hint itself goes 80 canvas
// units above heartTutoPosition.
void TutorialUIManager::ReplaceAnimOnTap() {
  const Vector2 enemyAt = enemyTutoTransform
                              ? Calc_Helper::ConvertWorldToCanvas(tutorialCanvas.get(), Flat(enemyTutoTransform->position()))
                              : Vector2(0, 0);
  Log::Info("Et ça replace ", enemyAt.x, ",", enemyAt.y);
  if (GameObject* hint = tapToReplace.get()) {
    const Vector2 at = Calc_Helper::ConvertWorldToCanvas(tutorialCanvas.get(), heartTutoPosition);
    hint->transform().SetLocalPosition(Vector3(at.x, at.y + 80, 0));
  }
}

// --- hub -------------------------------------------------------------------------------

void TutorialUIManager::CheckIfTutorialIdle() {
  if (SavableManager::TutorialState() == 1) InitTutorialIdle();
}

void TutorialUIManager::InitTutorialIdle() {
  Log::Info("TutorialUIManager: the hub tutorial starts");
  HideAll();
  if (GameObject* first = Panel(0)) first->SetActive(true);
}

void TutorialUIManager::CallPanelIdle(int panelNumber) {
  // PanelShown is true only for a panel that exists, so the second lookup can be used without a
  // null test. Only the panel just before is hidden; others stay as they are.
  if (panelNumber > 0 && PanelShown(panelNumber - 1)) Panel(panelNumber - 1)->SetActive(false);
  if (GameObject* panel = Panel(panelNumber)) panel->SetActive(true);
}

void TutorialUIManager::ClosePanelIdle() { HideAll(); }

void TutorialUIManager::CheckTutoStateOnClosePanel() {
  // The flag is set before the panel opens, so closing panel 7 does not open it again. The return
  // puts off a waiting rating request to a later close, so the two do not appear together.
  if (!hasPassedGravitonTuto && PlayerLevelTable::CurrentLevel() == 3) {
    hasPassedGravitonTuto = true;
    CallPanelIdle(7);
    return;
  }
  if (UIManager::shouldCallRating) UIManager::CallRating();
}

void TutorialUIManager::CallFacebookURL() { Application::OpenURL(facebookURL); }
