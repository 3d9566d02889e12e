#include "platform/frontend/StraightCopier.h"

#include <algorithm>

#include <array>
#include <cmath>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/frontend/DrawList.h"
#include "platform/frontend/ShapeAtlas.h"

namespace {
// Each channel of the XRGB pixel `p` times `rest`, divided by 255 in whole numbers, the red
// and blue together: x / 255 == (x + 1 + (x >> 8)) >> 8 for every product of two channels.
inline Uint32 Over(Uint32 p, Uint32 rest) {
  const Uint32 rb = (p & 0x00ff00ff) * rest, g = ((p >> 8) & 0xff) * rest;
  const Uint32 rbq = ((rb + 0x00010001 + ((rb >> 8) & 0x00ff00ff)) >> 8) & 0x00ff00ff;
  const Uint32 gq = (g + 1 + (g >> 8)) >> 8;
  return rbq | gq << 8;
}
#ifdef __SSE2__
// Each 16-bit lane, a product of two channels, divided by 255 as Over divides it.
inline __m128i Div255(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
#endif
}  // namespace

SDL_Texture* StraightCopier::texture() const { return atlas_ ? atlas_->texture() : nullptr; }

bool StraightCopier::Ready(SDL_Renderer* renderer) const {
  if (!target_ || !renderer) return false;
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
  return w == target_->w && h == target_->h && viewport.x == 0 && viewport.y == 0 && viewport.w == w &&
         viewport.h == h;
}

bool StraightCopier::AtlasReady() const {
  if (!atlas_ || !atlas_->texture() || atlas_->alpha().empty()) return false;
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

bool StraightCopier::RectangleOf(const SDL_Vertex* vertices, const int k[4], int corners[2]) {
  // How the renderer reads the pair: SDL_RenderGeometry's test for an upright rectangle of
  // one colour, which it then draws as SDL_RenderCopyF from the top-left corner's texture
  // point to the bottom-right's.
  auto at = [&](int i) { return Vector2{vertices[i].position.x, vertices[i].position.y}; };
  if (DrawList::PairingOf({k[0], k[1], k[2]}, {k[0], k[2], k[3]}, at, corners) != DrawList::Pairing::Rectangle)
    return false;
  auto colour = [&](int i) {
    const SDL_Color& c = vertices[i].color;
    return static_cast<Uint32>(c.r) | static_cast<Uint32>(c.g) << 8 | static_cast<Uint32>(c.b) << 16 |
           static_cast<Uint32>(c.a) << 24;
  };
  return colour(k[0]) == colour(k[1]) && colour(k[0]) == colour(k[2]) && colour(k[0]) == colour(k[3]);
}

StraightCopier::Result StraightCopier::CopyPicture(const FanCache::Picture& picture, const SDL_Vertex* vertices,
                                                   const int k[4]) const {
  int corners[2];
  if (picture.width <= 0 || !RectangleOf(vertices, k, corners)) return Result::LeftToRenderer;
  const SDL_Vertex &a = vertices[corners[0]], &b = vertices[corners[1]];
  const SDL_Color& tint = a.color;
  if (tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255) return Result::LeftToRenderer;
  const float texw = static_cast<float>(picture.width), texh = static_cast<float>(picture.height);
  SDL_Rect s;
  s.x = static_cast<int>(a.tex_coord.x * texw);
  s.y = static_cast<int>(a.tex_coord.y * texh);
  s.w = static_cast<int>(b.tex_coord.x * texw - static_cast<float>(s.x));
  s.h = static_cast<int>(b.tex_coord.y * texh - static_cast<float>(s.y));
  if (s.x != 0 || s.y != 0 || s.w != picture.width || s.h != picture.height) return Result::LeftToRenderer;
  const SDL_FRect d{a.position.x, a.position.y, b.position.x - a.position.x, b.position.y - a.position.y};
  const SDL_FRect view{0, 0, static_cast<float>(target_->w), static_cast<float>(target_->h)};
  if (!SDL_HasIntersectionF(&d, &view)) return Result::Drawn;  // the renderer leaves it out
  const int x = static_cast<int>(d.x), y = static_cast<int>(d.y), w = static_cast<int>(d.w), h = static_cast<int>(d.h);
  if (w != s.w || h != s.h) return Result::LeftToRenderer;  // scaled
  const Uint32 alpha = picture.pixel >> 24;
  // A translucent picture is blended by SDL's MMX blit on x86 processors: (s * a >> 8) +
  // (d * (255 - a) >> 8) per channel, the unused byte taking (255 * a >> 8) + (its own * (255 -
  // a) >> 8). Elsewhere the renderer's arithmetic differs: the picture is left to it.
  const bool opaque = alpha == 255;
  if (!opaque && (!SDL_HasMMX() || SDL_Has3DNow())) return Result::LeftToRenderer;
  // Clipped to the target as the blit is, pixel for pixel.
  const int top = std::max(0, -y), bottom = std::min(h, target_->h - y);
  const int left = std::max(0, -x), right = std::min(w, target_->w - x);
  for (const FanCache::Run& run : picture.runs) {
    if (run.y < top || run.y >= bottom) continue;
    const int x0 = std::max(run.x0, left), x1 = std::min(run.x1, right);
    if (x0 >= x1) continue;
    auto* pixel = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target_->pixels) + (y + run.y) * target_->pitch) + x + x0;
    if (opaque) {
      std::fill(pixel, pixel + (x1 - x0), picture.pixel);
      continue;
    }
    BlendRun(pixel, x1 - x0, picture.pixel);
  }
  return Result::Drawn;
}

