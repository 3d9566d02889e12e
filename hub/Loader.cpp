/*
 * Brings the hub up in numbered steps, run by one coroutine that gives up at least a frame between
 * them. The save comes first, then talents, ship, interface, the finished run's results, and last
 * the hub's own loops and music. Later steps use what earlier ones made, so their order matters. A
 * manager that already exists is kept, and one that cannot be made is skipped by the steps that
 * need it.
 */
#include "hub/Loader.h"

#include <memory>
#include <optional>
#include <utility>

#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/AudioManager.h"
#include "core/PlayerSettings.h"
#include "core/SavableManager.h"
#include "core/SaveStorage.h"
#include "core/TextManager.h"
#include "core/TreeConverter.h"
#include "hub/AdMobCache.h"
#include "hub/DescriptionStorer.h"
#include "hub/IdleGameManager.h"
#include "hub/IdleInterfaceCalls.h"
#include "hub/ManagerSpawner.h"
#include "hub/WebService.h"
#include "hub/MissionTracker.h"
#include "run/WorldGenManager.h"
#include "hub/SaveLoading.h"
#include "hub_ui/NameEntryPanel.h"
#include "hub_ui/UIManager.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/WebRequest.h"
#include "platform/render/Screen.h"

void Loader::Start() {
  // The hub is laid out for a phone held upright.
  Screen::RequestOrientation(Screen::Orientation::Portrait);
  StartTask("DelayedLoading", DelayedLoading());
}

void Loader::EnterStep(int step) {
  // The number is set before the step's work begins, so step_ names the step in progress.
  // finishedLoadings_ grows only when a loading has run to its end.
  step_ = step;
  if (step == kLoadingFinished) ++finishedLoadings_;
}

Task Loader::DelayedLoading() {
  // Step 0. A run left while paused hands the hub a time scale of 0, under which the 1 s
  // wait below would never end: time runs normally from here on.
  EnterStep(0);
  Time::SetTimeScaleAndStep(1.0f, 0.02f);
  ShowLoadingScreen();
  EnsureTextManager();
  co_await WaitSeconds(1.0f);

  // Step 1, and step 2 when this loading had to read the save.
  EnterStep(1);
  // A save already in memory is not read again. Step 2 is then skipped, and shouldDisplayMaj is
  // not raised by this loading.
  if (SavableManager::SavableState()) {
    co_await NextFrame();
  } else {
    co_await LoadDataRoutine();
    EnterStep(2);
    ReadMissionProgress();
    shouldDisplayMaj = true;
    co_await NextFrame();
  }

  EnterStep(3);
  ApplyTalentStrings();
  co_await NextFrame();

  EnterStep(4);
  LoadTalentStatistics();
  co_await NextFrame();

  EnterStep(5);
  EnsureAdvertCache();
  co_await NextFrame();

  EnterStep(6);
  // The ship comes before step 7, which hands its object to the sound service.
  LoadHubShip();
  co_await NextFrame();

  EnterStep(7);
  PrepareHubServices();
  co_await NextFrame();

  EnterStep(8);
  // The results must be handled before step 9 starts the clock tasks, since this call decides
  // whether the first clock reading opens the welcome-back panel.
  CheckGameResult();
  co_await NextFrame();

  EnterStep(9);
  StartHubLoop();
  co_await NextFrame();

  EnterStep(10);
  StartHubMusic();
  co_await NextFrame();

  EnterStep(11);
  LateInterfaceUpdate();
  co_await WaitSeconds(0.5f);

  EnterStep(12);
  RevealHub();
  // The conversion opens a panel, so it waits until the loading screen is down. It sets the save's
  // version to 1, which keeps a later loading from converting the same save twice.
  if (SavableManager::GameVersion() == 0.0f) ConvertOldSave();
  if (shouldDisplayMaj) co_await VersionCheckRoutine();
  EnterStep(kLoadingFinished);
  Log::Info("Loader: hub loaded");
}

// --- the save ---------------------------------------------------------------

Task Loader::LoadDataRoutine() { co_await SaveLoading::LoadDataRoutine(); }

// Only a differing version is shown to the player, as help entry 17. A failed request is logged,
// and the loading finishes either way.
Task Loader::VersionCheckRoutine() {
  WebRequest request = WebRequest::Get(WebService::GameCommand("check_Current_Version"));
  co_await request;
  switch (WebService::ReadVersion(request, IdleInterfaceCalls::BuildVersion())) {
    case WebService::Version::RequestFailed: Log::Warn("ERREUR CHECK VERSION"); break;
    case WebService::Version::Differs: IdleInterfaceCalls::CallHelp(17); break;
    case WebService::Version::Same: break;
  }
}

// --- the steps ---------------------------------------------------------------

void Loader::ShowLoadingScreen() {
  if (loadingScreen) loadingScreen->SetActive(true);
}

void Loader::EnsureTextManager() {
  ManagerSpawner::MakeIfMissing(static_cast<bool>(TextManager::instance), textManager, "text lookup");
}

