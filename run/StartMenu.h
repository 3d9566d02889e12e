// The run's start menu with its boost button, which starts the run's first biome through the
// run controller's zone boost. A stand-in for the run display's menu until it is laid out.
#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class StartMenu : public Component {
  GAME_COMPONENT(StartMenu)
public:
  static inline Ref<StartMenu> instance;
  // The menu's panel, hidden once the run starts.
  Ref<GameObject> menuPanel;
  Ref<GameObject> boostButton;

  void Awake() override;
  // Bound to the boost button: the classic start (the mission's start biome).
  void BoostButtonOnClick();
};
