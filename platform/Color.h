// Float RGBA colour of sprites, texts and gauges, and its 8-bit companion Color32.
// Also reads the HTML-style colour texts ("#rrggbb", "red") found in authored data.
#pragma once
#include <cstdint>
#include <string>

struct Color32;

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_) {}
  constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
  // Each channel / 255.
  Color(const Color32& c);

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  static Color Lerp(const Color& from, const Color& to, float t);  // t clamped to [0,1]
  static Color LerpUnclamped(const Color& from, const Color& to, float t);

  // "RRGGBBAA", upper case, from the channels clamped to [0,1] and rounded to bytes.
  std::string ToHexRGBA() const;
  std::string ToHexRGB() const;
  // Accepts "#rgb", "#rrggbb", "#rrggbbaa" (hex digits in either case) and the names red, cyan,
  // blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver, grey, gray, black,
  // orange, brown, maroon, green, olive, navy, teal, aqua and magenta (any case).
  // `out` is left untouched when the text is not a colour.
  static bool TryParseHtml(const std::string& text, Color& out);

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  // The engine's warm yellow, not pure (1,1,0).
  static constexpr Color yellow() { return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}; }
  static constexpr Color cyan() { return {0, 1, 1, 1}; }
  static constexpr Color magenta() { return {1, 0, 1, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color grey() { return gray(); }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

inline Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
inline Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
inline Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
inline Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
inline Color operator*(float s, const Color& x) { return x * s; }
inline Color operator/(const Color& x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
inline bool operator==(const Color& x, const Color& y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
inline bool operator!=(const Color& x, const Color& y) { return !(x == y); }

// Colour with one byte per channel.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;

  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  // Each channel clamped to [0,1], times 255, rounded.
  Color32(const Color& c);
};

inline bool operator==(const Color32& x, const Color32& y) {
  return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
inline bool operator!=(const Color32& x, const Color32& y) { return !(x == y); }
