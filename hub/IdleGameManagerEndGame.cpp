// The hub controller's entry decision and the hand-over of a finished run's results.
#include <cmath>
#include <string>
#include <vector>

#include "core/SavableManager.h"
#include "hub/ButtonParameter.h"
#include "hub/ChallengeManager.h"
#include "hub/CurrencySum.h"
#include "hub/IdleGameManager.h"
#include "hub/Loader.h"
#include "hub/MissionTracker.h"
#include "hub/TalentOrganiser.h"
#include "hub_ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Numerics.h"
#include "run/ActionTracker.h"
#include "run/EndGameDataStorer.h"
#include "run/TutorialUIManager.h"
#include "run/WorldGenManager.h"

namespace {

// The returned pointer belongs to whichever WorldGenManager supplied it, a live one or the
// loader's template, so read it at once and do not keep it across a scene change. Null means that
// neither could be found.
const std::vector<std::string>* ZoneNames() {
  if (WorldGenManager* level = WorldGenManager::instance.get()) return &level->zoneNames;
  // The run's level generator went with its scene; the hub's template is made from the same
  // table.
  if (Loader* loader = GameObject::FindObjectOfType<Loader>())
    if (loader->worldGenManager)
      if (WorldGenManager* level = loader->worldGenManager->GetComponent<WorldGenManager>()) return &level->zoneNames;
  return nullptr;
}

}  // namespace

// An unknown zone gives an empty name and a warning instead of an index past the table: with four
// names, zones 0 to 3 are valid, and -1 or 4 gives the empty text.
std::string IdleGameManager::ZoneName(int zone) {
  const std::vector<std::string>* names = ZoneNames();
  if (!names || zone < 0 || zone >= static_cast<int>(names->size())) {
    Log::Warn("IdleGameManager: no zone name for zone ", zone);
    return {};
  }
  return (*names)[static_cast<size_t>(zone)];
}

// The first match decides. A finished run's carrier comes before the tutorial, and only when
// neither applies is the player treated as coming back after time away.
void IdleGameManager::CheckGameResult() {
  if (EndGameDataStorer::instance) {
    EndGameProcess();
    return;
  }
  if (SavableManager::TutorialState() == 1) {
    if (TutorialUIManager* tutorial = TutorialUIManager::instance.get()) tutorial->CheckIfTutorialIdle();
    else Log::Warn("IdleGameManager: no tutorial manager, the hub tutorial does not start");
    return;
  }
  Log::Info("No End Game Result");
  // Only a flag is set here. GetRessourcesSinceLastConnexion clears it and opens the panel once it
  // knows the amount paid, so this decision has to be made before IdleInitFunction starts that
  // task.
  shouldWelcomeBack = true;
}

