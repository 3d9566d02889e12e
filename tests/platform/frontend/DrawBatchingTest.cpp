// The frame drawn in few geometry calls: runs by texture and blend mode keep the order the
// shapes were added in, particles come from the shape atlas looking as their polygons do,
// and a steady frame's lists keep their room.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>

#include <SDL2/SDL.h>

#include "platform/GameData.h"
#include "platform/GameObject.h"
#include "platform/ObjectLifecycle.h"
#include "platform/Transform.h"
#include "platform/frontend/DrawList.h"
#include "platform/frontend/ShapeAtlas.h"
#include "platform/frontend/ShapeGeometry.h"
#include "platform/frontend/ShapeTable.h"
#include "platform/frontend/ViewMapping.h"
#include "platform/frontend/WorldPainter.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "support/HeadlessFixture.h"

namespace {
namespace fs = std::filesystem;

const std::vector<Vector2> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

std::vector<Vector2> At(float x, float y) {
  std::vector<Vector2> outline;
  for (const Vector2& p : kSquare) outline.push_back({p.x + x, p.y + y});
  return outline;
}

TEST(DrawListTest, RunsFollowTextureAndBlendInTheOrderShapesWereAdded) {
  SDL_Texture* const atlas = reinterpret_cast<SDL_Texture*>(0x10);  // only compared, never drawn
  const SDL_FRect uv{0, 0, 1, 1};
  DrawList list;
  list.AddFan({5, 5}, At(0, 0), Color::red());
  list.AddFan({5, 5}, At(20, 0), Color::blue());                   // opaque again: same run
  list.AddFan({5, 5}, At(40, 0), Color(1, 1, 1, 0.5f));             // translucent
  list.AddTexturedQuad(atlas, {0, 0}, {1, 0}, {1, 1}, {0, 1}, uv, Color::white());
  list.AddTexturedQuad(atlas, {0, 0}, {1, 0}, {1, 1}, {0, 1}, uv, Color(1, 0, 0, 0.2f));  // same texture
  list.AddTriangle({0, 0}, {1, 0}, {0, 1}, Color::green());          // back to untextured opaque
  list.AddFan({5, 5}, At(60, 0), Color(1, 1, 1, 0));                 // invisible: nothing added
  list.AddTexturedQuad(atlas, {0, 0}, {1, 0}, {1, 1}, {0, 1}, uv, Color(1, 1, 1, 0));
  struct Expected {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    size_t indices;
  };
  const Expected expected[] = {{nullptr, SDL_BLENDMODE_NONE, 24},
                               {nullptr, SDL_BLENDMODE_BLEND, 12},
                               {atlas, SDL_BLENDMODE_BLEND, 12},
                               {nullptr, SDL_BLENDMODE_NONE, 3}};
  ASSERT_EQ(list.batches().size(), std::size(expected));
  size_t first = 0;
  for (size_t i = 0; i < std::size(expected); ++i) {
    const DrawList::Batch& b = list.batches()[i];
    EXPECT_EQ(b.texture, expected[i].texture) << i;
    EXPECT_EQ(b.blend, expected[i].blend) << i;
    EXPECT_EQ(b.firstIndex, first) << i;
    EXPECT_EQ(b.indexCount, expected[i].indices) << i;
    first += b.indexCount;
  }
  EXPECT_EQ(first, list.indices().size());
  // The textured quad carries its texture's corners.
  const SDL_Vertex& corner = list.vertices()[list.indices()[36 + 2]];
  EXPECT_EQ(corner.tex_coord.x, 1);
  EXPECT_EQ(corner.tex_coord.y, 1);

  // Part of a list appended to another keeps its runs, split where the part starts and ends.
  DrawList other;
  other.AddFan({5, 5}, At(0, 0), Color(0, 0, 1, 0.5f));
  other.Append(list, 12, 30);  // the second opaque fan, the translucent one, half the quads
  ASSERT_EQ(other.batches().size(), 4u);
  EXPECT_EQ(other.batches()[0].blend, SDL_BLENDMODE_BLEND);
  EXPECT_EQ(other.batches()[0].indexCount, 12u);
  EXPECT_EQ(other.batches()[1].blend, SDL_BLENDMODE_NONE);
  EXPECT_EQ(other.batches()[1].indexCount, 12u);
  EXPECT_EQ(other.batches()[2].blend, SDL_BLENDMODE_BLEND);
  EXPECT_EQ(other.batches()[2].texture, nullptr);
  EXPECT_EQ(other.batches()[2].indexCount, 12u);
  EXPECT_EQ(other.batches()[3].texture, atlas);
  EXPECT_EQ(other.batches()[3].indexCount, 6u);  // half the quads
  for (int index : other.indices()) ASSERT_LT(index, static_cast<int>(other.vertices().size()));
}

TEST(DrawListTest, FlushDrawsOneCallPerRunAndKeepsItsRoom) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 20, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  DrawList list;
  auto fill = [&] {
    list.AddFan({5, 5}, At(0, 0), Color::red());
    list.AddFan({5, 5}, At(0, 0), Color(0, 0, 1, 0.5f));  // over the red, blended
    list.AddFan({25, 5}, At(20, 0), Color(0, 1, 0, 0.5f)); // over the black
    list.AddFan({45, 5}, At(40, 0), Color::white());
  };
  fill();
  EXPECT_EQ(list.Flush(renderer), 3);
  EXPECT_TRUE(list.empty());
  SDL_RenderFlush(renderer);
  auto pixel = [&](int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  EXPECT_NEAR(pixel(5, 5)[0], 127, 2);   // blue blended over red
  EXPECT_NEAR(pixel(5, 5)[2], 128, 2);
  EXPECT_NEAR(pixel(25, 5)[1], 128, 2);  // green blended over black
  EXPECT_EQ(pixel(45, 5), (std::array<int, 3>{255, 255, 255}));
  // The same frame again finds the room it had.
  const size_t vertices = list.vertices().capacity(), indices = list.indices().capacity();
  fill();
  EXPECT_EQ(list.vertices().capacity(), vertices);
  EXPECT_EQ(list.indices().capacity(), indices);
  list.Clear();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

TEST(ShapeAtlasTest, SilhouettesAreTheShapesFannedOutlines) {
  // The centre of every shape is covered; a circle leaves its cell's corners clear, a
  // rectangle fills its cell, a star leaves the space between its tips.
  for (const std::string& name : ShapeGeometry::SingleOutlineNames())
    EXPECT_TRUE(ShapeAtlas::Covers(name, ShapeAtlas::kCell / 2, ShapeAtlas::kCell / 2)) << name;
  const int last = ShapeAtlas::kCell - 1;
  EXPECT_FALSE(ShapeAtlas::Covers("circle", 0, 0));
  EXPECT_TRUE(ShapeAtlas::Covers("rect", 0, 0));
  EXPECT_TRUE(ShapeAtlas::Covers("rect", last, last));
  EXPECT_TRUE(ShapeAtlas::Covers("star", ShapeAtlas::kCell / 2, 1));    // the top tip
  EXPECT_FALSE(ShapeAtlas::Covers("star", ShapeAtlas::kCell / 2, last)); // between the lower tips
  EXPECT_FALSE(ShapeAtlas::Covers("digit8", 32, 32));                     // figures are not in it
}

// The play field painted straight into two pictures, with and without the atlas.
class AtlasPictureTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    camera->transform().SetPosition({0, 0, -10});
    table = ShapeTable::Read(R"({"background": "#000000", "shapes": [
        {"name": "Round", "shape": "circle", "color": "#ffffff"},
        {"name": "Spikes", "shape": "spiky", "color": "#ffb347dd", "fade": true},
        {"name": "Stars", "shape": "star", "color": "#00ff00"},
        {"name": "Figures", "shape": "digit8", "color": "#ff0000"},
        {"name": "Block", "shape": "rect", "color": "#0000ff", "size": 1.5, "order": 5}]})", "test");
    view = ViewMapping::ForTarget(540, 960);
  }
  ParticleSystem* System(const char* name, float x, float size, float turn) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition({x, 0, 0});
    auto* system = object->AddComponent<ParticleSystem>();
    std::vector<Particle> particles;
    for (int i = 0; i < 60; ++i) {
      Particle p;
      p.position = {0.3f * static_cast<float>(i % 5), -3.0f + 0.6f * static_cast<float>(i / 5), 0};
      p.size = size;
      p.rotation = turn * static_cast<float>(i);
      p.startLifetime = 4;
      p.remainingLifetime = 4.0f - 0.06f * static_cast<float>(i);
      particles.push_back(p);
    }
    system->SetParticles(particles);
    return system;
  }
  // Paints the world into a fresh picture; returns its pixels (RGBA).
  std::vector<Uint8> Paint(bool withAtlas, int* calls = nullptr) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    ShapeAtlas atlas;
    EXPECT_TRUE(atlas.Build(renderer));
    WorldPainter painter;
    painter.SetAtlas(withAtlas ? &atlas : nullptr);
    DrawList list;
    painter.Paint(table, view, list);
    const int made = list.Flush(renderer);
    if (calls) *calls = made;
    SDL_RenderFlush(renderer);
    std::vector<Uint8> pixels(static_cast<const Uint8*>(surface->pixels),
                              static_cast<const Uint8*>(surface->pixels) + surface->pitch * surface->h);
    atlas.Release();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return pixels;
  }
  static int Lit(const std::vector<Uint8>& p) {
    int n = 0;
    for (size_t i = 0; i < p.size(); i += 4) n += p[i] + p[i + 1] + p[i + 2] > 60;
    return n;
  }
  static int Differing(const std::vector<Uint8>& a, const std::vector<Uint8>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); i += 4)
      n += std::abs(a[i] - b[i]) > 40 || std::abs(a[i + 1] - b[i + 1]) > 40 || std::abs(a[i + 2] - b[i + 2]) > 40;
    return n;
  }
  ShapeTable table;
  ViewMapping view;
};

