// One mission of the star map: unlocked once the missions before it have their first
// objective done, with link lines to them and small icons for the objectives of up to three
// difficulties. Every map button of the hub is kept by mission name.
#pragma once
#include <string>
#include <vector>

#include "hub/MissionDetails.h"
#include "platform/Component.h"
#include "platform/OrderedMap.h"
#include "platform/Ref.h"

class Image;
class RectTransform;
class Text;

class MapButtonScript : public Component {
  GAME_COMPONENT(MapButtonScript)
public:
  // The map buttons of the hub scene, by mission name.
  static OrderedMap<std::string, Ref<MapButtonScript>> _mapDict;

  std::string missionName;
  // The mission and its medium and hard variants, looked up at each refresh (null: none).
  ::MissionDetails* missionDet = nullptr;
  ::MissionDetails* missionMediumDet = nullptr;
  ::MissionDetails* missionHardDet = nullptr;
  std::vector<Ref<Image>> objectivesImage;
  std::vector<Ref<Image>> objectivesMediumImage;
  std::vector<Ref<Image>> objectivesHardImage;
  // The emblem (optional).
  Ref<Image> imageToColorAllValidated;
  // Shown only while the button is usable.
  std::vector<Ref<Image>> spriteToHide;
  Ref<Image> lockIcon;
  Ref<Text> lockText;
  // A mark for a mission never played (optional).
  Ref<Image> newIcon;
  // The missions to do first, and a link line to each.
  std::vector<Ref<MapButtonScript>> relatedMapButton;
  std::vector<Ref<RectTransform>> relatedLiens;
  // Stays pressable while locked, to say what unlocks it.
  bool clickableWhileLock = false;
  std::string codeLineForLocked;
  bool isAvailable = false;
  bool connected = false;
  bool objCreated = false;

  void Awake() override;

  void UpdateMapButton();
  bool CheckIfUnlocked(::MissionDetails* missDet);
  void CreateObjectivesObj();
  // The daily button.
  void UpdateDailyButton(bool state);

  // The angle of the n-th objective icon made (counting across the difficulties).
  static float IconAngle(int n) { return 10.0f - 20.0f * n; }

private:
  // Draws one difficulty's icons; returns whether every objective of it is done.
  bool DrawIcons(const std::vector<Ref<Image>>& icons, const ::MissionDetails& mission, const std::string& doneSprite);
};
