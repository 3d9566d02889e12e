/*
 * Turns text into URL-encoded form and back, and does the same for lists of key and value pairs
 * joined with '&' and '='. Percent and Form share one escaper and differ only in how they write a
 * space. Decode reads both, since a literal plus is escaped as %2B by either.
 */
#include "platform/UrlEncoding.h"

namespace UrlEncoding {
namespace {
bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}
std::string Escape(const std::string& value, bool spaceAsPlus) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  // Bytes are taken unsigned: a negative char would index before the start of kHex. Byte 0xC3
  // gives digits 12 and 3, so "%C3"; multi-byte UTF-8 characters are escaped byte by byte.
  for (unsigned char c : value) {
    if (Unreserved(c)) {
      out += static_cast<char>(c);
    } else if (c == ' ' && spaceAsPlus) {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}
// Returns -1 for a character that is no hex digit, which Decode uses to spot a malformed escape.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::string Percent(const std::string& value) { return Escape(value, false); }
std::string Form(const std::string& value) { return Escape(value, true); }

std::string Decode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      // "%2F" gives 2 * 16 + 15 = 47, a slash.
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      // A '%' without two hex digits after it stays as it is, so "100%" comes back unchanged.
      out += c;
    }
  }
  return out;
}

std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string body;
  for (const auto& [key, value] : fields) {
    if (!body.empty()) body += '&';
    body += Form(key);
    body += '=';
    body += Form(value);
  }
  return body;
}

std::vector<std::pair<std::string, std::string>> ParsePairs(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> pairs;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    // Split before decoding, so an escaped %26 or %3D inside a value does not cut it.
    const std::string pair = text.substr(start, end - start);
    if (!pair.empty()) {
      const size_t eq = pair.find('=');
      // Only the first '=' separates: "a=b=c" gives "a" and "b=c", and "a" alone gets an empty
      // value.
      if (eq == std::string::npos) pairs.emplace_back(Decode(pair), "");
      else pairs.emplace_back(Decode(pair.substr(0, eq)), Decode(pair.substr(eq + 1)));
    }
    // At the last pair `end` is the text's size, so this steps past it and ends the loop.
    start = end + 1;
  }
  return pairs;
}
}  // namespace UrlEncoding
