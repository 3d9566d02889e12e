#include "platform/frontend/PictureSet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <SDL2/SDL_image.h>

#include "platform/Log.h"


void PictureSet::Open(SDL_Renderer* renderer) {
  Close();
  renderer_ = renderer;
  SDL_RendererInfo info;
  software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void PictureSet::Close() {
  for (Page& page : pages_)
    if (page.texture) SDL_DestroyTexture(page.texture);
  pages_.clear();
  cells_.clear();
  cellCount_ = 0;
  full_ = false;
  renderer_ = nullptr;
}

SDL_Surface* PictureSet::Rasterise(const std::string& file, int width, int height, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in) {
    error = "it cannot be opened";
    return nullptr;
  }
  // The reader keeps what it parsed of a file without a size to itself: such a file is turned
  // away here, before it is handed over.
  const std::string svg = text.str();
  if (svg.find("<svg") == std::string::npos ||
      (svg.find("viewBox") == std::string::npos && svg.find("width") == std::string::npos)) {
    error = "it is not an SVG picture with a viewBox";
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* read = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!read || read->w <= 0 || read->h <= 0) {
    // The reader says only that it could not parse the file.
    error = read ? "it has no size" : "it is not an SVG picture the reader can draw";
    if (read) SDL_FreeSurface(read);
    return nullptr;
  }
  // The reader's pictures are ABGR8888 (bytes R, G, B, A); the pages are ARGB8888.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(read);
  if (!converted) error = SDL_GetError();
  return converted;
}

bool PictureSet::Place(int w, int h, int& page, int& x, int& y) {
  for (size_t i = 0; i <= pages_.size(); ++i) {
    if (i == pages_.size()) {
      if (pages_.size() >= kMaxPages) return false;
      Page fresh;
      fresh.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPage, kPage);
      if (!fresh.texture) {
        Log::Warn("pictures: no atlas page (", SDL_GetError(), ")");
        return false;
      }
      // The software renderer's copies are written from the page's own pixels, kept here.
      std::vector<Uint32> clear(static_cast<size_t>(kPage) * kPage, 0);
      SDL_UpdateTexture(fresh.texture, nullptr, clear.data(), kPage * 4);
      if (software_) fresh.pixels = std::move(clear);
      SDL_SetTextureBlendMode(fresh.texture, SDL_BLENDMODE_BLEND);
      pages_.push_back(fresh);
    }
    Page& p = pages_[i];
    if (p.x + w > kPage) {  // a new shelf
      p.shelfY += p.shelfH;
      p.shelfH = 0;
      p.x = 0;
    }
    if (w > kPage || p.shelfY + h > kPage) continue;
    page = static_cast<int>(i);
    x = p.x;
    y = p.shelfY;
    p.x += w;
    p.shelfH = std::max(p.shelfH, h);
    return true;
  }
  return false;
}

const PictureSet::Cell* PictureSet::Find(const std::string& name, float width, float height) {
  if (!renderer_) return nullptr;
  const std::string* file = FileOf(name);
  if (!file || failed_.count(file)) return nullptr;
  const int step = Step(std::max(std::fabs(width), std::fabs(height)));
  std::map<int, Cell>& steps = cells_[file];
  if (auto it = steps.find(step); it != steps.end()) return &it->second;
  if (full_) return nullptr;
  // The picture's longer side takes the step, its proportions those of the box drawn.
  const float aspect = std::fabs(width) > 0 && std::fabs(height) > 0 ? std::fabs(width) / std::fabs(height) : 1;
  const int w = std::max(1, static_cast<int>(std::lround(aspect >= 1 ? step : step * aspect)));
  const int h = std::max(1, static_cast<int>(std::lround(aspect >= 1 ? step / aspect : step)));
  std::string error;
  SDL_Surface* picture = Rasterise(*file, w, h, error);
  if (!picture) {
    Log::Warn("pictures: '", *file, "' could not be read (", error, "); its shape is drawn instead");
    failed_[file] = true;
    return nullptr;
  }
  // A clear pixel on each side, so neighbours never bleed into a sampled edge.
  int page = 0, x = 0, y = 0;
  if (!Place(picture->w + 2, picture->h + 2, page, x, y)) {
    SDL_FreeSurface(picture);
    full_ = true;
    return nullptr;
  }
  const SDL_Rect at{x + 1, y + 1, picture->w, picture->h};
  Page& into = pages_[static_cast<size_t>(page)];
  SDL_UpdateTexture(into.texture, &at, picture->pixels, picture->pitch);
  for (int row = 0; row < at.h && !into.pixels.empty(); ++row)
    std::memcpy(&into.pixels[static_cast<size_t>(at.y + row) * kPage + static_cast<size_t>(at.x)],
                static_cast<const Uint8*>(picture->pixels) + row * picture->pitch, static_cast<size_t>(at.w) * 4);
  Cell cell;
  cell.texture = pages_[static_cast<size_t>(page)].texture;
  cell.uv = SDL_FRect{static_cast<float>(at.x) / kPage, static_cast<float>(at.y) / kPage,
                      static_cast<float>(at.w) / kPage, static_cast<float>(at.h) / kPage};
  SDL_FreeSurface(picture);
  ++cellCount_;
  return &steps.emplace(step, cell).first->second;
}

const Uint32* PictureSet::PagePixels(SDL_Texture* texture) const {
  for (const Page& page : pages_)
    if (page.texture == texture) return page.pixels.empty() ? nullptr : page.pixels.data();
  return nullptr;
}

void PictureSet::EndFrame() {
  if (!full_) return;
  // Pictures seen at many sizes filled the pages: start again, keeping the textures.
  cells_.clear();
  cellCount_ = 0;
  const std::vector<Uint32> clear(static_cast<size_t>(kPage) * kPage, 0);
  for (Page& page : pages_) {
    page.shelfY = page.shelfH = page.x = 0;
    std::fill(page.pixels.begin(), page.pixels.end(), 0u);
    SDL_UpdateTexture(page.texture, nullptr, clear.data(), kPage * 4);
  }
  full_ = false;
}