TEST_F(AtlasPictureTest, ParticlesFromTheAtlasLookAsTheirPolygonsInOneRun) {
  // Particles of 6 to 8 pixels across (the atlas's sizes); larger ones are fans.
  System("Round", -3, 0.08f, 0);
  System("Spikes", -1.5f, 0.085f, 0.4f);  // turned and fading
  System("Stars", 0, 0.09f, 0);
  System("Figures", 1.5f, 0.08f, 0);      // a figure of several parts stays a polygon
  Step();
  int atlasCalls = 0, polygonCalls = 0;
  const std::vector<Uint8> atlas = Paint(true, &atlasCalls), polygons = Paint(false, &polygonCalls);
  const int lit = Lit(polygons);
  ASSERT_GT(lit, 4000);
  EXPECT_NEAR(Lit(atlas), lit, lit * 0.06);
  // Only edge pixels may differ: on shapes a few pixels across that is a good share of them.
  EXPECT_LT(Differing(atlas, polygons), lit * 0.3) << Differing(atlas, polygons) << " of " << lit;
  // The atlas's systems share one textured run; the figures, opaque, one of their own.
  EXPECT_LE(atlasCalls, 2);
  EXPECT_GE(polygonCalls, 2);
}

TEST_F(AtlasPictureTest, LargeParticlesAreTheirShapesCellInTheirColourAndSize) {
  // Up to the cell's own size a particle is one quad of its shape's atlas cell, tinted by its
  // colour and as wide as it is; past that size it is a fan of its outline. Either way the
  // picture is the polygon's but for edge pixels.
  auto targetAt = [&](const Vector3& world) {
    const Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return view.ToTarget({s.x, s.y});
  };
  const float pixelsPerUnit = targetAt({1, 0, 0}).x - targetAt({0, 0, 0}).x;
  ASSERT_GT(pixelsPerUnit, 10);
  struct Case {
    const char* style;
    const char* shape;
    float pixels;
    Color colour;
    bool fromAtlas;
  };
  const Case cases[] = {
      {"Round", "circle", 9, Color::white(), true},
      {"Stars", "star", 30.5f, Color(1, 0.5f, 0.25f, 0.6f), true},
      {"Round", "circle", 47.2f, Color(0.2f, 0.4f, 1, 1), true},
      {"Stars", "star", 63.5f, Color(1, 1, 1, 0.8f), true},
      {"Round", "circle", 70, Color::white(), false},  // past the cell's size: enlarged it would blur
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.style) + " " + std::to_string(c.pixels) + " px");
    GameObject* object = GameObject::Create(c.style);
    object->transform().SetPosition({0.3f, 0.2f, 0});
    Particle p;
    p.size = c.pixels / pixelsPerUnit;  // the table's size is 1
    p.startLifetime = p.remainingLifetime = 1e6f;
    p.color = c.colour;
    object->AddComponent<ParticleSystem>()->SetParticles({p});
    Step();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ShapeAtlas atlas;
    ASSERT_TRUE(atlas.Build(renderer));
    WorldPainter painter;
    painter.SetAtlas(&atlas);
    DrawList list;
    painter.Paint(table, view, list);
    ASSERT_FALSE(list.batches().empty());
    const DrawList::Batch& batch = list.batches().front();
    EXPECT_EQ(list.batches().size(), 1u);
    if (c.fromAtlas) {
      EXPECT_EQ(batch.texture, atlas.texture());
      ASSERT_EQ(list.vertices().size(), 4u);
      float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f, u0 = 1, u1 = 0, v0 = 1, v1 = 0;
      for (const SDL_Vertex& v : list.vertices()) {
        left = std::min(left, v.position.x), right = std::max(right, v.position.x);
        top = std::min(top, v.position.y), bottom = std::max(bottom, v.position.y);
        u0 = std::min(u0, v.tex_coord.x), u1 = std::max(u1, v.tex_coord.x);
        v0 = std::min(v0, v.tex_coord.y), v1 = std::max(v1, v.tex_coord.y);
        const SDL_Color expected = DrawList::ToSdl(c.colour * table.Find(c.style).color);
        EXPECT_EQ(std::make_tuple(v.color.r, v.color.g, v.color.b, v.color.a),
                  std::make_tuple(expected.r, expected.g, expected.b, expected.a));
      }
      EXPECT_NEAR(right - left, c.pixels, 0.01f);
      EXPECT_NEAR(bottom - top, c.pixels, 0.01f);
      const Vector2 middle = targetAt({0.3f, 0.2f, 0});
      EXPECT_NEAR((left + right) / 2, middle.x, 0.01f);
      EXPECT_NEAR((top + bottom) / 2, middle.y, 0.01f);
      const SDL_FRect& cell = *atlas.Find(c.shape);
      EXPECT_FLOAT_EQ(u0, cell.x);
      EXPECT_FLOAT_EQ(u1, cell.x + cell.w);
      EXPECT_FLOAT_EQ(v0, cell.y);
      EXPECT_FLOAT_EQ(v1, cell.y + cell.h);
    } else {
      EXPECT_EQ(batch.texture, nullptr);
    }
    list.Clear();
    atlas.Release();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    const std::vector<Uint8> fromAtlas = Paint(true), polygon = Paint(false);
    const int lit = Lit(polygon);
    // Only pixels on the outline may differ: the copy's corners are cut to whole pixels and a
    // star's thin tips are sampled, so it may lose up to a pixel along its edges.
    EXPECT_NEAR(Lit(fromAtlas), lit, 2 + lit * 0.07);
    EXPECT_LE(Differing(fromAtlas, polygon), 2 + c.pixels * 2) << Differing(fromAtlas, polygon) << " of " << lit;
    ObjectLifecycle::DestroyNow(*object);
  }
}

