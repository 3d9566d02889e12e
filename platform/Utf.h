// Conversions between UTF-8 text and UTF-16 code units, as player names are counted and sent.
// Malformed input never fails: each bad sequence becomes U+FFFD.
#pragma once
#include <cstddef>
#include <string>

namespace Utf {

// Each maximal ill-formed subsequence (stray continuation byte, truncated or overlong sequence,
// encoded surrogate, value above U+10FFFF) becomes one U+FFFD.
std::u16string Utf8ToUtf16(const std::string& utf8);
// A surrogate without its partner becomes U+FFFD.
std::string Utf16ToUtf8(const std::u16string& utf16);
// Number of UTF-16 code units of the text, as Utf8ToUtf16(utf8).size().
size_t Utf16Length(const std::string& utf8);
// The code point at byte `i` (below utf8.size()), moving `i` past it. False, with U+FFFD and
// `i` past the maximal ill-formed subsequence, where the bytes are not well-formed UTF-8.
bool NextCodePoint(const std::string& utf8, size_t& i, char32_t& codePoint);

}  // namespace Utf
