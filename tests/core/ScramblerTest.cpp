#include <gtest/gtest.h>

#include <set>

#include "core/PlayerSettings.h"
#include "core/SaveScrambler.h"
#include "core/SaveSettings.h"
#include "core/SaveString.h"
#include "hub/IdleGameManager.h"
#include "platform/Log.h"

namespace {

const std::string kKey = SaveSettings::kSaveKey;

TEST(Scrambler, AlphabetIs65DistinctUrlSafeCharacters) {
  const std::string& alphabet = IdleGameManager::_b64();
  ASSERT_EQ(alphabet.size(), 65u);
  EXPECT_EQ(std::set<char>(alphabet.begin(), alphabet.end()).size(), 65u);
  for (char c : alphabet) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '_' || c == '.';
    EXPECT_TRUE(unreserved) << c;
  }
  EXPECT_EQ(std::string(SaveSettings::kSaveKey).size(), 22u);
}

// Known answers worked out from the bit-by-bit description of the scrambler.
TEST(Scrambler, EncodeGivesTheKnownAnswers) {
  EXPECT_EQ(IdleGameManager::Encode("A", "B"), "pI");
  EXPECT_EQ(IdleGameManager::Encode("abc", "k"), "pWc-pM");
  EXPECT_EQ(IdleGameManager::Encode("Hello, World!", kKey), "jJd-fkSt7ble_Jl6jKdeYOdh4v");
  EXPECT_EQ(IdleGameManager::Encode("", kKey), "");
}

TEST(Scrambler, RoundTripsAllOfAsciiWithTheSaveKey) {
  std::string ascii;
  for (int c = 0; c < 128; ++c) ascii += static_cast<char>(c);
  // Every rotation puts each character under every key position.
  for (size_t shift = 0; shift < kKey.size(); ++shift) {
    const std::string text = ascii.substr(shift) + ascii.substr(0, shift);
    const std::string encoded = IdleGameManager::Encode(text, kKey);
    ASSERT_EQ(encoded.size(), 2 * text.size());
    EXPECT_EQ(IdleGameManager::Decode(encoded, kKey), text) << shift;
  }
}

TEST(Scrambler, OutputPhaseCyclesOverFourCharacters) {
  // Each output character at phase p sits at an alphabet position congruent to p mod 4.
  const std::string encoded = IdleGameManager::Encode("some save text|x=1", kKey);
  ASSERT_EQ(encoded.size(), 36u);
  for (size_t j = 0; j < encoded.size(); ++j)
    EXPECT_EQ(IdleGameManager::GetNFromB64(encoded[j]) % 4, static_cast<int>(j % 4)) << j;
}

TEST(Scrambler, NonAsciiCharactersRoundTripWhenTheyFit) {
  // "é" is one UTF-16 unit (0xE9), which still fits in 8 bits with this key.
  const std::string text = "Ren\xC3\xA9";
  const std::string encoded = IdleGameManager::Encode(text, kKey);
  EXPECT_EQ(encoded.size(), 8u);
  EXPECT_EQ(IdleGameManager::Decode(encoded, kKey), text);
  // 0xFF ^ 'A' + 1 = 191.
  EXPECT_EQ(IdleGameManager::Decode(IdleGameManager::Encode("\xC3\xBF", "A"), "A"), "\xC3\xBF");
}

TEST(Scrambler, EncodeRefusesWhatDoesNotFitAndAnEmptyKey) {
  struct Case {
    std::string data, key;
  };
  for (const Case& c : {Case{"abc", ""},
                        Case{"\xE2\x82\xAC", kKey},             // the euro sign, far above 8 bits
                        Case{"x", std::string(300, 'k')}}) {  // a key this long never fits
    LogCapture cap;
    EXPECT_EQ(IdleGameManager::Encode(c.data, c.key), "") << c.data;
    EXPECT_TRUE(cap.Contains("Encode refused")) << c.data;
  }
}

TEST(Scrambler, DamagedInputStillDecodesWithinItsTables) {
  const std::string encoded = IdleGameManager::Encode("gameversion=1.000", kKey);
  // Odd length: the last half byte is dropped.
  EXPECT_EQ(IdleGameManager::Decode(encoded + "p", kKey), "gameversion=1.000");
  EXPECT_EQ(IdleGameManager::Decode(encoded.substr(0, encoded.size() - 1), kKey), "gameversion=1.00");
  // Characters outside the alphabet, out of phase, and the alphabet's 65th character read
  // as four zero bits, so each pair below is the byte 0, as "pp" (position 0 twice) is.
  const std::string last(1, IdleGameManager::_b64()[64]);
  for (const std::string& bad : {std::string("!!"), std::string("=="), last + "p", std::string("\xC3\xA9\xC3\xA9"),
                                 std::string("kp")}) {
    const std::string decoded = IdleGameManager::Decode(bad, kKey);
    EXPECT_EQ(decoded, IdleGameManager::Decode("pp", kKey)) << bad;
  }
  LogCapture cap;
  EXPECT_EQ(IdleGameManager::Decode(encoded, ""), "");
  EXPECT_TRUE(cap.Contains("Decode refused"));
}

