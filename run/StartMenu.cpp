/*
 * Passes the boost button's click to the run controller with the argument -1; without a controller
 * the click only logs a warning.
 */
#include "run/StartMenu.h"

#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/Singleton.h"
#include "run/ArcadeGameManager.h"

GAME_OPERATION(StartMenu, BoostButtonOnClick);

void StartMenu::Awake() { ClaimSingleton(instance, this); }

void StartMenu::BoostButtonOnClick() {
  if (ArcadeGameManager* run = ArcadeGameManager::instance.get())
    run->BoostButtonOnClick(-1);
  else
    Log::Warn("StartMenu: no run controller, the run cannot start");
}
