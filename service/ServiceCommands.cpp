/*
 * Turns one request into one reply: Handle picks the command from the path, the method and the
 * "rquest" field, and the command's own method checks its fields before it touches the storage. A
 * score upload takes two requests in order: IssueKey stores a fresh key for the device, then
 * TakeScore removes that key and decodes the message with it. Refusals go through Refused, which
 * also logs them. Issue times and the age check both come from the one shared clock, so they can
 * be compared.
 */
#include "service/ServiceCommands.h"

#include <mutex>
#include <random>

#include "core/SaveScrambler.h"
#include "platform/Log.h"
#include "service/ServiceChecks.h"

namespace {
using Fields = std::vector<std::pair<std::string, std::string>>;

// The path and command are the client's text, so they go through Printable before reaching the
// log. A request without "rquest" logs an empty command, and one with several logs the last.
ServiceReply Refused(int status, const std::string& why, const ServiceRequest& r) {
  std::string command;
  for (const auto& [k, v] : r.query)
    if (k == "rquest") command = v;
  Log::Info("service: refused ", r.method, " ", ServiceChecks::Printable(r.path), " ",
            ServiceChecks::Printable(command), ": ", why);
  return {status, why};
}

ServiceReply StorageFailed() { return {500, ServiceCommands::kDatabaseError}; }

// The one value of `key`; false when it is missing or given twice.
bool Field(const Fields& fields, const char* key, std::string& value, std::string& why) {
  // Counting on after the first match is what lets a repeated field be refused. `value` then holds
  // the last one given, so callers must not use it after a false result.
  int seen = 0;
  for (const auto& [k, v] : fields)
    if (k == key) {
      value = v;
      ++seen;
    }
  if (seen == 1) return true;
  why = std::string(seen == 0 ? "missing field " : "repeated field ") + key;
  return false;
}

// Joins ship, six weapons, name codes, score, distance and rank with "|". A default entry gives
// "0|8|8|8|8|8|8||0|0|0": the empty name leaves two bars side by side, so the number of fields
// stays the same.
std::string Entry(const BoardEntry& e) {
  std::string out = std::to_string(e.ship);
  for (int w : e.weapons) out += "|" + std::to_string(w);
  out += "|" + e.nameCodes + "|" + std::to_string(e.score) + "|" + std::to_string(e.distance) + "|" +
         std::to_string(e.rank);
  return out;
}
}  // namespace

ServiceCommands::ServiceCommands(ServiceStorage& storage, ServiceClock& clock, std::string version)
    : storage_(storage), clock_(clock), version_(std::move(version)) {}

ServiceReply ServiceCommands::Handle(const ServiceRequest& r) {
  std::string why;
  std::string command;
  if (!Field(r.query, "rquest", command, why)) return Refused(400, why, r);
  const bool get = r.method == "GET";
  const bool post = r.method == "POST";
  if (!get && !post) return Refused(405, "method not allowed", r);
  if (r.path == kClockPath) {
    if (command != "get_ServerTime") return Refused(404, "unknown command", r);
    if (!get) return Refused(405, "method not allowed", r);
    return {200, std::to_string(clock_.Now(r.clientClock))};
  }
  if (r.path != kGamePath) return Refused(404, "unknown path", r);
  struct Command {
    const char* name;
    bool post;
    ServiceReply (ServiceCommands::*run)(const ServiceRequest&);
  };
  // `post` is the method a command needs. Anything but GET and POST is refused above, so comparing
  // this one flag is enough to catch the wrong method.
  static const Command kCommands[] = {
      {"read_SaveString", true, &ServiceCommands::ReadSave},
      {"write_SaveString", true, &ServiceCommands::WriteSave},
      {"fort_Boyard", false, &ServiceCommands::IssueKey},
      {"data_Kelva_Vask_New", false, &ServiceCommands::TakeScore},
      {"read_Score_Kelva_Vask_New", false, &ServiceCommands::ReadBoard},
  };
  if (command == "check_Current_Version") {
    if (!get) return Refused(405, "method not allowed", r);
    return {200, version_};
  }
  for (const Command& c : kCommands) {
    if (command != c.name) continue;
    if (c.post != post) return Refused(405, "method not allowed", r);
    return (this->*c.run)(r);
  }
  return Refused(404, "unknown command", r);
}

ServiceReply ServiceCommands::ReadSave(const ServiceRequest& r) {
  std::string device, why;
  if (!Field(r.form, "deviceid", device, why) || !ServiceChecks::DeviceId(device, why)) return Refused(400, why, r);
  std::string save;
  bool found = false;
  // `found` is not needed for the reply: a device with no copy leaves `save` empty and gets 200
  // with an empty body.
  if (!storage_.ReadSaveString(device, save, found)) return StorageFailed();
  return {200, save};
}

