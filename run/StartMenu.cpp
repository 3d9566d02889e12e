#include "run/StartMenu.h"

#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/Singleton.h"
#include "run/RunStandIns.h"
#include "run/WorldGenManager.h"

GAME_OPERATION(StartMenu, BoostButtonOnClick);

void StartMenu::Awake() { ClaimSingleton(instance, this); }

void StartMenu::BoostButtonOnClick() {
  RunStandIns::Record("BoostButtonOnClick", "ArcadeGameManager.BoostButtonOnClick (end of run: the zone boost)");
  if (menuPanel) menuPanel->SetActive(false);
  if (WorldGenManager* level = WorldGenManager::instance.get())
    level->CallBiomeSelectorBoost(-1);
  else
    Log::Warn("StartMenu: no level generator, the run cannot start");
}
