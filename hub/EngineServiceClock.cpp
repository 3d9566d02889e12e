#include "hub/EngineServiceClock.h"

#include <atomic>
#include <string>

#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/WebRequest.h"
#include "service/ServiceClock.h"

namespace {
// The engine's time in whole seconds, as it was when this frame began.
std::atomic<int64_t> g_engineSeconds{0};
std::atomic<int64_t> g_epoch{0};
int g_hook = 0;
}  // namespace

void EngineServiceClock::Bind(ServiceClock& clock, int64_t epoch) {
  Unbind();
  g_epoch = epoch;
  g_engineSeconds = static_cast<int64_t>(Time::realtimePrecise());
  g_hook = Engine::AddStageHook(FrameStage::Input, [] { g_engineSeconds = static_cast<int64_t>(Time::realtimePrecise()); });
  // A request that carries no reading (another client) gets the frame the service sees.
  clock.SetSource([] { return g_epoch.load() + g_engineSeconds.load(); });
  clock.HonourRequestClock(true);
  // The reading is taken on the main thread as the request starts: a service thread that runs
  // late can no longer see a later frame's time.
  ServiceClock* bound = &clock;
  WebClient::SetStampHeader(ServiceClock::kRequestClockHeader, [bound] { return std::to_string(bound->Now()); });
}

void EngineServiceClock::Unbind() {
  WebClient::SetStampHeader("", nullptr);
  if (g_hook) Engine::RemoveStageHook(g_hook);
  g_hook = 0;
}
