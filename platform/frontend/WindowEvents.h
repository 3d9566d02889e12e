// Turns the window's events into the game's: the left mouse button is finger 0, fingers of a
// touch screen take the lowest free ids, focus loss and minimising pause the application
// (resume on return), closing the window asks the game to quit, and typed text and the
// editing keys go to the selected input field.
#pragma once
#include <map>

#include <SDL2/SDL.h>

#include "platform/frontend/ViewMapping.h"

class WindowEvents {
public:
  // Returns true when the window's size changed (the caller re-lays the view out).
  bool Handle(const SDL_Event& event, const ViewMapping& view);
  bool paused() const { return paused_; }
  // Forgets held buttons and fingers (their touches are cancelled by the pause).
  void ForgetFingers();

private:
  int FreeFingerId() const;
  void SetPaused(bool paused);

  bool mouseDown_ = false;
  std::map<SDL_FingerID, int> fingers_;
  bool paused_ = false;
  bool focused_ = false;  // the window has had the focus once
};
