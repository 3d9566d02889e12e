// Bands that start a frame's list (the backdrop's gradients) laid over the cleared picture in
// one plain fill each leave every pixel as the renderer's band-by-band blending does: bands
// overlapping in part, past the edges, at fractional places, opaque, clear or thin; bands
// after something else, or on a clipped target, are drawn one by one as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/frontend/DrawList.h"

namespace {

struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 90, 70, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~Target() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  Uint32 at(int x, int y) const {
    return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] & 0x00ffffff;
  }
};

struct BandSpec {
  float left, top, right, bottom;
  Color color;
};

// The gradients' way: one band per row, fading upwards, over part of the picture.
std::vector<BandSpec> Gradient(float left, float right, int top, int bottom, const Color& color) {
  std::vector<BandSpec> bands;
  for (int row = top; row < bottom; ++row) {
    const float f = static_cast<float>(bottom - row) / static_cast<float>(bottom - top);
    bands.push_back({left, static_cast<float>(row), right, static_cast<float>(row + 1), color.WithAlpha(color.a * (1 - f))});
  }
  return bands;
}

TEST(BackdropBandsTest, OneFillOverTheClearedPictureLeavesThePixelsOfBlendingBandByBand) {
  const SDL_Color background{18, 40, 77, 255};
  std::vector<BandSpec> three = Gradient(-30.6f, 200.2f, 5, 68, Color(1, 1, 1, 0.31f));
  for (const BandSpec& b : Gradient(-0.4f, 89.9f, 20, 75, Color(0.6f, 0.8f, 1, 0.38f))) three.push_back(b);
  for (const BandSpec& b : Gradient(12.7f, 60.3f, 40, 62, Color(1, 1, 1, 0.44f))) three.push_back(b);
  struct Case {
    std::string name;
    std::vector<BandSpec> bands;
    bool somethingFirst;  // a triangle before the bands
    bool clipped;         // (either way they are drawn one by one)
  };
  const std::vector<Case> cases = {
      {"three gradients", three, false, false},
      {"opaque, clear and thin bands",
       {{3.5f, 2, 40.2f, 9, Color(0.9f, 0.1f, 0.1f, 1)},
        {10, 4, 70, 12, Color(0, 1, 0, 0)},
        {20.3f, 6.5f, 20.9f, 30, Color(0.2f, 0.2f, 1, 0.6f)},
        {-10, -5, 100, 80, Color(1, 1, 0, 0.1f)}},
       false, false},
      {"after a triangle", three, true, false},
      {"on a clipped target", three, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Target banded, filled;
    const SDL_Rect clip{5, 7, 60, 40};
    for (Target* t : {&banded, &filled}) {
      SDL_SetRenderDrawColor(t->renderer, background.r, background.g, background.b, 255);
      SDL_RenderClear(t->renderer);
      if (c.clipped) SDL_RenderSetClipRect(t->renderer, &clip);
    }
    DrawList one, all;
    all.StartOnCleared(background, SDL_PIXELFORMAT_RGB888);
    for (DrawList* list : {&one, &all}) {
      if (c.somethingFirst) list->AddTriangle({0, 0}, {30, 2}, {4, 40}, Color(1, 0.5f, 0, 0.5f));
      for (const BandSpec& b : c.bands) list->AddBand(b.left, b.top, b.right, b.bottom, b.color);
      list->AddTriangle({50, 10}, {80, 20}, {60, 60}, Color(0.3f, 1, 0.3f, 1));  // over the bands
    }
    const int calls = one.Flush(banded.renderer);
    // Filled at once, the bands leave only the last triangle's call.
    EXPECT_EQ(all.Flush(filled.renderer), c.somethingFirst || c.clipped ? calls : 1);
    SDL_RenderFlush(banded.renderer);
    SDL_RenderFlush(filled.renderer);
    int differing = 0;
    for (int y = 0; y < banded.surface->h; ++y)
      for (int x = 0; x < banded.surface->w; ++x) differing += banded.at(x, y) != filled.at(x, y);
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
