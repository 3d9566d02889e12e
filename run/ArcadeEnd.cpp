// The run controller's end of the run: the start menu's boosts, the one continue, the last
// stand with the pulse, the boss escape, abandon, the single EndGame with the results
// carrier, and the log line of the hand-off to the hub.
#include <cstdio>
#include <sstream>

#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "combat/TargetScript.h"
#include "combat/TurretScript.h"
#include "combat/WeaponFlak.h"
#include "core/AudioManager.h"
#include "core/CameraScript.h"
#include "core/SavableManager.h"
#include "core/StorageManager.h"
#include "core/TreeConverter.h"
#include "hub/MissionTracker.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/Quaternion.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "run/ActionTracker.h"
#include "run/ArcadeGameManager.h"
#include "run/ArcadeUIManager.h"
#include "run/EndGameDataStorer.h"
#include "run/WorldGenManager.h"

GAME_OPERATION(ArcadeGameManager, BoostButtonOnClick);
GAME_OPERATION(ArcadeGameManager, BoostEffect);
GAME_OPERATION(ArcadeGameManager, ContinueButtonOnClick);
GAME_OPERATION(ArcadeGameManager, IEMButtonOnClick);
GAME_OPERATION(ArcadeGameManager, SpecialBoosterButtonOnClick);
GAME_OPERATION(ArcadeGameManager, OnAbandonClick);

namespace {

// Null without a ship manager or without a ship, so callers test the result before using it.
Player_Stat* PlayerShip() {
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  return ships ? ships->spaceShipInstance.get() : nullptr;
}

ArcadeUIManager* Display() { return ArcadeUIManager::instance.get(); }

CameraScript* MainCameraScript() {
  GameObject* camera = GameObject::MainCamera();
  return camera ? camera->GetComponent<CameraScript>() : nullptr;
}

void SetShipVelocity(const Vector2& v) {
  if (Player_Stat* ship = PlayerShip()) ship->ChangeVelocity(v);
}

const MissionDetails* CurrentMission() {
  MissionTracker* registry = MissionTracker::instance.get();
  return registry ? registry->currentMission() : nullptr;
}

}  // namespace

// --- start indicators and the zone boost --------------------------------------------------------

void ArcadeGameManager::CheckClover() {
  // Either kind of clover shows the symbol, and having neither hides it. CheckLife below differs:
  // it can show its symbol but does not hide it.
  if (ArcadeUIManager* display = Display())
    display->DisplayCloverSymbol(SavableManager::BonusClover() || SavableManager::InfiniteClover());
}

void ArcadeGameManager::CheckLife() {
  if (SavableManager::BonusLifeAmount() > 0)
    if (ArcadeUIManager* display = Display()) display->DisplayLifeSymbol(true);
}

void ArcadeGameManager::BoostButtonOnClick(int zoneToBoost) {
  // A zone above 8 is dropped before the sound and before the menu closes, so the start menu stays
  // usable.
  if (zoneToBoost > 8) return;
  AudioManager::Play("Booster");
  if (ArcadeUIManager* display = Display()) {
    display->LockStartMenuBoost();
    display->CloseStartMenu();
  }
  // The method is named by a string, so the compiler will not notice if it is renamed in
  // WorldGenManager.
  if (WorldGenManager* level = WorldGenManager::instance.get())
    Operations::Call(*level, "CallBiomeSelectorBoost", zoneToBoost);
}

// Runs at both ends of the boost: true speeds the ship up to 120 and removes the boost button,
// false brings it down to 2.
void ArcadeGameManager::BoostEffect(bool state) {
  isBoosting = state;
  SetShipVelocity(state ? Vector2(120, 0) : Vector2(2, 0));
  if (state)
    if (ArcadeUIManager* display = Display()) display->DisplayBoostButton(false, 1);
}

// --- continue and last stand ---------------------------------------------------------------------

void ArcadeGameManager::CheckContinue() {
  // The last stand and the end have their own way out; a death then changes nothing.
  if (gamePhase == 3 || gamePhase == 4) return;
  // The continue is offered once, however many bonus lives are left. The reason is noted before
  // the last stand starts, because NoteEndReason keeps the first one and a later abandon would
  // otherwise replace it.
  if (SavableManager::BonusLifeAmount() <= 0 || hasCheckedContinue) {
    NoteEndReason("destroyed");
    IEMEndGame();
    return;
  }
  hasCheckedContinue = true;
  ContinuePhase();
}

