/*
 * Checks number parsing and formatting, an insertion-ordered map, and conversion between UTF-8 and
 * UTF-16. Most tests run a table of inputs through one function, with refused input listed beside
 * accepted input, so the tables mark the limits of each format. Failed parses must leave the
 * caller's variable alone, and malformed text must turn into replacement characters. One test
 * changes the process-wide locale and has to put it back.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "platform/Numerics.h"
#include "platform/OrderedMap.h"
#include "platform/Utf.h"

TEST(Numerics, RoundHalfEven) {
  // Ties go to the even neighbour, and results beyond the range of int stop at INT_MAX or INT_MIN.
  const std::pair<double, int> cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},  {3.5, 4},       {-0.5, 0},
                                          {-1.5, -2}, {-2.5, -2}, {2.49, 2}, {2.51, 3},      {-7.0, -7},
                                          {1e12, INT_MAX},        {-1e12, INT_MIN},          {2147483647.4, INT_MAX}};
  for (auto [in, expected] : cases) EXPECT_EQ(Numerics::RoundHalfEven(in), expected) << in;
  EXPECT_EQ(Numerics::RoundHalfEven(std::nan("")), 0);
  EXPECT_EQ(Numerics::RoundHalfEvenF(4.5f), 4.0f);
  EXPECT_EQ(Numerics::RoundHalfEvenF(-5.5f), -6.0f);
  // The largest odd whole number a float can hold at this spacing. Adding 0.5 and flooring would
  // give 16777216, because the sum cannot be represented.
  EXPECT_EQ(Numerics::RoundHalfEvenF(16777215.0f), 16777215.0f);
}

TEST(Numerics, TryParseIntIsLenientOnlyAboutSignAndSpaces) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  // Surrounding spaces, tabs, leading zeros and one sign are accepted. One past either limit of
  // int fails instead of being cut to fit.
  const Case cases[] = {
      {"42", true, 42},           {"  -17\t", true, -17},   {"+8", true, 8},
      {"007", true, 7},           {"2147483647", true, INT_MAX}, {"-2147483648", true, INT_MIN},
      {"2147483648", false, 0},   {"-2147483649", false, 0}, {"99999999999999999999", false, 0},
      {"", false, 0},             {"   ", false, 0},       {"+", false, 0},
      {"-", false, 0},            {"+-1", false, 0},       {"1 2", false, 0},
      {"12a", false, 0},          {"1.0", false, 0},       {"1,000", false, 0},
      {"0x10", false, 0},         {"- 1", false, 0},
  };
  for (const Case& c : cases) {
    // A value found nowhere in the table, so any write during a failed parse shows up.
    int out = -999;
    EXPECT_EQ(Numerics::TryParseInt(c.text, out), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(out, c.ok ? c.value : -999) << '"' << c.text << '"';
  }
  int64_t big = 0;
  EXPECT_TRUE(Numerics::TryParseInt64("-9223372036854775808", big));
  EXPECT_EQ(big, INT64_MIN);
  EXPECT_TRUE(Numerics::TryParseInt64(" 9223372036854775807 ", big));
  EXPECT_EQ(big, INT64_MAX);
  EXPECT_FALSE(Numerics::TryParseInt64("9223372036854775808", big));
  // The fallback is returned only when parsing fails; " 6 " parses and ignores it.
  EXPECT_EQ(Numerics::ParseIntOr("x", 5), 5);
  EXPECT_EQ(Numerics::ParseIntOr(" 6 ", 5), 6);
}

TEST(Numerics, TryParseFloatLenient) {
  struct Case {
    const char* text;
    bool ok;
    float value;
  };
  // A comma counts as the decimal separator, never as grouping, and only one separator may appear:
  // "1,5" is 1.5 but "1,000,000" fails. Too small a number becomes 0, while too large a one is
  // refused.
  const Case cases[] = {
      {"1.5", true, 1.5f},    {"1,5", true, 1.5f},    {" -2.25 ", true, -2.25f}, {"+3", true, 3.0f},
      {".5", true, 0.5f},     {"5.", true, 5.0f},     {"1e3", true, 1000.0f},    {"2.5E-2", true, 0.025f},
      {"1,5e+1", true, 15.0f}, {"0.000", true, 0.0f}, {"1e-60", true, 0.0f},     {"123456789", true, 123456789.0f},
      {"", false, 0},         {" ", false, 0},        {".", false, 0},           {"-", false, 0},
      {"1.2.3", false, 0},    {"1,2.3", false, 0},    {"1e", false, 0},          {"1e+", false, 0},
      {"e5", false, 0},       {"1 5", false, 0},      {"nan", false, 0},         {"inf", false, 0},
      {"1e60", false, 0},     {"0x1p3", false, 0},    {"1,000,000", false, 0},   {"(1)", false, 0},
      {"1-", false, 0},       {"--1", false, 0},      {"1.5f", false, 0},
  };
  for (const Case& c : cases) {
    float out = -999.0f;
    EXPECT_EQ(Numerics::TryParseFloatLenient(c.text, out), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(out, c.ok ? c.value : -999.0f) << '"' << c.text << '"';
  }
}

TEST(Numerics, FloatTextIgnoresTheProcessLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied at once, because a later setlocale call may overwrite the string that the pointer
  // refers to.
  std::string saved = previous ? previous : "C";
  // A failed setlocale changes nothing, so skipping here leaves the locale as it was.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma installed";
  float out = 0;
  bool parsed = Numerics::TryParseFloatLenient("1.25", out);
  std::string text = Numerics::FormatFixed3(1.25f);
  // Restored before the checks, so that failure messages and later tests use the original locale.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_TRUE(parsed);
  EXPECT_EQ(out, 1.25f);
  EXPECT_EQ(text, "1.250");
}

TEST(Numerics, FormatFixed3) {
  // A value that rounds to zero loses its minus sign, so -0.0004 prints as "0.000".
  const std::pair<float, const char*> cases[] = {
      {1.0f, "1.000"},      {0.0f, "0.000"},     {-0.0f, "0.000"},     {-0.0004f, "0.000"},
      {-1.5f, "-1.500"},    {2.0f / 3, "0.667"}, {1234567.0f, "1234567.000"}, {0.0006f, "0.001"},
      {-12.3456f, "-12.346"},
  };
  for (auto [in, expected] : cases) EXPECT_EQ(Numerics::FormatFixed3(in), expected) << in;
  EXPECT_EQ(Numerics::FormatFixed3(std::nanf("")), "NaN");
  EXPECT_EQ(Numerics::FormatFixed3(-std::numeric_limits<float>::infinity()), "-Infinity");
  // A tie goes to the even digit here too, giving "2" and not "3".
  EXPECT_EQ(Numerics::FormatFloat(2.5f, 0), "2");
  EXPECT_EQ(Numerics::FormatFloat(0.125f, 1), "0.1");
  EXPECT_EQ(Numerics::FormatFloat(-0.01f, 1), "0.0");
  // A negative number of decimals counts as none, so 1.5 becomes "2".
  EXPECT_EQ(Numerics::FormatFloat(1.5f, -3), "2");
  EXPECT_EQ(Numerics::FormatInt(-1234567890123LL), "-1234567890123");
}

TEST(OrderedMap, KeepsInsertionOrder) {
  OrderedMap<std::string, int> m;
  m["b"] = 1;
  m.Set("a", 2);
  m.Insert("c", 3);
  // False means the key was already there; its value changes from 1 to 10 without moving it.
  EXPECT_FALSE(m.Set("b", 10));  // keeps its place
  EXPECT_EQ(m.Keys(), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(*m.Find("b"), 10);

  EXPECT_TRUE(m.Erase("b"));
  EXPECT_FALSE(m.Erase("b"));
  EXPECT_EQ(m.Find("b"), nullptr);
  EXPECT_EQ(*m.Find("c"), 3);  // index of later entries follows the erase
  m["b"] = 4;                  // back at the end
  EXPECT_EQ(m.Keys(), (std::vector<std::string>{"a", "c", "b"}));

  std::string order;
  // Binding by reference makes the addition write into the map, which the check of Values below
  // relies on: 2, 3 and 4 become 102, 103 and 104.
  for (auto& [key, value] : m) {
    order += key;
    value += 100;
  }
  EXPECT_EQ(order, "acb");
  EXPECT_EQ(m.Values(), (std::vector<int>{102, 103, 104}));
  EXPECT_TRUE(m.Contains("a"));
  m.Clear();
  EXPECT_EQ(m.Size(), 0u);
  EXPECT_FALSE(m.Contains("a"));
}

TEST(Utf, RoundTripsWithSurrogatePairs) {
  const std::string text = "A\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80";  // A, e acute, a CJK sign, an emoji
  std::u16string wide = Utf::Utf8ToUtf16(text);
  // The emoji is U+1F600. Less 0x10000 that leaves 0xF600, whose upper ten bits give 0xD83D and
  // lower ten 0xDE00, so four characters take five units.
  EXPECT_EQ(wide, (std::u16string{u'A', 0x00E9, 0x65E5, 0xD83D, 0xDE00}));
  EXPECT_EQ(Utf::Utf16Length(text), 5u);
  EXPECT_EQ(Utf::Utf16ToUtf8(wide), text);
  EXPECT_EQ(Utf::Utf16Length(""), 0u);
}

TEST(Utf, MalformedInputBecomesReplacementCharacters) {
  const char16_t R = 0xFFFD;
  struct Case {
    std::string utf8;
    std::u16string expected;
  };
  // A cut-off but so far valid sequence becomes one replacement, while in overlong, surrogate and
  // out-of-range forms each byte gets its own. Some literals are split so that a following letter
  // is not read as part of the hex escape.
  const Case cases[] = {
      {"a\x80" "b", {u'a', R, u'b'}},          // stray continuation byte
      {"\xC3", {R}},                           // truncated at the end
      {"\xE6\x97" "x", {R, u'x'}},             // truncated before the next character
      {"\xC0\xAF", {R, R}},                    // overlong slash
      {"\xED\xA0\x80", {R, R, R}},             // an encoded surrogate
      {"\xF4\x90\x80\x80", {R, R, R, R}},      // above U+10FFFF
      {"\xFF", {R}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf::Utf8ToUtf16(c.utf8), c.expected);
    // The length function must count replacements exactly as the conversion writes them.
    EXPECT_EQ(Utf::Utf16Length(c.utf8), c.expected.size());
  }
  const std::string replacement = "\xEF\xBF\xBD";
  // Half a surrogate pair is replaced on its own, and the ordinary character beside it is kept.
  EXPECT_EQ(Utf::Utf16ToUtf8(u"a\xD83D" "b"), "a" + replacement + "b");     // high surrogate alone
  EXPECT_EQ(Utf::Utf16ToUtf8(std::u16string{0xDE00, u'c'}), replacement + "c");  // low surrogate first
  EXPECT_EQ(Utf::Utf16ToUtf8(std::u16string{0xD83D}), replacement);          // high surrogate at the end
}
