/*
 * Gives a label's readable string, parsing tags only when rich text is on.
 */
#include "platform/ui/Text.h"

#include "platform/ui/RichText.h"

std::string Text::plainText() const { return supportRichText_ ? RichText::Strip(text_) : text_; }
