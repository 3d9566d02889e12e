// A fan or a quad copied from the fan cache's picture leaves every pixel as its triangles do:
// opaque or blended, over a patterned picture, clipped or not, at fractional places, past the
// picture's edges. Shapes the renderer would fill otherwise (as a rectangle) or far off it stay
// triangles, and pictures not drawn for a while are dropped.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/frontend/DrawList.h"
#include "platform/frontend/FanCache.h"
#include "platform/frontend/ShapeGeometry.h"
#include "platform/frontend/StraightCopier.h"

namespace {

// A software renderer on a picture of the window's layout, its pixels in stripes of colour.
struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 120, 80, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  Target() {
    for (int y = 0; y < surface->h; ++y)
      for (int x = 0; x < surface->w; ++x)
        static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
            SDL_MapRGB(surface->format, static_cast<Uint8>(x * 2), static_cast<Uint8>(y * 3), (x / 7 + y / 5) % 2 ? 200 : 30);
  }
  ~Target() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // The layout's unused byte is not part of the picture, unless asked for.
  bool SameAs(const Target& other, Uint32 mask = 0x00ffffff) const {
    for (int y = 0; y < surface->h; ++y)
      for (int x = 0; x < surface->w; ++x) {
        if ((static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] & mask) !=
            (static_cast<const Uint32*>(other.surface->pixels)[y * other.surface->pitch / 4 + x] & mask))
          return false;
      }
    return true;
  }
};

std::vector<Vector2> Placed(const std::vector<Vector2>& unit, float x, float y, float w, float h) {
  std::vector<Vector2> out;
  for (const Vector2& p : unit) out.push_back({x + (p.x + 0.5f) * w, y + (0.5f - p.y) * h});
  return out;
}

struct Case {
  std::string name;
  Vector2 centre;
  std::vector<Vector2> outline;
  Color color;
  SDL_Rect clip;  // w == 0: no clip
  bool kept;      // drawn from a picture the second time
  bool quad = false;  // a quad: `centre` its first corner, `outline` the other three
};

