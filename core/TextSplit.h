// Splitting stored text at a separator character, keeping empty pieces (a separator at the
// end gives an empty last piece), as the mission strings and pattern strings are read.
#pragma once
#include <string>
#include <vector>

std::vector<std::string> SplitText(const std::string& text, char separator);
