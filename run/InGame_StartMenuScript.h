// The run's start menu: the classic start button or the zone boost buttons, and the current
// mission's objective panels. The run display opens it, locks its buttons and closes it.
#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class InGame_StartMenuScript : public Component {
  GAME_COMPONENT(InGame_StartMenuScript)
public:
  static inline Ref<InGame_StartMenuScript> instance;
  // One per zone the run can be boosted to.
  std::vector<Ref<GameObject>> boostButtons;
  Ref<GameObject> classicStartButton;
  // The title above the zone choice.
  Ref<GameObject> selectAZoneGO;
  std::vector<Ref<GameObject>> missionObjGO;
  std::vector<Ref<Text>> missionObjTexts;

  void Awake() override;
  // Bound to the classic start (-1: the mission's start biome) and to each zone boost (its
  // biome): relays to the run controller, which is loaded after the menu is built.
  void BoostButtonOnClick(int zoneToBoost);
  // n <= 0: the classic start only; otherwise the first n zone buttons (never more than exist).
  void AdaptStartMenu(int numberOfBoostButtons);
  // The current mission's objectives, one per panel, as long as there are panels.
  void RefreshPanelsObj();
  void CantClickOtherBoost();
  // Hides the menu after 1 s of real time.
  void CloseStartMenu();

private:
  Task DelayedClose();
};