void StraightCopier::BlendRun(Uint32* pixel, int count, Uint32 colour) {
  // (s * a >> 8) + (d * (255 - a) >> 8) per channel, the unused byte taking (255 * a >> 8) +
  // (its own * (255 - a) >> 8).
  const Uint32 alpha = colour >> 24, rest = 255 - alpha;
  const Uint32 sr = ((colour >> 16) & 0xff) * alpha >> 8, sg = ((colour >> 8) & 0xff) * alpha >> 8,
               sb = (colour & 0xff) * alpha >> 8, sx = 255 * alpha >> 8;
  int n = count;
#ifdef __SSE2__
  // Two pixels at a time by the very lane arithmetic of the MMX blit.
  const __m128i zero = _mm_setzero_si128();
  const __m128i source = _mm_set_epi16(static_cast<short>(sx), static_cast<short>(sr), static_cast<short>(sg),
                                       static_cast<short>(sb), static_cast<short>(sx), static_cast<short>(sr),
                                       static_cast<short>(sg), static_cast<short>(sb));
  const __m128i factor = _mm_set1_epi16(static_cast<short>(rest));
  for (; n >= 2; n -= 2, pixel += 2) {
    const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixel)), zero);
    const __m128i blended = _mm_add_epi16(source, _mm_srli_epi16(_mm_mullo_epi16(d, factor), 8));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(pixel), _mm_packus_epi16(blended, zero));
  }
#endif
  for (; n > 0; --n, ++pixel) {
    const Uint32 p = *pixel;
    *pixel = (sx + ((p >> 24) * rest >> 8)) << 24 | (sr + (((p >> 16) & 0xff) * rest >> 8)) << 16 |
             (sg + (((p >> 8) & 0xff) * rest >> 8)) << 8 | (sb + ((p & 0xff) * rest >> 8));
  }
}

