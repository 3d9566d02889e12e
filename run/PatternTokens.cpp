/*
 * Splits a pattern string and rewrites its family tokens in place, so list order and length
 * survive for cyclic lookup.
 */
#include "run/PatternTokens.h"

#include "core/TextSplit.h"

std::vector<std::string> PatternTokens::Expand(const std::string& pattern, int biomeLevel) {
  std::vector<std::string> tokens = SplitText(pattern, '|');
  for (std::string& token : tokens) {
    const bool hunter = token.find("Hu") != std::string::npos;
    const bool hammer = !hunter && token.find("Ha") != std::string::npos;
    if ((!hunter && !hammer) || token.size() < 4) continue;
    const bool hard = biomeLevel >= (hunter ? kHunterHardLevel : kHammerHardLevel);
    // Digits come from positions 2 and 3, wherever the family letters matched; "Hu07xy" at level
    // 31 gives "Hunter07_1".
    token = std::string(hunter ? "Hunter" : "Hammer") + token.substr(2, 2) + (hard ? "_1" : "_0");
  }
  return tokens;
}

std::string PatternTokens::TokenAt(const std::vector<std::string>& tokens, int k) {
  if (tokens.empty() || k < 0) return std::string();
  // With three tokens, k = 7 gives index 1; the empty check above prevents modulo by zero.
  return tokens[static_cast<size_t>(k) % tokens.size()];
}
