// The run display. For now it holds the digit sprites the digit widgets read and the ship's
// health gauge and red screen; the run display's issue completes this class.
#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class GaugeSprite;

class ArcadeUIManager : public Component {
  GAME_COMPONENT(ArcadeUIManager)
public:
  // The run's display: the first one created; a later copy destroys its object.
  static inline Ref<ArcadeUIManager> instance;

  // Sprites of the digits 0 to 9, by digit.
  std::vector<std::string> digitSprites;
  // The ship's life.
  Ref<GaugeSprite> healthBarGauge;
  // The low-life overlay.
  Ref<GameObject> redScreenGO;

  void Awake() override;

  // The ship's health gauge shows `percent` (0 to 1).
  void UpdateHealthBar(float percent);
  // Shows or hides the low-life overlay.
  void DisplayRedScreen(bool enableRedScreen);
};