StraightCopier::Result StraightCopier::FillTriangle(const SDL_Vertex& v0, const SDL_Vertex& v1, const SDL_Vertex& v2,
                                                    SDL_BlendMode blend) const {
  const SDL_Color& c = v0.color;
  auto same = [&](const SDL_Color& o) { return o.r == c.r && o.g == c.g && o.b == c.b && o.a == c.a; };
  if (!same(v1.color) || !same(v2.color) || (blend != SDL_BLENDMODE_NONE && blend != SDL_BLENDMODE_BLEND))
    return Result::LeftToRenderer;
  // Unblended, the colour is written as the target's pixel; blended, the scratch picture's
  // pixel is copied where opaque and blended by the MMX blit where not.
  const bool written = blend == SDL_BLENDMODE_NONE || c.a == 255;
  if (!written && (!SDL_HasMMX() || SDL_Has3DNow())) return Result::LeftToRenderer;
  for (const SDL_Vertex* v : {&v0, &v1, &v2})
    if (!(std::fabs(v->position.x) < 8192 && std::fabs(v->position.y) < 8192)) return Result::LeftToRenderer;
  if (!written && c.a == 0) return Result::Drawn;  // the blit skips clear pixels
  // Corners cut towards zero to whole pixels, then in halves of a pixel.
  struct P {
    int x, y;
  };
  const P d0{static_cast<int>(v0.position.x) * 2, static_cast<int>(v0.position.y) * 2};
  const P d1{static_cast<int>(v1.position.x) * 2, static_cast<int>(v1.position.y) * 2};
  const P d2{static_cast<int>(v2.position.x) * 2, static_cast<int>(v2.position.y) * 2};
  auto cross = [](const P& a, const P& b, int x, int y) { return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x); };
  int area = cross(d0, d1, d2.x, d2.y);
  if (area == 0) return Result::Drawn;
  const int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
  const int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
  SDL_Rect box{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
  const SDL_Rect whole{0, 0, target_->w, target_->h};
  if (!SDL_IntersectRect(&box, &whole, &box)) return Result::Drawn;
  const bool clockwise = area > 0;
  const int sign = clockwise ? 1 : -1;
  int d2d1y = (d1.y - d2.y) * 2 * sign, d0d2y = (d2.y - d0.y) * 2 * sign, d1d0y = (d0.y - d1.y) * 2 * sign;
  int d1d2x = (d2.x - d1.x) * 2 * sign, d2d0x = (d0.x - d2.x) * 2 * sign, d0d1x = (d1.x - d0.x) * 2 * sign;
  const int px = box.x * 2 + 1, py = box.y * 2 + 1;  // the middle of the first pixel
  int w0Row = cross(d1, d2, px, py) * sign, w1Row = cross(d2, d0, px, py) * sign, w2Row = cross(d0, d1, px, py) * sign;
  auto topLeft = [&](const P& a, const P& b) {
    return clockwise ? (a.y == b.y && a.x < b.x) || b.y < a.y : (a.y == b.y && b.x < a.x) || a.y < b.y;
  };
  const int bias0 = topLeft(d1, d2) ? 0 : -1, bias1 = topLeft(d2, d0) ? 0 : -1, bias2 = topLeft(d0, d1) ? 0 : -1;
  const Uint32 rgb = static_cast<Uint32>(c.r) << 16 | static_cast<Uint32>(c.g) << 8 | c.b;
  const Uint32 colour = (blend == SDL_BLENDMODE_NONE ? 0u : static_cast<Uint32>(c.a) << 24) | rgb;
  // The bias folded in: a pixel is covered when no edge's value is negative.
  w0Row += bias0;
  w1Row += bias1;
  w2Row += bias2;
  for (int y = 0; y < box.h; ++y, w0Row += d1d2x, w1Row += d2d0x, w2Row += d0d1x) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target_->pixels) + (box.y + y) * target_->pitch) + box.x;
    int w0 = w0Row, w1 = w1Row, w2 = w2Row, x = 0;
    // The covered pixels of a row are one run (the triangle is convex).
    for (; x < box.w && (w0 | w1 | w2) < 0; ++x, w0 += d2d1y, w1 += d0d2y, w2 += d1d0y) {
    }
    const int first = x;
    for (; x < box.w && (w0 | w1 | w2) >= 0; ++x, w0 += d2d1y, w1 += d0d2y, w2 += d1d0y) {
    }
    if (x == first) continue;
    if (written) {
      std::fill(row + first, row + x, colour);
    } else {
      BlendRun(row + first, x - first, colour);
    }
  }
  return Result::Drawn;
}

bool StraightCopier::ScaledCopy(const SDL_Vertex* vertices, const int k[4], int texw, int texh, SDL_Rect& s,
                                SDL_Rect& out, Result& result, const SDL_Color** tint) const {
  result = Result::LeftToRenderer;
  int corners[2];
  if (!RectangleOf(vertices, k, corners)) return false;
  const SDL_Vertex &a = vertices[corners[0]], &b = vertices[corners[1]];
  s.x = static_cast<int>(a.tex_coord.x * static_cast<float>(texw));
  s.y = static_cast<int>(a.tex_coord.y * static_cast<float>(texh));
  s.w = static_cast<int>(b.tex_coord.x * static_cast<float>(texw) - static_cast<float>(s.x));
  s.h = static_cast<int>(b.tex_coord.y * static_cast<float>(texh) - static_cast<float>(s.y));
  if (s.w <= 0 || s.h <= 0 || s.x < 0 || s.y < 0 || s.x + s.w > texw || s.y + s.h > texh) return false;
  const SDL_FRect d{a.position.x, a.position.y, b.position.x - a.position.x, b.position.y - a.position.y};
  const SDL_FRect view{0, 0, static_cast<float>(target_->w), static_cast<float>(target_->h)};
  if (!SDL_HasIntersectionF(&d, &view)) {  // the renderer leaves it out
    result = Result::Drawn;
    return false;
  }
  // The copy's pixels, each of its corner and size cut towards zero.
  out = SDL_Rect{static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.w), static_cast<int>(d.h)};
  if (out.w == s.w && out.h == s.h) return false;  // an unscaled copy: another blit
  if (out.x < 0 || out.y < 0 || out.x + out.w > target_->w || out.y + out.h > target_->h) return false;
  if (out.w == 0 || out.h == 0) {
    result = Result::Drawn;
    return false;
  }
  *tint = &a.color;
  return true;
}

