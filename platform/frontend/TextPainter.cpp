/*
 * Draws text labels centred in a rectangle, keeping the rendered words as textures and the
 * finished layouts for later frames. Draw first tries a kept layout; failing that, the text is cut
 * into measured pieces in the shared pieces_, which Draw groups into lines, renders and remembers.
 * Layouts hold texture keys and offsets rather than textures, so both caches can expire
 * separately. Open must succeed before anything is drawn, and EndFrame moves on the frame count by
 * which unused entries are dropped.
 */
#include "platform/frontend/TextPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/frontend/DrawList.h"
#include "platform/ui/RichText.h"

const char* const TextPainter::kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const TextPainter::kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

namespace {
constexpr int kMaxPixelSize = 400;
// Counted in EndFrame calls: an entry last used in frame 10 survives until the count reaches 101,
// as 91 is the first difference above 90.
constexpr uint64_t kKeepFrames = 90;
}  // namespace

bool TextPainter::Open(SDL_Renderer* renderer) {
  renderer_ = renderer;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error("text: SDL2_ttf did not start (", TTF_GetError(), "); labels are not drawn");
    return ready_ = false;
  }
  ready_ = true;
  // Opening one font now shows at start whether the font file is usable; on success it stays in
  // fonts_ for later labels.
  if (!Font(14, false)) {
    ready_ = false;
    return false;
  }
  return true;
}

void TextPainter::Close() {
  // Textures belong to the renderer, so this has to run while the renderer still exists. Fonts are
  // closed before TTF_Quit, which ends the library they depend on.
  for (auto& [key, cached] : cache_) SDL_DestroyTexture(cached.texture);
  cache_.clear();
  layouts_.clear();
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  fonts_.clear();
  if (ready_ && TTF_WasInit()) TTF_Quit();
  ready_ = false;
  renderer_ = nullptr;
}

TTF_Font* TextPainter::Font(int pixelSize, bool bold) {
  // Clamped before the key is made, so sizes 450 and 400 share one entry and one open font.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  const auto key = std::make_pair(pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(bold ? kBoldFont : kRegularFont, pixelSize);
  if (!font && bold) font = TTF_OpenFont(kRegularFont, pixelSize);
  if (!font && !warned_) {
    Log::Error("text: font '", kRegularFont, "' could not be opened (", TTF_GetError(),
               "); labels are not drawn (tools/setup.sh installs fonts-dejavu-core)");
    warned_ = true;
  }
  // A failure is stored too, as null, so a missing file is not opened again for each label.
  // Callers must check for null.
  fonts_[key] = font;
  return font;
}

// The font pointer stands for size and weight, as Font keeps one open font for each pair until
// Close. Two labels sharing a word in the same font, style and colour therefore share one texture.
std::string TextPainter::KeyOf(const Piece& piece) {
  std::string key = piece.text;
  key += '\x1f';
  key += std::to_string(reinterpret_cast<uintptr_t>(piece.font)) + ':' + std::to_string(piece.style) + ':' + std::to_string(piece.color.r) + ',' +
         std::to_string(piece.color.g) + ',' + std::to_string(piece.color.b) + ',' + std::to_string(piece.color.a);
  return key;
}

// Counts layouts, not texts: one text kept at two sizes counts as two.
size_t TextPainter::cachedLayouts() const {
  size_t n = 0;
  for (const auto& [text, layouts] : layouts_) n += layouts.size();
  return n;
}

// Draws from a kept layout only if everything that shapes it is equal. The rectangle's x and y are
// not compared, because word offsets are relative to its corner, so a label that merely moved is
// still found.
bool TextPainter::DrawKept(const std::string& text, bool richText, bool oneLine, int fontSize, const SDL_Color& color,
                           const SDL_FRect& rect, float scale) {
  auto found = layouts_.find(text);
  if (found == layouts_.end()) return false;
  for (Layout& layout : found->second) {
    if (layout.richText != richText || layout.oneLine != oneLine || layout.fontSize != fontSize || layout.scale != scale ||
        layout.width != rect.w || layout.height != rect.h || layout.color.r != color.r || layout.color.g != color.g ||
        layout.color.b != color.b || layout.color.a != color.a)
      continue;
    // All words are looked up before the first is drawn. A false return thus leaves nothing on the
    // target, and Draw can start afresh without drawing words twice.
    for (const Placed& word : layout.words)
      if (cache_.find(word.key) == cache_.end()) return false;
    for (const Placed& word : layout.words) {
      Cached& cached = cache_.find(word.key)->second;
      cached.lastFrame = frame_;
      const SDL_FRect dst{rect.x + word.dx, rect.y + word.dy, static_cast<float>(cached.width),
                          static_cast<float>(cached.height)};
      SDL_RenderCopyF(renderer_, cached.texture, nullptr, &dst);
    }
    layout.lastFrame = frame_;
    return true;
  }
  return false;
}

