// Turns taps into presses of controls: a finger that goes down over a control and comes up
// over the same control presses it, unless it travelled farther than the drag threshold in
// between (a drag). Runs each frame right after the touches are updated.
#pragma once

class UiPointerInput {
public:
  // Called by the touch update; reads this frame's touches.
  static void Process();
};
