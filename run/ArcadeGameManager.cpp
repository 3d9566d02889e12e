#include "run/ArcadeGameManager.h"

#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/SavableManager.h"
#include "platform/Singleton.h"
#include "platform/Time.h"
#include "platform/physics/CircleCollider2D.h"

void ArcadeGameManager::Awake() { ClaimSingleton(instance, this); }

void ArcadeGameManager::Start() {
  gamePhase = 0;
  hasCheckedContinue = false;
}

void ArcadeGameManager::GamePhaseSelect(int phaseNumber) {
  gamePhase = phaseNumber;
  if (phaseNumber == 1) playerCanShoot = true;
}

void ArcadeGameManager::CheckContinue() {
  if (SavableManager::BonusLifeAmount() <= 0 || hasCheckedContinue) {
    IEMEndGame();
    return;
  }
  hasCheckedContinue = true;
  ContinuePhase();
}

void ArcadeGameManager::ContinuePhase() {
  gamePhase = 2;
  Time::SetTimeScaleAndStep(0, 0);
}

void ArcadeGameManager::IEMEndGame() {
  if (gamePhase == 3) return;
  gamePhase = 3;
  // The ship can no longer be hit.
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  if (Player_Stat* ship = ships ? ships->spaceShipInstance.get() : nullptr)
    if (CircleCollider2D* collider = ship->GetComponent<CircleCollider2D>()) collider->SetEnabled(false);
  Time::SetTimeScaleAndStep(0.2f, 0.01f);
}
