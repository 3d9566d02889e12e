// The sounds' own random stream (their pitch draws): the game's stream never sees them, so a
// run plays the same with the sound and music switched on or off.
#pragma once

class SoundRandom {
public:
  SoundRandom() = delete;
  // A float between the bounds, both included, in either order.
  static float Range(float min, float max);
};
