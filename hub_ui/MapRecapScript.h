// The star map's recap board: what the chosen mission is (zone name, level, best score and
// distance, objectives done, the daily mission's level and gain, the run's price in currency
// C) and its difficulty variants; or, when nothing usable is chosen, what to do.
#pragma once
#include <string>
#include <vector>

#include "hub/MissionDetails.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Button;
class GaugeSprite;
class Image;
class Text;

class MapRecapScript : public Component {
  GAME_COMPONENT(MapRecapScript)
public:
  Ref<Text> zoneNametext, selectAMissionText, bestScoreNumberText, bestDistanceNumberText, infTextFill, costTextInf,
      todayDiffText, todayGainText, newMissText;
  Ref<GaugeSprite> difficultyGauge;
  Ref<GameObject> selectAMissionGO, bestScoreParent, runParent, objParent, infRecap, normalGauge, premiumGauge,
      dailyParent, rankingParent, diffParent;
  Ref<Image> infGaugeFill;
  std::vector<Ref<Text>> objDescTexts;
  std::vector<Ref<GameObject>> objCases, objCompletes;
  std::vector<Ref<Button>> otherDiffButtons;
  std::vector<Ref<GameObject>> lockGO, unlockGO;
  std::vector<Ref<Image>> imageToChange;
  std::vector<std::string> diffIcons;
  Color validatedColor = Color(0.35f, 0.85f, 0.45f, 1);
  Color nonValidatedColor = Color(0.78f, 0.8f, 0.88f, 1);
  // The variants of the mission last chosen (empty: never set).
  std::vector<::MissionDetails*> difficultiesList;

  void AdaptMapScript(bool reset, int missionType, const std::string& resetString);
  void DisplayRunPanel(bool state);
  void DisplayHeaderPanel(bool display, int missionType);
  void DisplayDailyPanel(bool state);
  void DisplayInfinityPanel(bool display);
  void DisplayObjAdvancement(bool state);
  void SetOtherDif(::MissionDetails* baseMiss);
  ::MissionDetails* ReturnOtherDiff(int request);
  void AdaptDiffIcon(int iconNB);

private:
  // The zone-name text and the difficulty gauge.
  void ShowHeader(bool shown);
  bool listSet_ = false;
};
