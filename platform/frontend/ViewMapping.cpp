#include "platform/frontend/ViewMapping.h"

#include <algorithm>
#include <cmath>

ViewMapping ViewMapping::ForTarget(int width, int height) {
  ViewMapping m;
  m.targetWidth = std::max(1, width);
  m.targetHeight = std::max(1, height);
  m.scale = static_cast<float>(std::min(m.targetWidth, m.targetHeight)) / static_cast<float>(kShortSide);
  m.screenWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(m.targetWidth) / m.scale)));
  m.screenHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(m.targetHeight) / m.scale)));
  return m;
}
