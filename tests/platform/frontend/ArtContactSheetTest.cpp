// Every picture of the game's art: read at the contact sheet's size, it covers some of its box
// and stays inside it (a clear frame at its edge), and within a family no two silhouettes are
// alike (their alpha masks overlap by at most 85 %, intersection over union; backdrops fill
// their whole frame). The sheet is
// written as art_contact_sheet.png beside the tests, family by family, to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/frontend/PictureSet.h"

namespace {
constexpr int kCell = 96;  // each picture's square on the sheet
constexpr double kMostAlike = 0.85;

struct Read {
  std::string family, name;
  std::vector<Uint8> mask;  // kCell x kCell, the picture centred
  SDL_Surface* picture = nullptr;
};
}  // namespace

TEST(ArtContactSheetTest, EveryPictureReadsFitsItsBoxAndDiffersFromItsFamily) {
  PictureSet set;
  set.Index(std::string(GAME_SOURCE_DATA_DIR) + "/art");
  std::vector<Read> all;
  for (const auto& [family, names] : set.families()) {
    for (const auto& [name, file] : names) {
      std::string error;
      Read r{family, name, std::vector<Uint8>(kCell * kCell, 0), PictureSet::Rasterise(file, kCell, kCell, error)};
      if (!r.picture) {
        ADD_FAILURE() << file << " does not read: " << error;
        continue;
      }
      const int ox = (kCell - r.picture->w) / 2, oy = (kCell - r.picture->h) / 2;
      int covered = 0, onEdge = 0;
      for (int y = 0; y < r.picture->h; ++y)
        for (int x = 0; x < r.picture->w; ++x) {
          const Uint32 p = static_cast<Uint32*>(r.picture->pixels)[y * r.picture->pitch / 4 + x];
          const bool opaque = (p >> 24) >= 128;
          covered += opaque;
          onEdge += (p >> 24) >= 64 && (x == 0 || y == 0 || x == r.picture->w - 1 || y == r.picture->h - 1);
          r.mask[static_cast<size_t>((oy + y) * kCell + ox + x)] = opaque;
        }
      EXPECT_GT(covered, r.picture->w * r.picture->h / 50) << file << " is (nearly) empty";
      // Backdrops fill their whole frame on purpose.
      if (family != "backdrops") {
        EXPECT_EQ(onEdge, 0) << file << " runs past its box";
      }
      all.push_back(std::move(r));
    }
  }
  // Backdrops fill their frames: they differ by their layers, not by an outline.
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size() && all[j].family == all[i].family && all[i].family != "backdrops"; ++j) {
      int both = 0, either = 0;
      for (size_t k = 0; k < all[i].mask.size(); ++k) {
        both += all[i].mask[k] && all[j].mask[k];
        either += all[i].mask[k] || all[j].mask[k];
      }
      const double iou = either ? static_cast<double>(both) / either : 1.0;
      EXPECT_LE(iou, kMostAlike) << all[i].family << ": " << all[i].name << " and " << all[j].name
                                 << " have the same silhouette (" << iou << ")";
    }
  // The sheet: a row of up to 12 per family, on the panels' navy.
  constexpr int kColumns = 12;
  int rows = 0;
  for (size_t i = 0; i < all.size(); ++i)
    if (i == 0 || all[i].family != all[i - 1].family) {
      size_t n = 0;
      while (i + n < all.size() && all[i + n].family == all[i].family) ++n;
      rows += static_cast<int>((n + kColumns - 1) / kColumns);
    }
  if (all.empty()) return;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kColumns * (kCell + 4), rows * (kCell + 4), 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(sheet, nullptr);
  SDL_FillRect(sheet, nullptr, 0xff16224a);
  int row = -1, column = kColumns;
  for (size_t i = 0; i < all.size(); ++i) {
    if (i == 0 || all[i].family != all[i - 1].family || column == kColumns) {
      ++row;
      column = 0;
    }
    SDL_Rect cell{column * (kCell + 4) + 2, row * (kCell + 4) + 2, kCell, kCell};
    SDL_FillRect(sheet, &cell, 0xff22305e);
    SDL_Rect at{cell.x + (kCell - all[i].picture->w) / 2, cell.y + (kCell - all[i].picture->h) / 2, 0, 0};
    SDL_SetSurfaceBlendMode(all[i].picture, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(all[i].picture, nullptr, sheet, &at);
    SDL_FreeSurface(all[i].picture);
    ++column;
  }
  EXPECT_EQ(IMG_SavePNG(sheet, "art_contact_sheet.png"), 0);
  SDL_FreeSurface(sheet);
}
