// The scripted player's hand for panels that wait for an answer: it taps a shown tutorial
// panel's button once the button can be pressed (a run panel's after its real second), in
// either scene; at the name entry it taps the field, types a name and presses Enter; it closes
// a help popup over the hub (the rating request among them). In each hub visit, once the hub
// is loaded, it opens and closes the level-up board, opens the challenge board, claims a tier
// that can be claimed and closes it; once per session it opens the leaderboard and closes it.
#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

class BoardsController;
class Loader;
class GameObject;

class ScriptedPanelPlayer : public Component {
  GAME_COMPONENT(ScriptedPanelPlayer)
public:
  static constexpr int kFinger = 2;
  static constexpr int kFramesBetweenTaps = 6;
  // The name the scripted player gives itself.
  static constexpr const char* kName = "Autopilot";

  int panelTaps = 0;
  int namesTyped = 0;
  int claims = 0;
  int leaderboards = 0;
  int helpsClosed = 0;

  void Update() override;
  // Whether this hub's visit of the boards is over (the level-up board, the challenges and,
  // once per session, the leaderboard).
  bool VisitOver() const;

private:
  bool TapTutorialPanel();
  bool EnterName();
  // Closes a help popup that shows.
  bool CloseHelp();
  // The hub visit's next step; false when there is none to take now.
  bool VisitHub();
  // The hub is there and has finished its loading.
  bool HubLoaded();
  // Taps the shown control of that name when it can be reached.
  bool TapNamed(const char* name);
  bool TapNamedObject(const GameObject& control);
  void Tap(const GameObject& control);
  // Whether a tap at the control's place reaches it (nothing drawn over it catches it).
  static bool OnTop(const GameObject& control);
  int framesLeft_ = 0;
  int helpFramesLeft_ = 0;  // a help popup whose Close could not be touched is looked at again later
  bool tappedField_ = false;
  // The hub visit: its board controller (a handle, so a later hub's controller is never
  // taken for this one's), and the steps taken in it.
  Ref<BoardsController> visit_;
  Ref<Loader> hub_;
  static constexpr int kVisitOver = 7;
  int visitStep_ = 0;
  bool leaderboardSeen_ = false;
};
