/*
 * Turns the leaderboard service's text into checked entries. ReadEntry splits an entry at '|',
 * refuses it with a fault text if a number is malformed or out of range, and decodes the name
 * last. FirstEntryScore reads only the score of the first entry, up to the first ';'.
 */
#include "hub_ui/LeaderBoardReply.h"

#include <cstdio>

#include "platform/Numerics.h"
#include "platform/Utf.h"

namespace LeaderBoardReply {
namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr size_t kFieldCount = 11;
// A character code has at most five digits ("65535").
constexpr size_t kLongestCode = 5;

// UTF-16 writes a character above 0xFFFF as a high unit followed by a low one; either alone is not
// valid text.
bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// A whole number as the service writes it: an optional '-' and digits, within the int range.
bool ReadInt(const std::string& text, int& out) {
  const bool negative = !text.empty() && text[0] == '-';
  // Checked before the parse so that " 5" or "+5" is refused whatever the parser accepts. A lone
  // '-' fails too, as nothing is left after it.
  if (!AllDigits(negative ? text.substr(1) : text)) return false;
  return Numerics::TryParseInt(text, out);
}

// Pairs joined, lone halves and control characters replaced, in one pass over the units.
std::u16string Clean(const std::u16string& units) {
  std::u16string out;
  out.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    if (IsHigh(u) && i + 1 < units.size() && IsLow(units[i + 1])) {
      out.push_back(u);
      out.push_back(units[++i]);
    } else if (IsHigh(u) || IsLow(u) || u < 32 || u == 0x7F) {
      out.push_back(kReplacement);
    } else {
      out.push_back(u);
    }
  }
  return out;
}

// The limit counts UTF-16 units. If the cut falls inside a pair, its high half goes too: with a
// limit of 5 and a pair at units 4 and 5, four units remain.
std::u16string Cut(std::u16string units, size_t limit) {
  if (units.size() <= limit) return units;
  units.resize(limit);
  if (!units.empty() && IsHigh(units.back())) units.pop_back();
  return units;
}

}  // namespace

// Empty parts are kept, so field positions hold: "x||y" gives "x", "" and "y", and an empty text
// gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    if (at == std::string::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

// The name arrives as decimal UTF-16 codes joined by 'a': "72a105" is "Hi", and "55357a56832" is
// one character, whose two halves Clean keeps together.
std::string DecodeName(const std::string& field, size_t limit) {
  std::u16string units;
  for (const std::string& part : Split(field, 'a')) {
    if (part.size() > 1 && part[0] == '-' && AllDigits(part.substr(1))) {
      units.push_back(kReplacement);  // a negative code
    } else if (AllDigits(part)) {
      int code = -1;
      // A longer run of digits skips the parse and leaves -1, which ends as the replacement
      // character just like 70000 or a control code.
      if (part.size() <= kLongestCode) Numerics::TryParseInt(part, code);
      units.push_back(code >= 32 && code <= 65535 ? static_cast<char16_t>(code) : kReplacement);
    } else {
      units += Utf::Utf8ToUtf16(part);  // not a number: kept as typed
    }
    // Never build more than the line can show (a reply may hold a huge name).
    if (units.size() > limit + 1) break;
  }
  return Utf::Utf16ToUtf8(Cut(Clean(units), limit));
}

// Each early return leaves the line's action at its default; Show is set only after all the checks
// have passed.
Line ReadEntry(const std::string& entry, int skinCount, int weaponCount) {
  Line line;
  const std::vector<std::string> fields = Split(entry, '|');
  if (fields.size() < kFieldCount) {
    line.fault = "Line for leaderBoard are too short";
    return line;
  }
  Entry& e = line.entry;
  bool parsed = ReadInt(fields[0], e.skin) && ReadInt(fields[10], e.rank) && ReadInt(fields[8], e.score) &&
                ReadInt(fields[9], e.distance);
  for (size_t i = 0; i < e.weapons.size() && parsed; ++i) parsed = ReadInt(fields[1 + i], e.weapons[i]);
  if (!parsed) {
    line.fault = "a field of the entry is not a whole number";
    return line;
  }
  if (e.skin < 0 || e.rank < 0) {
    line.fault = "Rank or Skin is inferior to zero, continue loop";
    return line;
  }
  // The counts bound the indexes from above: with 5 skins, 0 to 4 are accepted.
  if (e.skin >= skinCount) {
    line.fault = "the ship skin " + std::to_string(e.skin) + " is not known";
    return line;
  }
  for (int w : e.weapons) {
    if (w < 0 || w >= weaponCount) {
      line.fault = "the weapon " + std::to_string(w) + " is not known";
      return line;
    }
  }
  e.name = DecodeName(fields[7]);
  line.action = Line::Action::Show;
  return line;
}

// Nine fields are enough here, since the score is field 8. A score of 0 or less, or one that
// cannot be read, counts as no score.
ScoreState FirstEntryScore(const std::string& reply) {
  const std::string first = reply.substr(0, reply.find(';'));
  const std::vector<std::string> fields = Split(first, '|');
  int score = 0;
  if (fields.size() < 9 || !ReadInt(fields[8], score)) return ScoreState::NoScore;
  return score >= 1 ? ScoreState::HasScore : ScoreState::NoScore;
}

}  // namespace LeaderBoardReply
