#include "run/ArcadeLoader.h"

#include "combat/MouseCursor.h"
#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/AudioManager.h"
#include "core/SavableManager.h"
#include "hub/IdleGameManager.h"
#include "hub/ManagerSpawner.h"
#include "hub/SaveLoading.h"
#include "platform/Log.h"
#include "run/ArcadeGameManager.h"
#include "run/TutorialUIManager.h"
#include "run/WorldGenManager.h"

void ArcadeLoader::Start() { StartTask("DelayedLoading", DelayedLoading()); }

Task ArcadeLoader::DelayedLoading() {
  if (loadingScreenGO) loadingScreenGO->SetActive(true);
  co_await NextFrame();

  if (!SavableManager::SavableState()) co_await DirectStart();
  LoadRunShip();
  PrepareSounds();
  ManagerSpawner::MakeIfMissing(static_cast<bool>(ArcadeGameManager::instance), arcadeSceneManager, "run controller");
  ManagerSpawner::NotBuiltYet("ArcadeLoader", 5, "advert cache", "AdMobCache");
  ManagerSpawner::MakeIfMissing(static_cast<bool>(MouseCursor::instance), mouseCursor, "touch picker");
  ManagerSpawner::MakeIfMissing(static_cast<bool>(WorldGenManager::instance), worldGenManager, "level generator");
  if (WorldGenManager* level = WorldGenManager::instance.get()) level->InitWorldGenManager(false);
  if (TutorialUIManager* tutorial = TutorialUIManager::instance.get()) tutorial->InitTutorialArcade();
  co_await WaitSeconds(1.0f);

  if (ArcadeGameManager* run = ArcadeGameManager::instance.get()) {
    run->StartTask(ArcadeGameManager::kLauncherTask, run->GameLauncher());
    run->CheckIfPlayerHasDrones();
  }
  if (loadingScreenGO) loadingScreenGO->SetActive(false);
  finished_ = true;
}

Task ArcadeLoader::DirectStart() {
  Log::Info("ArcadeLoader: the run starts without the hub; the save and talent steps run first");
  co_await SaveLoading::LoadDataRoutine();
  SaveLoading::ApplyTalentStrings("ArcadeLoader");
  SaveLoading::LoadTalentStatistics(treeConverter);
  IdleGameManager::ResetBulletCount();
  ManagerSpawner::NotBuiltYet("ArcadeLoader", 1, "the mission of a direct start", "the direct start's mission hand-off");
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
