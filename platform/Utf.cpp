/*
 * Converts text between UTF-8 and UTF-16 and walks UTF-8 one code point at a time. The functions
 * that read UTF-8 share one decoder, so converting, counting and stepping agree on where a
 * character ends and on how many U+FFFD a malformed run gives. The decoder moves the caller's
 * index forward by at least one byte per call, which is what ends the loops built on it.
 */
#include "platform/Utf.h"

namespace Utf {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at `i` and moves `i` past it (or past the ill-formed bytes, giving
// U+FFFD and `wellFormed` false).
char32_t DecodeUtf8(const std::string& s, size_t& i, bool& wellFormed) {
  // Stays false on the early error returns below; only a complete sequence sets it. The caller
  // must pass `i` below s.size(), as the first byte is read unchecked.
  wellFormed = false;
  unsigned char lead = static_cast<unsigned char>(s[i++]);
  if (lead < 0x80) {
    wellFormed = true;
    return lead;
  }
  int extra;
  char32_t cp;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    cp = lead & 0x0F;
    if (lead == 0xE0) lo = 0xA0;  // overlong
    if (lead == 0xED) hi = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    cp = lead & 0x07;
    if (lead == 0xF0) lo = 0x90;  // overlong
    if (lead == 0xF4) hi = 0x8F;  // above U+10FFFF
  } else {
    // A stray continuation byte, C0, C1 or F5 and above cannot start a sequence, so that one byte
    // is consumed alone.
    return kReplacement;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size()) return kReplacement;
    unsigned char c = static_cast<unsigned char>(s[i]);
    unsigned char min = k == 0 ? lo : 0x80, max = k == 0 ? hi : 0xBF;
    if (c < min || c > max) return kReplacement;  // this byte starts the next sequence
    // Each continuation byte adds six bits: E2 82 AC gives 0x02, then 0x82, then 0x20AC.
    cp = (cp << 6) | (c & 0x3F);
    ++i;
  }
  wellFormed = true;
  return cp;
}

char32_t DecodeUtf8(const std::string& s, size_t& i) {
  bool ignored = false;
  return DecodeUtf8(s, i, ignored);
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::u16string Utf8ToUtf16(const std::string& utf8) {
  std::u16string out;
  // Enough for any input, as no sequence yields more UTF-16 units than it has bytes.
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = DecodeUtf8(utf8, i);
    if (cp >= 0x10000) {
      // A surrogate pair carries 20 bits, ten per half: U+1F600 leaves 0xF600, giving D83D and
      // DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string Utf16ToUtf8(const std::u16string& utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t u = utf16[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
      // The low half was used with the high one, so it is skipped besides the loop's own step.
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

bool NextCodePoint(const std::string& utf8, size_t& i, char32_t& codePoint) {
  bool wellFormed = false;
  // The flag is what tells a replaced sequence from a genuine U+FFFD in the text, since both give
  // the same code point.
  codePoint = DecodeUtf8(utf8, i, wellFormed);
  return wellFormed;
}

size_t Utf16Length(const std::string& utf8) {
  size_t n = 0;
  for (size_t i = 0; i < utf8.size();) n += DecodeUtf8(utf8, i) >= 0x10000 ? 2 : 1;
  return n;
}

}  // namespace Utf
