/*
 * Holds the mission registry and works on it: reward amounts, lookups, the save strings and the
 * grading of a finished run. Awake claims the singleton before it computes the rewards. The
 * mission chosen through SetCurrentMission is the one CompareBoolTabs later grades against; that
 * call updates the stored flags, may raise the rating request and then hands the progress text to
 * SavableManager. MissionStrings does the conversion between registry and text.
 */
#include "hub/MissionTracker.h"

#include <algorithm>
#include <cmath>

#include "core/SavableManager.h"
#include "hub/MissionStrings.h"
#include "hub_ui/UIManager.h"
#include "platform/Log.h"
#include "platform/Numerics.h"
#include "platform/Singleton.h"

::MissionDetails* MissionTracker::currentMission() {
  // The choice is kept as an index, so it survives a reallocation of the vector; the pointer
  // returned here does not.
  return currentIndex_ >= 0 && currentIndex_ < static_cast<int>(MissionDetails.size()) ? &MissionDetails[currentIndex_]
                                                                                         : nullptr;
}

const ::MissionDetails* MissionTracker::currentMission() const {
  return const_cast<MissionTracker*>(this)->currentMission();
}

void MissionTracker::SetCurrentMission(const ::MissionDetails* mission) {
  if (!mission) {
    currentIndex_ = -1;
    return;
  }
  // Compares addresses, not names: even an exact copy of a registry mission is refused.
  for (size_t i = 0; i < MissionDetails.size(); ++i)
    if (&MissionDetails[i] == mission) {
      currentIndex_ = static_cast<int>(i);
      return;
    }
  Log::Error("MissionTracker: ", mission->missionName, " is not a mission of the registry; the current mission is unchanged");
}

void MissionTracker::Awake() {
  // A copy that loses the claim leaves before it computes any rewards.
  if (!ClaimSingleton(instance, this)) return;
  AdaptRewardPerLevel();
}

void MissionTracker::AdaptRewardPerLevel() {
  for (::MissionDetails& m : MissionDetails) {
    // Level 3 gives 15 x 1.02 x 1.02 = 15.606, rounded to 16, and then a repeat reward of 16 / 5 =
    // 3. Running this again would replace the daily amounts set by MissionHandOff::Choose.
    m.firstTimeObjective = m.firstTimeMission = CalcMultiplier(m.missionLevel, 15, 1.02f);
    m.secondTimeReward = m.firstTimeMission / 5;
    if (m.objectivesSuccess.size() != m.missionObjectives.size()) m.objectivesSuccess.resize(m.missionObjectives.size(), false);
  }
}

int MissionTracker::CalcMultiplier(int n, float base, float multiplier) {
  float value = base;
  // Once infinite (or zero) the value no longer changes: a huge level ends the loop there.
  for (int i = 1; i < n && std::isfinite(value) && value != 0; ++i) value *= multiplier;
  // Long daily streaks pass the int range: the reward stays at the largest amount.
  const int rounded = Numerics::RoundHalfEven(static_cast<double>(value));
  return rounded <= 0 ? 1 : rounded;
}

::MissionDetails* MissionTracker::GetMissionByName(const std::string& name) {
  for (::MissionDetails& m : MissionDetails)
    if (m.missionName == name) return &m;
  Log::Warn("MissionTracker: No mission found for name ", name);
  return nullptr;
}

::MissionDetails* MissionTracker::GetOtherDifficulties(const ::MissionDetails& mission, int k) {
  if (k < 0 || k >= static_cast<int>(mission.relatedDifficulties.size())) return nullptr;
  const std::string& name = mission.relatedDifficulties[k];
  if (name.empty()) {
    Log::Warn("MissionTracker: Requested difficulty for mission ", mission.missionName, " has no name");
    return nullptr;
  }
  return GetMissionByName(name);
}

std::vector<::MissionDetails*> MissionTracker::GetDifficultiesList(const ::MissionDetails& mission) {
  std::vector<::MissionDetails*> variants;
  // Names the registry lacks are dropped without a message, so a position in the result may differ
  // from the one in relatedDifficulties.
  for (const std::string& name : mission.relatedDifficulties)
    for (::MissionDetails& m : MissionDetails)
      if (m.missionName == name) {
        variants.push_back(&m);
        break;
      }
  return variants;
}

