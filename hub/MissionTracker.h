// The registry of every mission and difficulty variant, and the mission being played, kept
// across scene changes: the save's mission progress and best-score strings, the grading of
// a run's objectives, the reward amounts and the daily rule's difficulty queries.
#pragma once
#include <string>
#include <vector>

#include "hub/MissionDetails.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class MissionTracker : public Component {
  GAME_COMPONENT(MissionTracker)
public:
  // The registry: the first one created; a later copy destroys its own object.
  static inline Ref<MissionTracker> instance;

  // Every mission and difficulty variant, in registry order (data/missions.json).
  std::vector<::MissionDetails> MissionDetails;
  // Editor list; nothing reads it.
  std::vector<Ref<GameObject>> bossList;
  // Nothing reads it.
  std::string TMPString;

  // The mission chosen on the star map and played; it still names the finished mission
  // when the run returns. Null when none is chosen.
  ::MissionDetails* currentMission();
  const ::MissionDetails* currentMission() const;
  // Makes a mission of the registry current (null: none). A record from elsewhere is
  // refused with a diagnostic.
  void SetCurrentMission(const ::MissionDetails* mission);

  // The singleton rule, then AdaptRewardPerLevel.
  void Awake() override;

  // Reward amounts from each mission's level, and each mission's flags as long as its
  // objectives (kept where they exist, false elsewhere).
  void AdaptRewardPerLevel();
  // base x multiplier^(n-1) in single precision, nearest whole number (halves to even),
  // held to 1 .. the largest int.
  static int CalcMultiplier(int n, float base, float multiplier);
  static int FirstTimeObjCalculation(int missionLevel) { return CalcMultiplier(missionLevel, 15, 1.02f); }

  // The first mission named so, or null with "MissionTracker: No mission found for name X".
  ::MissionDetails* GetMissionByName(const std::string& name);
  // The variant named in relatedDifficulties[k]; null when k is outside the list or (with a
  // diagnostic) when the name is empty or unknown.
  ::MissionDetails* GetOtherDifficulties(const ::MissionDetails& mission, int k);
  // The variants that exist, in order.
  std::vector<::MissionDetails*> GetDifficultiesList(const ::MissionDetails& mission);
  // The highest level among missions with a met objective; 1 when none.
  int GetHighestDifficulty() const;
  // Whether diff reaches the highest level among missions that have objectives.
  bool IsAboveHighest(int diff) const;

  // The save's two mission strings into the registry, and back.
  void ReadMissionSavable();
  void ReadBestScoreAndDistance();
  void WriteMissionSavable();
  void WriteBestScoreAndDistance();

  // Grades a run's flags against the current mission's stored ones: one cell per run flag
  // (0 never met, 1 met before only, 2 newly met, 3 met again) and a last cell (0 something
  // never met, 1 all met now with a new one, 2 all met in this run, else 0).
  std::vector<int> CompareBoolTabs(const std::vector<bool>& boolTabFromSavable);
  // The rating request after the third objective of "YIR04" is first met.
  void ValidatedRatingCall(const std::vector<int>& checkTab);

private:
  int currentIndex_ = -1;
};
