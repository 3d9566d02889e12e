/*
 * Turns a label's tagged string into runs of uniform style in three passes. Tokenize cuts the
 * string into text and tag tokens, MatchTags marks the tags that pair up, and Parse walks the
 * tokens with a stack of the styles in force. Each token keeps its raw spelling, so a tag left
 * unpaired goes back into the output as typed.
 */
#include "platform/ui/RichText.h"

#include <climits>

namespace {
enum class TokenKind { Text, Open, Close };

struct Token {
  TokenKind kind = TokenKind::Text;
  std::string name;  // tag name: "b", "i", "color", "size"
  std::string raw;   // as typed
  Color color;
  int size = 0;
  bool matched = false;
};

std::string Unquote(const std::string& value) {
  // Needs two characters, so that a lone quote is not taken as both ends of a pair.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// A size beyond the largest is drawn at the largest (a label never asks for a giant font).
bool ParseSize(const std::string& value, int& out) {
  if (value.empty()) return false;
  long long n = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
    // Tested at each digit, so n cannot overflow however long the string. 300 becomes 200, but
    // 3000000000 is refused and its tag stays text.
    if (n > INT_MAX) return false;
  }
  out = static_cast<int>(n > RichText::kLargestSize ? RichText::kLargestSize : n);
  return true;
}

// The text between '<' and '>' as a tag, when it is one.
bool ParseTag(const std::string& content, Token& tag) {
  if (content == "b" || content == "i") {
    tag.kind = TokenKind::Open;
    tag.name = content;
    return true;
  }
  if (content == "/b" || content == "/i" || content == "/color" || content == "/size") {
    tag.kind = TokenKind::Close;
    tag.name = content.substr(1);
    return true;
  }
  const size_t eq = content.find('=');
  if (eq == std::string::npos) return false;
  const std::string name = content.substr(0, eq);
  const std::string value = Unquote(content.substr(eq + 1));
  if (name == "color") {
    if (!Color::TryParseHtml(value, tag.color)) return false;
  } else if (name == "size") {
    if (!ParseSize(value, tag.size)) return false;
  } else {
    return false;
  }
  tag.kind = TokenKind::Open;
  tag.name = name;
  return true;
}

std::vector<Token> Tokenize(const std::string& text) {
  std::vector<Token> tokens;
  auto appendText = [&](const std::string& piece) {
    // Extends the last text token, so a run of plain characters makes one token.
    if (tokens.empty() || tokens.back().kind != TokenKind::Text) tokens.push_back({});
    tokens.back().raw += piece;
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      const size_t end = text.find('>', i + 1);
      if (end != std::string::npos) {
        Token tag;
        if (ParseTag(text.substr(i + 1, end - i - 1), tag)) {
          tag.raw = text.substr(i, end - i + 1);
          tokens.push_back(tag);
          i = end + 1;
          continue;
        }
      }
    }
    // A '<' that starts no tag is kept as one character and the scan resumes right after it: in
    // "<<b>" the first '<' is text and <b> is still found.
    appendText(std::string(1, text[i]));
    ++i;
  }
  return tokens;
}

// Pairs each closing tag with the innermost open tag of its name; the rest stay as text.
void MatchTags(std::vector<Token>& tokens) {
  std::vector<size_t> open;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind == TokenKind::Open) {
      open.push_back(i);
    } else if (tokens[i].kind == TokenKind::Close && !open.empty() && tokens[open.back()].name == tokens[i].name) {
      tokens[open.back()].matched = true;
      tokens[i].matched = true;
      open.pop_back();
    }
  }
}

bool SameStyle(const RichTextRun& a, const RichTextRun& b) {
  return a.color == b.color && a.size == b.size && a.bold == b.bold && a.italic == b.italic;
}
}  // namespace

std::vector<RichTextRun> RichText::Parse(const std::string& text) {
  std::vector<Token> tokens = Tokenize(text);
  MatchTags(tokens);

  // Points into tokens, which must not grow or move during the loop.
  std::vector<const Token*> styles;  // open tags in force, outermost first
  std::vector<RichTextRun> runs;
  for (const Token& token : tokens) {
    if (token.kind != TokenKind::Text && token.matched) {
      if (token.kind == TokenKind::Open)
        styles.push_back(&token);
      else
        styles.pop_back();
      continue;
    }
    RichTextRun run;
    // Outermost first, so an inner color or size overwrites an outer one.
    for (const Token* style : styles) {
      if (style->name == "color") run.color = style->color;
      if (style->name == "size") run.size = style->size;
      if (style->name == "b") run.bold = true;
      if (style->name == "i") run.italic = true;
    }
    // Joins text across tags that change nothing, and unmatched tags with the text around them.
    if (!runs.empty() && SameStyle(runs.back(), run)) {
      runs.back().text += token.raw;
    } else {
      run.text = token.raw;
      runs.push_back(run);
    }
  }
  return runs;
}

std::string RichText::Strip(const std::string& text) {
  std::string plain;
  for (const RichTextRun& run : Parse(text)) plain += run.text;
  return plain;
}
