// The game's real web service for a test: started on a free loopback port with a storage
// file in a fresh temporary folder and a fixed clock, and made the game's base address.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "hub/WebService.h"
#include "service/GameService.h"

class LocalService {
public:
  static constexpr int64_t kEpoch = 1'700'000'000;

  explicit LocalService(const std::string& version = "") {
    folder_ = (std::filesystem::temp_directory_path() / "local-service-XXXXXX").string();
    if (!mkdtemp(folder_.data())) folder_.clear();
    GameServiceOptions options;
    options.sqlitePath = folder_ + "/service.sqlite";
    options.version = version;
    service_.clock().SetFixed(kEpoch);
    started_ = service_.Start(options);
    WebService::SetBaseAddress(started_ ? service_.BaseUrl() : "");
  }
  ~LocalService() {
    WebService::SetBaseAddress("");
    service_.Stop();
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  LocalService(const LocalService&) = delete;
  LocalService& operator=(const LocalService&) = delete;

  bool started() const { return started_; }
  GameService& service() { return service_; }
  ServiceClock& clock() { return service_.clock(); }
  ServiceCommands& commands() { return *service_.commands(); }
  // The service's clock moves on.
  void Advance(int64_t seconds) { service_.clock().Advance(seconds); }
  void SetFaults(const GameService::Faults& faults) { service_.SetFaults(faults); }

private:
  std::string folder_;
  GameService service_;
  bool started_ = false;
};
