/*
 * Cuts the text in one pass, starting with one piece, so empty text gives one empty piece.
 */
#include "core/TextSplit.h"

std::vector<std::string> SplitText(const std::string& text, char separator) {
  std::vector<std::string> pieces(1);
  for (char c : text) {
    if (c == separator)
      pieces.emplace_back();
    else
      pieces.back() += c;
  }
  return pieces;
}
