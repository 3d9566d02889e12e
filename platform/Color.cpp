/*
 * Converts colours between float channels, bytes and text. Hex output passes through Color32, so
 * it clamps and rounds exactly as that conversion does. Parsing also builds a Color32 first and
 * then widens it, so each parsed channel is a whole number of 255ths.
 */
#include "platform/Color.h"

#include <cctype>
#include <cmath>

#include "platform/Mathf.h"

namespace {

// NaN becomes 0 before the integer conversion, and the clamp keeps the product within 0 to 255:
// 0.2 gives 51, 1.5 gives 255.
uint8_t ToByte(float channel) {
  float v = std::isnan(channel) ? 0.0f : Mathf::Clamp01(channel);
  return static_cast<uint8_t>(Mathf::RoundToInt(v * 255.0f));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The high four bits go first, so 173 is written as "AD".
void AppendHex(std::string& out, uint8_t v) {
  static const char kDigits[] = "0123456789ABCDEF";
  out += kDigits[v >> 4];
  out += kDigits[v & 15];
}

struct NamedColor {
  const char* name;
  Color32 value;
};

// Names must be lower case, since the lookup lowers only the input. These values differ from the
// Color constants: "green" is 128 here, while Color::green() is full green, which is "lime" here.
const NamedColor kNamedColors[] = {
    {"red", {255, 0, 0, 255}},        {"cyan", {0, 255, 255, 255}},       {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},   {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},   {"lime", {0, 255, 0, 255}},          {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}},  {"silver", {192, 192, 192, 255}},    {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},   {"black", {0, 0, 0, 255}},           {"orange", {255, 165, 0, 255}},
    {"brown", {165, 42, 42, 255}},    {"maroon", {128, 0, 0, 255}},        {"green", {0, 128, 0, 255}},
    {"olive", {128, 128, 0, 255}},    {"navy", {0, 0, 128, 255}},          {"teal", {0, 128, 128, 255}},
    {"aqua", {0, 255, 255, 255}},     {"magenta", {255, 0, 255, 255}},
};

}  // namespace

Color::Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color Color::Lerp(const Color& from, const Color& to, float t) { return LerpUnclamped(from, to, Mathf::Clamp01(t)); }

Color Color::LerpUnclamped(const Color& from, const Color& to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

std::string Color::ToHexRGBA() const {
  Color32 c(*this);
  std::string out;
  AppendHex(out, c.r);
  AppendHex(out, c.g);
  AppendHex(out, c.b);
  AppendHex(out, c.a);
  return out;
}

std::string Color::ToHexRGB() const { return ToHexRGBA().substr(0, 6); }

bool Color::TryParseHtml(const std::string& text, Color& out) {
  if (!text.empty() && text[0] == '#') {
    std::string digits = text.substr(1);
    int v[8];
    // Stopping at eight keeps v in bounds; longer texts fail the length tests below.
    for (size_t i = 0; i < digits.size() && i < 8; ++i) {
      v[i] = HexDigit(digits[i]);
      if (v[i] < 0) return false;
    }
    // Multiplying by 17 doubles the digit: "#f80" gives 255, 136, 0, the same as "#ff8800".
    if (digits.size() == 3) {
      out = Color32(static_cast<uint8_t>(v[0] * 17), static_cast<uint8_t>(v[1] * 17),
                    static_cast<uint8_t>(v[2] * 17), 255);
      return true;
    }
    if (digits.size() == 6 || digits.size() == 8) {
      // Alpha starts at 255, so six digits give an opaque colour and eight overwrite it.
      uint8_t bytes[4] = {0, 0, 0, 255};
      for (size_t i = 0; i < digits.size() / 2; ++i) bytes[i] = static_cast<uint8_t>(v[2 * i] * 16 + v[2 * i + 1]);
      out = Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
      return true;
    }
    return false;
  }
  std::string lower;
  // The cast matters because tolower is undefined for negative char values other than EOF.
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const NamedColor& named : kNamedColors) {
    if (lower == named.name) {
      out = named.value;
      return true;
    }
  }
  return false;
}
