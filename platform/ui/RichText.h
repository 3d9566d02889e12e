// Reads the rich-text tags of labels: <color=#rrggbbaa> (or #rrggbb, or a colour name),
// <size=n> (held to kLargestSize), <b> and <i>, each closed by its </...>. A tag that is
// malformed, unknown or never closed is shown as typed, as the label would show it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Color.h"

struct RichTextRun {
  std::string text;
  std::optional<Color> color;
  std::optional<int> size;
  bool bold = false;
  bool italic = false;
};

class RichText {
public:
  // <size=n> above this is taken as this.
  static constexpr int kLargestSize = 200;
  // The string cut into runs of one style, in order; adjacent text of the same style is joined.
  static std::vector<RichTextRun> Parse(const std::string& text);
  // The text without its tags.
  static std::string Strip(const std::string& text);
};
