// The hub controller's score upload (version check, one-use score key, scrambled score
// message) and its leaderboard request.
#include "core/Calc_Helper.h"
#include "core/SavableManager.h"
#include "hub/IdleGameManager.h"
#include "hub/IdleInterfaceCalls.h"
#include "hub/WebService.h"
#include "platform/Log.h"
#include "platform/UrlEncoding.h"
#include "platform/Utf.h"
#include "platform/WebRequest.h"

namespace {
// The score request's address as the log shows it: the device identifier, the player's only
// credential, is left out.
std::string WithoutDevice(const std::string& url) {
  const std::string key = "&device_id=";
  const size_t at = url.find(key);
  if (at == std::string::npos) return url;
  // The search starts behind the key, so it finds the ampersand that ends the value and not the
  // one that opens the parameter. Without a further parameter, everything after the key is
  // replaced.
  const size_t end = url.find('&', at + key.size());
  return url.substr(0, at + key.size()) + "<device>" + (end == std::string::npos ? "" : url.substr(end));
}
}  // namespace

// Callers do not wait for the upload: it runs as a task on the hub controller, and without a
// controller the score is dropped with a warning.
void IdleGameManager::CallFortBoyard(int score, int distance, int planetID) {
  IdleGameManager* hub = instance.get();
  if (!hub) {
    Log::Warn("CallFortBoyard: no hub controller, the score is not uploaded");
    return;
  }
  Log::Info("score upload: CallFortBoyard(", score, ",", distance, ",", planetID, ")");
  hub->StartTask(hub->FortBoyard(score, distance, planetID));
}

// The message has ten fields parted by bars: score, name, distance, six weapon numbers and the
// ship model. Score 120, distance 35 and the name "Al" begin it as 120|65a108|35.
std::string IdleGameManager::ScoreMessage(int score, int distance) {
  std::string codes;
  // The name travels as decimal UTF-16 units, so a bar typed in a name cannot be taken for a field
  // separator. A character outside the basic plane gives two numbers.
  for (char16_t unit : Utf::Utf8ToUtf16(SavableManager::PlayerName())) {
    if (!codes.empty()) codes += "a";
    codes += std::to_string(static_cast<int>(unit));
  }
  std::string message = std::to_string(score) + "|" + codes + "|" + std::to_string(distance);
  const std::vector<std::string>* weapons = SavableManager::TypeOfWeapon();
  // Six weapon fields are written even when the saved list is short or absent. A missing slot is
  // looked up with an empty name, so the ship model keeps its position.
  for (size_t i = 0; i < 6; ++i) {
    const std::string name = weapons && i < weapons->size() ? (*weapons)[i] : std::string();
    message += "|" + std::to_string(Calc_Helper::GetWeaponNumber(name));
  }
  message += "|" + std::to_string(SavableManager::SpaceshipModelNumber());
  return message;
}

std::string IdleGameManager::WriteNonXORData(const std::string& keyFortBoyard, int score, int distance,
                                             int planetID) {
  const std::string scrambled = Encode(ScoreMessage(score, distance), keyFortBoyard);
  // FortBoyard takes the empty result as a sign not to send anything.
  if (scrambled.empty()) return "";
  return "&device_id=" + UrlEncoding::Percent(WebService::DeviceId()) + "&fortboyard=" +
         UrlEncoding::Percent(scrambled) + "&planet_id=" + std::to_string(planetID);
}

// The three requests run strictly in turn, version, key and score, because the score message can
// only be scrambled once the key has arrived.
Task IdleGameManager::FortBoyard(int score, int distance, int planetID) {
  WebRequest version = WebRequest::Get(WebService::GameCommand("check_Current_Version"));
  co_await version;
  // A failed check does not stop the upload; another version does.
  if (WebService::ReadVersion(version, IdleInterfaceCalls::BuildVersion()) == WebService::Version::Differs) co_return;
  WebRequest keyRequest = WebRequest::Get(WebService::GameCommand("fort_Boyard", {{"device_id", WebService::DeviceId()}}));
  co_await keyRequest;
  // The key lives only here, for this one upload, and never reaches the log.
  const std::string tail =
      keyRequest.isError() || keyRequest.text().empty() ? "" : WriteNonXORData(keyRequest.text(), score, distance, planetID);
  // An empty tail covers a failed key request, an empty reply and a message that could not be
  // scrambled. All three end the upload without a retry.
  if (tail.empty()) {
    Log::Warn("URL ERROR FOR GETTING A KEY");
    co_return;
  }
  const std::string address = WebService::GameCommand("data_Kelva_Vask_New") + tail;
  WebRequest upload = WebRequest::Get(address);
  Log::Info(WithoutDevice(address));
  co_await upload;
  if (upload.isError()) Log::Warn("Network Error after sending the XOR String");
  else Log::Info("Sending succeed");
}

void IdleGameManager::CallDataBaseLeaderBoard(int planetID) { StartTask(GetDataFromServer(planetID)); }

Task IdleGameManager::GetDataFromServer(int planetID) {
  WebRequest request = WebRequest::Get(WebService::GameCommand(
      "read_Score_Kelva_Vask_New", {{"device_id", WebService::DeviceId()}, {"planet_id", std::to_string(planetID)}}));
  co_await request;
  // A failed request leaves the leaderboard display untouched. Otherwise the reply is handed on as
  // received, with no parsing here.
  if (request.isError()) {
    Log::Warn("ERREUR READ SCORE");
    co_return;
  }
  IdleInterfaceCalls::LeaderBoard(request.text());
}