int MissionTracker::GetHighestDifficulty() const {
  int highest = 0;
  for (const ::MissionDetails& m : MissionDetails)
    if (std::find(m.objectivesSuccess.begin(), m.objectivesSuccess.end(), true) != m.objectivesSuccess.end())
      highest = std::max(highest, m.missionLevel);
  return highest == 0 ? 1 : highest;
}

bool MissionTracker::IsAboveHighest(int diff) const {
  // `any` lets the first level be taken as it is, even a zero or negative one. With levels 2 and
  // 5, a diff of 5 gives true and 4 gives false; with no mission to compare, any diff passes.
  bool any = false;
  int highest = 0;
  for (const ::MissionDetails& m : MissionDetails)
    if (!m.missionObjectives.empty()) {
      highest = any ? std::max(highest, m.missionLevel) : m.missionLevel;
      any = true;
    }
  return !any || diff >= highest;
}

void MissionTracker::ReadMissionSavable() { MissionStrings::ReadProgress(SavableManager::MissionProgress(), MissionDetails); }

void MissionTracker::ReadBestScoreAndDistance() {
  MissionStrings::ReadBestScores(SavableManager::BestScoreAndDistance(), MissionDetails);
}

void MissionTracker::WriteMissionSavable() {
  const std::string text = MissionStrings::WriteProgress(MissionDetails);
  Log::Info("MISSION TRACKER RECAP: String de sauvegarde de Mission Details: ", text);
  SavableManager::SetMissionProgress(text);
}

void MissionTracker::WriteBestScoreAndDistance() {
  const std::string text = MissionStrings::WriteBestScores(MissionDetails);
  Log::Info("MISSION TRACKER RECAP: String de bestScore et Distance: ", text);
  SavableManager::SetBestScoreAndDistance(text);
}

std::vector<int> MissionTracker::CompareBoolTabs(const std::vector<bool>& boolTabFromSavable) {
  const std::vector<bool>& run = boolTabFromSavable;
  // The extra cell holds the overall grade, so even a run without flags returns one cell.
  std::vector<int> check(run.size() + 1, 0);
  ::MissionDetails* mission = currentMission();
  // Stands in when no mission is current: a met flag then grades 2 and nothing is stored.
  std::vector<bool> none;
  std::vector<bool>& stored = mission ? mission->objectivesSuccess : none;
  Log::Info("ISOBJECTIVECOMPLETED COUNT: ", stored.size());
  Log::Info("boolTabFromSavable.Length: ", run.size());
  if (stored.size() != run.size())
    Log::Info("MISSIONTRACKER L.69 : LE TABLEAU DE BOOL RECUPERE N'EST PAS DE LA MEME TAILLE QUE LE TABLEAU "
              "D'OBJECTIFS DE LA CURRENTMISSION");

  bool neverMet = false, newlyMet = false, allMetNow = true;
  for (size_t i = 0; i < run.size(); ++i) {
    // A run flag beyond the stored ones counts as never met before.
    const bool before = i < stored.size() && stored[i];
    if (!run[i]) allMetNow = false;
    if (!run[i] && !before) {
      check[i] = 0;
      neverMet = true;
    } else if (!run[i]) {
      check[i] = 1;
    } else if (!before) {
      check[i] = 2;
      newlyMet = true;
      if (i < stored.size()) stored[i] = true;
    } else {
      check[i] = 3;
    }
  }
  // Tests the flags after this run's additions, so objectives met in different runs count
  // together. Stored {true, false} with run {false, true} grades 1 and 2, and the last cell
  // becomes 1. The newly met case is tested before allMetNow, otherwise a run that meets
  // everything and completes the set would get 2.
  const bool allStored = std::find(stored.begin(), stored.end(), false) == stored.end();
  int& last = check.back();
  if (neverMet)
    last = 0;
  else if (newlyMet && allStored)
    last = 1;
  else if (allMetNow)
    last = 2;
  else
    last = 0;

  ValidatedRatingCall(check);
  WriteMissionSavable();
  return check;
}

void MissionTracker::ValidatedRatingCall(const std::vector<int>& checkTab) {
  const ::MissionDetails* mission = currentMission();
  // Cell 2 belongs to the third objective and the value 2 means newly met, so meeting it again (3)
  // makes no request. The size test guards the index.
  if (!mission || mission->missionName != "YIR04" || checkTab.size() < 3 || checkTab[2] != 2) return;
  Log::Info("Mission Tracker rating bool Called");
  UIManager::shouldCallRating = true;
}
