// Particles written straight into the picture leave every pixel as the software renderer's own
// tinted, scaled copies of the atlas leave it: each shape's cell at the sizes particles take, at
// fractional places, opaque, translucent and white, over a patterned picture; quads it does not
// follow (turned, past an edge, unscaled, of mixed colours) are left to the renderer in their
// order among the others.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/frontend/StraightCopier.h"
#include "platform/frontend/DrawList.h"
#include "platform/frontend/ShapeAtlas.h"
#include "platform/frontend/ShapeGeometry.h"

namespace {

// A software renderer on a picture of the window's layout, its pixels in stripes of colour,
// with the atlas made for it.
struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 96, 64, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ShapeAtlas atlas;
  Target() {
    for (int y = 0; y < surface->h; ++y)
      for (int x = 0; x < surface->w; ++x)
        static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
            SDL_MapRGB(surface->format, static_cast<Uint8>(x * 2), static_cast<Uint8>(y * 3), (x / 7 + y / 5) % 2 ? 200 : 30);
    atlas.Build(renderer);
  }
  ~Target() {
    atlas.Release();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // The first pixel that differs, as "x,y", or empty.
  std::string DifferenceFrom(const Target& other) const {
    for (int y = 0; y < surface->h; ++y)
      for (int x = 0; x < surface->w; ++x)
        if (static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] !=
            static_cast<const Uint32*>(other.surface->pixels)[y * other.surface->pitch / 4 + x])
          return std::to_string(x) + "," + std::to_string(y);
    return "";
  }
};

struct Quad {
  std::string shape;
  Vector2 middle;
  float side;
  Color color;
  float turn = 0;  // radians
};

void Add(DrawList& list, const ShapeAtlas& atlas, const Quad& q) {
  const float c = std::cos(q.turn), s = std::sin(q.turn), h = q.side / 2;
  auto at = [&](float x, float y) { return Vector2{q.middle.x + (x * c - y * s) * h, q.middle.y + (x * s + y * c) * h}; };
  list.AddTexturedQuad(atlas.texture(), at(-1, -1), at(1, -1), at(1, 1), at(-1, 1), *atlas.Find(q.shape), q.color);
}

TEST(StraightCopierTest, WrittenParticlesLeaveThePixelsTheRenderersCopiesLeave) {
  const Color amber(1, 0.7f, 0.28f, 0.87f), clearBlue(0.2f, 0.5f, 1, 0.3f), white = Color::white();
  std::vector<Quad> quads;
  // Every shape at the sizes particles are drawn from the atlas, one a few pixels apart.
  float x = 3.3f;
  float y = 4.6f;
  for (const std::string& shape : ShapeGeometry::SingleOutlineNames())
    for (float side : {0.6f, 1.0f, 2.5f, 4.0f, 5.3f, 7.0f, 7.9f, 11.7f}) {
      quads.push_back({shape, {x, y}, side, quads.size() % 3 == 0 ? amber : quads.size() % 3 == 1 ? clearBlue : white});
      x += 7.37f;
      if (x > 90) {
        x = 3.9f + static_cast<float>(quads.size() % 4) * 0.27f;
        y += 4.45f;
        if (y > 60) y = 2.2f + static_cast<float>(quads.size() % 5) * 0.31f;
      }
    }
  // Quads the renderer draws its own way.
  quads.push_back({"rect", {1.5f, 30}, 6, amber});              // past the left edge
  quads.push_back({"circle", {50, 62.5f}, 7, clearBlue});       // past the bottom edge
  quads.push_back({"star", {-20, 30}, 6, amber});               // off the picture
  quads.push_back({"spiky", {40, 30}, 64, clearBlue});          // as large as its cell: not scaled
  quads.push_back({"spiky", {60, 20}, 7.5f, amber, 0.6f});      // turned
  quads.push_back({"hexagon", {20, 20}, 0.4f, white});          // under a pixel
  quads.push_back({"circle", {44, 33}, 6.5f, Color(1, 0, 0, 0.5f)});  // over the unscaled one
  for (bool fromCells : {false, true}) {
    SCOPED_TRACE(fromCells ? "over a picture of its own" : "particles alone");
    Target rendered, written;
    ASSERT_NE(written.atlas.texture(), nullptr);
    StraightCopier copier;
    copier.SetAtlas(&written.atlas);
    copier.SetTarget(written.surface);
    ASSERT_TRUE(copier.Ready(written.renderer));
    DrawList byRenderer, byCopier;
    byCopier.SetStraightCopier(&copier);
    for (const Quad& q : quads) {
      Add(byRenderer, rendered.atlas, q);
      Add(byCopier, written.atlas, q);
      if (fromCells && &q == &quads[quads.size() / 2]) {
        // A fan between them: the run is split there.
        const std::vector<Vector2> fan = {{30, 10}, {50, 14}, {42, 40}};
        byRenderer.AddFan({40, 20}, fan, clearBlue);
        byCopier.AddFan({40, 20}, fan, clearBlue);
      }
    }
    byRenderer.Flush(rendered.renderer);
    byCopier.Flush(written.renderer);
    SDL_RenderFlush(rendered.renderer);
    SDL_RenderFlush(written.renderer);
    EXPECT_EQ(written.DifferenceFrom(rendered), "");
  }
}

TEST(StraightCopierTest, NotReadyWhereTheRendererDrawsOtherwise) {
  Target target;
  StraightCopier copier;
  copier.SetAtlas(&target.atlas);
  EXPECT_FALSE(copier.Ready(target.renderer));  // no picture known
  copier.SetTarget(target.surface);
  EXPECT_TRUE(copier.Ready(target.renderer));
  const SDL_Rect clip{4, 4, 20, 20};
  SDL_RenderSetClipRect(target.renderer, &clip);
  EXPECT_FALSE(copier.Ready(target.renderer));
  SDL_RenderSetClipRect(target.renderer, nullptr);
  SDL_RenderSetScale(target.renderer, 2, 2);
  EXPECT_FALSE(copier.Ready(target.renderer));
  SDL_RenderSetScale(target.renderer, 1, 1);
  const SDL_Rect viewport{10, 0, 50, 64};
  SDL_RenderSetViewport(target.renderer, &viewport);
  EXPECT_FALSE(copier.Ready(target.renderer));
  SDL_RenderSetViewport(target.renderer, nullptr);
  EXPECT_TRUE(copier.Ready(target.renderer));
  SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 96, 64, 32, SDL_PIXELFORMAT_ABGR8888);
  copier.SetTarget(other);
  EXPECT_FALSE(copier.Ready(target.renderer));  // another pixel layout
  SDL_FreeSurface(other);
}

}  // namespace
