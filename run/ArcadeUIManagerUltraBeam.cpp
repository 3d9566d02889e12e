// The run display's ultra-beam button: shown at a full special gauge, pressed to send the
// drones into their beam formation.
#include "combat/Drone_Stat.h"
#include "core/AudioManager.h"
#include "platform/GameObject.h"
#include "platform/Operations.h"
#include "platform/ui/Button.h"
#include "run/ActionTracker.h"
#include "run/ArcadeGameManager.h"
#include "run/ArcadeUIManager.h"

GAME_OPERATION(ArcadeUIManager, OnClickUltraBeam);

void ArcadeUIManager::DisplayUltraBeamButton(bool isActive) {
  // The button's whole object is switched, so while off it neither shows nor takes presses.
  if (Button* button = ultraBeamButton.get()) button->gameObject()->SetActive(isActive);
}

void ArcadeUIManager::InteractUltraBeamButton(bool isInteractable) {
  if (Button* button = ultraBeamButton.get()) button->SetInteractable(isInteractable);
}

// At a full gauge the button always appears, but it takes a press only while specialMoveActivated
// is false.
void ArcadeUIManager::UltraBeamGaugeFull() {
  DisplayUltraBeamButton(true);
  InteractUltraBeamButton(!Drone_Stat::specialMoveActivated);
  AudioManager::Play("SpecialBeamGauge");
}

void ArcadeUIManager::OnClickUltraBeam() {
  // Without a tally the use goes uncounted, yet the drones still align.
  if (ActionTracker* tally = ActionTracker::instance.get()) tally->usedSpecialAttack += 1;
  Drone_Stat::DronesAlign();
  if (ArcadeGameManager* run = ArcadeGameManager::instance.get()) run->IncreaseSpecialCharge(0, true);
  // Hiding comes last and depends on neither manager, so the button goes away even when both are
  // absent.
  DisplayUltraBeamButton(false);
}
