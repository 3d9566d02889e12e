// The web service on HTTP: its commands behind a server bound to an address (127.0.0.1 by
// default), with its storage and clock. Runs on threads of its own; started by the service
// executable, or inside the game for play on one machine and for tests.
#pragma once
#include <memory>
#include <string>
#include <thread>

#include "service/ServiceClock.h"
#include "service/ServiceCommands.h"
#include "service/ServiceHttpLimits.h"
#include "service/ServiceStorage.h"

class ServiceHttpServer;

struct GameServiceOptions {
  std::string address = "127.0.0.1";
  int port = 0;  // 0: a free port
  std::string sqlitePath;  // the SQLite file (used when no PostgreSQL connection is given)
  std::string postgres;    // a PostgreSQL connection string
  std::string version;     // empty: the game's own version
  ServiceHttpLimits limits;  // connections and deadlines
};

class GameService {
public:
  static constexpr size_t kMaxBody = 256 * 1024;

  GameService();
  ~GameService();  // stops and joins
  GameService(const GameService&) = delete;
  GameService& operator=(const GameService&) = delete;

  // Opens the options' SQLite file and starts answering. False (with a diagnostic) when the
  // storage can't be opened or the address can't be bound, and when the options name a
  // PostgreSQL connection: that storage comes from StorageFor (ServiceStorageChoice.h), which
  // only the standalone service and its tests link, through the overload below.
  bool Start(const GameServiceOptions& options);
  // Uses `storage` (already configured, not yet opened) instead of the options' storage.
  bool Start(const GameServiceOptions& options, std::unique_ptr<ServiceStorage> storage);
  void Stop();
  static std::string SqlitePathOf(const GameServiceOptions& options);  // "service.sqlite" when unset
  bool Running() const { return running_; }

  int port() const { return port_; }
  // "http://address:port".
  std::string BaseUrl() const;
  ServiceClock& clock() { return clock_; }
  ServiceCommands* commands() { return commands_.get(); }

  // The game's version text, the service's default answer to the version check.
  static std::string GameVersionText();

  // Fault switches for tests of the game's client: every reply gets this status, or the
  // service holds each request for `stallMs`, or answers with `garbage` instead.
  // `command`, when set, limits the faults to that command.
  struct Faults {
    std::string command;
    int status = 0;
    int stallMs = 0;
    std::string garbage;
    bool garbageSet = false;
  };
  void SetFaults(const Faults& faults);

private:
  ServiceClock clock_;
  std::unique_ptr<ServiceStorage> storage_;
  std::unique_ptr<ServiceCommands> commands_;
  std::unique_ptr<ServiceHttpServer> server_;
  std::thread thread_;
  int port_ = 0;
  std::string address_;
  bool running_ = false;
  struct FaultState;
  std::shared_ptr<FaultState> faults_;
};
