// A button outside the hub that takes the player to it: the start scene's start button.
// Pressing it shows the loading object, plays the click and loads "IdleScene" a frame later.
#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class ButtonToSceneIdle : public Component {
  GAME_COMPONENT(ButtonToSceneIdle)
public:
  // Shown while the hub loads.
  Ref<GameObject> loadingObject;

  // Bound to the button. A press while the hub is already on its way does nothing more.
  void ToSceneIdle();
  Task ToIdleRoutine();

private:
  TaskHandle routine_;
};
