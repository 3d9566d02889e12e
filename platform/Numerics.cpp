/*
 * Converts between text and numbers without following the locale, and rounds halves to even.
 * Integer parsing goes through ParseWhole, which yields a sign and a magnitude within a limit;
 * float parsing first rewrites the text into the form std::from_chars accepts. The TryParse
 * functions return false on failure and then leave their output unchanged.
 */
#include "platform/Numerics.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <system_error>

namespace Numerics {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text between leading and trailing white space.
std::string_view Trim(const std::string& text) {
  // The view points into text, so text must outlive it. Nothing but white space gives an empty
  // view.
  size_t begin = 0, end = text.size();
  while (begin < end && IsSpace(text[begin])) ++begin;
  while (end > begin && IsSpace(text[end - 1])) --end;
  return std::string_view(text).substr(begin, end - begin);
}

// Sign and digits into a value within [-limit - 1, limit].
bool ParseWhole(const std::string& text, uint64_t limit, bool& negative, uint64_t& magnitude) {
  std::string_view s = Trim(text);
  negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  // The negative range reaches one further: for int, 2147483648 is allowed after a minus,
  // 2147483647 otherwise.
  uint64_t bound = negative ? limit + 1 : limit;
  uint64_t v = 0;
  for (char c : s) {
    if (!IsDigit(c)) return false;
    uint64_t d = uint64_t(c - '0');
    // Tested before multiplying, so v can't overflow. With bound 2147483647 and v = 214748364, a 7
    // gives (bound - 7) / 10 = 214748364 and passes, while an 8 gives 214748363 and fails.
    if (v > (bound - d) / 10) return false;
    v = v * 10 + d;
  }
  magnitude = v;
  return true;
}

std::string FormatSpecial(float value) {
  if (std::isnan(value)) return "NaN";
  return value > 0 ? "Infinity" : "-Infinity";
}

// "-0.000" and the like become "0.000".
void DropNegativeZero(std::string& s) {
  if (s.empty() || s[0] != '-') return;
  // Another digit means a real negative number: "-0.001" keeps its sign.
  for (size_t i = 1; i < s.size(); ++i)
    if (s[i] != '0' && s[i] != '.') return;
  s.erase(0, 1);
}

// Power of ten of the leading non-zero digit of a normalised number ("-12.5e3" gives 4),
// saturated well beyond the float range. Only called for numbers that are not zero.
long DecimalOrder(const std::string& normal) {
  size_t e = normal.find('e');
  std::string_view mantissa = std::string_view(normal).substr(0, e);
  long exponent = 0;
  if (e != std::string::npos) {
    size_t i = e + 1;
    bool negative = normal[i] == '-';
    if (normal[i] == '-' || normal[i] == '+') ++i;
    // The cap keeps a long run of exponent digits from overflowing.
    for (; i < normal.size(); ++i) exponent = std::min(exponent * 10 + (normal[i] - '0'), 100000L);
    if (negative) exponent = -exponent;
  }
  long position = 0;  // digits before the separator, minus those seen so far
  size_t point = mantissa.find('.');
  long integerDigits = 0;
  for (size_t i = 0; i < mantissa.size() && i != point; ++i)
    if (IsDigit(mantissa[i])) ++integerDigits;
  for (char c : mantissa) {
    if (!IsDigit(c)) continue;
    // In "0.004" there is one integer digit and three zeros come before the 4, giving 1 - 3 - 1 =
    // -3.
    if (c != '0') return integerDigits - position - 1 + exponent;
    ++position;
  }
  return 0;
}

}  // namespace

int RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  double r = std::floor(value);
  double diff = value - r;
  // 2.5 floors to 2, which is even, and stays; -2.5 floors to -3, which is odd, and goes up to -2.
  if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  // Infinities end here too: their diff is NaN, so the step above leaves them alone and they
  // saturate.
  if (r >= 2147483647.0) return INT_MAX;
  if (r <= -2147483648.0) return INT_MIN;
  return int(r);
}

float RoundHalfEvenF(float value) {
  if (!std::isfinite(value)) return value;
  float r = std::floor(value);
  float diff = value - r;
  if (diff > 0.5f || (diff == 0.5f && std::fmod(r, 2.0f) != 0.0f)) r += 1.0f;
  return r;
}

bool TryParseInt(const std::string& text, int& out) {
  bool negative;
  uint64_t magnitude;
  if (!ParseWhole(text, uint64_t(INT_MAX), negative, magnitude)) return false;
  // Widened before negating, because 2147483648 doesn't fit an int until it has its minus sign.
  out = negative ? int(-int64_t(magnitude)) : int(magnitude);
  return true;
}

bool TryParseInt64(const std::string& text, int64_t& out) {
  bool negative;
  uint64_t magnitude;
  if (!ParseWhole(text, uint64_t(INT64_MAX), negative, magnitude)) return false;
  // Negated as unsigned, since a magnitude of 2^63 has no positive int64_t.
  out = negative ? int64_t(0 - magnitude) : int64_t(magnitude);
  return true;
}

int ParseIntOr(const std::string& text, int fallback) {
  int v = fallback;
  return TryParseInt(text, v) ? v : fallback;
}

bool TryParseFloatLenient(const std::string& text, float& out) {
  std::string_view s = Trim(text);
  std::string normal;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') normal += '-';
    ++i;
  }
  size_t digits = 0;
  // One point or comma serves as the decimal separator, and neither groups digits: "1,5" is 1.5,
  // "1,234" is 1.234 and "1,234.5" fails.
  bool separator = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (IsDigit(c)) {
      ++digits;
      normal += c;
    } else if ((c == '.' || c == ',') && !separator) {
      separator = true;
      normal += '.';
    } else {
      break;
    }
  }
  // Rejects a lone sign or separator, and words such as "NaN".
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    normal += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) normal += s[i++];
    size_t expDigits = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i, ++expDigits) normal += s[i];
    if (expDigits == 0) return false;
  }
  if (i != s.size()) return false;

  const char* first = normal.data();
  const char* last = first + normal.size();
  float value = 0;
  auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  // The same error covers both directions, so DecimalOrder tells them apart: it gives -60 for
  // "1e-60" and 60 for "1e60".
  if (ec == std::errc::result_out_of_range) {
    // Too small for a float becomes zero, too large fails.
    if (DecimalOrder(normal) >= 0) return false;
    out = normal[0] == '-' ? -0.0f : 0.0f;
    return true;
  }
  if (ec != std::errc() || end != last) return false;
  out = value;
  return true;
}

std::string FormatFloat(float value, int decimals) {
  if (!std::isfinite(value)) return FormatSpecial(value);
  if (decimals < 0) decimals = 0;
  if (decimals > 30) decimals = 30;
  // The longest result is 71 characters: a sign, 39 integer digits, the point and 30 decimals.
  char buffer[96];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return "0";
  std::string s(buffer, end);
  // Has to follow the rounding: -0.0004 with 3 decimals only becomes "-0.000" there.
  DropNegativeZero(s);
  return s;
}

std::string FormatFixed3(float value) { return FormatFloat(value, 3); }

std::string FormatInt(long long value) { return std::to_string(value); }

}  // namespace Numerics
