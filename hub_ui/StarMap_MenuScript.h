// The star map: refreshes every mission button when it opens, shows the daily mission's
// button with "Available!" or its countdown, and lays the link lines between missions.
#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class MapButtonScript;
class RectTransform;
class Text;

class StarMap_MenuScript : public Component {
  GAME_COMPONENT(StarMap_MenuScript)
public:
  Ref<MapButtonScript> dailyMissionButton;
  Ref<Text> dailyMissionText;
  // Templates of an objective icon and of a link line.
  Ref<GameObject> smallObjImage;
  Ref<GameObject> systemLinkImage;
  Ref<RectTransform> linkParent;
  std::string validatedSpriteEasy, validatedSpriteMedium, validatedSpriteHard;
  std::string emptySprite, objGold, missionGold;

  void UpdateMissionButtons();
  void SetDailyMissionAvaible(bool state);
  void DailyFirstCheck(bool state);
  void ConnectLine(MapButtonScript* startBut, float scaleFactor);
  void PreInstanstiateLine(MapButtonScript* startBut);
  void PreUpdateMap() {}

  // The map of the hub (through the interface controller), or null.
  static StarMap_MenuScript* Current();
};
