#include "platform/frontend/FanCache.h"

#include "platform/frontend/DrawList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {
// The software renderer takes a corner's place as the whole pixel towards zero; the picture
// keeps those whole-pixel corners, relative to its own corner, so its triangles cover the very
// pixels they cover on the target (also past its left or top edge). Far off corners, whose
// products would overflow the renderer's sums, are left to it.
bool Placeable(const Vector2& p) { return p.x > -8192 && p.y > -8192 && p.x < 8192 && p.y < 8192; }

constexpr uint64_t kFnvOffset = 14695981039346656037ull, kFnvPrime = 1099511628211ull;
uint64_t HashOf(const std::vector<int>& key) {
  uint64_t h = kFnvOffset;
  for (int v : key) {
    h ^= static_cast<uint32_t>(v);
    h *= kFnvPrime;
  }
  return h;
}
}  // namespace

size_t FanCache::KeyHash::operator()(const std::vector<int>& key) const { return static_cast<size_t>(HashOf(key)); }

void FanCache::Open(SDL_Renderer* renderer, Uint32 targetFormat) {
  Close();
  SDL_RendererInfo info;
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return;
  renderer_ = renderer;
  // The format of the renderer's own scratch picture for a blended triangle, so a picture is
  // copied onto the target by the very blit that copies the triangles today.
  format_ = SDL_ISPIXELFORMAT_ALPHA(targetFormat) ? targetFormat : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
  seenHash_.assign(kSeenSlots, 0);
  seenFrame_.assign(kSeenSlots, 0);
  key_.reserve(64);
}

