// The run display. For now it holds the digit sprites and combo colours the widgets and
// markers read, the ship's health gauge and red screen, and the switches the run controller
// and the kill report call, recorded; the run display completes this class.
#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Gradient.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Button;
class GaugeSprite;

class ArcadeUIManager : public Component {
  GAME_COMPONENT(ArcadeUIManager)
public:
  // The run's display: the first one created; a later copy destroys its object.
  static inline Ref<ArcadeUIManager> instance;

  // Sprites of the digits 0 to 9, by digit.
  std::vector<std::string> digitSprites;
  // Marker colours by repeat picks and by kills of the firing sequence.
  Gradient comboGradient;
  // The ship's life.
  Ref<GaugeSprite> healthBarGauge;
  // The low-life overlay.
  Ref<GameObject> redScreenGO;

  void Awake() override;

  // The ship's health gauge shows `percent` (0 to 1).
  void UpdateHealthBar(float percent);
  // Shows or hides the low-life overlay.
  void DisplayRedScreen(bool enableRedScreen);

  // Recorded calls until the run display exists: the elite bonus button `n`, the phase
  // indicator (0 ready, 1 aiming, 2 firing), the firing view's black bands, the pause
  // screen and the ultra-beam gauge.
  void DisplayEliteButton(int n);
  void SwitchPhaseIndicator(int phase);
  void SetBandeNoire(bool shown);
  void DisplayPauseScreen(bool shown);
  void DisplayUltraBeamGauge(bool shown);

  // --- the ultra-beam button (ArcadeUIManagerUltraBeam.cpp) ---
  // A plain control, hidden until the special gauge is full.
  Ref<Button> ultraBeamButton;
  void DisplayUltraBeamButton(bool isActive);
  void InteractUltraBeamButton(bool isInteractable);
  // The gauge is full: the button shows, not interactable while the drones' beam runs.
  void UltraBeamGaugeFull();
  // The button's press: one special attack counted, the drones' beam, the gauge emptied,
  // the button hidden.
  void OnClickUltraBeam();

  // The state the last switches left, for whoever looks at the run.
  int phaseIndicator = 0;
  bool bandeNoire = false;
  bool pauseScreenShown = false;
};
