/*
 * Hands each request to the sender set by SetSender, or answers at once with a finished, failed
 * reply when there is none.
 */
#include "hub_ui/WebGet.h"

#include "core/NotBuiltYet.h"
#include "platform/Engine.h"

namespace {
// Built on first use, so it is ready whatever order static objects start in.
WebGet::Sender& Current() {
  static WebGet::Sender sender;
  return sender;
}
const bool kResets = [] {
  Engine::AddResetHook([] { Current() = nullptr; });
  return true;
}();
}  // namespace

namespace WebGet {

void SetSender(Sender sender) { Current() = std::move(sender); }

std::shared_ptr<WebReply> Get(const std::string& command, const Query& query) {
  if (Current()) return Current()(command, query);
  NotBuiltYet::Call("WebGet(" + command + ")", "the web client (hub requests)");
  auto reply = std::make_shared<WebReply>();
  reply->done = true;
  reply->error = true;
  return reply;
}

}  // namespace WebGet
