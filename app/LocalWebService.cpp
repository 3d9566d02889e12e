#include "app/LocalWebService.h"

#include <atomic>
#include <cstdlib>

#include "hub/WebService.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/WebRequest.h"
#include "service/GameService.h"

namespace {
std::unique_ptr<GameService>& Service() {
  static std::unique_ptr<GameService> service;
  return service;
}
// The engine's time in whole seconds, for the service's threads.
std::atomic<long long> g_engineSeconds{0};
int g_clockHook = 0;
}  // namespace

bool LocalWebService::Begin(const CommandLine& options, bool headless) {
  if (options.offline) {
    WebClient::SetOffline(true);
    Log::Info("web service: offline, every request fails");
    return true;
  }
  std::string address = options.service;
  if (address.empty()) {
    if (const char* env = std::getenv("SPACEGAME_SERVICE"); env && *env) address = env;
  }
  if (!address.empty()) {
    WebService::SetBaseAddress(address);
    Log::Info("web service: ", address);
    return true;
  }
  auto service = std::make_unique<GameService>();
  if (headless) {  // a window plays on the host's clock
    g_engineSeconds = 0;
    g_clockHook = Engine::AddStageHook(FrameStage::Input, [] {
      g_engineSeconds = static_cast<long long>(Time::realtimePrecise());
    });
    service->clock().SetSource([] { return kHeadlessEpoch + g_engineSeconds.load(); });
  }
  GameServiceOptions serviceOptions;
  serviceOptions.sqlitePath = Device::DataDirectory() + "/service.sqlite";
  if (!service->Start(serviceOptions)) {
    Log::Error("web service: the game's own service did not start; playing offline");
    WebClient::SetOffline(true);
    return false;
  }
  WebService::SetBaseAddress(service->BaseUrl());
  Log::Info("web service: started inside the game at ", service->BaseUrl());
  Service() = std::move(service);
  return true;
}

void LocalWebService::End() {
  if (Service()) Service()->Stop();
  Service().reset();
  if (g_clockHook) Engine::RemoveStageHook(g_clockHook);
  g_clockHook = 0;
}
