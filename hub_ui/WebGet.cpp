#include "hub_ui/WebGet.h"

#include "hub/WebService.h"
#include "platform/Engine.h"
#include "platform/Task.h"
#include "platform/WebRequest.h"

namespace {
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
  // The game's web client: the reply is read when the request is delivered.
  auto reply = std::make_shared<WebReply>();
  auto request = std::make_shared<WebRequest>(WebRequest::Get(WebService::GameCommand(command, query)));
  WebReply* filled = reply.get();  // the reply owns its poll: no cycle
  reply->poll = [filled, request] {
    if (!request->isDone()) return false;
    filled->error = request->isError();
    filled->text = request->text();
    filled->done = true;
    return true;
  };
  return reply;
}

}  // namespace WebGet