// What Decode says about its input: clean only for text exactly as Encode writes it.
TEST(Scrambler, DecodeReportsWhetherEveryCharacterNibbleAndByteWasInRange) {
  const std::string encoded = IdleGameManager::Encode("gameversion=1.000", kKey);
  const std::string& alphabet = IdleGameManager::_b64();
  auto replaced = [&](size_t at, char c) {
    std::string s = encoded;
    s[at] = c;
    return s;
  };
  struct Case {
    const char* what;
    std::string data;
    bool clean;
  };
  const Case cases[] = {
      {"as written", encoded, true},
      {"empty", "", true},
      {"a trailing half byte", encoded + "p", false},
      {"outside the alphabet", replaced(3, '!'), false},
      {"out of phase", replaced(0, alphabet[1]), false},
      {"the 65th character", replaced(0, alphabet[64]), false},
      {"a byte below the key length", replaced(0, alphabet[0]), false},  // high nibble 0
  };
  for (const Case& c : cases) {
    bool clean = !c.clean;
    SaveScrambler::Decode(c.data, kKey, &clean);
    EXPECT_EQ(clean, c.clean) << c.what;
  }
  // A byte Encode never writes reads as "?", which encodes again at any position.
  EXPECT_EQ(SaveScrambler::Decode(replaced(0, alphabet[0]), kKey).substr(0, 2), "?a");
}

// Each character of a real save damaged in turn, to a character that breaks its nibble and
// to one outside the alphabet: what decodes always encodes again, and is never clean.
TEST(Scrambler, EverySingleCharacterDamageOfASaveDecodesToTextThatEncodesAgain) {
  PlayerSettings record;
  record.stringTalentTree = "ATK101DEF203";
  record.stringWeaponColors = "RED00101";
  const std::string save = SaveString::Scramble(SaveString::Write(record));
  ASSERT_FALSE(save.empty());
  const std::string& alphabet = IdleGameManager::_b64();
  size_t refusedBefore = 0;
  // The first 400 characters put every phase under every key position many times over.
  ASSERT_GT(save.size(), 400u);
  for (size_t j = 0; j < 400; ++j) {
    for (char damage : {alphabet[j % 4], '!'}) {
      if (save[j] == damage) continue;
      std::string damaged = save;
      damaged[j] = damage;
      bool clean = true;
      const std::string plain = SaveScrambler::Decode(damaged, kKey, &clean);
      // A high nibble of 0 makes a byte below the key length; an odd position given
      // another in-phase character may spell another character, which nothing can tell.
      if (damage == '!' || j % 2 == 0) {
        EXPECT_FALSE(clean) << "position " << j << " damaged to " << damage;
      }
      LogCapture quiet;
      if (SaveScrambler::Encode(plain, kKey).empty()) ++refusedBefore;
    }
  }
  EXPECT_EQ(refusedBefore, 0u) << "damaged saves that could never be saved again";
}

TEST(Scrambler, TextsBoundForTheSaveKeepOnlyWhatTheScramblerCarriesEverywhere) {
  struct Case {
    std::string text, carried;
  };
  const Case cases[] = {
      {"ATK101|x;y=z", "ATK101|x;y=z"},
      {"", ""},
      {"Ren\xC3\xA9", "Ren\xC3\xA9"},              // "é" fits at every position of the save key
      {"\xC3\x89T\xC3\x89", "?T?"},                 // "É" does not at some
      {"\xE2\x82\xAC" "5", "?5"},                    // the euro sign, above 8 bits
      {"a\xF0\x9F\x9A\x80" "b", "a?b"},               // one "?" for a character of two UTF-16 units
      {std::string("x\xFFy"), "x?y"},                 // not UTF-8
  };
  for (const Case& c : cases) {
    const std::string carried = SaveString::CarriedText(c.text);
    EXPECT_EQ(carried, c.carried) << c.text;
    // Wherever it lands in a save string, the carried text encodes and reads back.
    for (size_t shift = 0; shift < kKey.size(); ++shift) {
      const std::string text = std::string(shift, 'x') + carried;
      EXPECT_EQ(SaveScrambler::Decode(SaveScrambler::Encode(text, kKey), kKey), text) << c.text << " @" << shift;
    }
  }
}

TEST(Scrambler, HelpersFollowTheirBitRules) {
  EXPECT_EQ(IdleGameManager::DecToBinary(0, 4), "0000");
  EXPECT_EQ(IdleGameManager::DecToBinary(-3, 8), "00000000");
  EXPECT_EQ(IdleGameManager::DecToBinary(5, 8), "00000101");
  EXPECT_EQ(IdleGameManager::DecToBinary(300, 8), "100101100");
  EXPECT_EQ(IdleGameManager::BinToDec("00000101"), 5);
  EXPECT_EQ(IdleGameManager::BinToDec("1111"), 15);
  {
    LogCapture cap;
    EXPECT_EQ(IdleGameManager::BinToDec("10a"), 0);
  }
  const std::string& alphabet = IdleGameManager::_b64();
  EXPECT_EQ(IdleGameManager::GetB64FromN(0), std::string(1, alphabet[0]));
  EXPECT_EQ(IdleGameManager::GetB64FromN(64), std::string(1, alphabet[64]));
  for (int n : {65, 66, -1}) EXPECT_EQ(IdleGameManager::GetB64FromN(n), "=") << n;
  EXPECT_EQ(IdleGameManager::GetNFromB64(alphabet[17]), 17);
  EXPECT_EQ(IdleGameManager::GetNFromB64('='), -1);
}

}  // namespace
