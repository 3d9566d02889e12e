// The platform's steady clock: real seconds that never jump, for deadlines of work done off
// the main thread. Game code keeps to the engine's clock; only the platform reads this one.
#pragma once

class SteadyClock {
public:
  // Seconds since an arbitrary fixed point of this process.
  static double Seconds();
};
