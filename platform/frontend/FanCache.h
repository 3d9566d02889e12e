// Pictures of the one-colour polygons (fans) that are drawn the same way frame after frame,
// such as the interface's panels and the sprites of a wave: the software renderer's own
// triangle filling draws each once into a texture, and later frames copy it in one blit (or
// write its runs of covered pixels straight into the picture, see StraightCopier).
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/Vector2.h"

class FanCache {
public:
  // The largest side of a kept picture, and the pixels all pictures may hold together.
  static constexpr int kMaxSide = 2048;
  static constexpr long kMaxPixels = 4L << 20;
  // Frames a picture is kept without being drawn.
  static constexpr uint64_t kKeepFrames = 120;

  ~FanCache() { Close(); }
  // Keeps pictures for this renderer, which draws into pixels of `targetFormat`. Only the
  // software renderer is helped (its blended triangles go through a picture of their own);
  // for another one the cache stays closed and every fan is drawn as triangles.
  void Open(SDL_Renderer* renderer, Uint32 targetFormat);
  void Close();
  bool isOpen() const { return renderer_ != nullptr; }

  // The picture of the fan from `centre` through `outline` (target pixels) in `color`, made
  // the second time the same fan is asked for; null when it is to be drawn as triangles.
  // `place` is where the picture goes, in whole target pixels, at its size. A fan that is not
  // `closed` lacks the triangle from the last corner back to the first (a quad is the open fan
  // from one corner through the other three).
  SDL_Texture* Find(const Vector2& centre, const std::vector<Vector2>& outline, const SDL_Color& color,
                    SDL_Rect& place, bool closed = true);
  // Counts the frame and drops the pictures not drawn for a while; call once a frame.
  void EndFrame();

  // A picture's covered pixels, row by row: runs of its one pixel value (ARGB), the rest clear.
  struct Run {
    int y, x0, x1;  // x1 past the last pixel
  };
  struct Picture {
    int width = 0, height = 0;
    Uint32 pixel = 0;
    std::vector<Run> runs;
  };
  // The runs of a picture Find returned (null for another texture).
  const Picture* PictureOf(SDL_Texture* texture) const {
    auto it = byTexture_.find(texture);
    return it == byTexture_.end() ? nullptr : it->second;
  }

  size_t pictures() const { return entries_.size(); }
  long pixels() const { return pixels_; }

private:
  struct Entry {
    SDL_Texture* texture;
    uint64_t lastFrame;
    Picture picture;
  };
  struct KeyHash {
    size_t operator()(const std::vector<int>& key) const;
  };
  // Whether the renderer would take two of the fan's triangles for an upright rectangle and
  // fill that instead; such a fan is not kept, so a picture never differs from the triangles.
  static bool MayPairIntoRectangle(const Vector2& centre, const std::vector<Vector2>& outline, bool closed);
  SDL_Texture* Build(const std::vector<int>& key, int width, int height, const SDL_Color& color, Picture& picture);

  SDL_Renderer* renderer_ = nullptr;
  Uint32 format_ = SDL_PIXELFORMAT_ARGB8888;
  uint64_t frame_ = 0;
  long pixels_ = 0;
  std::vector<int> key_;  // the fan asked for: colour, size, then its corners from the picture's corner
  std::unordered_map<std::vector<int>, Entry, KeyHash> entries_;
  std::unordered_map<SDL_Texture*, const Picture*> byTexture_;  // into entries_, whose values stay put
  // Fans asked for once, by a hash of their key and the frame they were last asked for: a fan
  // seen once (a particle, a turning ship) is never worth a picture. Fixed room, no allocation.
  static constexpr size_t kSeenSlots = 4096;
  std::vector<uint64_t> seenHash_, seenFrame_;
};
