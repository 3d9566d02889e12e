// The pictures: found by the drawn name in any family folder (through the hangar's aliases),
// read with the reader's byte order turned into the pages' own, packed with a clear border,
// drawn by the renderer's own textured geometry, falling back to the shape with one
// diagnostic when a file does not read; and the census check at start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <SDL2/SDL.h>

#include "platform/Log.h"
#include "platform/frontend/DrawList.h"
#include "platform/frontend/PictureSet.h"
#include "platform/frontend/ShapeTable.h"
#include "platform/frontend/StraightCopier.h"

namespace {
namespace fs = std::filesystem;

// A red square with a clear quarter at its top-right: the byte order and the orientation show.
const char* kRedSquare = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
  <path d="M0 0 H5 V5 H10 V10 H0 Z" fill="#ff0000"/></svg>)";

struct ArtFolder {
  fs::path root = fs::temp_directory_path() / ("pictures_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  ArtFolder() { fs::remove_all(root); }
  ~ArtFolder() { fs::remove_all(root); }
  std::string Write(const std::string& relative, const std::string& text) {
    fs::create_directories((root / relative).parent_path());
    std::ofstream(root / relative) << text;
    return (root / relative).string();
  }
};

Uint32 PixelAt(SDL_Surface* s, int x, int y) { return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x]; }
}  // namespace

TEST(PictureSetTest, ANameFindsItsPictureInAnyFolderOrThroughItsAlias) {
  ArtFolder art;
  const std::string hull = art.Write("hulls/Hull_3.svg", kRedSquare);
  const std::string own = art.Write("icons/HangarShip_4.svg", kRedSquare);
  art.Write("hulls/Hull_4.svg", kRedSquare);
  art.Write("aliases.json", R"({"aliases": {"HangarShip_": "Hull_"}})");
  PictureSet set;
  set.Index(art.root.string());
  struct Case {
    const char* name;
    const std::string* file;
  } cases[] = {
      {"Hull_3", &hull},
      {"Hull_3(Clone)", &hull},   // a copy is drawn as its template
      {"HangarShip_3", &hull},    // the alias
      {"HangarShip_4", &own},     // a picture of its own comes first
      {"Hull_5", nullptr},
      {"HangarShip_9", nullptr},
  };
  for (const Case& c : cases) {
    const std::string* file = set.FileOf(c.name);
    if (!c.file) {
      EXPECT_EQ(file, nullptr) << c.name;
    } else {
      ASSERT_NE(file, nullptr) << c.name;
      EXPECT_EQ(*file, *c.file) << c.name;
    }
  }
  EXPECT_EQ(set.families().at("hulls").size(), 2u);
}

