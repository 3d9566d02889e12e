// How the game's screen (pixels from the bottom-left, Screen's size) sits in the window or
// picture (pixels from the top-left): one uniform scale, the shorter side being 1080 game
// pixels as on a phone, so the interface keeps its proportions at any window size.
#pragma once
#include "platform/Vector2.h"

struct ViewMapping {
  static constexpr int kShortSide = 1080;

  int targetWidth = 0, targetHeight = 0;  // window pixels
  float scale = 1;                        // target pixels per game pixel
  int screenWidth = 0, screenHeight = 0;  // game pixels

  // The mapping for a target of this size (at least 1 x 1).
  static ViewMapping ForTarget(int width, int height);

  Vector2 ToTarget(const Vector2& screen) const {
    return {screen.x * scale, (static_cast<float>(screenHeight) - screen.y) * scale};
  }
  Vector2 ToScreen(float targetX, float targetY) const {
    return {targetX / scale, static_cast<float>(screenHeight) - targetY / scale};
  }
};