TEST(FanCacheTest, APictureLeavesThePixelsItsTrianglesLeave) {
  const std::vector<Vector2> panel = Placed(ShapeGeometry::RoundRect(70.3f, 31.7f), 10.4f, 12.6f, 70.3f, 31.7f);
  const std::vector<Vector2> star = Placed(*ShapeGeometry::Outline("star"), 50.7f, 20.2f, 33.1f, 29.9f);
  const std::vector<Vector2> ship = Placed(*ShapeGeometry::Outline("ship"), 3.5f, 40.25f, 40.8f, 30.3f);
  // A fan from a rectangle's corner: its two triangles are filled as the rectangle.
  const std::vector<Vector2> square = {{30, 10}, {30, 30}, {10, 30}, {10, 10}};
  const std::vector<Case> cases = {
      {"translucent panel", {45.55f, 28.45f}, panel, Color(0.09f, 0.13f, 0.29f, 0.8f), {0, 0, 0, 0}, true},
      {"opaque panel", {45.55f, 28.45f}, panel, Color(0.09f, 0.13f, 0.29f, 1), {0, 0, 0, 0}, true},
      {"clipped panel", {45.55f, 28.45f}, panel, Color(1, 0.5f, 0.2f, 0.6f), {20, 15, 40, 12}, true},
      {"star", {67.25f, 35.15f}, star, Color(1, 0.7f, 0.28f, 0.87f), {0, 0, 0, 0}, true},
      {"concave ship", {23.9f, 55.4f}, ship, Color(0.49f, 0.94f, 0.72f, 1), {0, 0, 0, 0}, true},
      {"rectangle of two triangles", {10, 10}, square, Color(0.2f, 0.9f, 0.4f, 0.5f), {0, 0, 0, 0}, false},
      // Fanned from its middle on whole pixels: the renderer would take two quarters for a rectangle.
      {"diamond", {40, 30}, Placed(*ShapeGeometry::Outline("diamond"), 20, 10, 40, 40), Color(0.6f, 0.9f, 1, 1),
       {0, 0, 0, 0}, true},
      {"translucent diamond", {40.5f, 30.5f}, Placed(*ShapeGeometry::Outline("diamond"), 20.5f, 10.5f, 40, 40),
       Color(0.6f, 0.9f, 1, 0.5f), {0, 0, 0, 0}, true},
      {"past the left edge", {6.55f, 28.45f}, Placed(ShapeGeometry::RoundRect(30, 20), -8.4f, 18.5f, 30, 20),
       Color(0.9f, 0.2f, 0.2f, 0.7f), {0, 0, 0, 0}, true},
      {"past the top edge", {60.25f, 2.5f}, Placed(*ShapeGeometry::Outline("ship"), 40.3f, -9.6f, 40.8f, 24.2f),
       Color(0.49f, 0.94f, 0.72f, 1), {0, 0, 0, 0}, true},
      {"slanted beam", {2.3f, 30.6f}, {{110.4f, 41.2f}, {111.1f, 47.9f}, {3, 37.3f}}, Color(1, 1, 1, 1), {0, 0, 0, 0},
       true, true},
      {"translucent beam", {-4.3f, 60.6f}, {{100.4f, 11.2f}, {104.1f, 17.9f}, {-1, 66.3f}}, Color(0.3f, 0.9f, 1, 0.6f),
       {0, 0, 0, 0}, true, true},
      {"upright quad", {20, 20}, {{60, 20}, {60, 30}, {20, 30}}, Color(0.3f, 0.9f, 1, 0.6f), {0, 0, 0, 0}, false, true},
      {"far off", {-9000, 10}, Placed(ShapeGeometry::RoundRect(30, 20), -9015, 0, 30, 20), Color(0.9f, 0.2f, 0.2f, 0.7f),
       {0, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Pictures copied by the renderer, and written straight into the target by the copier.
    Target triangles, pictures, written;
    FanCache cache, writtenCache;
    cache.Open(pictures.renderer, pictures.surface->format->format);
    writtenCache.Open(written.renderer, written.surface->format->format);
    ASSERT_TRUE(cache.isOpen());
    StraightCopier copier;
    copier.SetTarget(written.surface);
    DrawList plain, kept, straight;
    kept.SetFanCache(&cache);
    straight.SetFanCache(&writtenCache);
    straight.SetStraightCopier(&copier);
    for (Target* t : {&triangles, &pictures, &written})
      if (c.clip.w) SDL_RenderSetClipRect(t->renderer, &c.clip);
    // Three frames: the first sighting is drawn as triangles, the next ones from the picture.
    for (int frame = 0; frame < 3; ++frame) {
      if (c.quad) {
        plain.AddQuad(c.centre, c.outline[0], c.outline[1], c.outline[2], c.color, c.color, c.color, c.color);
        kept.AddSteadyQuad(c.centre, c.outline[0], c.outline[1], c.outline[2], c.color);
        straight.AddSteadyQuad(c.centre, c.outline[0], c.outline[1], c.outline[2], c.color);
      } else {
        plain.AddFan(c.centre, c.outline, c.color);
        kept.AddSteadyFan(c.centre, c.outline, c.color);
        straight.AddSteadyFan(c.centre, c.outline, c.color);
      }
      plain.Flush(triangles.renderer);
      kept.Flush(pictures.renderer);
      straight.Flush(written.renderer);
      cache.EndFrame();
      writtenCache.EndFrame();
      for (Target* t : {&triangles, &pictures, &written}) SDL_RenderFlush(t->renderer);
      EXPECT_TRUE(pictures.SameAs(triangles)) << "frame " << frame;
      EXPECT_TRUE(written.SameAs(triangles)) << "written, frame " << frame;
      // The unused byte too, as the renderer's own copy leaves it.
      EXPECT_TRUE(written.SameAs(pictures, 0xffffffff)) << "written, frame " << frame;
    }
    EXPECT_EQ(cache.pictures() > 0, c.kept);
    cache.Close();
    writtenCache.Close();
  }
}

TEST(FanCacheTest, PicturesNotDrawnForAWhileAreDropped) {
  Target target;
  FanCache cache;
  cache.Open(target.renderer, target.surface->format->format);
  DrawList list;
  list.SetFanCache(&cache);
  const std::vector<Vector2> panel = Placed(ShapeGeometry::RoundRect(40, 20), 5, 5, 40, 20);
  for (int frame = 0; frame < 2; ++frame) {
    list.AddSteadyFan({25, 15}, panel, Color(0.2f, 0.3f, 0.8f, 0.8f));
    list.Flush(target.renderer);
    cache.EndFrame();
  }
  ASSERT_EQ(cache.pictures(), 1u);
  EXPECT_EQ(cache.pixels(), 40 * 20);
  for (uint64_t frame = 0; frame <= FanCache::kKeepFrames + 30; ++frame) cache.EndFrame();
  EXPECT_EQ(cache.pictures(), 0u);
  EXPECT_EQ(cache.pixels(), 0);
}

TEST(FanCacheTest, StaysClosedForARendererThatIsNotSoftware) {
  FanCache cache;
  cache.Open(nullptr, SDL_PIXELFORMAT_RGB888);
  EXPECT_FALSE(cache.isOpen());
  SDL_Rect at;
  EXPECT_EQ(cache.Find({5, 5}, {{0, 0}, {10, 0}, {10, 10}}, SDL_Color{255, 0, 0, 255}, at), nullptr);
}

}  // namespace
