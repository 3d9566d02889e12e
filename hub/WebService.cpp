/*
 * Builds request addresses from one process-wide base address and turns the service's replies into
 * checked values or loggable text.
 */
#include "hub/WebService.h"

#include <cstdint>
#include <cstdio>

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Numerics.h"
#include "platform/UrlEncoding.h"
#include "platform/Utf.h"

namespace {
// A static inside a function is constructed at its first use, so the address can be set or read
// even while other static objects are being initialised.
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
  // Only the command and the values are encoded; the path and the keys go in as given and must
  // already be fit for an address.
  std::string url = Base() + path + "?rquest=" + UrlEncoding::Percent(command);
  for (const auto& [key, value] : pairs) url += "&" + key + "=" + UrlEncoding::Percent(value);
  return url;
}

std::string WebService::DeviceId() { return Device::UniqueIdentifier(); }

bool WebService::ReadClock(const std::string& reply, int& seconds) {
  // A lenient whole-number parse (sign, surrounding spaces), then the range.
  int64_t value = 0;
  // The range is checked in 64 bits before narrowing, so 2147483648 is refused. On failure
  // `seconds` is left unchanged.
  if (!Numerics::TryParseInt64(reply, value) || value <= 0 || value > INT32_MAX) return false;
  seconds = static_cast<int>(value);
  return true;
}

WebService::Version WebService::ReadVersion(const WebRequest& reply, const std::string& buildVersion) {
  if (reply.isError()) return Version::RequestFailed;
  // The comparison is exact: one extra space or line end in the reply makes the versions differ.
  if (reply.text() == buildVersion) {
    Log::Info("La version actuelle est la bonne version");
    return Version::Same;
  }
  Log::Info("La version actuelle n'est PAS la bonne version.");
  Log::Info("Version server: ", EscapeForLog(reply.text()), ", version du mobile: ", buildVersion);
  return Version::Differs;
}

std::string WebService::EscapeForLog(const std::string& text, size_t limit) {
  std::string out;
  size_t i = 0;
  // The limit is tested before each code point, so the last one is written whole and the result
  // can run a few characters over.
  while (i < text.size() && out.size() < limit) {
    const size_t start = i;
    char32_t cp = 0;
    // Each pass needs `i` to move forward, for malformed bytes too; the bytes from `start` to `i`
    // are then copied or escaped.
    const bool wellFormed = Utf::NextCodePoint(text, i, cp);
    if (wellFormed && cp == '\\') {
      out += "\\\\";
    } else if (wellFormed && cp >= 0x20 && (cp < 0x7F || cp > 0x9F)) {
      out.append(text, start, i - start);
    } else {
      // A control character (C0, DEL or C1) or bytes that are not UTF-8, byte by byte.
      for (size_t k = start; k < i; ++k) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned char>(text[k]));
        out += buffer;
      }
    }
  }
  if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}
