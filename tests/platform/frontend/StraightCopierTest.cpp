// Particles written straight into the picture leave every pixel as the software renderer's own
// tinted, scaled copies of the atlas leave it: each shape's cell at the sizes particles take, at
// fractional places, opaque, translucent and white, over a patterned picture; quads it does not
// follow (turned, past an edge, unscaled, of mixed colours) are left to the renderer in their
// order among the others. Blended one-colour triangles filled straight leave the pixels the
// renderer's triangles leave.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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
          return std::to_string(x) + "," + std::to_string(y) + ": " +
                 std::to_string(static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x]) + " against " +
                 std::to_string(static_cast<const Uint32*>(other.surface->pixels)[y * other.surface->pitch / 4 + x]);
    return "";
  }
};

// Draws each list into its target and expects the same pixels in both.
void ExpectSamePictures(DrawList& byRenderer, Target& rendered, DrawList& byCopier, Target& written) {
  byRenderer.Flush(rendered.renderer);
  byCopier.Flush(written.renderer);
  SDL_RenderFlush(rendered.renderer);
  SDL_RenderFlush(written.renderer);
  EXPECT_EQ(written.DifferenceFrom(rendered), "");
}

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
  // Large particles, the cell shrunk to tens of pixels, inside the picture at fractional places.
  quads.push_back({"circle", {24.3f, 22.6f}, 40.7f, amber});
  quads.push_back({"star", {70.6f, 32.2f}, 22.3f, clearBlue});
  quads.push_back({"spiky", {47.8f, 32.4f}, 61.3f, white});
  quads.push_back({"hexagon", {80.1f, 45.3f}, 14.5f, amber});
  quads.push_back({"diamond", {60.2f, 32.1f}, 63.6f, clearBlue});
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
    ExpectSamePictures(byRenderer, rendered, byCopier, written);
  }
}

TEST(StraightCopierTest, FilledTrianglesLeaveThePixelsTheRenderersTrianglesLeave) {
  // Fans and quads in every turn and size, opaque and blended, overlapping, past the edges; among them
  // rectangles the renderer fills as such and quads of several colours, which stay its own.
  std::vector<std::function<void(DrawList&)>> shapes;
  unsigned seed = 12345;
  auto next = [&](float low, float high) {
    seed = seed * 1103515245u + 12345u;
    return low + (high - low) * static_cast<float>((seed >> 8) & 0xffff) / 65535.0f;
  };
  for (int i = 0; i < 60; ++i) {
    const Vector2 middle{next(-10, 106), next(-10, 74)};
    const float radius = next(0.3f, 30), turn = next(0, 6.3f);
    const int corners = 3 + i % 6;
    std::vector<Vector2> outline;
    for (int k = 0; k < corners; ++k) {
      const float a = turn + 6.2832f * static_cast<float>(k) / static_cast<float>(corners);
      const float r = k % 2 && i % 3 == 0 ? radius * 0.4f : radius;  // every third a star
      outline.push_back({middle.x + r * std::cos(a), middle.y + r * std::sin(a)});
    }
    const Color color(next(0, 1), next(0, 1), next(0, 1), i % 4 == 0 ? 1 : next(0.05f, 0.95f));  // some opaque
    shapes.push_back([=](DrawList& list) { list.AddFan(middle, outline, color); });
  }
  const Color green(0.2f, 0.9f, 0.4f, 0.5f), red(1, 0, 0, 0.6f);
  shapes.push_back([=](DrawList& list) {  // an upright rectangle: filled as one
    list.AddQuad({10, 10}, {40, 10}, {40, 30}, {10, 30}, green, green, green, green);
  });
  shapes.push_back([=](DrawList& list) {  // a fan from a rectangle's corner: the same
    list.AddFan({50, 20}, {{80, 20}, {80, 50}, {50, 50}, {50, 20}}, red);
  });
  shapes.push_back([=](DrawList& list) {  // a gradient: its colours blended across
    list.AddQuad({5, 40}, {60, 35}, {70, 60}, {8, 62}, red, red, green, green);
  });
  shapes.push_back([=](DrawList& list) {  // opaque, the rectangle of a fan, and a gradient
    list.AddFan({70, 40}, {{90, 40}, {90, 60}, {70, 60}, {70, 40}}, Color(0.1f, 0.2f, 0.9f, 1));
    list.AddQuad({50, 5}, {90, 9}, {85, 30}, {55, 25}, Color::red(), Color::red(), Color::blue(), Color::blue());
  });
  shapes.push_back([=](DrawList& list) {  // the diamond
    list.AddFan({30, 30}, {{10, 30}, {30, 50}, {50, 30}, {30, 10}}, Color(0.6f, 0.9f, 1, 0.7f));
  });
  Target rendered, written;
  StraightCopier copier;
  copier.SetTarget(written.surface);
  ASSERT_TRUE(copier.Ready(written.renderer));
  DrawList byRenderer, byCopier;
  byCopier.SetStraightCopier(&copier);
  for (const auto& add : shapes) {
    add(byRenderer);
    add(byCopier);
  }
  ExpectSamePictures(byRenderer, rendered, byCopier, written);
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
