// Stand-in for the hub controller's own pause and quit handling (IdleGameManager replaces
// it and this component goes): saves the game when the hub is paused or quit.
#pragma once
#include "platform/Component.h"

class HubQuitSaver : public Component {
  GAME_COMPONENT(HubQuitSaver)
public:
  // A pause saves; a quit saves unless a pause has saved since the game last resumed.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // A pause has saved the game and it has not resumed since.
  bool idleSave = false;
};
