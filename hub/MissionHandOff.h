// The records a mission choice hands to the next run: the current mission, the mission
// type, the start biome and the run's objectives (and, for the daily mission, its level and
// rewards). The star map's mission buttons and a direct start of the run both write them.
#pragma once
#include <string>

#include "hub/MissionDetails.h"

class MissionHandOff {
public:
  MissionHandOff() = delete;

  // The mission a direct start of the run plays (--mission); empty: the registry's first
  // mission of the Run type.
  static inline std::string directStartMission;

  // Writes the hand-off for `mission` played as `type`: for Run, Infinity and Daily the
  // objectives are cleared first; the start biome is the mission's environment (Run, Obj),
  // EnvScene_Campaign (Infinity, Tuto) or the save's daily biome (Daily, which also takes
  // the daily level and rewards). Needs the mission registry; the objectives also need the
  // run tally, without which they are left unset with a diagnostic.
  static void Choose(MissionDetails& mission, MissionType type);
  // The direct start: the mission named by directStartMission (or the first Run mission)
  // handed off as its own type. False with a diagnostic when there is no such mission.
  static bool ChooseForDirectStart();
};