TEST(PictureSetTest, ThePictureIsReadInThePagesByteOrderAtTheSizeAsked) {
  ArtFolder art;
  const std::string file = art.Write("icons/Red.svg", kRedSquare);
  std::string error;
  SDL_Surface* picture = PictureSet::Rasterise(file, 40, 40, error);
  ASSERT_NE(picture, nullptr) << error;
  EXPECT_EQ(picture->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
  EXPECT_EQ(picture->w, 40);
  EXPECT_EQ(PixelAt(picture, 5, 35), 0xffff0000u);      // bottom-left: opaque red
  EXPECT_EQ(PixelAt(picture, 35, 5) >> 24, 0u);         // top-right: clear
  SDL_FreeSurface(picture);
  // The size ladder: never much larger than drawn, never above the largest.
  for (float pixels : {1.0f, 9.0f, 40.0f, 333.0f, 5000.0f}) {
    const int step = PictureSet::Step(pixels);
    EXPECT_GE(step, std::min(pixels, static_cast<float>(PictureSet::kLargest))) << pixels;
    EXPECT_LE(step, std::max(8.0f, pixels * 1.3f)) << pixels;
  }
}

TEST(PictureSetTest, PicturesAreDrawnAsTheRendererDrawsTheirQuadsWithAClearBorder) {
  ArtFolder art;
  art.Write("icons/Red.svg", kRedSquare);
  art.Write("icons/Blue.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 2"><rect width="4" height="2" fill="#0000ff" opacity="0.5"/></svg>)");
  SDL_Surface* mine = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGB888);
  SDL_FillRect(mine, nullptr, 0x00203040);
  SDL_FillRect(sdl, nullptr, 0x00203040);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(mine);
  SDL_Renderer* reference = SDL_CreateSoftwareRenderer(sdl);
  PictureSet set, refSet;
  set.Index(art.root.string());
  refSet.Index(art.root.string());
  set.Open(renderer);
  refSet.Open(reference);
  const PictureSet::Cell* red = set.Find("Red", 20, 20);
  const PictureSet::Cell* blue = set.Find("Blue", 30, 15);
  ASSERT_TRUE(red && blue);
  // Cells keep apart by at least the two clear pixels of their borders.
  const float gap = (blue->uv.x - (red->uv.x + red->uv.w)) * PictureSet::kPage;
  EXPECT_TRUE(gap >= 2 || blue->uv.y >= red->uv.y + red->uv.h + 2.0f / PictureSet::kPage) << gap;
  // Through the draw list, the upright quads written by the straight copier from the pages'
  // pixels and the turned one left to the renderer, against the renderer's own geometry.
  DrawList list;
  StraightCopier copier;
  copier.SetTarget(mine);
  list.SetStraightCopier(&copier);
  list.SetPictures(&set);
  ASSERT_TRUE(copier.Ready(renderer));
  list.AddTexturedQuad(red->texture, {4.3f, 3.7f}, {30.1f, 3.7f}, {30.1f, 29.6f}, {4.3f, 29.6f}, red->uv, Color::white());
  list.AddTexturedQuad(blue->texture, {20, 20}, {60, 24}, {58, 44}, {18, 40}, blue->uv, Color(1, 1, 1, 0.8f));
  list.AddTexturedQuad(blue->texture, {2.5f, 30}, {61, 30}, {61, 47.2f}, {2.5f, 47.2f}, blue->uv, Color(0.4f, 1, 0.7f, 0.6f));
  list.AddTexturedQuad(red->texture, {40, 2}, {52, 2}, {52, 14}, {40, 14}, red->uv, Color(1, 0.5f, 0.2f, 0.9f));
  list.Flush(renderer);
  SDL_RenderFlush(renderer);
  const PictureSet::Cell* red2 = refSet.Find("Red", 20, 20);
  const PictureSet::Cell* blue2 = refSet.Find("Blue", 30, 15);
  auto quad = [&](const PictureSet::Cell* c, const SDL_FPoint (&p)[4], Uint8 alpha) {
    SDL_Vertex v[4];
    const SDL_FPoint uv[4] = {{c->uv.x, c->uv.y}, {c->uv.x + c->uv.w, c->uv.y}, {c->uv.x + c->uv.w, c->uv.y + c->uv.h}, {c->uv.x, c->uv.y + c->uv.h}};
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{p[i], SDL_Color{255, 255, 255, alpha}, uv[i]};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(reference, c->texture, v, 4, indices, 6);
  };
  quad(red2, {{4.3f, 3.7f}, {30.1f, 3.7f}, {30.1f, 29.6f}, {4.3f, 29.6f}}, 255);
  quad(blue2, {{20, 20}, {60, 24}, {58, 44}, {18, 40}}, 204);
  auto tinted = [&](const PictureSet::Cell* c, const SDL_FPoint (&p)[4], SDL_Color colour) {
    SDL_Vertex v[4];
    const SDL_FPoint uv[4] = {{c->uv.x, c->uv.y}, {c->uv.x + c->uv.w, c->uv.y}, {c->uv.x + c->uv.w, c->uv.y + c->uv.h}, {c->uv.x, c->uv.y + c->uv.h}};
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{p[i], colour, uv[i]};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(reference, c->texture, v, 4, indices, 6);
  };
  tinted(blue2, {{2.5f, 30}, {61, 30}, {61, 47.2f}, {2.5f, 47.2f}}, DrawList::ToSdl(Color(0.4f, 1, 0.7f, 0.6f)));
  tinted(red2, {{40, 2}, {52, 2}, {52, 14}, {40, 14}}, DrawList::ToSdl(Color(1, 0.5f, 0.2f, 0.9f)));
  SDL_RenderFlush(reference);
  int differing = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) differing += PixelAt(mine, x, y) != PixelAt(sdl, x, y);
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(PixelAt(mine, 8, 25) & 0xffffff, 0xff0000u);  // the red square's solid corner
  set.Close();
  refSet.Close();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyRenderer(reference);
  SDL_FreeSurface(mine);
  SDL_FreeSurface(sdl);
}

TEST(PictureSetTest, APictureThatDoesNotReadIsNamedOnceAndLeftToItsShape) {
  ArtFolder art;
  const std::string file = art.Write("chests/HubChest0.svg", "not a picture");
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  PictureSet set;
  set.Index(art.root.string());
  set.Open(renderer);
  LogCapture log;
  EXPECT_EQ(set.Find("HubChest0", 30, 30), nullptr);
  EXPECT_EQ(set.Find("HubChest0", 60, 60), nullptr);
  EXPECT_EQ(log.Count(file), 1u);
  EXPECT_EQ(set.atlasBytes(), 0u);
  set.Close();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

TEST(PictureSetTest, TheCensusRefusesANameWithNeitherPictureNorShape) {
  ArtFolder art;
  art.Write("hulls/Hull_0.svg", kRedSquare);
  const std::string used = art.Write("used.txt",
                                     "# census\n"
                                     "hulls Hull_0\n"       // a picture
                                     "shapes Panel\n"       // a shape of its own
                                     "enemies Hunter_Dart\n"  // a pattern's shape
                                     "\n"
                                     "icons Icon_Nowhere\n"
                                     "icons\n");
  const ShapeTable table = ShapeTable::Read(R"({"shapes": [{"name": "Panel"}, {"name": "Hunter_*"}]})", "test");
  PictureSet set;
  set.Index(art.root.string());
  const std::vector<std::string> faults = set.CheckUsed(used, table);
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_NE(faults[0].find("line 6: 'Icon_Nowhere' has neither a picture"), std::string::npos) << faults[0];
  EXPECT_NE(faults[1].find("line 7"), std::string::npos) << faults[1];
  EXPECT_TRUE(set.CheckUsed((art.root / "missing.txt").string(), table).empty());
}
