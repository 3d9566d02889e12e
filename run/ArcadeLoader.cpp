#include "run/ArcadeLoader.h"

#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/AudioManager.h"
#include "hub/ManagerSpawner.h"
#include "platform/Log.h"
#include "run/ArcadeGameManager.h"

void ArcadeLoader::Start() { StartTask("DelayedLoading", DelayedLoading()); }

Task ArcadeLoader::DelayedLoading() {
  if (loadingScreenGO) loadingScreenGO->SetActive(true);
  co_await NextFrame();

  LoadRunShip();
  PrepareSounds();
  ManagerSpawner::MakeIfMissing(static_cast<bool>(ArcadeGameManager::instance), arcadeSceneManager, "run controller");
  ManagerSpawner::NotBuiltYet("ArcadeLoader", 5, "advert cache", "AdMobCache");
  ManagerSpawner::NotBuiltYet("ArcadeLoader", 6, "touch picker", "MouseCursor");
  ManagerSpawner::NotBuiltYet("ArcadeLoader", 7, "level generator", "WorldGenManager.InitWorldGenManager");
  co_await WaitSeconds(1.0f);

  ManagerSpawner::NotBuiltYet("ArcadeLoader", 10, "ship launch", "ArcadeGameManager.GameLauncher");
  if (loadingScreenGO) loadingScreenGO->SetActive(false);
  finished_ = true;
}

void ArcadeLoader::LoadRunShip() {
  if (SpaceShipManager::instance) return;
  GameObject* made = ManagerSpawner::MakeIfMissing(false, spaceShipManager, "ship manager");
  SpaceShipManager* ships = made ? made->GetComponent<SpaceShipManager>() : nullptr;
  if (!ships) return;
  SpaceShipManager::isIdle = false;
  ships->InitSpaceShipLoad(false);
}

void ArcadeLoader::PrepareSounds() {
  ManagerSpawner::MakeIfMissing(static_cast<bool>(AudioManager::instance), audioManager, "sound service");
  if (!AudioManager::instance) return;
  Player_Stat* ship = SpaceShipManager::instance ? SpaceShipManager::instance->spaceShipInstance.get() : nullptr;
  AudioManager::instance->CreateAllAudioSources(ship ? ship->gameObject() : nullptr);
}
