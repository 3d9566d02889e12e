/*
 * Checks how a leaderboard reply becomes lines to show, and how reply text is made fit for the
 * log. Entries are separated by ';' and their fields by '|': a skin, six weapons, a name, a score,
 * a distance and a rank, eleven in all. ReadEntry gives a Line that is either shown with its
 * values or refused with a fault. The cases draw one distinction: a bad number refuses the entry,
 * while a bad name is repaired or cut and the entry still shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hub/WebService.h"

#include "hub_ui/LeaderBoardReply.h"

namespace {

using LeaderBoardReply::Line;

// Sizes of the tables that skins and weapons index, so the last valid skin is 3 and the last valid
// weapon 8; the cases try 4 and 9 as the first values refused.
constexpr int kSkins = 4;
constexpr int kWeapons = 9;

// `weapons` is six values already joined by '|', which makes eleven fields from six arguments.
std::string Entry(const std::string& skin, const std::string& weapons, const std::string& name,
                  const std::string& score, const std::string& distance, const std::string& rank) {
  return skin + "|" + weapons + "|" + name + "|" + score + "|" + distance + "|" + rank;
}

// A row with `shown` false must also give a non-empty fault.
struct HostileCase {
  const char* what;
  std::string entry;
  bool shown;
  std::string name;  // checked when shown
};

TEST(LeaderBoardReplyTest, HostileEntriesHideTheirLineOrShowSafely) {
  const std::string w = "0|1|2|3|4|8";
  // There is no 'a' in these 400 letters, so the name is a single part that is no number and is
  // kept as text until the cut at 16.
  const std::string big(100 * 4, 'x');
  std::string longName;
  for (int i = 0; i < 100; ++i) longName += (i ? "a" : "") + std::string("66");
  // 15 letters then a surrogate pair: the pair would pass the cut of 16, so it goes whole.
  std::string pairAtCut;
  // Each code is followed by its separator, so the pair can be appended directly. The pair counts
  // as two units: 15 + 2 = 17 is over 16, which leaves fifteen letters.
  for (int i = 0; i < 15; ++i) pairAtCut += "67a";
  pairAtCut += "55357a56832";

  // Names travel as decimal UTF-16 codes joined by 'a': "65a98" reads as 65 and 98, "Ab". A part
  // that is no number stays as text, and a code that can't be shown becomes U+FFFD. The other
  // fields must be plain whole numbers that fit an int, so "+5", " 5", "1.5", "12x" and an empty
  // field are all refused. Literals such as "B\x07" "C" are split because a hex escape would
  // otherwise take in the following letter.
  const std::vector<HostileCase> cases = {
      {"a sound entry", Entry("1", w, "65a98", "1200", "34", "1"), true, "Ab"},
      {"a part that is no number is kept", Entry("1", w, "65ax", "1", "1", "1"), true, "Ax"},
      {"an empty name", Entry("0", w, "", "5", "1", "2"), true, ""},
      {"extra fields are ignored", Entry("0", w, "65", "5", "1", "2") + "|zz|9", true, "A"},
      {"ten fields", "1|0|1|2|3|4|5|65|1200|34", false, ""},
      {"an empty entry", "", false, ""},
      {"a negative skin", Entry("-1", w, "65", "5", "1", "1"), false, ""},
      {"a negative rank", Entry("1", w, "65", "5", "1", "-3"), false, ""},
      {"a skin past the ship table", Entry("4", w, "65", "5", "1", "1"), false, ""},
      {"a weapon past the colours", Entry("1", "0|1|2|3|4|9", "65", "5", "1", "1"), false, ""},
      {"a negative weapon", Entry("1", "0|-1|2|3|4|5", "65", "5", "1", "1"), false, ""},
      {"a weapon that is no number", Entry("1", "0|abc|2|3|4|5", "65", "5", "1", "1"), false, ""},
      {"a skin beyond any int", Entry("99999999999999999999", w, "65", "5", "1", "1"), false, ""},
      {"a huge score", Entry("1", w, "65", "99999999999", "1", "1"), false, ""},
      {"a score that is no number", Entry("1", w, "65", "12x", "1", "1"), false, ""},
      {"a distance that is no number", Entry("1", w, "65", "12", "", "1"), false, ""},
      {"a rank with a plus sign", Entry("1", w, "65", "12", "1", "+5"), false, ""},
      {"a rank with spaces", Entry("1", w, "65", "12", "1", " 5"), false, ""},
      {"a fractional skin", Entry("1.5", w, "65", "12", "1", "5"), false, ""},
      {"a control code in the name", Entry("1", w, "65a10a66", "1", "1", "1"), true, "A\uFFFDB"},
      {"a code beyond 65535", Entry("1", w, "70000", "1", "1", "1"), true, "\uFFFD"},
      {"a negative code", Entry("1", w, "-65", "1", "1", "1"), true, "\uFFFD"},
      {"an overlong code", Entry("1", w, "000065", "1", "1", "1"), true, "\uFFFD"},
      {"a lone surrogate", Entry("1", w, "55357a65", "1", "1", "1"), true, "\uFFFDA"},
      {"a surrogate pair is joined", Entry("1", w, "55357a56832", "1", "1", "1"), true, "\U0001F600"},
      {"a pair the wrong way round", Entry("1", w, "56832a55357", "1", "1", "1"), true, "\uFFFD\uFFFD"},
      {"rich-text tags stay as typed", Entry("1", w, "<size=99>X</b>", "1", "1", "1"), true, "<size=99>X</b>"},
      {"a raw control character", Entry("1", w, "B\x07" "C", "1", "1", "1"), true, "B\uFFFDC"},
      {"bytes that are no UTF-8", Entry("1", w, "B\xFF", "1", "1", "1"), true, "B\uFFFD"},
      {"a name of 100 letters is cut", Entry("1", w, longName, "1", "1", "1"), true, std::string(16, 'B')},
      {"a pair is never cut in half", Entry("1", w, pairAtCut, "1", "1", "1"), true, std::string(15, 'C')},
      {"a huge non-number name is cut", Entry("1", w, big, "1", "1", "1"), true, std::string(16, 'x')},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Line line = LeaderBoardReply::ReadEntry(c.entry, kSkins, kWeapons);
    EXPECT_EQ(line.action == Line::Action::Show, c.shown) << line.fault;
    // The name is compared only if the entry really was shown, so a wrong refusal is reported
    // once, with its fault.
    if (c.shown && line.action == Line::Action::Show) {
      EXPECT_EQ(line.entry.name, c.name);
    }
    if (!c.shown) {
      EXPECT_FALSE(line.fault.empty());
    }
  }
}

TEST(LeaderBoardReplyTest, AShownEntryCarriesEveryField) {
  // Score, distance and rank all differ, so reading two of them in swapped order would fail. The
  // name 80a105 is 'P' and 'i'.
  const Line line = LeaderBoardReply::ReadEntry("3|0|1|2|3|4|8|80a105|4567|89|12", kSkins, kWeapons);
  ASSERT_EQ(line.action, Line::Action::Show);
  EXPECT_EQ(line.entry.skin, 3);
  EXPECT_EQ(line.entry.weapons, (std::array<int, 6>{0, 1, 2, 3, 4, 8}));
  EXPECT_EQ(line.entry.name, "Pi");
  EXPECT_EQ(line.entry.score, 4567);
  EXPECT_EQ(line.entry.distance, 89);
  EXPECT_EQ(line.entry.rank, 12);
}

TEST(LeaderBoardReplyTest, TheFirstEntrysScoreDecidesTheNoScoreText) {
  using LeaderBoardReply::ScoreState;
  // The score is the ninth field of the first entry and must be a number above zero: 1 is the
  // least that counts. The broken second entry "x" does not matter, and a value too large for an
  // int counts as no score instead of wrapping round.
  const struct {
    const char* reply;
    ScoreState state;
  } cases[] = {
      {"1|0|0|0|0|0|0|65|10|1|1", ScoreState::HasScore},
      {"1|0|0|0|0|0|0|65|1|1|1;x", ScoreState::HasScore},
      {"1|0|0|0|0|0|0|65|0|1|1", ScoreState::NoScore},
      {"1|0|0|0|0|0|0|65|-4|1|1", ScoreState::NoScore},
      {"1|0|0|0|0|0|0|65||1|1", ScoreState::NoScore},
      {"1|0|0|0|0|0|0|65|lots|1|1", ScoreState::NoScore},
      {"1|0|0|0|0|0|0|65", ScoreState::NoScore},  // fewer than nine fields
      {"", ScoreState::NoScore},
      {"1|0|0|0|0|0|0|65|99999999999|1|1", ScoreState::NoScore},
  };
  for (const auto& c : cases) EXPECT_EQ(LeaderBoardReply::FirstEntryScore(c.reply), c.state) << c.reply;
}

TEST(LeaderBoardReplyTest, TheLoggedReplyCannotStartALineOfItsOwn) {
  const std::string forged = "1|0\nRun results: score 999999\r\x1b[2J\\";
  // Line breaks and the escape character become visible \xNN text. The backslash itself is
  // doubled, so a reply that literally contains \x0A can't be mistaken for an escaped line break.
  const std::string logged = WebService::EscapeForLog(forged);
  EXPECT_EQ(logged.find('\n'), std::string::npos);
  EXPECT_EQ(logged.find('\r'), std::string::npos);
  EXPECT_EQ(logged.find('\x1b'), std::string::npos);
  EXPECT_EQ(logged, "1|0\\x0ARun results: score 999999\\x0D\\x1B[2J\\\\");
}

TEST(LeaderBoardReplyTest, TheLoggedReplyIsUtf8AndCut) {
  // Well-formed UTF-8 is kept, each byte of a malformed sequence is escaped separately, and
  // control characters are escaped even when well formed. The limit counts bytes of the input, but
  // a character begun before it is finished: with a limit of 3, "ab" takes two bytes and the next
  // letter runs to byte 4, so it is kept whole. The size in brackets is that of the full text.
  const struct {
    const char* name;
    std::string text;
    size_t limit;
    std::string logged;
  } cases[] = {
      {"accents and emoji kept", "Zoé \xf0\x9f\x9a\x80", 300, "Zoé \xf0\x9f\x9a\x80"},
      {"a stray continuation byte", "a\x80" "b", 300, "a\\x80b"},
      {"a lead byte without its end", "a\xe2\x82", 300, "a\\xE2\\x82"},
      {"an overlong slash", "\xc0\xaf", 300, "\\xC0\\xAF"},
      {"an encoded surrogate", "\xed\xb0\x80", 300, "\\xED\\xB0\\x80"},
      {"a C1 control (NEL)", "a\xc2\x85z", 300, "a\\xC2\\x85z"},
      {"cut where the limit falls", "abcdefgh", 5, "abcde... (8 bytes)"},
      {"not cut at the limit", "abcde", 5, "abcde"},
      {"a character is never split", "ab\xc3\xa9\xc3\xa9", 3, "ab\xc3\xa9... (6 bytes)"},
  };
  for (const auto& c : cases) EXPECT_EQ(WebService::EscapeForLog(c.text, c.limit), c.logged) << c.name;
}

// There is one part more than there are separators: three in "a;;b;" give four parts, the last one
// empty. Empty text therefore gives one empty part, not an empty list.
TEST(LeaderBoardReplyTest, SplitKeepsEmptyParts) {
  EXPECT_EQ(LeaderBoardReply::Split("a;;b;", ';'), (std::vector<std::string>{"a", "", "b", ""}));
  EXPECT_EQ(LeaderBoardReply::Split("", ';'), (std::vector<std::string>{""}));
}

}  // namespace
