// Plays the player's first tap when the game runs without a screen: once the start scene's
// title is shown, it presses the start button so the game goes on to the hub.
#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"

class HeadlessAutoStart : public Component {
  GAME_COMPONENT(HeadlessAutoStart)
public:
  // Set by the headless game before the start scene is built; the scene carries this
  // component only then.
  static inline bool enabled = false;

  Ref<GameObject> titleObject;
  Ref<Button> startButton;

  void Start() override;
  Task PressStartWhenTitleShows();
};
