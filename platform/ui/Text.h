// A label: its string, colour and font size. With rich text on, <color=...> and <size=n>
// tags in the string style parts of it; with it off (names typed by other players) tags are
// shown as typed. Labels do not catch touches unless told to.
#pragma once
#include <string>

#include "platform/ui/Graphic.h"

class Text : public Graphic {
  GAME_COMPONENT(Text)
public:
  Text() : Graphic(false) {}

  const std::string& text() const { return text_; }
  void SetText(const std::string& text) { text_ = text; }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  bool supportRichText() const { return supportRichText_; }
  void SetSupportRichText(bool rich) { supportRichText_ = rich; }
  // A label that stays on one line (a name): drawn smaller to fit its width, down to half its
  // font size, then cut with an ellipsis when it still does not fit, in its own colour.
  bool fitOnOneLine() const { return fitOnOneLine_; }
  void SetFitOnOneLine(bool fit) { fitOnOneLine_ = fit; }

  // What the player reads: the string without its rich-text tags (as is when rich text is off).
  std::string plainText() const;

private:
  std::string text_;
  int fontSize_ = 14;
  bool supportRichText_ = true;
  bool fitOnOneLine_ = false;
};
