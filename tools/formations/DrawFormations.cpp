// draw_formations [OUTPUT_FOLDER] [FORMATION ...]: plays each formation headless, at both
// difficulties, and writes OUTPUT_FOLDER/<name>.png (default folder "formations"): on the
// left difficulty 0, on the right difficulty 1; the grey frame is the phone's screen held
// sideways, plain members' paths are orange, mirrored ones blue, a white dot is where a
// member appears and a red one where it is parked while still on screen.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/GameData.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "tools/formations/FormationStage.h"

namespace {

// Names used when the command line gives none; each one is both the formation played and the name
// of its picture.
const char* const kAll[] = {"Hunter_01", "Hunter_02", "Hunter_03", "Hunter_04", "Hunter_05", "Hunter_06", "Hunter_07",
                            "Hunter_08", "Hunter_09", "Hunter_10", "Hunter_11", "Hunter_12", "Hammer_01", "Hammer_02",
                            "Hammer_03", "Hammer_04", "Turret_01", "Turret_02", "Wall_01",   "Wall_02"};

// Each panel shows this much around the camera (world units) at this many pixels a unit.
constexpr float kViewHalfX = 18, kViewHalfY = 10, kPixelsPerUnit = 24;
// With the numbers above a panel is 2 x 18 x 24 = 864 pixels wide and 2 x 10 x 24 = 480 high, so
// two panels and the gap make a picture of 1736 x 480.
constexpr int kPanelW = static_cast<int>(2 * kViewHalfX * kPixelsPerUnit);
constexpr int kPanelH = static_cast<int>(2 * kViewHalfY * kPixelsPerUnit);
constexpr int kGap = 8;

struct Rgb {
  unsigned char r, g, b;
};

// An RGB picture in memory, three bytes a pixel, rows from the top down without padding. Drawing
// goes through Put, which drops points outside the picture, so callers may pass shapes that cross
// its edges. Each byte starts at 16, a nearly black background.
class Picture {
public:
  Picture(int w, int h) : w_(w), h_(h), pixels_(static_cast<size_t>(w * h * 3), 16) {}
  void Dot(int x, int y, Rgb c, int radius = 0) {
    // Fills a square of side 2 x radius + 1: radius 2 gives 5 x 5 pixels, radius 0 a single one.
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx) Put(x + dx, y + dy, c);
  }
  void Line(float x0, float y0, float x1, float y1, Rgb c) {
    // One step per pixel of the longer side leaves no holes: from (0, 0) to (10, 4) takes n = 10
    // and puts 11 points. The minimum of 1 keeps the division below valid when both ends are the
    // same point.
    const int n = std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)))));
    for (int i = 0; i <= n; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(n);
      Put(static_cast<int>(std::lround(x0 + (x1 - x0) * t)), static_cast<int>(std::lround(y0 + (y1 - y0) * t)), c);
    }
  }
  bool Write(const std::string& path) const { return stbi_write_png(path.c_str(), w_, h_, 3, pixels_.data(), w_ * 3) != 0; }

private:
  void Put(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    unsigned char* p = &pixels_[static_cast<size_t>((y * w_ + x) * 3)];
    p[0] = c.r, p[1] = c.g, p[2] = c.b;
  }
  int w_, h_;
  std::vector<unsigned char> pixels_;
};

// Camera-relative world point to the pixel of a panel whose left edge is at `left`.
float PixelX(float x, int left) { return static_cast<float>(left) + (x + kViewHalfX) * kPixelsPerUnit; }
// World y grows upwards and picture rows grow downwards, hence the flip: y = 10 lands on row 0 and
// y = 0 on row 240.
float PixelY(float y) { return (kViewHalfY - y) * kPixelsPerUnit; }

// Draws the screen's frame first and the members over it, in the order they were placed. `half`
// has to be in the same camera-relative units as the recorded paths.
void DrawPanel(Picture& picture, int left, const FormationRecord& record, Vector2 half) {
  const Rgb frame{110, 110, 110}, plain{255, 150, 40}, mirrored{60, 160, 255}, start{255, 255, 255}, stuck{255, 40, 40};
  const float x0 = PixelX(-half.x, left), x1 = PixelX(half.x, left), y0 = PixelY(half.y), y1 = PixelY(-half.y);
  picture.Line(x0, y0, x1, y0, frame);
  picture.Line(x1, y0, x1, y1, frame);
  picture.Line(x1, y1, x0, y1, frame);
  picture.Line(x0, y1, x0, y0, frame);
  for (const MemberTrack& m : record.members) {
    for (size_t i = 1; i < m.path.size(); ++i)
      picture.Line(PixelX(m.path[i - 1].x, left), PixelY(m.path[i - 1].y), PixelX(m.path[i].x, left), PixelY(m.path[i].y),
                   m.mirrored ? mirrored : plain);
    // A member parked before its first sample has no points, and front() and back() need at least
    // one.
    if (m.path.empty()) continue;
    picture.Dot(static_cast<int>(PixelX(m.path.front().x, left)), static_cast<int>(PixelY(m.path.front().y)), start, 2);
    // Drawn last and one pixel larger, so it covers the start dot where a member ended at the
    // point it appeared.
    if (m.onScreenAtEnd && !m.died)
      picture.Dot(static_cast<int>(PixelX(m.path.back().x, left)), static_cast<int>(PixelY(m.path.back().y)), stuck, 3);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = argc > 1 ? argv[1] : "formations";
  std::vector<std::string> names;
  for (int i = 2; i < argc; ++i) names.emplace_back(argv[i]);
  if (names.empty()) names.assign(std::begin(kAll), std::end(kAll));
  GameData::SetFolder(GAME_SOURCE_DATA_DIR);
  // With an error code the call doesn't throw; a folder that can't be made shows up later as a
  // failed write.
  std::error_code error;
  std::filesystem::create_directories(folder, error);

  int failures = 0;
  for (const std::string& name : names) {
    Picture picture(2 * kPanelW + kGap, kPanelH);
    int left = 0;
    for (int difficulty : {0, 1}) {
      // Seeding again before each stage gives both difficulties the same random sequence, whatever
      // the previous recording drew from it.
      Random::Seed(7);
      FormationStage::Open();
      const FormationRecord record = FormationStage::Record(name, difficulty);
      // The screen's size is read from the live camera, so this has to come before Close.
      DrawPanel(picture, left, record, FormationStage::HalfScreen());
      int died = 0, stuck = 0;
      for (const MemberTrack& m : record.members) {
        died += m.died ? 1 : 0;
        stuck += m.onScreenAtEnd && !m.died ? 1 : 0;
      }
      std::printf("%s difficulty %d: %zu members, %d ran into the ship, %d parked on screen%s\n", name.c_str(), difficulty,
                  record.members.size(), died, stuck, record.allEnded ? "" : ", some never parked");
      FormationStage::Close();
      // Moves the second panel to x = 864 + 8 = 872.
      left += kPanelW + kGap;
    }
    const std::string path = folder + "/" + name + ".png";
    // A failed write doesn't stop the remaining formations; it only makes the exit code 1.
    if (!picture.Write(path)) {
      std::fprintf(stderr, "draw_formations: cannot write '%s'\n", path.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
