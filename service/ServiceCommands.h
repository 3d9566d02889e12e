// The web service's commands: one request (method, path, query and form fields) in, one
// reply (status and text) out. Every field is checked before use; a refused request gets a
// 4xx reply and changes nothing.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "service/ServiceClock.h"
#include "service/ServiceStorage.h"

struct ServiceRequest {
  std::string method;  // "GET" or "POST"
  std::string path;
  std::vector<std::pair<std::string, std::string>> query;  // decoded, in order
  std::vector<std::pair<std::string, std::string>> form;
};

struct ServiceReply {
  int status = 200;
  std::string body;
};

class ServiceCommands {
public:
  static constexpr const char* kGamePath = "/ws/KelvaVask_WS.php/";
  static constexpr const char* kClockPath = "/ws/GameLog.php/";
  static constexpr const char* kDatabaseError = "DATABASE_CONNEXION_ERROR";
  // Entries of a leaderboard after the requester's own.
  static constexpr int kBoardLength = 50;
  // A score key is stale this long after it was issued: refused, and removed when the next
  // key is issued. The game sends its score straight after getting the key (each request
  // within 20 s), so only keys asked for and never used grow this old.
  static constexpr int64_t kScoreKeyLifetime = 3600;

  ServiceCommands(ServiceStorage& storage, ServiceClock& clock, std::string version);

  ServiceReply Handle(const ServiceRequest& request);

  const std::string& version() const { return version_; }

private:
  ServiceReply ReadSave(const ServiceRequest& r);
  ServiceReply WriteSave(const ServiceRequest& r);
  ServiceReply IssueKey(const ServiceRequest& r);
  ServiceReply TakeScore(const ServiceRequest& r);
  ServiceReply ReadBoard(const ServiceRequest& r);
  std::string NewKey();

  ServiceStorage& storage_;
  ServiceClock& clock_;
  std::string version_;
};
