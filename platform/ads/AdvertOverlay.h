// The simulated video on screen: a canvas above every other, the loading screen included,
// that takes every touch, with a countdown, a Skip button and, once the countdown is over,
// a Close button.
#pragma once

class GameObject;

class AdvertOverlay {
public:
  AdvertOverlay() = delete;

  static void Open();
  static void Close();
  // Shows the seconds left; at 0 Skip gives way to Close.
  static void Update(float secondsLeft);
  // The overlay's root object while it is shown, else null.
  static GameObject* Root();

  // Drawn after every canvas of the game.
  static constexpr int kSortingOrder = 32000;
};
