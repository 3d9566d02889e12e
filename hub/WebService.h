// Where the game's web service is and how its requests are addressed: the base address (a
// setting), the two paths, and each command's address with its query pairs percent-encoded.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/WebRequest.h"

class WebService {
public:
  WebService() = delete;

  static constexpr const char* kGamePath = "/ws/KelvaVask_WS.php/";
  static constexpr const char* kClockPath = "/ws/GameLog.php/";

  // Scheme and host, e.g. "http://127.0.0.1:8765"; a trailing "/" is dropped. Empty (the
  // default) makes every request fail.
  static void SetBaseAddress(const std::string& address);
  static const std::string& BaseAddress();

  using Pairs = std::vector<std::pair<std::string, std::string>>;
  // Base address, path, "?rquest=" and the command, then "&key=value" per pair, each value
  // percent-encoded.
  static std::string Address(const char* path, const std::string& command, const Pairs& pairs = {});
  static std::string GameCommand(const std::string& command, const Pairs& pairs = {}) {
    return Address(kGamePath, command, pairs);
  }
  // The clock request's address.
  static std::string ClockAddress() { return Address(kClockPath, "get_ServerTime"); }
  // The device identifier the service knows the player by.
  static std::string DeviceId();

  // Reads a clock reply: a whole number above 0 that fits 32 bits; false for anything else.
  static bool ReadClock(const std::string& reply, int& seconds);

  // A reply of the version check ("check_Current_Version") against the build's version,
  // logged the one way every check logs it. A failed request is only reported as such
  // (each caller says what it does then).
  enum class Version { RequestFailed, Same, Differs };
  static Version ReadVersion(const WebRequest& reply, const std::string& buildVersion);

  // A text the service sent, as a log line shows it: control characters, bytes that are not
  // UTF-8 and backslashes written as escapes, so that it can never pass for a line of the
  // game's own; cut after about `limit` characters, saying how long the whole was.
  static constexpr size_t kLogLimit = 300;
  static std::string EscapeForLog(const std::string& text, size_t limit = kLogLimit);
};
