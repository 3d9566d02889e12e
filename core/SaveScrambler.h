// The key-based text scrambler of the save string and the score message: each character
// becomes two characters of a 65-character URL-safe alphabet, the phase cycling over four.
#pragma once
#include <string>

class SaveScrambler {
public:
  SaveScrambler() = delete;

  // Two output characters per UTF-16 unit of `data`. Refused (diagnostic, empty result)
  // when the key is empty or when a unit mixed with the key does not fit in 8 bits.
  static std::string Encode(const std::string& data, const std::string& key);
  // Undoes Encode. A character outside the alphabet or out of phase reads as four zero
  // bits, and a trailing half byte is dropped. A byte that Encode never writes, or that
  // stands for a character Encode could refuse at another position, reads as "?", so the
  // text always encodes again. `clean`, when given, says whether every character, nibble
  // and byte was one Encode writes. An empty key gives the empty text (not clean).
  static std::string Decode(const std::string& data, const std::string& key, bool* clean = nullptr);
  // Whether Encode takes the UTF-16 unit `c` at every position of the key.
  static bool CarriesEverywhere(char16_t c, const std::u16string& keyUnits);

  // `length` binary digits of `value` (more when it needs them); all zeros for 0 or less.
  static std::string DecToBinary(int value, int length);
  // A base-2 text as a number; 0 (with a diagnostic) when it holds anything else.
  static int BinToDec(const std::string& bits);
  // The alphabet's character at `n`, or "=" outside the alphabet.
  static std::string GetB64FromN(int n);
  // The first position of `c` in the alphabet, -1 when absent.
  static int GetNFromB64(char c);

  // The alphabet the scrambler uses.
  static const std::string& Alphabet();
};
