#include "platform/physics/SolverStepTimer.h"

#include <box2d/b2_timer.h>

// The solver library calls its timer through the dynamic linker, so these definitions stand
// in for its own. A step reads the wall clock a dozen times and more (a few for each island)
// only to fill its profile, which then reads all zeros; everything here runs on the engine's
// clock, and a step's results never depend on those readings.
b2Timer::b2Timer() { Reset(); }

void b2Timer::Reset() {
  m_start_sec = 0;
  m_start_usec = 0;
}

float b2Timer::GetMilliseconds() const { return 0.0f; }

void SolverStepTimer::Use() {}