void ArcadeGameManager::ContinuePhase() {
  // Phase 2 is not among those IEMEndGame refuses, so declining the continue can still lead into
  // the last stand. Time stands still while the buttons are shown.
  gamePhase = 2;
  Time::SetTimeScaleAndStep(0, 0);
  AudioManager::Play("ContinueMenu");
  if (ArcadeUIManager* display = Display()) display->DisplayContinueButtons(true);
}

void ArcadeGameManager::ContinueButtonOnClick(bool shouldContinue) {
  AudioManager::Play("EliteBonus");
  ArcadeUIManager* display = Display();
  if (display) display->DisplayContinueButtons(false);
  // Declining returns before the life is taken, so the bonus life stays in the save. IEMEndGame
  // also replaces the zero time scale set by ContinuePhase.
  if (!shouldContinue) {
    NoteEndReason("continue-declined");
    IEMEndGame();
    return;
  }
  if (display) display->DisplayLifeSymbol(false);
  // The count was above 0 when CheckContinue made the offer, so taking one life leaves 0 or more.
  SavableManager::SetBonusLifeAmount(SavableManager::BonusLifeAmount() - 1);
  if (Player_Stat* ship = PlayerShip()) ship->CallRoutineFullHealthRegen();
}

void ArcadeGameManager::IEMEndGame() {
  if (gamePhase == 3 || gamePhase == 4) return;
  // Set before anything else: from here CheckContinue ignores further deaths, and neither this
  // method nor SpecialBoosterEndGame can start a second ending. The two endings share
  // clickToIncrease, so they must not overlap.
  gamePhase = 3;
  ShipColliderOff();
  // Game time runs at a fifth of its speed with a step of 0.01, half the normal 0.02, until
  // IEMButtonOnClick restores both.
  Time::SetTimeScaleAndStep(0.2f, 0.01f);
  ArcadeUIManager* display = Display();
  if (display) display->TimerIEMButton(false);
  SetCameraBool("IEMPhaseStart", true);
  if (display) display->DisplayIemButton(true);
}

void ArcadeGameManager::IEMButtonOnClick() {
  clickToIncrease += 1;
  AudioManager::Play("EMPClick");
  ArcadeUIManager* display = Display();
  if (display) display->FillIemButton(clickToIncrease / kIemTaps);
  // Equality rather than "at least" makes the last step happen on a single tap; taps beyond
  // kIemTaps count and play their sound but do not fire a second pulse.
  if (clickToIncrease != kIemTaps) return;
  if (ActionTracker* tally = ActionTracker::instance.get()) tally->usedEMP += 1;
  if (display) {
    display->DisplayIemButton(false);
    display->TimerIEMButton(true);
  }
  Time::SetTimeScaleAndStep(1.0f, 0.02f);
  SetCameraBool("IEMPhaseEnd", true);
  SetCameraBool("IEMPhaseStart", false);
  Player_Stat* ship = PlayerShip();
  if (iemObject && ship) {
    StorageManager::NewInstantiate(iemObject.get(), ship->transform().position(), Quaternion::identity(), nullptr);
    return;
  }
  // Without the pulse nothing would end the last stand: the run ends as the pulse would.
  Log::Warn("ArcadeGameManager: the pulse cannot be spawned (no pulse template or no ship); the run ends");
  EndGame(true, false, false);
}

// --- boss escape ----------------------------------------------------------------------------------

