// The game's screen drawn off-screen, as a player sees it (540 x 960 pixels for the 1080 x
// 1920 screen), kept to count the pixels of a colour in a part of it. SCREEN_PICTURE=prefix
// keeps each picture taken as prefix1.png, prefix2.png...
#pragma once
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL2/SDL_image.h>

#include "platform/GameObject.h"
#include "platform/frontend/FrontEnd.h"
#include "platform/ui/RectTransform.h"

class ScreenPicture {
public:
  struct Rgb {
    int r, g, b;
  };
  static constexpr int kWidth = 540, kHeight = 960;
  static constexpr float kScale = kWidth / 1080.0f;

  ScreenPicture() : file_(std::filesystem::temp_directory_path() / ("screen_" + std::to_string(::getpid()) + ".png")) {
    open_ = FrontEnd::OpenOffscreen(kWidth, kHeight);
  }
  ~ScreenPicture() {
    if (picture_) SDL_FreeSurface(picture_);
    FrontEnd::Close();
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
  }
  ScreenPicture(const ScreenPicture&) = delete;
  ScreenPicture& operator=(const ScreenPicture&) = delete;

  bool open() const { return open_; }
  // Draws the screen as it is now.
  bool Take() {
    if (!FrontEnd::SaveScreenshot(file_.string())) return false;
    if (picture_) SDL_FreeSurface(picture_);
    picture_ = nullptr;
    SDL_Surface* loaded = IMG_Load(file_.string().c_str());
    if (!loaded) return false;
    picture_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (const char* keep = std::getenv("SCREEN_PICTURE"))
      std::filesystem::copy_file(file_, keep + std::to_string(++taken_) + ".png",
                                 std::filesystem::copy_options::overwrite_existing);
    return picture_ && picture_->w == kWidth;
  }
  // Pixels within `tolerance` of `colour` in a rectangle of the screen (interface units: x
  // from the left, y from the bottom).
  int Count(const Rgb& colour, float left, float bottom, float right, float top, int tolerance = 12) const {
    if (!picture_) return 0;
    int n = 0;
    const int x0 = std::max(0, static_cast<int>(left * kScale)), x1 = std::min(picture_->w, static_cast<int>(right * kScale));
    const int y0 = std::max(0, static_cast<int>((1920 - top) * kScale));
    const int y1 = std::min(picture_->h, static_cast<int>((1920 - bottom) * kScale));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const auto* p = static_cast<const Uint8*>(picture_->pixels) + y * picture_->pitch + x * 4;
        n += std::abs(p[0] - colour.r) <= tolerance && std::abs(p[1] - colour.g) <= tolerance &&
             std::abs(p[2] - colour.b) <= tolerance;
      }
    return n;
  }
  // The same within a control's rectangle, grown by `margin` on each side.
  int Count(const Rgb& colour, const GameObject& control, float margin = 0, int tolerance = 12) const {
    const RectTransform* rect = control.GetComponent<RectTransform>();
    if (!rect) return 0;
    Vector3 c[4];
    rect->GetWorldCorners(c);
    return Count(colour, c[0].x - margin, c[0].y - margin, c[2].x + margin, c[2].y + margin, tolerance);
  }
  int CountAll(const Rgb& colour, int tolerance = 12) const { return Count(colour, 0, 0, 1080, 1920, tolerance); }
  // The pixels of a control's rectangle, row by row, to compare with another picture's.
  std::vector<Uint32> PixelsOf(const GameObject& control) const {
    std::vector<Uint32> out;
    const RectTransform* rect = control.GetComponent<RectTransform>();
    if (!picture_ || !rect) return out;
    Vector3 c[4];
    rect->GetWorldCorners(c);
    const int x0 = std::max(0, static_cast<int>(c[0].x * kScale)), x1 = std::min(picture_->w, static_cast<int>(c[2].x * kScale));
    const int y0 = std::max(0, static_cast<int>((1920 - c[2].y) * kScale));
    const int y1 = std::min(picture_->h, static_cast<int>((1920 - c[0].y) * kScale));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        out.push_back(*reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture_->pixels) + y * picture_->pitch + x * 4));
    return out;
  }
  // How many pixels two such lists have different (all of them when their sizes differ).
  static int Differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    if (a.size() != b.size()) return static_cast<int>(std::max(a.size(), b.size()));
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
  }

private:
  std::filesystem::path file_;
  SDL_Surface* picture_ = nullptr;
  bool open_ = false;
  static inline int taken_ = 0;  // numbered across the pictures of a test program
};
