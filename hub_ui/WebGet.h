// The hub interface's web requests (version check, leaderboard): a GET of a command of the
// game's web service with its query, answered later. The web client answers them; a test
// puts in its own answers.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct WebReply {
  bool done = false;
  bool error = false;  // the request failed (no connection, an HTTP error)
  std::string text;
};

namespace WebGet {

using Query = std::vector<std::pair<std::string, std::string>>;
using Sender = std::function<std::shared_ptr<WebReply>(const std::string& command, const Query& query)>;

// Replaces the sender (an empty one restores the default). Reset with the engine.
void SetSender(Sender sender);
// Sends the request. Without a web client the request is recorded and fails at once.
std::shared_ptr<WebReply> Get(const std::string& command, const Query& query);

}  // namespace WebGet
