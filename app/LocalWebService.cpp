/*
 * Settles which web service a session uses: offline wins, then the option's address, then the
 * environment variable, and last a service run in this process. Only that last case leaves an
 * object for End to stop, kept in a function-local static between the two calls.
 */
#include "app/LocalWebService.h"

#include <cstdlib>

#include "hub/EngineServiceClock.h"
#include "hub/WebService.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/WebRequest.h"
#include "service/GameService.h"

namespace {
std::unique_ptr<GameService>& Service() {
  static std::unique_ptr<GameService> service;
  return service;
}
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
  // Bound before Start, so the service never runs on another clock in a headless session.
  if (headless) EngineServiceClock::Bind(service->clock(), kHeadlessEpoch);  // a window plays on the host's clock
  GameServiceOptions serviceOptions;
  serviceOptions.sqlitePath = Device::DataDirectory() + "/service.sqlite";
  if (!service->Start(serviceOptions)) {
    Log::Error("web service: the game's own service did not start; playing offline");
    EngineServiceClock::Unbind();
    WebClient::SetOffline(true);
    return false;
  }
  WebService::SetBaseAddress(service->BaseUrl());
  Log::Info("web service: started inside the game at ", service->BaseUrl());
  // Stored only once it has started, and after the last use of the local pointer, which the move
  // leaves null.
  Service() = std::move(service);
  return true;
}

void LocalWebService::End() {
  // The bound clock came from the service, so the binding is dropped before the service is
  // destroyed.
  EngineServiceClock::Unbind();
  if (Service()) Service()->Stop();
  Service().reset();
}
