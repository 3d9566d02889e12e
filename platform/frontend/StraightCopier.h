// Copies written straight into the software renderer's target, pixel for pixel as the renderer
// itself would leave them, without its setup for every copy and its general per-pixel loops:
// tinted, scaled copies of the shape atlas's cells (the particles), and unscaled copies of the
// fan cache's one-colour pictures (sprites and panels seen before).
#pragma once
#include <SDL2/SDL.h>

#include "platform/frontend/FanCache.h"

class ShapeAtlas;

class StraightCopier {
public:
  // Copies from this atlas (null: none).
  void SetAtlas(const ShapeAtlas* atlas) { atlas_ = atlas; }
  SDL_Texture* texture() const;
  // The picture the renderer draws into, its window's or the off-screen one (null: unknown).
  void SetTarget(SDL_Surface* target) { target_ = target; }
  // Whether copies can go straight into the target now: a software renderer drawing into it
  // whole (no clip, no viewport of its own, no scale, no target texture), of XRGB pixels.
  bool Ready(SDL_Renderer* renderer) const;
  // Whether the atlas's copies can (an atlas of clear and opaque white pixels), when Ready.
  bool AtlasReady() const;
  enum class Result { Drawn, LeftToRenderer };
  // The two triangles (k[0] k[1] k[2], k[0] k[2] k[3]) of a textured quad in `vertices`, drawn
  // as the renderer draws them when it takes them for a copy of an upright rectangle (also when
  // that copy leaves no pixel). Any other quad, or a copy of which the renderer's drawing is
  // not followed here (past the target's edge, unscaled), is left to the renderer. Call only
  // when AtlasReady, with the renderer's earlier drawing flushed.
  Result Copy(const SDL_Vertex* vertices, const int k[4]) const;
  // The same for a quad of a multi-colour picture of `texels` (ARGB, `texw` x `texh`, a row of
  // `texw`): the scaled blit's nearest sampling, its colour and alpha modulation and its blend
  // per texel. Call only when Ready, with the renderer's earlier drawing flushed.
  Result CopyColoured(const Uint32* texels, int texw, int texh, const SDL_Vertex* vertices, const int k[4]) const;
  // The same for a quad showing a fan cache picture whole at its size (any other is left to
  // the renderer, and so is a translucent picture where the renderer blends with another
  // arithmetic than the one followed here). Call only when Ready, the earlier drawing flushed.
  Result CopyPicture(const FanCache::Picture& picture, const SDL_Vertex* vertices, const int k[4]) const;

  // A triangle of one colour, as the renderer fills it: its corners cut to whole pixels, the
  // pixels whose middles it covers by the top-left rule, written with the colour or, blended,
  // filled into a scratch picture then blended onto the target by the blit for per-pixel alpha.
  // Left to the renderer where that blit's arithmetic is not the one followed here. Call only
  // when Ready, the earlier drawing flushed.
  Result FillTriangle(const SDL_Vertex& v0, const SDL_Vertex& v1, const SDL_Vertex& v2, SDL_BlendMode blend) const;

private:
  // Where the renderer puts a scaled copy of the quad: the texture's rectangle `s` and the
  // target's x, y, w, h. False with `result` set when the copy is not followed here (or leaves
  // no pixel).
  bool ScaledCopy(const SDL_Vertex* vertices, const int k[4], int texw, int texh, SDL_Rect& s, SDL_Rect& d,
                  Result& result, const SDL_Color** tint) const;
  // Blends `count` pixels from `pixel` with the one-colour ARGB `colour` as the MMX blit does.
  static void BlendRun(Uint32* pixel, int count, Uint32 colour);
  // The upright rectangle the renderer takes the quad for (false: none, or not of one colour).
  static bool RectangleOf(const SDL_Vertex* vertices, const int k[4], int corners[2]);
  const ShapeAtlas* atlas_ = nullptr;
  SDL_Surface* target_ = nullptr;
};
