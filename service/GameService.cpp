/*
 * Answers HTTP requests by turning each into a `ServiceRequest` for `ServiceCommands` and sending
 * its reply back. `Start` builds from the bottom up: storage, commands on that storage, the server
 * whose handlers call the commands, then the listening thread. One handler serves GET and POST;
 * POST first collects the body. `Stop` takes it all down in the opposite order, because each layer
 * points into the one below. The fault switches are shared by the caller's thread and the
 * handlers, so they have a mutex of their own.
 */
#include "service/GameService.h"

#include <httplib.h>

#include <chrono>
#include <mutex>

#include "core/GameVersion.h"
#include "platform/Log.h"
#include "platform/UrlEncoding.h"
#include "service/ServiceHttpServer.h"
#include "service/SqliteStorage.h"

struct GameService::FaultState {
  std::mutex mutex;
  Faults faults;
};

GameService::GameService() : faults_(std::make_shared<FaultState>()) {}
GameService::~GameService() { Stop(); }

std::string GameService::GameVersionText() { return std::to_string(kGameBuildVersion); }

void GameService::SetFaults(const Faults& faults) {
  std::lock_guard lock(faults_->mutex);
  faults_->faults = faults;
}

std::string GameService::SqlitePathOf(const GameServiceOptions& options) {
  return options.sqlitePath.empty() ? "service.sqlite" : options.sqlitePath;
}

bool GameService::Start(const GameServiceOptions& options) {
  if (!options.postgres.empty()) {
    Log::Error("service: a PostgreSQL storage is made by the caller (StorageFor) and given to Start");
    return false;
  }
  return Start(options, std::make_unique<SqliteStorage>(SqlitePathOf(options)));
}

bool GameService::Start(const GameServiceOptions& options, std::unique_ptr<ServiceStorage> storage) {
  // A second `Start` replaces the first: the old thread must be gone before the storage and
  // commands it works with are exchanged.
  Stop();
  if (!storage || !storage->Open()) {
    Log::Error("service: the storage could not be opened");
    return false;
  }
  storage_ = std::move(storage);
  commands_ = std::make_unique<ServiceCommands>(*storage_, clock_,
                                                options.version.empty() ? GameVersionText() : options.version);
  server_ = std::make_unique<ServiceHttpServer>(options.limits);
  server_->set_payload_max_length(kMaxBody);
  // Small replies go out at once instead of waiting for the client's acknowledgement.
  server_->set_tcp_nodelay(true);

  ServiceCommands* commands = commands_.get();
  std::shared_ptr<FaultState> faults = faults_;
  auto handle = [commands, faults](const httplib::Request& req, httplib::Response& res, const std::string& body) {
    ServiceRequest request;
    request.method = req.method;
    request.clientClock = req.get_header_value(ServiceClock::kRequestClockHeader);
    // The query is cut off before decoding, so an encoded %3F stays part of the path; without a
    // '?' `substr` takes the whole target.
    const size_t question = req.target.find('?');
    request.path = UrlEncoding::Decode(req.target.substr(0, question));
    if (question != std::string::npos) request.query = UrlEncoding::ParsePairs(req.target.substr(question + 1));
    // A copy, so that the mutex is free during a stall: `SetFaults` and other requests go on
    // meanwhile.
    Faults f;
    {
      std::lock_guard lock(faults->mutex);
      f = faults->faults;
    }
    if (!f.command.empty()) {
      bool matches = false;
      for (const auto& [key, value] : request.query) matches = matches || (key == "rquest" && value == f.command);
      if (!matches) f = Faults();
    }
    if (f.stallMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(f.stallMs));
    if (req.method == "POST") {
      // Only the start is compared, so a type followed by "; charset=utf-8" passes.
      if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) != 0) {
        res.status = 415;
        res.set_content("form expected", "text/plain");
        return;
      }
      request.form = UrlEncoding::ParsePairs(body);
    }
    // A fault answers in place of the command, which then changes nothing.
    ServiceReply reply;
    // With only garbage set the status is 200; with both, the garbage goes out under the given
    // status.
    if (f.garbageSet || f.status) reply = {f.status ? f.status : 200, f.garbageSet ? f.garbage : "fault"};
    else reply = commands->Handle(request);
    res.status = reply.status;
    res.set_content(reply.body, "text/plain; charset=utf-8");
  };
  server_->Get(".*", [handle](const httplib::Request& req, httplib::Response& res) { handle(req, res, ""); });
  // The body is read here, not by the library, whose own forms stop at 8 KiB: kMaxBody is
  // the one limit (the library refuses a longer declared length before this runs).
  server_->Post(".*", [handle](const httplib::Request& req, httplib::Response& res,
                               const httplib::ContentReader& content) {
    std::string body;
    bool tooLong = false;
    const bool read = content([&](const char* data, size_t length) {
      // The sum is tested before appending, so `body` never grows past kMaxBody: 200000 bytes held
      // and 70000 arriving make 270000, over 262144, and returning false ends the reading.
      tooLong = body.size() + length > kMaxBody;
      if (!tooLong) body.append(data, length);
      return !tooLong;
    });
    if (tooLong || !read) {
      // The library says 413 itself for a declared length over the limit.
      tooLong = tooLong || res.status == 413;
      res.status = tooLong ? 413 : 400;
      res.set_content(tooLong ? "body too long" : "body not received", "text/plain");
      return;
    }
    handle(req, res, body);
  });

  address_ = options.address;
  if (options.port == 0) {
    port_ = server_->BindAnyPort(address_);
  } else {
    port_ = server_->Bind(address_, options.port) ? options.port : -1;
  }
  if (port_ <= 0) {
    Log::Error("service: could not listen on ", address_, ":", options.port);
    server_.reset();
    return false;
  }
  ServiceHttpServer* server = server_.get();
  thread_ = std::thread([server] { server->listen_after_bind(); });
  // The server comes to run on its own thread, so this looks once per millisecond, 5000 times at
  // most.
  for (int waited = 0; !server_->is_running() && waited < 5000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!server_->is_running()) {
    Log::Error("service: the server did not start listening");
    Stop();
    return false;
  }
  running_ = true;
  return true;
}

void GameService::Stop() {
  // `stop` makes `listen_after_bind` return; without it the join would wait forever. The join
  // comes before the resets because the thread holds a plain pointer to the server.
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
  commands_.reset();
  storage_.reset();
  running_ = false;
}

std::string GameService::BaseUrl() const { return "http://" + address_ + ":" + std::to_string(port_); }