void IdleGameManager::EndGameProcess() {
  EndGameDataStorer* carrier = EndGameDataStorer::instance.get();
  if (!carrier) return;
  ActionTracker* tally = ActionTracker::instance.get();
  // Everything needed from the carrier is copied to locals here, because TerminateDataStorer ends
  // it below and nothing after that call reads it.
  const int score = carrier->lastGameScore;
  const int collected = carrier->collectedResourcesA;
  const int collectedB = carrier->collectedResourcesB;
  const float distance = carrier->lastGameDistance;
  // Whole units of distance: rounded (halves to even) for the lifetime counter, cut for the
  // best distance and the upload.
  const int wholeDistance = CurrencySum::Saturate(std::trunc(static_cast<double>(distance)));
  // A distance of 13.5 adds 14 to the lifetime counter, while wholeDistance is 13. A distance of
  // 12.5 gives 12 in both.
  if (tally) tally->distance = CurrencySum::Add(tally->distance, Numerics::RoundHalfEven(distance));
  carrier->TerminateDataStorer();

  std::vector<int> grades;
  bool newBest = false;
  // Read once, before the grading: it chooses between a paid and an unpaid grading and later
  // decides whether a Daily run is uploaded.
  const bool reachedCheck = tally && tally->shouldLaunchCheck;
  MissionDetails* mission = MissionTracker::instance ? MissionTracker::instance->currentMission() : nullptr;
  if (mission) {
    // Only a strictly higher score marks a new best, so an equal score does not. A better distance
    // is stored below but leaves newBest alone.
    if (mission->missionBestScore < score) {
      mission->missionBestScore = score;
      newBest = true;
    }
    // The raw distance is compared with the stored whole number. 13.5 against a stored 13 passes
    // and writes 13 again, so the record stays the same.
    if (distance > static_cast<float>(mission->missionBestDistance)) mission->missionBestDistance = wholeDistance;
    MissionTracker::instance->WriteBestScoreAndDistance();
    if (tally) {
      if (reachedCheck) {
        // Rewards are paid only on this branch. The other one still asks for grades, so that the
        // game-over panel has something to show, but pays nothing for them.
        Log::Info("IDLE GAME MANAGER: launching obj check !");
        grades = tally->GetObjCheckDone(true);
        GiveMissionReward(grades);
      } else {
        grades = tally->GetObjCheckDone(false);
      }
    }
  }

  // The balance is read again here, so the mission rewards that GiveMissionReward has just added
  // to currency A stay in the sum.
  SavableManager::SetCurrencyA(CurrencySum::Add(SavableManager::CurrencyA(), collected));
  // The run's debris paid currency B: it reaches the save too (its property caps it at 9999).
  if (collectedB > 0) SavableManager::SetCurrencyB(CurrencySum::Add(SavableManager::CurrencyB(), collectedB));

  const MissionType type = WorldGenManager::currentMissionType;
  // Run and Infinity upload their score and distance under the zone played. A Daily run sends the
  // mission's level in place of the score, distance 0 and planet 4, and only when the check was
  // reached. Other types upload nothing.
  if (type == MissionType::Run || type == MissionType::Infinity) {
    CallFortBoyard(score, wholeDistance, WorldGenManager::currentZonePlaying);
  } else if (type == MissionType::Daily && reachedCheck) {
    if (mission) CallFortBoyard(mission->missionLevel, 0, 4);
    else Log::Warn("IdleGameManager: a Daily run without a current mission, nothing uploaded");
  }

  UIManager* ui = UIManager::instance.get();
  if (ui) ui->UpdateRessources(0, 0);
  const std::string zone = ZoneName(WorldGenManager::currentZonePlaying);
  if (!ui) {
    // No panel to close: its close happens here, so the next run starts from its own counters.
    Log::Warn("IdleGameManager: no hub interface, the game-over panel is not shown");
    if (ChallengeManager* board = ChallengeManager::instance.get()) board->UpdateChallengesSavable();
    if (tally) tally->ResetActionTracker();
    return;
  }
  // Without a tally the ore and kill counts are shown as 0. The grades are empty when either the
  // mission or the tally is missing.
  ui->GameOverInterface("GameOver", zone, wholeDistance, tally ? tally->gatheredOre : 0,
                        tally ? tally->totalOresSpawned : 0, tally ? tally->killedEnemiesTotal : 0,
                        tally ? tally->killedMarkedTotal : 0, 1, collected, score, grades, newBest);
}

// The array holds one grade for each objective, in order, and then the grade of the whole mission.
// Three objectives therefore need four entries, and an array of another length pays nothing.
void IdleGameManager::GiveMissionReward(const std::vector<int>& validatedArray) {
  const MissionDetails* mission = MissionTracker::instance ? MissionTracker::instance->currentMission() : nullptr;
  if (!mission || validatedArray.empty() || validatedArray.size() != mission->missionObjectives.size() + 1) return;
  std::string line = "Player reward for: ";
  // Both units named in the log line are paid into currency A. The balance is read anew at each
  // payment, so several rewards add up.
  const auto pay = [&](int amount, const char* unit) {
    SavableManager::SetCurrencyA(CurrencySum::Add(SavableManager::CurrencyA(), amount));
    line += std::to_string(amount) + unit;
  };
  // The loop stops before the last entry, which is the mission's grade. With {2, 3, 0, 1} the
  // first objective pays firstTimeObjective, the second secondTimeReward and the third nothing,
  // then the final 1 pays firstTimeMission.
  for (size_t i = 0; i + 1 < validatedArray.size(); ++i) {
    if (validatedArray[i] == 2) pay(mission->firstTimeObjective, " emeralds | ");
    else if (validatedArray[i] == 3) pay(mission->secondTimeReward, " emeralds | ");
  }
  const int missionGrade = validatedArray.back();
  if (missionGrade == 1) {
    pay(mission->firstTimeMission, " diamonds | ");
    // The talent reward comes only with mission grade 1. Grade 2 pays secondTimeReward, the same
    // amount as an objective graded 3.
    if (!mission->firstTimeBPReward.empty()) GiveReward(mission->firstTimeBPReward);
  } else if (missionGrade == 2) {
    pay(mission->secondTimeReward, " emeralds | ");
  }
  Log::Info(line);
}

void IdleGameManager::GiveReward(const std::string& globalTalentName) {
  if (ButtonParameter* entry = ButtonParameter::Find(globalTalentName)) TalentOrganiser::ProvideUpgrade(*entry);
  // Badge group 9 (new items) is set, then every badge is redrawn.
  if (std::vector<bool>* badges = SavableManager::NewsDisplay())
    if (badges->size() > 9) (*badges)[9] = true;
  if (UIManager* ui = UIManager::instance.get()) ui->DisplayNewIcon(true, -1);
}