void ArcadeGameManager::SpecialBoosterEndGame() {
  if (gamePhase == 3 || gamePhase == 4) return;
  gamePhase = 3;
  ShipColliderOff();
  SetShipVelocity(Vector2(1, 0));
  Player_Stat* ship = PlayerShip();
  // The reactors hang from the ship's first child. Without a ship or a child there is no holder,
  // nothing is spawned, and the rest of the sequence still runs.
  GameObject* holder = ship && ship->gameObject()->childCount() > 0 ? ship->gameObject()->GetChild(0) : nullptr;
  if (GameObject* reactors = endGameReactorParent && holder
                                 ? StorageManager::NewInstantiate(endGameReactorParent.get(), holder->transform().position(),
                                                                  Quaternion::identity(), holder)
                                 : nullptr) {
    // The local position is set to zero so that the reactors sit exactly on the holder and follow
    // it.
    reactors->transform().SetLocalPosition(Vector3(0, 0, 0));
    reactors->transform().SetLocalRotation(Quaternion::identity());
    // From here the member holds the spawned copy instead of the template. The particle slots are
    // pointed at that copy too, child i in slot i, with null where it has too few children or no
    // particle system there.
    endGameReactorParent = reactors;
    for (size_t i = 0; i < endGameReactorsPS.size(); ++i)
      endGameReactorsPS[i] = i < reactors->childCount() ? reactors->GetChild(i)->GetComponent<ParticleSystem>() : nullptr;
  }
  ArcadeUIManager* display = Display();
  if (display) {
    display->TimerSpecialBoosterButton();
    display->DisplayBoostButtonSpecial(true);
    display->CallFlamesOnCamera();
  }
  if (CameraScript* camera = MainCameraScript()) {
    camera->StopCameraFollow();
    camera->StartCameraFinalFollow();
  }
  SetCameraBool("FinalScreenShake", true);
  // Started under a key because FinalExplosionAudio loops without end; SpecialBoostEffect stops it
  // by the same key.
  StartTask(kFinalExplosionTask, FinalExplosionAudio());
}

Task ArcadeGameManager::FinalExplosionAudio() {
  for (;;) {
    AudioManager::Play("EndingExplosion");
    co_await WaitSeconds(Random::Range(0.05f, 0.2f));
  }
}

void ArcadeGameManager::SpecialBoosterButtonOnClick() {
  clickToIncrease += 1;
  AudioManager::Play("EMPClick");
  const int taps = static_cast<int>(clickToIncrease);
  // Three taps light a reactor: the 7th plays slot 1, the 15th slot 2 and the 25th slot 0. Other
  // taps give -1 and light none. endGameReactorsPS therefore needs at least three slots.
  const int reactor = taps == 7 ? 1 : taps == 15 ? 2 : taps == 25 ? 0 : -1;
  if (reactor >= 0)
    if (ParticleSystem* ps = endGameReactorsPS[static_cast<size_t>(reactor)].get()) ps->Play();
  ArcadeUIManager* display = Display();
  if (display) display->FillSpecialBoosterButton(clickToIncrease / kEscapeTaps);
  if (clickToIncrease != kEscapeTaps) return;
  if (display) display->DisplayBoostButtonSpecial(false);
  specialBoostSuccessful = true;
  // Must be set before the run ends, since EndGame copies bossKilled into the results carrier.
  bossKilled = true;
  SpecialBoostEffect(true);
}

void ArcadeGameManager::SpecialBoostEffect(bool state) {
  // A second call would start another DelayedEndGame, so the first one decides whether the escape
  // succeeded.
  if (isSpecialBoosting) return;
  isSpecialBoosting = true;
  Log::Info("SPECIAL BOOST: ", state ? "True" : "False");
  if (CameraScript* camera = MainCameraScript()) camera->StopCameraFinalFollow();
  if (state) {
    SetShipVelocity(Vector2(80, 0));
    AudioManager::Play("ShipDeparture");
    // Lets ResultsLine report the real grades. With state false the flag is not raised here,
    // though the run still ends through the same delayed call.
    if (ActionTracker* tally = ActionTracker::instance.get()) tally->shouldLaunchCheck = true;
  } else {
    SetShipVelocity(Vector2(0, 0));
  }
  StopTask(kFinalExplosionTask);
  if (ArcadeUIManager* display = Display()) display->CallWhiteScreenDisplay(true);
  StartTask(DelayedEndGame());
}

Task ArcadeGameManager::DelayedEndGame() {
  co_await WaitSeconds(2.0f);
  // If the run has ended in some other way during the wait, EndGame finds phase 4 and does
  // nothing.
  EndGame(false, false, true);
}