TextPainter::Cached* TextPainter::Texture(const Piece& piece, const std::string& key) {
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second.lastFrame = frame_;
    return &it->second;
  }
  // The style is a setting of the shared font, so it is put back to normal at once; otherwise the
  // next user of this font would inherit it.
  TTF_SetFontStyle(piece.font, piece.style);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(piece.font, piece.text.c_str(), piece.color);
  TTF_SetFontStyle(piece.font, TTF_STYLE_NORMAL);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  const int w = surface->w, h = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  if (piece.color.a < 255) SDL_SetTextureAlphaMod(texture, piece.color.a);
  return &cache_.emplace(key, Cached{texture, w, h, frame_}).first->second;
}

// Leaves a single piece in pieces_, in the regular font and the label's colour; the runs' own
// styles are dropped and line breaks become spaces.
bool TextPainter::FitOnOneLine(const std::string& text, bool richText, int fontSize, const Color& color, float width,
                               float scale) {
  std::string line;
  if (richText) {
    for (const RichTextRun& run : RichText::Parse(text)) line += run.text;
  } else {
    line = text;
  }
  std::replace(line.begin(), line.end(), '\n', ' ');
  auto measure = [](TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return static_cast<float>(w);
  };
  const float full = static_cast<float>(fontSize) * scale;
  int size = std::max(1, static_cast<int>(std::lround(full)));
  TTF_Font* font = Font(size, false);
  if (!font) return false;
  float w = measure(font, line);
  // Smaller first, down to half the size...
  if (w > width + 0.5f) {
    const int smallest = std::max(1, static_cast<int>(std::lround(full * 0.5f)));
    size = std::max(smallest, static_cast<int>(std::floor(static_cast<float>(size) * width / w)));
    font = Font(size, false);
    if (!font) return false;
    w = measure(font, line);
  }
  // ...then cut, a whole character at a time, behind an ellipsis.
  std::string shown = line;
  // Each pass removes at least one byte, so the loop ends; if nothing fits, the ellipsis alone
  // remains. Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut steps back to its
  // first byte and never splits it.
  while (w > width + 0.5f && !line.empty()) {
    size_t cut = line.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    line.erase(cut);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    shown = line + "\u2026";
    w = measure(font, shown);
  }
  pieces_.clear();
  pieces_.push_back({shown, font, TTF_STYLE_NORMAL, DrawList::ToSdl(color), static_cast<int>(w), TTF_FontLineSkip(font), false});
  return true;
}

