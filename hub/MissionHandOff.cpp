/*
 * Turns a chosen mission into the shared records a run starts from, held by MissionTracker,
 * WorldGenManager and the run tally. ChooseForDirectStart only picks a registry mission, then
 * leaves the writing to Choose. When it finds none it returns before Choose, so the earlier
 * records stay as they were.
 */
#include "hub/MissionHandOff.h"

#include "core/SavableManager.h"
#include "hub/MissionTracker.h"
#include "platform/Log.h"
#include "run/ActionTracker.h"
#include "run/LevelBounds.h"
#include "run/WorldGenManager.h"

void MissionHandOff::Choose(MissionDetails& mission, MissionType type) {
  ActionTracker* tally = ActionTracker::instance.get();
  if (!tally) Log::Warn("MissionHandOff: no run tally, the objectives of ", mission.missionName, " are not set");
  if (tally && (type == MissionType::Run || type == MissionType::Infinity || type == MissionType::Daily))
    tally->ResetCurrentObj();

  BiomeScript::BiomeEnum start = mission.environment;
  if (type == MissionType::Infinity || type == MissionType::Tuto) start = BiomeScript::BiomeEnum::EnvScene_Campaign;
  if (type == MissionType::Daily) {
    start = BiomeScript::GetEnumSceneFromstring(SavableManager::CurrentDailyBiome());
    // A save may carry any number: the level is held where the run can play it.
    const int diff = LevelBounds::SavedLevel(SavableManager::CurrentDailyDiff());
    // Overwrites the mission's own record, so the daily level and rewards stay on it after this
    // call. A diff of 3 gives 200 x 1.02 x 1.02 = 208.08, hence 208.
    mission.missionLevel = diff;
    mission.firstTimeMission = 0;
    mission.firstTimeObjective = mission.secondTimeReward = MissionTracker::CalcMultiplier(diff, 200, 1.02f);
  }
  // The registry matches by address, so `mission` must be one of its own elements; a copy would
  // leave the previous mission current.
  if (MissionTracker::instance) MissionTracker::instance->SetCurrentMission(&mission);
  WorldGenManager::currentMissionType = type;
  WorldGenManager::startSceneEnum = start;
  if (tally) tally->SetCurrentObj(mission.missionObjectives);
}

bool MissionHandOff::ChooseForDirectStart() {
  MissionTracker* registry = MissionTracker::instance.get();
  if (!registry) {
    Log::Error("MissionHandOff: no mission registry, the run has no mission");
    return false;
  }
  MissionDetails* chosen = nullptr;
  if (!directStartMission.empty()) {
    chosen = registry->GetMissionByName(directStartMission);
  } else {
    // Iterates by reference because Choose needs the address of the registry's own element.
    for (MissionDetails& m : registry->MissionDetails)
      if (m.missionType == MissionType::Run) {
        chosen = &m;
        break;
      }
    if (!chosen) Log::Error("MissionHandOff: the registry has no mission of the Run type");
  }
  if (!chosen) return false;
  Choose(*chosen, chosen->missionType);
  return true;
}