StraightCopier::Result StraightCopier::CopyColoured(const Uint32* texels, int texw, int texh, const SDL_Vertex* vertices,
                                                    const int k[4]) const {
  SDL_Rect s, d;
  Result result;
  const SDL_Color* c = nullptr;
  if (!ScaledCopy(vertices, k, texw, texh, s, d, result, &c)) return result;
  // The scaled blit of ARGB texels onto XRGB, in whole numbers: each texel's colour and alpha
  // times the tint's, the colour times its alpha, over the target times the rest.
  const bool white = c->r == 255 && c->g == 255 && c->b == 255 && c->a == 255;
  const int incx = (s.w << 16) / d.w, incy = (s.h << 16) / d.h;
  Uint32 posy = static_cast<Uint32>(incy / 2);
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  const __m128i colourBytes = _mm_set1_epi32(0x00ffffff);
  const __m128i tintLanes = _mm_set_epi16(c->a, c->r, c->g, c->b, c->a, c->r, c->g, c->b);
#endif
  for (int row = 0; row < d.h; ++row, posy += static_cast<Uint32>(incy)) {
    const Uint32* source = texels + static_cast<size_t>(s.y + static_cast<int>(posy >> 16)) * static_cast<size_t>(texw) +
                           static_cast<size_t>(s.x);
    auto* pixel = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target_->pixels) + (d.y + row) * target_->pitch) + d.x;
    Uint32 posx = static_cast<Uint32>(incx / 2);
    int n = 0;
#ifdef __SSE2__
    // Four pixels at a time by the same sums, each product of two channels divided by 255 as
    // Over divides it. The sums need not be made where the four texels are all clear, nor,
    // untinted, where they are all opaque.
    for (; n + 4 <= d.w; n += 4, pixel += 4) {
      Uint32 t[4];
      for (Uint32& texel : t) {
        texel = source[posx >> 16];
        posx += static_cast<Uint32>(incx);
      }
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
      if ((t[0] | t[1] | t[2] | t[3]) < 0x01000000u) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel), _mm_and_si128(p, colourBytes));
        continue;
      }
      const __m128i texels4 = _mm_set_epi32(static_cast<int>(t[3]), static_cast<int>(t[2]), static_cast<int>(t[1]),
                                            static_cast<int>(t[0]));
      if (white && (t[0] & t[1] & t[2] & t[3]) >= 0xff000000u) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel), _mm_and_si128(texels4, colourBytes));
        continue;
      }
      auto two = [&](__m128i texel, __m128i target) {  // two pixels in 16-bit lanes
        const __m128i m = Div255(_mm_mullo_epi16(texel, tintLanes));
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(m, 0xff), 0xff);
        const __m128i colour = Div255(_mm_mullo_epi16(m, alpha));
        return _mm_add_epi16(colour, Div255(_mm_mullo_epi16(target, _mm_sub_epi16(full, alpha))));
      };
      const __m128i low = two(_mm_unpacklo_epi8(texels4, zero), _mm_unpacklo_epi8(p, zero));
      const __m128i high = two(_mm_unpackhi_epi8(texels4, zero), _mm_unpackhi_epi8(p, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel), _mm_and_si128(_mm_packus_epi16(low, high), colourBytes));
    }