void TextPainter::MeasureWords(const std::string& text, bool richText, int fontSize, const Color& color, float scale) {
  std::vector<RichTextRun> runs;
  if (richText) {
    runs = RichText::Parse(text);
  } else {
    runs.push_back(RichTextRun{text, {}, {}, false, false});
  }
  // Cut the runs into words (a word keeps its trailing space) and measure them.
  pieces_.clear();
  bool breakNext = false;
  for (const RichTextRun& run : runs) {
    const int size = std::max(1, static_cast<int>(std::lround(static_cast<float>(run.size.value_or(fontSize)) * scale)));
    TTF_Font* font = Font(size, run.bold);
    if (!font) {
      // Pieces already measured are dropped, so Draw shows nothing rather than part of the label.
      pieces_.clear();
      return;
    }
    const int style = run.italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL;
    Color c = run.color.value_or(color);
    c.a *= color.a;
    const SDL_Color sdl = DrawList::ToSdl(c);
    size_t start = 0;
    // The end position itself is allowed: a run ending in a space gives one last empty word, which
    // is skipped. "ab cd\nef" becomes "ab ", "cd" and "ef", the last marked to start a line.
    while (start <= run.text.size()) {
      size_t end = run.text.find_first_of(" \n", start);
      const bool newline = end != std::string::npos && run.text[end] == '\n';
      std::string word = run.text.substr(start, end == std::string::npos ? std::string::npos : end - start + (newline ? 0 : 1));
      if (!word.empty()) {
        int w = 0, h = 0;
        TTF_SetFontStyle(font, style);
        TTF_SizeUTF8(font, word.c_str(), &w, &h);
        TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
        pieces_.push_back({word, font, style, sdl, w, TTF_FontLineSkip(font), breakNext});
        breakNext = false;
      }
      // Held until the next word that is not empty, even if that comes in a later run.
      if (newline) breakNext = true;
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
}

void TextPainter::Draw(const std::string& text, bool richText, int fontSize, const Color& color,
                       const SDL_FRect& rect, float scale, bool oneLine) {
  if (!ready_ || !renderer_ || text.empty()) return;
  // A label drawn as it was last frame is drawn from its kept layout.
  const SDL_Color labelColor = DrawList::ToSdl(color);
  if (DrawKept(text, richText, oneLine, fontSize, labelColor, rect, scale)) return;
  if (oneLine) {
    if (!FitOnOneLine(text, richText, fontSize, color, rect.w, scale)) return;
  } else {
    MeasureWords(text, richText, fontSize, color, scale);
  }
  if (pieces_.empty()) return;
  // Lines: a word that would pass the right edge starts a new line (a lone long word stays).
  struct Line {
    size_t first, count;
    int width, height;
  };
  std::vector<Line> lines;
  for (size_t i = 0; i < pieces_.size(); ++i) {
    const Piece& p = pieces_[i];
    // In a width of 100, words of 60 and 45 make 105, above 100.5, so the second starts a new
    // line.
    if (lines.empty() || p.lineBreak ||
        (lines.back().count > 0 && static_cast<float>(lines.back().width + p.width) > rect.w + 0.5f))
      lines.push_back({i, 0, 0, 0});
    Line& line = lines.back();
    ++line.count;
    line.width += p.width;
    line.height = std::max(line.height, p.height);
  }
  int total = 0;
  for (const Line& line : lines) total += line.height;
  Layout layout{richText, oneLine, fontSize, labelColor, rect.w, rect.h, scale, {}, frame_};
  bool complete = true;
  // Offsets are relative to the rectangle: two lines of 20 in a height of 100 start at 30. Text
  // taller than the rectangle gets a negative start and spills equally over top and bottom.
  float y = (rect.h - static_cast<float>(total)) * 0.5f;
  for (const Line& line : lines) {
    float x = (rect.w - static_cast<float>(line.width)) * 0.5f;
    for (size_t i = line.first; i < line.first + line.count; ++i) {
      const Piece& p = pieces_[i];
      std::string key = KeyOf(p);
      if (Cached* cached = Texture(p, key)) {
        // Words sit on a common bottom line.
        const float dy = y + static_cast<float>(line.height - p.height);
        const SDL_FRect dst{rect.x + x, rect.y + dy, static_cast<float>(cached->width), static_cast<float>(cached->height)};
        SDL_RenderCopyF(renderer_, cached->texture, nullptr, &dst);
        layout.words.push_back({std::move(key), x, dy});
      } else {
        // A word without a texture still takes up its width, so the others keep their places. The
        // layout is then not kept, and the next Draw tries that word again.
        complete = false;
      }
      x += static_cast<float>(p.width);
    }
    y += static_cast<float>(line.height);
  }
  if (!complete) return;
  std::vector<Layout>& kept = layouts_[text];
  // DrawKept stops at the first match, so an equal older layout must go before the new one is
  // added.
  std::erase_if(kept, [&](const Layout& l) {
    return l.richText == richText && l.oneLine == oneLine && l.fontSize == fontSize && l.scale == scale && l.width == rect.w && l.height == rect.h &&
           l.color.r == labelColor.r && l.color.g == labelColor.g && l.color.b == labelColor.b && l.color.a == labelColor.a;
  });
  kept.push_back(std::move(layout));
}

// Meant to be called once a frame, after its labels are drawn. A text's entry goes with its last
// layout, so labels whose text keeps changing do not pile up.
void TextPainter::EndFrame() {
  ++frame_;
  for (auto it = layouts_.begin(); it != layouts_.end();) {
    std::erase_if(it->second, [&](const Layout& l) { return frame_ - l.lastFrame > kKeepFrames; });
    it = it->second.empty() ? layouts_.erase(it) : std::next(it);
  }
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (frame_ - it->second.lastFrame > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}
