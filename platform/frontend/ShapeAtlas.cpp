/*
 * Paints every single-outline shape once, white on clear, into one texture, so that a particle can
 * be a textured quad instead of a polygon. Build lays the shapes out in a grid, asks Covers about
 * each pixel of a cell, and records where the cell lies; Find then hands out that place in texture
 * coordinates. A copy of the alpha values is kept in memory beside the texture. The texture
 * belongs to the renderer given to Build, so Release has to come before that renderer is
 * destroyed.
 */
#include "platform/frontend/ShapeAtlas.h"

#include <cmath>
#include <vector>

#include "platform/Log.h"
#include "platform/frontend/ShapeGeometry.h"

namespace {
constexpr int kStride = ShapeAtlas::kCell + 2;  // one clear pixel on each side

// The sign tells on which side of the line from a to b the point lies; zero is on the line.
float Cross(const Vector2& a, const Vector2& b, const Vector2& p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Inside one of the fan's triangles from the origin, as the shape is drawn fanned.
bool InFan(const std::vector<Vector2>& outline, const Vector2& p) {
  const Vector2 o{0, 0};
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vector2& a = outline[i];
    const Vector2& b = outline[(i + 1) % outline.size()];
    const float d1 = Cross(o, a, p), d2 = Cross(a, b, p), d3 = Cross(b, o, p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
    // Inside means no two signs disagree, so either winding works. A zero fits both, so a point on
    // an edge shared by two triangles counts as covered.
    if (!(negative && positive)) return true;
  }
  return false;
}
}  // namespace

bool ShapeAtlas::Covers(const std::string& shape, int x, int y) {
  const ShapeGeometry::Part* outline = ShapeGeometry::Outline(shape);
  if (!outline) return false;
  // Pixel centres, the cell's top row being the shape's top (+y).
  const Vector2 p{(static_cast<float>(x) + 0.5f) / kCell - 0.5f, 0.5f - (static_cast<float>(y) + 0.5f) / kCell};
  return InFan(*outline, p);
}

bool ShapeAtlas::Build(SDL_Renderer* renderer) {
  // Comes first, so a rebuild does not leak the old texture, and a null renderer leaves the atlas
  // empty.
  Release();
  if (!renderer) return false;
  const std::vector<std::string> names = ShapeGeometry::SingleOutlineNames();
  // A nearly square grid: 10 names give 4 columns and (10 + 3) / 4 = 3 rows.
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(names.size()))));
  const int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
  const int width = columns * kStride, height = rows * kStride;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    Log::Warn("drawing: no shape atlas (", SDL_GetError(), "); particles are drawn as polygons");
    return false;
  }
  // Clear but white, not black: filtering at a shape's edge then fades only the alpha and does not
  // darken the colour.
  SDL_FillRect(surface, nullptr, 0x00ffffff);
  for (size_t i = 0; i < names.size(); ++i) {
    const int left = static_cast<int>(i) % columns * kStride + 1, top = static_cast<int>(i) / columns * kStride + 1;
    for (int y = 0; y < kCell; ++y) {
      // Rows are `pitch` bytes apart, which may exceed the width, so the step is made in bytes
      // before the cast.
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + (top + y) * surface->pitch);
      for (int x = 0; x < kCell; ++x)
        if (Covers(names[i], x, y)) row[left + x] = 0xffffffff;
    }
    // Covers the cell without its clear border, as fractions of the texture.
    cells_[names[i]] = SDL_FRect{static_cast<float>(left) / width, static_cast<float>(top) / height,
                                 static_cast<float>(kCell) / width, static_cast<float>(kCell) / height};
  }
  // Packed without row padding, so pixel (x, y) is at y * width + x; it must be read before the
  // surface is freed.
  alpha_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) alpha_[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = static_cast<Uint8>(row[x] >> 24);
  }
  width_ = width;
  height_ = height;
  texture_ = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  if (!texture_) {
    Log::Warn("drawing: no shape atlas (", SDL_GetError(), "); particles are drawn as polygons");
    cells_.clear();
    return false;
  }
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  return true;
}

void ShapeAtlas::Release() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  cells_.clear();
  alpha_.clear();
  width_ = height_ = 0;
}

// Null before a successful Build and for a shape without a cell, so callers need another way to
// draw. The pointer holds until the next Build or Release.
const SDL_FRect* ShapeAtlas::Find(const std::string& shape) const {
  if (!texture_) return nullptr;
  auto it = cells_.find(shape);
  return it == cells_.end() ? nullptr : &it->second;
}
