/*
 * Copies the pattern in a single pass, so braces inside an inserted argument are never read as
 * places.
 */
#include "core/TextFormat.h"

namespace TextFormat {

std::string Format(const std::string& pattern, const std::vector<std::string>& arguments) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // Tested before the places, so "{{0}}" gives "{0}".
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      size_t j = i + 1;
      size_t index = 0;
      bool digits = false;
      // At most six digits are read, so the index cannot overflow; a longer number stays as
      // written.
      while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && j - i <= 6) {
        index = index * 10 + static_cast<size_t>(pattern[j] - '0');
        digits = true;
        ++j;
      }
      if (digits && j < pattern.size() && pattern[j] == '}' && index < arguments.size()) {
        out += arguments[index];
        i = j;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace TextFormat
