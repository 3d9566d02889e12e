// The clock of a web service running inside a headless game: a fixed epoch plus the engine's
// time in whole seconds, taken on the main thread in the frame each request is sent and
// carried with it, so that the replies depend on the engine's frames only.
#pragma once
#include <cstdint>

class ServiceClock;

namespace EngineServiceClock {

// `clock` (of a service inside this process) reads epoch + engine seconds, and every request
// started from now on carries that reading, which the clock honours.
void Bind(ServiceClock& clock, int64_t epoch);
// Requests carry no reading any more and the engine's time is no longer followed.
void Unbind();

}  // namespace EngineServiceClock