// --- abandon and the end ------------------------------------------------------------------------

void ArcadeGameManager::OnAbandonClick() {
  AudioManager::Play("EMPClick");
  ShipColliderOff();
  if (gamePhase == 5) {
    // Left frozen, the return to the hub would wait for ever.
    if (ArcadeUIManager* display = Display()) display->DisplayPauseScreen(false);
    Time::SetTimeScaleAndStep(1.0f, 0.02f);
  }
  // Has to come before EndGame, which would otherwise note "level-end". Abandoning during the last
  // stand keeps the earlier reason, for example "destroyed".
  NoteEndReason("abandoned");
  EndGame(false, false, false);
}

void ArcadeGameManager::NoteEndReason(const char* reason) {
  // The first reason wins, and none is taken once the run has ended.
  if (endReason.empty() && gamePhase != 4) endReason = reason;
}

void ArcadeGameManager::EndGame(bool shouldDisplayWarning, bool shouldPlayVictory, bool skipBegining) {
  if (gamePhase == 4) return;
  // Ends whose callers noted nothing: a warning is a lost ship, a victory or the escape's
  // end a beaten boss, anything else the end of the last biome.
  NoteEndReason(shouldDisplayWarning ? "destroyed" : shouldPlayVictory || skipBegining ? "boss-beaten" : "level-end");
  // Taken before the closing work, so the seconds in ResultsLine do not include it.
  endTime_ = Time::timePrecise();

  ShipColliderOff();
  // The markers of the shoot order and those of an aim still being drawn.
  for (const auto* list : {&TargetScript::activeTargetList, &TargetScript::newCreatedTList})
    for (const Ref<TargetScript>& marker : std::vector<Ref<TargetScript>>(*list))
      if (TargetScript* m = marker.get()) m->gameObject()->SetActive(false);
  ArcadeUIManager* display = Display();
  if (display) display->ChangeScreen(0);
  Player_Stat* ship = PlayerShip();
  if (ship) {
    if (shouldPlayVictory)
      ship->PlayerVictoryAnimation();
    else
      ship->PlayerBailOutAnimation();
  }
  if (shouldDisplayWarning && display) {
    display->DisplayWarningGameOver();
    display->StartTask(ArcadeUIManager::kWarningTask, display->WarningGameOverAudio());
  }
  if (ship) ship->ChangeVelocity(Vector2(0, 0));
  if (CameraScript* camera = MainCameraScript()) camera->StopCameraFollow();
  if (SpaceShipManager* ships = SpaceShipManager::instance.get()) {
    // A copy, so the loop stays valid even if stopping a turret changes turretList.
    const std::vector<Ref<TurretScript>> turrets = ships->turretList;
    for (const Ref<TurretScript>& t : turrets)
      if (TurretScript* turret = t.get()) turret->StopFireTurret(false);
  }
  Log::Info("========END GAME=======");
  // From here a further EndGame, a new last stand or a late end reason is refused. NoteEndReason
  // above had to run before this.
  gamePhase = 4;

  WorldGenManager* level = WorldGenManager::instance.get();
  if (level && level->currentBiome)
    level->RememberCurrentBiome();
  else
    Log::Warn("ArcadeGameManager: the run ended before any biome; the save keeps its remembered biome");
  // A Daily run hands on the mission's level in place of its score, so this must precede
  // StoreData.
  if (WorldGenManager::currentMissionType == MissionType::Daily) {
    if (const MissionDetails* mission = CurrentMission())
      gameScore = mission->missionLevel;
    else
      Log::Warn("ArcadeGameManager: a Daily run without a current mission keeps its score ", gameScore);
  }
  if (GameObject* made = DataStorer ? Instantiate(DataStorer.get()) : nullptr) {
    (void)made;
    // The first carrier wins: a copy made while one still waits for the hub removes itself.
    if (EndGameDataStorer* carrier = EndGameDataStorer::instance.get()) {
      // Written to the registered carrier, which need not be the copy just made. The zone is -1
      // when there is no level.
      carrier->StoreData(gameScore, gameDistance, resourceACollected, level ? level->GetCurrentPlayingZone() : -1,
                         bossKilled);
      carrier->collectedResourcesB = resourceBCollected;
      // The biome the run ended in, beside its zone.
      if (level && level->currentBiome) carrier->lastVisitedBiome = level->currentBiome->biomeNumber;
    }
  } else {
    Log::Warn("ArcadeGameManager: no results carrier template; the run's results do not reach the hub");
  }
  // Must follow the filling of the carrier, because the line prints the carrier's values, and must
  // follow endTime_ for the duration.
  Log::Info(ResultsLine());

  if (TreeConverter* talents = TreeConverter::instance.get()) talents->ResetEliteBonusRoutines();
  // The one-run clover is used up however the run ended; the infinite one is not touched.
  SavableManager::SetBonusClover(false);
  WeaponFlak::ForgetRun();  // the linker's markers, line and linked set
  // These lists are static, so they would outlive the run. They are emptied after the loop above
  // has used them to switch the markers off.
  TargetScript::ForgetAllLists();
  if (display) display->StartTask(display->ReturnMainMenuRoutine(skipBegining));
}

