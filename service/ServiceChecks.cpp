/*
 * Checks the text a request brings: ids, zones, names, saves and score messages. A refusal returns
 * false with a fixed reason in `why`, which a success leaves untouched. `ScrambledMessage` looks
 * at a score message in its scrambled form, `ScoreMessage` takes the plain text apart into a
 * `ScoreUpload`. `Printable` turns unchecked text into a short line of plain ASCII.
 */
#include "service/ServiceChecks.h"

#include <array>
#include <cstdint>
#include <vector>

#include "core/SaveSettings.h"
#include "platform/Utf.h"

namespace ServiceChecks {
namespace {
// A table of the scrambler's characters, built once: a save string is a few thousand of them.
bool InAlphabet(char c) {
  static const auto kTable = [] {
    std::array<bool, 256> table{};
    for (const char* a = SaveSettings::kScramblerAlphabet; *a; ++a) table[static_cast<unsigned char>(*a)] = true;
    return table;
  }();
  // The index goes through unsigned char: a plain char may be negative for bytes from 0x80 up and
  // would point before the table.
  return kTable[static_cast<unsigned char>(c)];
}
// Decimal digits only (no sign, no spaces), 1 to `maxDigits` of them, value at most `max`.
bool Whole(const std::string& text, size_t maxDigits, int64_t max, int64_t& value) {
  // The length limit also keeps the sum from overflowing: ten digits are at most 9999999999, far
  // inside int64_t. Leading zeros pass, so "07" is 7.
  if (text.empty() || text.size() > maxDigits) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value <= max;
}
// Gives one part more than there are separators, empty ones included: "5||7" gives "5", "" and
// "7".
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(sep, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}
bool Refuse(std::string& why, const char* reason) {
  why = reason;
  return false;
}
}  // namespace

bool DeviceId(const std::string& text, std::string& why) {
  if (text.size() != 32) return Refuse(why, "device id must be 32 hex digits");
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return Refuse(why, "device id must be 32 hex digits");
  return true;
}

bool Zone(const std::string& text, int& zone, std::string& why) {
  int64_t value = 0;
  if (!Whole(text, 2, kZoneCount - 1, value)) return Refuse(why, "unknown zone");
  zone = static_cast<int>(value);
  return true;
}

bool SaveString(const std::string& text, std::string& why) {
  if (text.size() < 2) return Refuse(why, "save string missing");
  if (text.size() > kMaxSaveString) return Refuse(why, "save string too long");
  for (char c : text)
    if (!InAlphabet(c)) return Refuse(why, "save string holds a character it can't");
  return true;
}

bool Pseudo(const std::string& text, std::string& why) {
  if (text.size() > kMaxPseudoBytes) return Refuse(why, "name too long");
  // The loop has no step of its own: `NextCodePoint` moves `i` past the character. An empty name
  // passes.
  for (size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    if (!Utf::NextCodePoint(text, i, cp)) return Refuse(why, "name is not UTF-8");
    if (cp < 0x20 || cp == 0x7f) return Refuse(why, "name holds a control character");
  }
  return true;
}

bool ScrambledMessage(const std::string& text, std::string& why) {
  if (text.empty()) return Refuse(why, "score message missing");
  if (text.size() > kMaxScoreMessage) return Refuse(why, "score message too long");
  for (char c : text)
    if (!InAlphabet(c)) return Refuse(why, "score message holds a character it can't");
  return true;
}

// The fields are score, name codes, distance, six weapons and ship:
// "1500|72a105|3200|1|0|0|2|0|0|12" is 1500 points, codes 72 and 105, distance 3200, weapons 1, 0,
// 0, 2, 0, 0 and ship 12. `upload` is filled on the way, so after a refusal it may be half
// written.
bool ScoreMessage(const std::string& plain, ScoreUpload& upload, std::string& why) {
  const std::vector<std::string> fields = Split(plain, '|');
  if (fields.size() != 10) return Refuse(why, "score message must have ten fields");
  int64_t value = 0;
  if (!Whole(fields[0], 10, INT32_MAX, value)) return Refuse(why, "score out of range");
  upload.score = value;
  if (!fields[1].empty()) {
    const std::vector<std::string> codes = Split(fields[1], 'a');
    if (static_cast<int>(codes.size()) > kMaxNameUnits) return Refuse(why, "name too long");
    // An empty name is allowed, but not an empty code: "72a" splits into "72" and "", which
    // `Whole` refuses.
    for (const std::string& code : codes)
      if (!Whole(code, 5, 65535, value)) return Refuse(why, "name code out of range");
  }
  upload.nameCodes = fields[1];
  if (!Whole(fields[2], 10, INT32_MAX, value)) return Refuse(why, "distance out of range");
  upload.distance = value;
  for (int i = 0; i < 6; ++i) {
    if (!Whole(fields[3 + i], 1, 8, value)) return Refuse(why, "weapon number out of range");
    upload.weapons[i] = static_cast<int>(value);
  }
  if (!Whole(fields[9], 3, 999, value)) return Refuse(why, "ship model out of range");
  upload.ship = static_cast<int>(value);
  return true;
}

std::string Printable(const std::string& text) {
  static const char* kHex = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < text.size() && i < 64; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The backslash is escaped too, so a real newline, shown as \x0a, can't be confused with those
    // four characters in the text.
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  if (text.size() > 64) out += "...";
  return out;
}
}  // namespace ServiceChecks
