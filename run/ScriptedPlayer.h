// The scripted finger of --autoplay: it plays the run like a person, through the touch input
// only. It taps the start menu's boost button once the level is ready. In play, when no aim or
// firing runs, it touches down on an enemy on screen, drags across up to five more and lifts;
// it taps a pickup when one is on screen, the ultra-beam button and the elite bonus buttons
// when they show. It reads
// the scene (touch colliders, the camera's projection, the controller's state) only to choose
// where.
#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"

class Button;

class ScriptedPlayer : public Component {
  GAME_COMPONENT(ScriptedPlayer)
public:
  static constexpr int kFinger = 0;
  // Enemies after the first that one drag crosses.
  static constexpr int kMaxExtraTargets = 5;
  // Frames between two points of a drag, after the last one, and between two aims.
  static constexpr int kFramesPerMove = 4;
  static constexpr int kFramesHeld = 6;
  static constexpr int kFramesBetweenAims = 20;

  // Aims begun, pickups tapped, start buttons tapped, ultra beams started, elite bonuses taken.
  int aims = 0;
  int taps = 0;
  int startTaps = 0;
  int ultraBeams = 0;
  int eliteBonuses = 0;

  // Adds the scripted player to the game; it stays across scene loads.
  static ScriptedPlayer* Create();

  void Update() override;

private:
  enum class State { Waiting, Dragging, Holding };
  bool ReadyToAim() const;
  bool TapStartMenu();
  bool TapPickup();
  // Taps the ultra-beam button when it shows and can be pressed.
  bool TapUltraBeam();
  // Taps the first elite bonus button that shows.
  bool TapEliteButton();
  // Taps a control of an overlay canvas when it shows and can be pressed.
  static bool TapControl(const Button* button);
  bool BeginAim();
  // Where an object shows on the screen, false when off screen.
  static bool OnScreen(const GameObject& object, Vector2& point);

  State state_ = State::Waiting;
  int framesLeft_ = 0;
  std::vector<Ref<GameObject>> path_;
  size_t next_ = 0;
};