ServiceReply ServiceCommands::WriteSave(const ServiceRequest& r) {
  std::string device, save, pseudo, why;
  // The chain stops at the first failure, so `why` describes the first bad field and nothing is
  // written unless all three pass.
  if (!Field(r.form, "deviceid", device, why) || !ServiceChecks::DeviceId(device, why) ||
      !Field(r.form, "savestring", save, why) || !ServiceChecks::SaveString(save, why) ||
      !Field(r.form, "pseudo", pseudo, why) || !ServiceChecks::Pseudo(pseudo, why))
    return Refused(400, why, r);
  if (!storage_.WriteSaveString(device, save, pseudo, clock_.Now(r.clientClock))) return StorageFailed();
  return {200, "OK"};
}

std::string ServiceCommands::NewKey() {
  static std::mutex mutex;
  static std::mt19937_64 random{std::random_device{}()};
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // The generator is one static object shared by every caller, and requests may run on different
  // threads, so drawing from it needs the lock.
  std::lock_guard lock(mutex);
  std::string key;
  // sizeof counts the string's closing zero, so 63 - 1 leaves the 62 usable characters.
  for (int i = 0; i < 16; ++i) key += kChars[random() % (sizeof(kChars) - 1)];
  return key;
}

ServiceReply ServiceCommands::IssueKey(const ServiceRequest& r) {
  std::string device, why;
  if (!Field(r.query, "device_id", device, why) || !ServiceChecks::DeviceId(device, why)) return Refused(400, why, r);
  const std::string key = NewKey();
  // One reading of the clock serves as the new key's issue time and as the base of the pruning
  // limit: at 10000, keys issued before 6400 go.
  const int64_t now = clock_.Now(r.clientClock);
  // Keys never used are dropped here, so the table holds only the last hour's. A failure
  // leaves them for the next time and does not stop this key.
  if (!storage_.IssueScoreKey(device, key, now, now - kScoreKeyLifetime)) return StorageFailed();
  return {200, key};
}

ServiceReply ServiceCommands::TakeScore(const ServiceRequest& r) {
  std::string device, message, zoneText, why;
  int zone = 0;
  // These checks come before the key is taken, so a request with a malformed field does not cost
  // the device its key.
  if (!Field(r.query, "device_id", device, why) || !ServiceChecks::DeviceId(device, why) ||
      !Field(r.query, "fortboyard", message, why) || !ServiceChecks::ScrambledMessage(message, why) ||
      !Field(r.query, "planet_id", zoneText, why) || !ServiceChecks::Zone(zoneText, zone, why))
    return Refused(400, why, r);
  std::string key;
  int64_t issued = 0;
  if (!storage_.TakeScoreKey(device, key, issued)) return StorageFailed();
  // The key is used up even when the message turns out bad: a key is good for one try.
  if (key.empty()) return Refused(403, "no score key for this device", r);
  // The limit itself is still accepted: a key issued at 6400 is good at 10000 and stale at 10001.
  if (issued < clock_.Now(r.clientClock) - kScoreKeyLifetime) return Refused(403, "the device's score key is stale", r);
  bool clean = false;
  const std::string plain = SaveScrambler::Decode(message, key, &clean);
  ScoreUpload upload;
  if (!clean) return Refused(400, "score message does not decode with the device's key", r);
  // Fills `upload` from the decoded text, which is looked at only once Decode has reported it
  // clean.
  if (!ServiceChecks::ScoreMessage(plain, upload, why)) return Refused(400, why, r);
  if (!storage_.SubmitScore(device, zone, upload, clock_.Now(r.clientClock))) return StorageFailed();
  return {200, "OK"};
}

ServiceReply ServiceCommands::ReadBoard(const ServiceRequest& r) {
  std::string device, zoneText, why;
  int zone = 0;
  if (!Field(r.query, "device_id", device, why) || !ServiceChecks::DeviceId(device, why) ||
      !Field(r.query, "planet_id", zoneText, why) || !ServiceChecks::Zone(zoneText, zone, why))
    return Refused(400, why, r);
  std::vector<BoardEntry> top;
  BoardEntry own;
  // Unlike the other commands' 500, a failure here is answered with status 200, so a client has to
  // recognise the error text in the body.
  if (!storage_.ReadBoard(device, zone, kBoardLength, top, own)) return {200, kDatabaseError};
  // The requester's entry always comes first, then the board's, with ";" between them; an empty
  // board still gives one entry.
  std::string body = Entry(own);
  for (const BoardEntry& e : top) body += ";" + Entry(e);
  return {200, body};
}
