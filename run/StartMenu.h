// The run's start menu with its boost button, which enters the run's first biome. For now a
// stand-in for the run display's menu and the end of the run's boost: the button only starts
// the first biome and hides the menu.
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
  // Bound to the boost button: the mission's start biome is entered.
  void BoostButtonOnClick();
};
