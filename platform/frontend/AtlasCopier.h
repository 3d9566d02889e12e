// Tinted copies of the shape atlas's cells (the particles) written straight into the software
// renderer's target, pixel for pixel as the renderer's own scaled, blended copy leaves them,
// without its setup for every copy and its general per-pixel loop.
#pragma once
#include <SDL2/SDL.h>

class ShapeAtlas;

class AtlasCopier {
public:
  // Copies from this atlas (null: none).
  void SetAtlas(const ShapeAtlas* atlas) { atlas_ = atlas; }
  SDL_Texture* texture() const;
  // The picture the renderer draws into, its window's or the off-screen one (null: unknown).
  void SetTarget(SDL_Surface* target) { target_ = target; }
  // Whether copies can go straight into the target now: a software renderer drawing into it
  // whole (no clip, no viewport of its own, no scale, no target texture), XRGB pixels, an atlas
  // of clear and opaque pixels.
  bool Ready(SDL_Renderer* renderer) const;
  enum class Result { Drawn, LeftToRenderer };
  // The two triangles (k[0] k[1] k[2], k[0] k[2] k[3]) of a textured quad in `vertices`, drawn
  // as the renderer draws them when it takes them for a copy of an upright rectangle (also when
  // that copy leaves no pixel). Any other quad, or a copy of which the renderer's drawing is
  // not followed here (past the target's edge, unscaled), is left to the renderer. Call only
  // when Ready, with the renderer's earlier drawing flushed.
  Result Copy(const SDL_Vertex* vertices, const int k[4]) const;

private:
  const ShapeAtlas* atlas_ = nullptr;
  SDL_Surface* target_ = nullptr;
};
