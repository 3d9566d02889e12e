// One mission or difficulty variant of the registry: its name, start biome, objectives and
// their progress, best results, the sizes of its zone's stretches and its rewards.
#pragma once
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "run/BiomeScript.h"
#include "run/MissionType.h"

struct MissionDetails {
  std::string missionName;
  BiomeScript::BiomeEnum environment = BiomeScript::BiomeEnum::No_Env;
  // The formation pattern of an Obj mission.
  std::string missionPattern;
  std::vector<std::string> missionObjectives;
  // Met at least once, one per objective.
  std::vector<bool> objectivesSuccess;
  std::vector<std::string> relatedDifficulties;
  int missionBestScore = 0;
  int missionBestDistance = 0;
  // The enemy a "Marked" trigger spawns.
  Ref<GameObject> specialEnemy;
  int missionLevel = 1;
  int startpos = 0;
  int actionZone = 340;
  int enemyDensity = 5;
  int bossZone = 40;
  int wallZone = 30;
  int tampZone = 20;
  bool shouldSpawnElites = true;
  int firstTimeObjective = 0;
  int firstTimeMission = 0;
  std::string firstTimeBPReward;
  int secondTimeReward = 0;
  // The kind of mission the star map's button of this mission launches (a direct start
  // plays it as that kind too).
  MissionType missionType = MissionType::Run;

  // actionZone + bossZone + wallZone + tampZone, plus startpos when asked.
  int totalZoneSize(bool includeStart) const;
};