void FanCache::Close() {
  for (auto& [key, entry] : entries_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  entries_.clear();
  byTexture_.clear();
  pixels_ = 0;
  renderer_ = nullptr;
}

bool FanCache::MayPairIntoRectangle(const Vector2& centre, const std::vector<Vector2>& outline, bool closed) {
  // The renderer's reading of the fan's triangles as the draw list hands them over: a closed
  // fan's wrongly paired triangles are kept apart (DrawList::AddFan), an open fan's (a quad's)
  // are not.
  const int n = static_cast<int>(outline.size()), triangles = closed ? n : n - 1;
  auto at = [&](int k) -> const Vector2& { return k == 0 ? centre : outline[static_cast<size_t>(k - 1)]; };
  std::array<int, 3> previous{-1, -1, -1};
  for (int i = 0; i < triangles; ++i) {
    const std::array<int, 3> triangle{0, 1 + i, 1 + (i + 1) % n};
    const DrawList::Pairing pairing = previous[0] < 0 ? DrawList::Pairing::None : DrawList::PairingOf(previous, triangle, at);
    if (pairing == DrawList::Pairing::Rectangle || (pairing == DrawList::Pairing::Wrong && !closed)) return true;
    previous = pairing == DrawList::Pairing::Wrong ? std::array<int, 3>{-1, -1, -1} : triangle;
  }
  return false;
}

SDL_Texture* FanCache::Find(const Vector2& centre, const std::vector<Vector2>& outline, const SDL_Color& color,
                            SDL_Rect& place, bool closed) {
  if (!renderer_ || outline.size() < 3) return nullptr;
  if (!Placeable(centre)) return nullptr;
  int left = static_cast<int>(centre.x), top = static_cast<int>(centre.y), right = left, bottom = top;
  for (const Vector2& p : outline) {
    if (!Placeable(p)) return nullptr;
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  const int width = right - left, height = bottom - top;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  key_.clear();
  key_.push_back(static_cast<int>(static_cast<uint32_t>(color.r) << 24 | static_cast<uint32_t>(color.g) << 16 |
                                  static_cast<uint32_t>(color.b) << 8 | color.a));
  key_.push_back(closed ? width : -width);  // an open fan's picture is not a closed one's
  key_.push_back(height);
  key_.push_back(static_cast<int>(centre.x) - left);
  key_.push_back(static_cast<int>(centre.y) - top);
  for (const Vector2& p : outline) {
    key_.push_back(static_cast<int>(p.x) - left);
    key_.push_back(static_cast<int>(p.y) - top);
  }
  place = SDL_Rect{left, top, width, height};
  if (auto it = entries_.find(key_); it != entries_.end()) {
    it->second.lastFrame = frame_;
    return it->second.texture;
  }
  // First sighting: drawn as triangles, remembered; a picture is made when it comes again.
  const uint64_t hash = HashOf(key_);
  const size_t slot = static_cast<size_t>(hash % kSeenSlots);
  const bool seen = seenHash_[slot] == hash && frame_ - seenFrame_[slot] <= kKeepFrames;
  seenHash_[slot] = hash;
  seenFrame_[slot] = frame_;
  if (!seen) return nullptr;
  if (MayPairIntoRectangle(centre, outline, closed)) return nullptr;
  const long area = static_cast<long>(width) * height;
  if (pixels_ + area > kMaxPixels) return nullptr;
  Picture picture;
  SDL_Texture* texture = Build(key_, width, height, color, picture);
  auto [entry, added] = entries_.emplace(key_, Entry{texture, frame_, std::move(picture)});
  if (texture) {
    pixels_ += area;
    byTexture_[texture] = &entry->second.picture;
  }
  return texture;
}

SDL_Texture* FanCache::Build(const std::vector<int>& key, int width, int height, const SDL_Color& color,
                             Picture& picture) {
  // Each triangle filled without blending onto a clear picture holds what the renderer's
  // scratch picture for that triangle holds: the colour where it covers, nothing elsewhere.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format_);
  if (!surface) return nullptr;
  SDL_Texture* texture = nullptr;
  if (SDL_Renderer* painter = SDL_CreateSoftwareRenderer(surface)) {
    SDL_SetRenderDrawBlendMode(painter, SDL_BLENDMODE_NONE);
    auto vertex = [&](size_t at) {
      return SDL_Vertex{{static_cast<float>(key[at]), static_cast<float>(key[at + 1])}, color, {0, 0}};
    };
    const size_t corners = (key.size() - 5) / 2, triangles = key[1] > 0 ? corners : corners - 1;
    for (size_t i = 0; i < triangles; ++i) {
      // One triangle a call: the renderer then never takes two for a rectangle.
      const SDL_Vertex triangle[3] = {vertex(3), vertex(5 + 2 * i), vertex(5 + 2 * ((i + 1) % corners))};
      SDL_RenderGeometry(painter, nullptr, triangle, 3, nullptr, 0);
    }
    SDL_RenderFlush(painter);
    SDL_DestroyRenderer(painter);
    // The covered pixels as runs along the rows (all of the one colour the triangles wrote).
    picture = Picture{width, height, 0, {}};
    bool uniform = true;
    for (int y = 0; y < height; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
      for (int x = 0; x < width;) {
        if (!row[x]) {
          ++x;
          continue;
        }
        const int x0 = x;
        if (!picture.pixel) picture.pixel = row[x];
        while (x < width && row[x] == picture.pixel) ++x;
        picture.runs.push_back({y, x0, x});
        if (x < width && row[x]) uniform = false;
      }
    }
    if (!uniform) picture = Picture{};  // not known to be one colour: copied by the renderer
    texture = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture && (SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) != 0 ||
                    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND) != 0)) {
      SDL_DestroyTexture(texture);
      texture = nullptr;
    }
  }
  SDL_FreeSurface(surface);
  return texture;
}

void FanCache::EndFrame() {
  ++frame_;
  if (frame_ % 30 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastFrame > kKeepFrames) {
      if (it->second.texture) {
        byTexture_.erase(it->second.texture);
        SDL_DestroyTexture(it->second.texture);
        pixels_ -= static_cast<long>(std::abs(it->first[1])) * it->first[2];
      }
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}
