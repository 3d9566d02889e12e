/*
 * Measures real seconds from the first call, which returns about zero.
 */
#include "platform/SteadyClock.h"

#include <chrono>

double SteadyClock::Seconds() {
  using namespace std::chrono;
  static const steady_clock::time_point origin = steady_clock::now();
  return duration<double>(steady_clock::now() - origin).count();
}
