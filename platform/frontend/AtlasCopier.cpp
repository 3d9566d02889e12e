/*
 * Draws a scaled, tinted atlas cell by sampling the atlas's alpha array and blending straight into
 * the target surface's memory. Ready checks the renderer, surface and texture state that Copy
 * relies on without testing it again, so its answer holds only until one of them changes. Each
 * refusal in Copy comes before the first pixel is written, so a quad left to the renderer can
 * still be drawn whole.
 */
#include "platform/frontend/AtlasCopier.h"

#include <array>

#include "platform/frontend/DrawList.h"
#include "platform/frontend/ShapeAtlas.h"

SDL_Texture* AtlasCopier::texture() const { return atlas_ ? atlas_->texture() : nullptr; }

bool AtlasCopier::Ready(SDL_Renderer* renderer) const {
  if (!atlas_ || !atlas_->texture() || !target_ || !renderer || atlas_->alpha().empty()) return false;
  // Copy writes through the pixels pointer without locking, as whole 32-bit words, so a surface
  // that needs a lock is refused.
  if (target_->format->format != SDL_PIXELFORMAT_RGB888 || SDL_MUSTLOCK(target_)) return false;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
  if (SDL_GetRenderTarget(renderer) || SDL_RenderIsClipEnabled(renderer)) return false;
  float sx = 0, sy = 0;
  SDL_RenderGetScale(renderer, &sx, &sy);
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer, &viewport);
  int w = 0, h = 0;
  if (sx != 1.0f || sy != 1.0f || SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return false;
  // Only sizes are compared here, so whoever calls SetTarget must supply the very surface this
  // renderer draws into.
  if (w != target_->w || h != target_->h || viewport.x != 0 || viewport.y != 0 || viewport.w != w || viewport.h != h)
    return false;
  Uint32 format = 0;
  int access = 0, tw = 0, th = 0;
  SDL_BlendMode blend;
  if (SDL_QueryTexture(atlas_->texture(), &format, &access, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
      tw != atlas_->width() || th != atlas_->height() || SDL_GetTextureBlendMode(atlas_->texture(), &blend) != 0 ||
      blend != SDL_BLENDMODE_BLEND)
    return false;
  SDL_ScaleMode scale;
  return SDL_GetTextureScaleMode(atlas_->texture(), &scale) == 0 && scale == SDL_ScaleModeNearest;
}

AtlasCopier::Result AtlasCopier::Copy(const SDL_Vertex* vertices, const int k[4]) const {
  // How the renderer reads the pair: SDL_RenderGeometry's test for an upright rectangle of
  // one colour, which it then draws as SDL_RenderCopyF from the top-left corner's texture
  // point to the bottom-right's.
  auto at = [&](int i) { return Vector2{vertices[i].position.x, vertices[i].position.y}; };
  int corners[2];
  if (DrawList::PairingOf({k[0], k[1], k[2]}, {k[0], k[2], k[3]}, at, corners) != DrawList::Pairing::Rectangle)
    return Result::LeftToRenderer;
  auto colour = [&](int i) {
    const SDL_Color& c = vertices[i].color;
    return static_cast<Uint32>(c.r) | static_cast<Uint32>(c.g) << 8 | static_cast<Uint32>(c.b) << 16 |
           static_cast<Uint32>(c.a) << 24;
  };
  if (colour(k[0]) != colour(k[1]) || colour(k[0]) != colour(k[2]) || colour(k[0]) != colour(k[3]))
    return Result::LeftToRenderer;
  const SDL_Vertex &a = vertices[corners[0]], &b = vertices[corners[1]];
  const int texw = atlas_->width(), texh = atlas_->height();
  SDL_Rect s;
  // The size is measured from the already cut corner: on a 256-texel width, 0.1 to 0.2 gives x =
  // 25 and w = 51.2 - 25, cut to 26, not 25.
  s.x = static_cast<int>(a.tex_coord.x * static_cast<float>(texw));
  s.y = static_cast<int>(a.tex_coord.y * static_cast<float>(texh));
  s.w = static_cast<int>(b.tex_coord.x * static_cast<float>(texw) - static_cast<float>(s.x));
  s.h = static_cast<int>(b.tex_coord.y * static_cast<float>(texh) - static_cast<float>(s.y));
  // The sampling loop has no bounds check, so the cell must lie inside the atlas here.
  if (s.w <= 0 || s.h <= 0 || s.x < 0 || s.y < 0 || s.x + s.w > texw || s.y + s.h > texh) return Result::LeftToRenderer;
  const SDL_FRect d{a.position.x, a.position.y, b.position.x - a.position.x, b.position.y - a.position.y};
  const SDL_FRect view{0, 0, static_cast<float>(target_->w), static_cast<float>(target_->h)};
  if (!SDL_HasIntersectionF(&d, &view)) return Result::Drawn;  // the renderer leaves it out
  // The copy's pixels, each of its corner and size cut towards zero.
  const int x = static_cast<int>(d.x), y = static_cast<int>(d.y), w = static_cast<int>(d.w), h = static_cast<int>(d.h);
  if (w == s.w && h == s.h) return Result::LeftToRenderer;  // an unscaled copy: another blit
  // The cut corner is what is tested: a left edge at -0.5 becomes 0 and passes, one at -1 is
  // refused.
  if (x < 0 || y < 0 || x + w > target_->w || y + h > target_->h) return Result::LeftToRenderer;
  if (w == 0 || h == 0) return Result::Drawn;
  // The scaled blit's nearest sampling, and its tint and blend on white texels in whole
  // numbers: the colour times the alpha, over the target times the rest.
  const SDL_Color& c = a.color;
  const Uint32 alpha = c.a, rest = 255 - alpha;
  const Uint32 r = alpha < 255 ? c.r * alpha / 255 : c.r, g = alpha < 255 ? c.g * alpha / 255 : c.g,
               bl = alpha < 255 ? c.b * alpha / 255 : c.b;
  // Steps are 16.16 fixed point and sampling starts half a step in: 8 texels over 3 pixels step by
  // 174762 and read columns 1, 3 and 6. The last position stays below the cell's width.
  const int incx = (s.w << 16) / w, incy = (s.h << 16) / h;
  Uint32 posy = static_cast<Uint32>(incy / 2);
  const Uint8* texels = atlas_->alpha().data();
  for (int row = 0; row < h; ++row, posy += static_cast<Uint32>(incy)) {
    const Uint8* source = texels + static_cast<size_t>(s.y + static_cast<int>(posy >> 16)) * static_cast<size_t>(texw) +
                          static_cast<size_t>(s.x);
    // The pitch counts bytes, so rows are stepped on a byte pointer; x is added after the cast, in
    // pixels.
    auto* pixel = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target_->pixels) + (y + row) * target_->pitch) + x;
    Uint32 posx = static_cast<Uint32>(incx / 2);
    for (int n = 0; n < w; ++n, posx += static_cast<Uint32>(incx), ++pixel) {
      const Uint32 p = *pixel;
      if (!source[posx >> 16]) {
        *pixel = p & 0x00ffffff;  // written back without its unused byte, as the blit does
        continue;
      }
      // With alpha 128, red 200 over 50 gives 100 + 127 * 50 / 255 = 124. The two parts never
      // exceed alpha and rest, so their sum stays within 255 and cannot carry into the next
      // channel.
      const Uint32 pr = (p >> 16) & 0xff, pg = (p >> 8) & 0xff, pb = p & 0xff;
      *pixel = (r + rest * pr / 255) << 16 | (g + rest * pg / 255) << 8 | (bl + rest * pb / 255);
    }
  }
  return Result::Drawn;
}
