// Expanding a biome's pattern string into trigger types: tokens joined by "|"; "HuNN"
// becomes "HunterNN_0" below level 31 and "HunterNN_1" from it, "HaNN" becomes
// "HammerNN_0" below level 7 and "HammerNN_1" from it; other tokens pass as written.
#pragma once
#include <string>
#include <vector>

namespace PatternTokens {

// Level bands of the two families: the difficulty digit is 1 from these levels on.
constexpr int kHunterHardLevel = 31;
constexpr int kHammerHardLevel = 7;

// The expanded tokens. A "Hu" or "Ha" token shorter than four characters has no number to
// take and passes unchanged (its trigger reports that it has no action).
std::vector<std::string> Expand(const std::string& pattern, int biomeLevel);
// Token k of the list, taken cyclically; empty for an empty list.
std::string TokenAt(const std::vector<std::string>& tokens, int k);

}  // namespace PatternTokens
