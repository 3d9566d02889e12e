// Culture-free number text for stored data: lenient whole-number and float parsing, fixed formats.
// Also the half-to-even rounding the game uses wherever it turns fractions into whole numbers.
#pragma once
#include <cstdint>
#include <string>

namespace Numerics {

// Nearest whole number, halves to the even neighbour (2.5 -> 2, -3.5 -> -4).
// Saturates at the int range; NaN gives 0.
int RoundHalfEven(double value);
// The same in single precision; NaN and infinities come back unchanged.
float RoundHalfEvenF(float value);

// Optional surrounding white space, an optional '+' or '-', then decimal digits only.
// Empty text, any other character, or a value out of range fails and leaves `out` untouched.
bool TryParseInt(const std::string& text, int& out);
bool TryParseInt64(const std::string& text, int64_t& out);
int ParseIntOr(const std::string& text, int fallback);

// Optional surrounding white space, an optional sign, digits with at most one decimal separator
// written '.' or ',', and an optional exponent ("e" or "E", optional sign, digits). At least one
// digit before the exponent. Values beyond the float range fail; values too small become zero.
// Independent of the process locale. `out` is untouched on failure.
bool TryParseFloatLenient(const std::string& text, float& out);

// Exactly three decimals with '.', no grouping: 1 -> "1.000"; a negative value that rounds to
// zero gives "0.000". NaN and infinities give "NaN", "Infinity", "-Infinity".
std::string FormatFixed3(float value);
// The same with `decimals` decimals (clamped to 0..30).
std::string FormatFloat(float value, int decimals);
// Plain decimal, no grouping.
std::string FormatInt(long long value);

}  // namespace Numerics