TEST_F(AtlasPictureTest, AnOpaqueSpriteOverParticlesAndParticlesOverASpriteKeepTheirOrder) {
  // A block (order 5) over round particles (order 0), and star particles (order 9) over it:
  // untextured, textured, untextured, textured.
  System("Round", -0.6f, 0.08f, 0);
  GameObject* block = GameObject::Create("Block");
  block->AddComponent<SpriteRenderer>()->SetSprite("Block");
  table = ShapeTable::Read(R"({"background": "#000000", "shapes": [
      {"name": "Round", "shape": "circle", "color": "#ffffff", "order": 0},
      {"name": "Block", "shape": "rect", "color": "#0000ff", "size": 1.5, "layer": "Top", "order": 5},
      {"name": "Stars", "shape": "rect", "color": "#00ff00", "layer": "Top", "order": 9}],
      "sortingLayers": ["Default", "Top"]})", "test");
  System("Stars", -0.45f, 0.06f, 0);
  Step();
  int calls = 0;
  const std::vector<Uint8> p = Paint(true, &calls);
  auto at = [&](const Vector3& world) {
    const Vector3 s = Camera::main()->WorldToScreenPoint(world);
    const Vector2 t = view.ToTarget({s.x, s.y});
    const size_t i = (static_cast<size_t>(t.y) * 540 + static_cast<size_t>(t.x)) * 4;
    return std::array<int, 3>{p[i], p[i + 1], p[i + 2]};
  };
  EXPECT_EQ(at({-0.6f, -3, 0}), (std::array<int, 3>{255, 255, 255}));  // outside the block a round particle
  EXPECT_EQ(at({0.3f, -0.6f, 0}), (std::array<int, 3>{0, 0, 255}));    // the block hides one
  EXPECT_EQ(at({0.15f, 0.0f, 0}), (std::array<int, 3>{0, 255, 0}));    // a star particle over the block
  EXPECT_EQ(calls, 3);
}

}  // namespace
