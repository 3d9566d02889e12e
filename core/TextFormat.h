// Fills the numbered places of a text ("Complete {0} to unlock"): each {n} becomes argument
// n. A place without its argument stays as written and an extra argument is left out, so a
// text table that disagrees with the code never stops the game.
#pragma once
#include <string>
#include <vector>

namespace TextFormat {

// "{{" and "}}" write single braces.
std::string Format(const std::string& pattern, const std::vector<std::string>& arguments);
inline std::string Format(const std::string& pattern, const std::string& argument) {
  return Format(pattern, std::vector<std::string>{argument});
}

}  // namespace TextFormat