#endif
    for (; n < d.w; ++n, posx += static_cast<Uint32>(incx), ++pixel) {
      const Uint32 texel = source[posx >> 16], p = *pixel;
      // The same sums, shortened where they change nothing: a clear texel leaves the pixel, an
      // opaque one untinted is its own colour.
      if (texel < 0x01000000u) {
        *pixel = p & 0x00ffffff;
        continue;
      }
      if (white && texel >= 0xff000000u) {
        *pixel = texel & 0x00ffffff;
        continue;
      }
      const Uint32 a = (texel >> 24) * c->a / 255;
      Uint32 r = (texel >> 16 & 0xff) * c->r / 255, g = (texel >> 8 & 0xff) * c->g / 255, b = (texel & 0xff) * c->b / 255;
      if (a < 255) {
        r = r * a / 255;
        g = g * a / 255;
        b = b * a / 255;
      }
      const Uint32 rest = 255 - a;
      *pixel = (r + (p >> 16 & 0xff) * rest / 255) << 16 | (g + (p >> 8 & 0xff) * rest / 255) << 8 |
               (b + (p & 0xff) * rest / 255);
    }
  }
  return Result::Drawn;
}

StraightCopier::Result StraightCopier::Copy(const SDL_Vertex* vertices, const int k[4]) const {
  SDL_Rect s, d;
  Result result;
  const SDL_Color* colour = nullptr;
  const int texw = atlas_->width();
  if (!ScaledCopy(vertices, k, texw, atlas_->height(), s, d, result, &colour)) return result;
  const int x = d.x, y = d.y, w = d.w, h = d.h;
  // The scaled blit's nearest sampling, and its tint and blend on white texels in whole
  // numbers: the colour times the alpha, over the target times the rest.
  const SDL_Color& c = *colour;
  const Uint32 alpha = c.a, rest = 255 - alpha;
  const Uint32 r = alpha < 255 ? c.r * alpha / 255 : c.r, g = alpha < 255 ? c.g * alpha / 255 : c.g,
               bl = alpha < 255 ? c.b * alpha / 255 : c.b;
  const Uint32 tint = r << 16 | g << 8 | bl;
  const int incx = (s.w << 16) / w, incy = (s.h << 16) / h;
  Uint32 posy = static_cast<Uint32>(incy / 2);
  const Uint8* texels = atlas_->alpha().data();
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
  const __m128i restLanes = _mm_set1_epi16(static_cast<short>(rest));
  const __m128i colourBytes = _mm_set1_epi32(0x00ffffff), tintLanes = _mm_set1_epi32(static_cast<int>(tint));
#endif
  for (int row = 0; row < h; ++row, posy += static_cast<Uint32>(incy)) {
    const Uint8* source = texels + static_cast<size_t>(s.y + static_cast<int>(posy >> 16)) * static_cast<size_t>(texw) +
                          static_cast<size_t>(s.x);
    auto* pixel = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target_->pixels) + (y + row) * target_->pitch) + x;
    Uint32 posx = static_cast<Uint32>(incx / 2);
    int n = 0;
#ifdef __SSE2__
    // Four pixels at a time, each channel divided by 255 as Over divides it.
    for (; n + 4 <= w; n += 4, pixel += 4) {
      int covered[4];
      for (int& c : covered) {
        c = source[posx >> 16] ? -1 : 0;
        posx += static_cast<Uint32>(incx);
      }
      const __m128i mask = _mm_set_epi32(covered[3], covered[2], covered[1], covered[0]);
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
      const __m128i kept = _mm_and_si128(p, colourBytes);
      auto over = [&](__m128i half) {
        const __m128i t = _mm_mullo_epi16(_mm_unpacklo_epi8(half, zero), restLanes);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, one), _mm_srli_epi16(t, 8)), 8);
      };
      const __m128i blended =
          _mm_add_epi32(_mm_and_si128(_mm_packus_epi16(over(p), over(_mm_srli_si128(p, 8))), colourBytes), tintLanes);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel),
                       _mm_or_si128(_mm_and_si128(mask, blended), _mm_andnot_si128(mask, kept)));
    }
#endif
    for (; n < w; ++n, posx += static_cast<Uint32>(incx), ++pixel) {
      const Uint32 p = *pixel;
      if (!source[posx >> 16]) {
        *pixel = p & 0x00ffffff;  // written back without its unused byte, as the blit does
        continue;
      }
      *pixel = tint + Over(p, rest);
    }
  }
  return Result::Drawn;
}
