#include "run/ArcadeLoader.h"

#include "combat/MouseCursor.h"
#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/AudioManager.h"
#include "core/SavableManager.h"
#include "core/TextManager.h"
#include "hub/AdMobCache.h"
#include "hub/IdleGameManager.h"
#include "hub/ManagerSpawner.h"
#include "hub/MissionHandOff.h"
#include "hub/MissionTracker.h"
#include "hub/SaveLoading.h"
#include "platform/Log.h"
#include "platform/render/Screen.h"
#include "run/ArcadeGameManager.h"
#include "run/TutorialUIManager.h"
#include "run/WorldGenManager.h"

void ArcadeLoader::Start() {
  // The run scrolls sideways and its camera keeps ahead of the ship: the phone is held on
  // its side.
  Screen::RequestOrientation(Screen::Orientation::Landscape);
  StartTask("DelayedLoading", DelayedLoading());
}

Task ArcadeLoader::DelayedLoading() {
  if (loadingScreenGO) loadingScreenGO->SetActive(true);
  co_await NextFrame();

  const bool direct = !SavableManager::SavableState();
  if (direct) co_await DirectStart();
  LoadRunShip();
  PrepareSounds();
  ManagerSpawner::MakeIfMissing(static_cast<bool>(ArcadeGameManager::instance), arcadeSceneManager, "run controller");
  AdMobCache::CreateAdMobCache();
  ManagerSpawner::MakeIfMissing(static_cast<bool>(MouseCursor::instance), mouseCursor, "touch picker");
  ManagerSpawner::MakeIfMissing(static_cast<bool>(WorldGenManager::instance), worldGenManager, "level generator");
  if (WorldGenManager* level = WorldGenManager::instance.get()) {
    // The hub's level generator lists the unlocked elites; a direct start has had no hub.
    if (direct) WorldGenManager::UpdateBoolListForElites();
    level->InitWorldGenManager(false);
  }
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
  // The start scene's text lookup, so that the run's lines read as texts, not codes.
  ManagerSpawner::MakeIfMissing(static_cast<bool>(TextManager::instance), textManager, "text lookup");
  co_await SaveLoading::LoadDataRoutine();
  SaveLoading::ApplyTalentStrings("ArcadeLoader");
  SaveLoading::LoadTalentStatistics(treeConverter);
  IdleGameManager::ResetBulletCount();
  // As the hub's step 2 would: the registry with the saved mission strings, so that the hub
  // after the run does not grade over them with the registry's defaults.
  ManagerSpawner::MakeIfMissing(static_cast<bool>(MissionTracker::instance), missionTracker, "mission registry");
  if (MissionTracker* registry = MissionTracker::instance.get()) {
    registry->ReadMissionSavable();
    registry->ReadBestScoreAndDistance();
  }
  // What the star map's mission choice hands to a run.
  MissionHandOff::ChooseForDirectStart();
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
