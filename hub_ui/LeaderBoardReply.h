// Reads the web service's leaderboard reply (entries joined by ";", fields joined by "|").
// The reply is other players' input: anything out of the tables hides its line, names are
// decoded safely, and the raw text is logged with its control characters escaped.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace LeaderBoardReply {

// The longest name a board line shows, in UTF-16 units (a pair is never cut).
inline constexpr size_t kNameLimit = 16;
// The service's answer when it cannot read its database (or the device is refused).
inline constexpr const char* kDatabaseError = "DATABASE_CONNEXION_ERROR";

struct Entry {
  int skin = 0;
  std::array<int, 6> weapons{};
  std::string name;
  int score = 0;
  int distance = 0;
  int rank = 0;
};

// What one entry does to its board line.
struct Line {
  enum class Action { Show, Hide } action = Action::Hide;
  Entry entry;
  // Why the line is hidden, for the log (empty when shown).
  std::string fault;
};

// What the first entry's score says about the board as a whole.
enum class ScoreState { HasScore, NoScore };

std::vector<std::string> Split(const std::string& text, char separator);
// One entry against the tables it indexes: `skinCount` ship skins and `weaponCount` weapon
// colours.
Line ReadEntry(const std::string& entry, int skinCount, int weaponCount);
// Field 7: decimal character codes joined by "a". A code outside 32 to 65535 (negative,
// too long, a control character) or a lone surrogate shows as U+FFFD, a surrogate pair is
// joined; a part that is not a number is kept as typed, its control characters replaced.
// The result is cut to `limit` UTF-16 units.
std::string DecodeName(const std::string& field, size_t limit = kNameLimit);
// Field 8 of the first entry: a whole number of 1 or more is a score; anything else
// (missing, empty, 0, negative, not a number) counts as no score.
ScoreState FirstEntryScore(const std::string& reply);

}  // namespace LeaderBoardReply
