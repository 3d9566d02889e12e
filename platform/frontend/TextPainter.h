// Labels through SDL2_ttf: rich-text runs (colour, size, bold, italic) laid out in words,
// wrapped to the label's width and centred in its rectangle. Rendered words are kept as
// textures while they are shown, so a steady interface costs no text rendering.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "platform/Color.h"

class TextPainter {
public:
  // The font files tried in order (Debian's DejaVu Sans, regular and bold).
  static const char* const kRegularFont;
  static const char* const kBoldFont;

  ~TextPainter() { Close(); }
  // False (labels not drawn, with a diagnostic once) when SDL2_ttf or the font is missing.
  bool Open(SDL_Renderer* renderer);
  void Close();

  // Draws a label in the target rectangle (pixels). `scale` turns font sizes into pixels.
  // `oneLine`: the text as one line in the label's colour, smaller (to half its size) and then
  // cut with an ellipsis until it fits the rectangle's width.
  void Draw(const std::string& text, bool richText, int fontSize, const Color& color, const SDL_FRect& rect,
            float scale, bool oneLine = false);
  // Drops textures not drawn for a while; call once a frame.
  void EndFrame();
  size_t cachedTextures() const { return cache_.size(); }
  // Labels whose layout is kept (drawn again as they were, without rendering or allocating).
  size_t cachedLayouts() const;

private:
  struct Piece {
    std::string text;
    TTF_Font* font;
    int style;
    SDL_Color color;
    int width, height;
    bool lineBreak;  // a new line starts before this piece
  };
  struct Cached {
    SDL_Texture* texture;
    int width, height;
    uint64_t lastFrame;
  };
  // A word of a laid-out label: its texture's key and its place from the label's corner.
  struct Placed {
    std::string key;
    float dx, dy;
  };
  struct Layout {
    bool richText, oneLine;
    int fontSize;
    SDL_Color color;
    float width, height, scale;
    std::vector<Placed> words;
    uint64_t lastFrame;
  };
  TTF_Font* Font(int pixelSize, bool bold);
  static std::string KeyOf(const Piece& piece);
  Cached* Texture(const Piece& piece, const std::string& key);
  // Draws a kept layout; false when it no longer fits or a texture of it was dropped.
  bool DrawKept(const std::string& text, bool richText, bool oneLine, int fontSize, const SDL_Color& color,
                const SDL_FRect& rect, float scale);
  // The label's words, measured (pieces_; empty without a font).
  void MeasureWords(const std::string& text, bool richText, int fontSize, const Color& color, float scale);
  // The one piece of a one-line label, fitted to `width` pixels; false without a font.
  bool FitOnOneLine(const std::string& text, bool richText, int fontSize, const Color& color, float width, float scale);

  SDL_Renderer* renderer_ = nullptr;
  bool ready_ = false;
  bool warned_ = false;
  uint64_t frame_ = 0;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::unordered_map<std::string, Cached> cache_;
  std::vector<Piece> pieces_;
  std::unordered_map<std::string, std::vector<Layout>> layouts_;
};