// Makes the same two clean-up calls as EndGame but leaves the phase, the save and the results
// alone.
void ArcadeGameManager::ClearDataFromGame() {
  Log::Info("EndGameProcess_Clearing List Data");
  WeaponFlak::ForgetRun();  // the linker's markers, line and linked set
  TargetScript::ForgetAllLists();
}

std::string ArcadeGameManager::ResultsLine() {
  const EndGameDataStorer* carrier = EndGameDataStorer::instance.get();
  const ActionTracker* tally = ActionTracker::instance.get();
  const MissionDetails* mission = CurrentMission();
  std::ostringstream out;
  out << "Run results:";
  // Without a current mission the name of the mission type stands in, so the field is filled
  // either way.
  out << " mission=" << (mission ? mission->missionName : std::string(MissionTypes::Name(WorldGenManager::currentMissionType)));
  if (carrier) {
    // resourcesB comes from the controller, not the carrier, which is why it can still be printed
    // when there is no carrier.
    out << " score=" << carrier->lastGameScore << " distance=" << carrier->lastGameDistance
        << " resources=" << carrier->collectedResourcesA << " resourcesB=" << resourceBCollected
        << " zone=" << carrier->lastVisitedZone
        << " boss=" << (carrier->lastBossKilled ? "true" : "false");
  } else {
    out << " score=none distance=none resources=none resourcesB=" << resourceBCollected << " zone=none boss=none";
  }
  if (tally) {
    out << " kills=" << tally->killedEnemiesTotal << " elites=" << tally->killedEliteTotal
        << " bosses=" << tally->killedBoss << " turrets=" << tally->killedTurretTotal;
  } else {
    out << " kills=none elites=none bosses=none turrets=none";
  }
  out << " chests=";
  for (size_t i = 0; i < chestLootArray.size(); ++i) out << (i ? "," : "") << chestLootArray[i];
  // Graded as the hub will: a run that never reached its check fails every objective.
  const bool checked = tally && tally->shouldLaunchCheck;
  out << " check=" << (tally ? (checked ? "yes" : "no") : "none");
  out << " objectives=";
  // PreviewChecks puts validatedList back as it was, so writing this line does not use up the
  // grading done later.
  std::vector<bool> passes = tally ? ActionTracker::instance->PreviewChecks() : std::vector<bool>{};
  // Keeps the number of objectives but turns each into a fail: three objectives print
  // "fail,fail,fail". The list is empty, and prints "none", without a tally or without objectives.
  if (!checked) passes.assign(passes.size(), false);
  if (passes.empty()) out << "none";
  for (size_t i = 0; i < passes.size(); ++i) out << (i ? "," : "") << (passes[i] ? "pass" : "fail");
  char seconds[32];
  // Two decimals, rounded: 83.456 prints as 83.46. snprintf cuts the text at the buffer's size
  // instead of writing past it.
  std::snprintf(seconds, sizeof seconds, "%.2f", endTime_ - startTime_);
  out << " ended=" << (endReason.empty() ? "level-end" : endReason) << " seconds=" << seconds;
  return out.str();
}
