// Particles written straight into the picture leave every pixel as the software renderer's own
// tinted, scaled copies of the atlas leave it: each shape's cell at the sizes particles take, at
// fractional places, opaque, translucent and white, over a patterned picture; quads it does not
// follow (turned, past an edge, unscaled, of mixed colours) are left to the renderer in their
// order among the others. Blended one-colour triangles filled straight leave the pixels the
// renderer's triangles leave. Multi-colour pictures' copies, every alpha under every kind of
// tint, leave the pixels the renderer's copies of the same texels leave.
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

// Multi-colour pictures written straight leave the pixels the renderer's scaled copies of the
// same texels leave: every alpha from clear to opaque, untinted, tinted and translucent, grown
// and shrunk to widths both even and odd, over the striped picture; quads past the edges,
// whether written or left to the renderer, leave the same pixels too.
TEST(StraightCopierTest, WrittenPicturesLeaveThePixelsTheRenderersCopiesLeave) {
  constexpr int kSide = 32;
  std::vector<Uint32> texels(kSide * kSide);
  Uint32 seed = 12345;
  for (size_t i = 0; i < texels.size(); ++i) {
    seed = seed * 1103515245u + 12345u;
    const Uint32 colour = (seed >> 8) & 0x00ffffff;
    // Runs of clear and of opaque texels, and every alpha between.
    const Uint32 alpha = (i / 8) % 4 == 0 ? 0 : (i / 8) % 4 == 1 ? 255 : static_cast<Uint32>(i % 256);
    texels[i] = alpha << 24 | colour;
  }
  Target rendered, written;
  SDL_Texture* texture = SDL_CreateTexture(rendered.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
  ASSERT_NE(texture, nullptr);
  SDL_UpdateTexture(texture, nullptr, texels.data(), kSide * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  StraightCopier copier;
  copier.SetTarget(written.surface);
  ASSERT_TRUE(copier.Ready(written.renderer));
  struct Copy {
    SDL_FRect at;
    SDL_FRect uv;
    SDL_Color tint;
  };
  const Copy copies[] = {
      {{3.4f, 2.2f, 41.7f, 37.3f}, {0, 0, 1, 1}, {255, 255, 255, 255}},
      {{50.6f, 1.5f, 23.2f, 13.9f}, {0.25f, 0.125f, 0.5f, 0.75f}, {255, 255, 255, 255}},
      {{40.1f, 20.8f, 50.3f, 39.6f}, {0, 0, 1, 1}, {200, 90, 255, 255}},
      {{10.7f, 30.2f, 17.0f, 29.0f}, {0.5f, 0.5f, 0.5f, 0.5f}, {255, 255, 255, 140}},
      {{60.0f, 4.0f, 33.0f, 55.0f}, {0.125f, 0, 0.75f, 1}, {30, 220, 120, 77}},
      // Past each edge, and past all four: written as the renderer's clipped copy, or left to it.
      {{-9.6f, 12.3f, 30.2f, 21.7f}, {0, 0, 1, 1}, {255, 255, 255, 255}},
      {{70.2f, 30.4f, 40.5f, 19.3f}, {0, 0.25f, 1, 0.75f}, {255, 255, 255, 200}},
      {{20.3f, -13.8f, 27.4f, 35.1f}, {0, 0, 1, 1}, {180, 255, 60, 255}},
      {{5.5f, 49.1f, 19.8f, 30.6f}, {0.25f, 0, 0.75f, 1}, {255, 255, 255, 255}},
      {{-20.7f, -15.2f, 141.9f, 97.3f}, {0, 0, 1, 1}, {255, 255, 255, 90}},
  };
  for (const Copy& c : copies) {
    const SDL_FPoint corner[4] = {{c.at.x, c.at.y}, {c.at.x + c.at.w, c.at.y}, {c.at.x + c.at.w, c.at.y + c.at.h}, {c.at.x, c.at.y + c.at.h}};
    const SDL_FPoint uv[4] = {{c.uv.x, c.uv.y}, {c.uv.x + c.uv.w, c.uv.y}, {c.uv.x + c.uv.w, c.uv.y + c.uv.h}, {c.uv.x, c.uv.y + c.uv.h}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{corner[i], c.tint, uv[i]};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(rendered.renderer, texture, v, 4, indices, 6);
    const int k[4] = {0, 1, 2, 3};
    const bool inside = c.at.x >= 0 && c.at.y >= 0 && c.at.x + c.at.w <= 96 && c.at.y + c.at.h <= 64;
    const StraightCopier::Result result = copier.CopyColoured(texels.data(), kSide, kSide, v, k);
    if (inside) {
      EXPECT_EQ(result, StraightCopier::Result::Drawn) << c.at.x;
    }
    if (result == StraightCopier::Result::LeftToRenderer) {
      SDL_Texture* own = SDL_CreateTexture(written.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
      SDL_UpdateTexture(own, nullptr, texels.data(), kSide * 4);
      SDL_SetTextureBlendMode(own, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(own, SDL_ScaleModeNearest);
      SDL_RenderGeometry(written.renderer, own, v, 4, indices, 6);
      SDL_RenderFlush(written.renderer);
      SDL_DestroyTexture(own);
    }
  }
  SDL_RenderFlush(rendered.renderer);
  EXPECT_EQ(written.DifferenceFrom(rendered), "");
  SDL_DestroyTexture(texture);
}