void Loader::ReadMissionProgress() {
  // Without a mission registry there is nowhere to put the progress, and the loading goes on.
  if (!MissionTracker::instance) return;
  MissionTracker::instance->ReadMissionSavable();
  MissionTracker::instance->ReadBestScoreAndDistance();
  Log::Info("Loader: step 2, mission progress and best scores read");
}

void Loader::ApplyTalentStrings() {
  // A false result marks a new player. The version check of this loading is cancelled, and
  // firstLoad is raised before step 7 opens the name entry.
  if (!SaveLoading::ApplyTalentStrings("Loader")) {
    shouldDisplayMaj = false;
    UIManager::firstLoad = true;  // the interface asks for the player's name
    Log::Info("Loader: step 3, a new player: the name entry opens with the interface");
  }
}

void Loader::LoadTalentStatistics() { SaveLoading::LoadTalentStatistics(treeConverter); }

// The cache outlives every scene: a run started without the hub made it already.
void Loader::EnsureAdvertCache() { AdMobCache::CreateAdMobCache(); }

void Loader::LoadHubShip() {
  // An existing ship manager is left as it is and not initialised a second time. That is why
  // MakeIfMissing can be given a plain false below.
  if (SpaceShipManager::instance) return;
  GameObject* made = ManagerSpawner::MakeIfMissing(false, spaceShipLoader, "ship manager");
  SpaceShipManager* ships = made ? made->GetComponent<SpaceShipManager>() : nullptr;
  if (!ships) return;
  // The idle flag is set before InitSpaceShipLoad, so that it already holds while the ship is
  // being loaded.
  SpaceShipManager::isIdle = true;
  ships->InitSpaceShipLoad(true);
}

void Loader::PrepareHubServices() {
  Time::SetTimeScaleAndStep(1.0f, 0.02f);
  ManagerSpawner::MakeIfMissing(static_cast<bool>(AudioManager::instance), audioManager, "sound service");
  if (AudioManager::instance) {
    // The ship can be missing if step 6 failed. The audio sources are then requested with a null
    // object.
    Player_Stat* ship = SpaceShipManager::instance ? SpaceShipManager::instance->spaceShipInstance.get() : nullptr;
    AudioManager::instance->CreateAllAudioSources(ship ? ship->gameObject() : nullptr);
  }
  if (UIManager* ui = UIManager::instance.get())
    ui->LoadUserInterface();
  else
    Log::Error("Loader: step 7, the hub has no interface controller");
  NameEntryPanel::OpenWhenFirstLoad();  // the name plate; a new player's entry opened above
  DescriptionStorer::UpdateAllDescStore();
}

// The controller is made on the first visit and reused afterwards. Its check runs in both cases.
void Loader::CheckGameResult() {
  ManagerSpawner::MakeIfMissing(static_cast<bool>(IdleGameManager::instance), idleGameManager, "hub controller");
  if (IdleGameManager* hub = IdleGameManager::instance.get()) hub->CheckGameResult();
}

void Loader::StartHubLoop() {
  // The controller's tasks start before the level generator is made. SpawnEnemies looks the
  // generator up at each spawn and skips the spawn while there is none.
  if (IdleGameManager* hub = IdleGameManager::instance.get()) hub->IdleInitFunction();
  // The hub's level generator shows the last biome's environment as the backdrop.
  ManagerSpawner::MakeIfMissing(static_cast<bool>(WorldGenManager::instance), worldGenManager, "level generator");
  if (WorldGenManager* level = WorldGenManager::instance.get()) level->InitWorldGenManager(true);
}

void Loader::StartHubMusic() {
  if (IdleGameManager* hub = IdleGameManager::instance.get()) hub->StartTask("MusicFeedIdle", hub->MusicFeedIdle());
}

void Loader::LateInterfaceUpdate() {
  // With false, UpdateLevel only draws the level and its progress. The gifts and the level-up
  // panel are left out, so loading the hub does not hand out a level's gifts again.
  if (IdleGameManager* hub = IdleGameManager::instance.get()) hub->UpdateLevel(false);
  if (UIManager* ui = UIManager::instance.get()) ui->LateInterfaceUpdate();
  AudioManager::Play("IdleAmbient");
}

void Loader::RevealHub() {
  if (loadingScreen) loadingScreen->SetActive(false);
  if (UIManager* ui = UIManager::instance.get()) {
    ui->CallAudioButton01();
    ui->LateRebind();
  }
}

// The controller turns both old currencies into currency A, a fifteenth of A plus 240 for each B.
// An old save with 150 A and 2 B becomes 10 + 480 = 490 A and no B. Without a controller the save
// keeps version 0, so the next loading tries again.
void Loader::ConvertOldSave() {
  if (IdleGameManager* hub = IdleGameManager::instance.get()) hub->OldResourceConversion();
  else Log::Warn("Loader: step 12, no hub controller: the old save is not converted");
}
