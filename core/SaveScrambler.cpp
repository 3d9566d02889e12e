/*
 * Turns text into alphabet characters and back with a repeating key. Encode XORs each UTF-16 unit
 * with a key unit, adds the key length and writes the resulting byte as two characters, high
 * nibble first. Decode takes the same steps backwards through the Positions table; it reads on
 * past damaged input and reports it through `clean`. Both derive key index and phase from the
 * position in the text, so a change to one needs the matching change in the other.
 */
#include "core/SaveScrambler.h"

#include <array>

#include "core/SaveSettings.h"
#include "platform/Log.h"
#include "platform/Utf.h"

namespace {

constexpr int kAlphabetLength = static_cast<int>(sizeof(SaveSettings::kScramblerAlphabet) - 1);

// Position of each byte in the alphabet, -1 when absent; the first position wins.
const std::array<int, 256>& Positions() {
  static const std::array<int, 256> positions = [] {
    std::array<int, 256> table;
    table.fill(-1);
    for (int i = kAlphabetLength - 1; i >= 0; --i)
      table[static_cast<unsigned char>(SaveSettings::kScramblerAlphabet[i])] = i;
    return table;
  }();
  return positions;
}

}  // namespace

const std::string& SaveScrambler::Alphabet() {
  static const std::string alphabet(SaveSettings::kScramblerAlphabet);
  return alphabet;
}

std::string SaveScrambler::Encode(const std::string& data, const std::string& key) {
  const std::u16string keyUnits = Utf::Utf8ToUtf16(key);
  if (keyUnits.empty()) {
    Log::Error("Encode refused: the key is empty");
    return std::string();
  }
  const std::u16string units = Utf::Utf8ToUtf16(data);
  const size_t keyLength = keyUnits.size();
  const char* alphabet = SaveSettings::kScramblerAlphabet;

  std::string out;
  out.reserve(units.size() * 2);
  for (size_t i = 0; i < units.size(); ++i) {
    // With key "A" (65, length 1) and data "a" (97) the XOR is 32 and the value 33, nibbles 2 and
    // 1; at phase 0 they pick alphabet positions 8 and 5.
    const size_t value = keyLength + (static_cast<size_t>(units[i] ^ keyUnits[i % keyLength]));
    // One unit that does not fit discards the whole output, so no partial text is returned. Empty
    // data gives the same empty result, but without an error.
    if (value > 255) {
      Log::Error("Encode refused: character ", i, " does not fit in 8 bits with the key");
      return std::string();
    }
    // The two nibbles of this byte are output characters 2i and 2i + 1; the phase of an
    // output character is its position modulo 4.
    const size_t phase = (2 * i) % 4;
    out += alphabet[4 * (value >> 4) + phase];
    out += alphabet[4 * (value & 15) + phase + 1];
  }
  return out;
}

// For ASCII text and key the XOR is at most 127, so every character passes while the key has no
// more than 128 units.
bool SaveScrambler::CarriesEverywhere(char16_t c, const std::u16string& keyUnits) {
  for (char16_t k : keyUnits)
    if (keyUnits.size() + static_cast<size_t>(c ^ k) > 255) return false;
  return true;
}

std::string SaveScrambler::Decode(const std::string& data, const std::string& key, bool* clean) {
  if (clean) *clean = false;
  const std::u16string keyUnits = Utf::Utf8ToUtf16(key);
  if (keyUnits.empty()) {
    Log::Error("Decode refused: the key is empty");
    return std::string();
  }
  bool inRange = true;
  // What a damaged byte reads as: a character every position carries, or nothing.
  const bool questionMarkCarried = CarriesEverywhere(u'?', keyUnits);
  std::array<bool, 256> carried;
  for (size_t c = 0; c < carried.size(); ++c) carried[c] = CarriesEverywhere(static_cast<char16_t>(c), keyUnits);
  const std::u16string units = Utf::Utf8ToUtf16(data);
  const int keyLength = static_cast<int>(keyUnits.size());
  const std::array<int, 256>& positions = Positions();

  std::u16string out;
  out.reserve(units.size() / 2);
  int high = 0;
  for (size_t j = 0; j < units.size(); ++j) {
    const int position = units[j] < 256 ? positions[units[j]] : -1;
    const int phase = static_cast<int>(j % 4);
    // Inverts 4 * nibble + phase: position 5 at phase 1 gives 1. An absent character (-1) gives 0
    // at phases 0 to 2 and -1 at phase 3, hence the separate test of position below.
    int nibble = (position - phase) / 4;  // rounds toward zero
    if (position < 0 || position % 4 != phase || nibble > 15) inRange = false;
    if (nibble < 0 || nibble > 15) nibble = 0;  // absent, out of phase, or the 65th
    if (j % 2 == 0) {
      high = nibble;
      continue;
    }
    const int byte = high * 16 + nibble;
    // The key index follows the input pair, not the length of `out`, so a dropped character does
    // not shift the key for those after it.
    const size_t m = j / 2;
    // Encode writes key length + (c XOR key), so a byte below the key length was never
    // written by it; neither was a character that does not fit at every position.
    const int code = byte >= keyLength ? (byte - keyLength) ^ keyUnits[m % keyUnits.size()] : -1;
    const bool fits = code >= 0 && code <= 0xFFFF &&
                      (code < 256 ? carried[static_cast<size_t>(code)]
                                  : CarriesEverywhere(static_cast<char16_t>(code), keyUnits));
    if (!fits) {
      inRange = false;
      if (questionMarkCarried) out += u'?';
      continue;
    }
    out += static_cast<char16_t>(code);
  }
  if (units.size() % 2 != 0) inRange = false;  // a trailing half byte
  if (clean) *clean = inRange;
  return Utf::Utf16ToUtf8(out);
}

// The length pads but does not cut: 5 with length 8 gives "00000101", with length 2 "101".
std::string SaveScrambler::DecToBinary(int value, int length) {
  if (length < 0) length = 0;
  if (value <= 0) return std::string(static_cast<size_t>(length), '0');
  std::string digits;
  for (unsigned v = static_cast<unsigned>(value); v != 0; v >>= 1) digits.insert(digits.begin(), char('0' + (v & 1)));
  if (digits.size() < static_cast<size_t>(length)) digits.insert(0, static_cast<size_t>(length) - digits.size(), '0');
  return digits;
}

int SaveScrambler::BinToDec(const std::string& bits) {
  // The limit keeps the sum below within an int: 31 ones make 2147483647.
  if (bits.empty() || bits.size() > 31) {
    Log::Warn("BinToDec: not a base-2 number: ", bits);
    return 0;
  }
  int value = 0;
  for (char c : bits) {
    if (c != '0' && c != '1') {
      Log::Warn("BinToDec: not a base-2 number: ", bits);
      return 0;
    }
    value = value * 2 + (c - '0');
  }
  return value;
}

std::string SaveScrambler::GetB64FromN(int n) {
  if (n < 0 || n >= kAlphabetLength) return "=";
  return std::string(1, SaveSettings::kScramblerAlphabet[n]);
}

// The cast keeps a char above 127 from becoming a negative index where char is signed.
int SaveScrambler::GetNFromB64(char c) { return Positions()[static_cast<unsigned char>(c)]; }
