#include "hub/WebService.h"

#include <cstdint>
#include <cstdio>

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Numerics.h"
#include "platform/UrlEncoding.h"

namespace {
std::string& Base() {
  static std::string base;
  return base;
}
}  // namespace

void WebService::SetBaseAddress(const std::string& address) {
  std::string base = address;
  while (!base.empty() && base.back() == '/') base.pop_back();
  Base() = base;
}

const std::string& WebService::BaseAddress() { return Base(); }

std::string WebService::Address(const char* path, const std::string& command, const Pairs& pairs) {
  std::string url = Base() + path + "?rquest=" + UrlEncoding::Percent(command);
  for (const auto& [key, value] : pairs) url += "&" + key + "=" + UrlEncoding::Percent(value);
  return url;
}

std::string WebService::DeviceId() { return Device::UniqueIdentifier(); }

bool WebService::ReadClock(const std::string& reply, int& seconds) {
  // A lenient whole-number parse (sign, surrounding spaces), then the range: the hub adds a
  // day and more to a reading, which must stay within 32 bits.
  int64_t value = 0;
  if (!Numerics::TryParseInt64(reply, value) || value <= 0 || value > kLatestClock) return false;
  seconds = static_cast<int>(value);
  return true;
}

WebService::Version WebService::ReadVersion(const WebRequest& reply, const std::string& buildVersion) {
  if (reply.isError()) return Version::RequestFailed;
  if (reply.text() == buildVersion) {
    Log::Info("La version actuelle est la bonne version");
    return Version::Same;
  }
  Log::Info("La version actuelle n'est PAS la bonne version.");
  Log::Info("Version server: ", EscapeForLog(reply.text()), ", version du mobile: ", buildVersion);
  return Version::Differs;
}

std::string WebService::EscapeForLog(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c < 32 || c == 0x7F) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
      out += buffer;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}
