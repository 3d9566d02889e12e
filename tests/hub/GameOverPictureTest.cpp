// The game-over panel as a player sees it after an autoplayed run, drawn off-screen: the
// chests' models and the currency tokens' sparks are world objects drawn over the panel,
// under their chests and tokens, and go with the panel.
#include <gtest/gtest.h>

#include <filesystem>

#include <SDL2/SDL_image.h>

#include "hub/MissionHandOff.h"
#include "core/CanvasScript.h"
#include "hub_ui/BoardsController.h"
#include "hub_ui/ChestObjectScript.h"
#include "hub_ui/LootRevealScript.h"
#include "hub_ui/UIManager.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/frontend/FrontEnd.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "run/ArcadeGameManager.h"
#include "run/ScriptedPlayer.h"
#include "tests/hub/LoaderTestFixture.h"

namespace {
namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
};
[[maybe_unused]] std::ostream& operator<<(std::ostream& out, const Rgb& c) { return out << "(" << c.r << "," << c.g << "," << c.b << ")"; }
bool Near(const Rgb& a, const Rgb& b, int tolerance = 12) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
// The chests' colours by rarity and the currency A sparks', as data/shapes.json has them.
const Rgb kChest[4] = {{0x8a, 0x6a, 0x3a}, {0x3a, 0x7a, 0xd1}, {0xa0, 0x4a, 0xd8}, {0xff, 0xb4, 0x00}};

class GameOverPictureTest : public HubLoadingTest {
protected:
  void SetUp() override {
    HubLoadingTest::SetUp();
    file = fs::temp_directory_path() / ("game_over_picture_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(FrontEnd::OpenOffscreen(540, 960));
  }
  void TearDown() override {
    if (picture) SDL_FreeSurface(picture);
    FrontEnd::Close();
    fs::remove(file);
    MissionHandOff::directStartMission.clear();
    HubLoadingTest::TearDown();
  }
  void Snap() {
    ASSERT_TRUE(FrontEnd::SaveScreenshot(file.string()));
    if (picture) SDL_FreeSurface(picture);
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr);
    picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(picture->w, 540);
    // GAME_OVER_PICTURE=prefix keeps each picture as prefix1.png, prefix2.png...
    if (const char* keep = std::getenv("GAME_OVER_PICTURE"))
      fs::copy_file(file, keep + std::to_string(++snaps) + ".png", fs::copy_options::overwrite_existing);
  }
  // The picture's pixels within `radius` game pixels of where a world point lands that have
  // this colour.
  int CountNear(const Vector3& world, float radius, const Rgb& colour) const {
    const Vector3 s = Camera::main()->WorldToScreenPoint(world);
    const int cx = static_cast<int>(s.x * 0.5f), cy = static_cast<int>((1920.0f - s.y) * 0.5f);
    const int r = static_cast<int>(radius * 0.5f);
    int n = 0;
    for (int y = std::max(0, cy - r); y < std::min(picture->h, cy + r); ++y)
      for (int x = std::max(0, cx - r); x < std::min(picture->w, cx + r); ++x) {
        const auto* p = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch + x * 4;
        n += Near({p[0], p[1], p[2]}, colour);
      }
    return n;
  }

  fs::path file;
  SDL_Surface* picture = nullptr;
  int snaps = 0;
};

TEST_F(GameOverPictureTest, TheChestsAndTheirTokensSparksShowOverThePanelAfterAPlayedRun) {
  Random::Seed(11);
  MissionHandOff::directStartMission = "ZONE01";
  ScriptedPlayer::Create();
  Load("ArcadeScene");
  for (int i = 0; i < 60 * 400 && !(UIManager::instance && UIManager::instance->GameOverPanelOpen()); ++i) Step();
  UIManager* ui = UIManager::instance.get();
  ASSERT_TRUE(ui && ui->GameOverPanelOpen()) << "the run never reached the game-over panel";
  std::vector<ChestObjectScript*> chests;
  for (const Ref<ChestObjectScript>& chest : ui->chestGOArray)
    if (chest && chest->gameObject()->activeSelf()) chests.push_back(chest.get());
  ASSERT_FALSE(chests.empty()) << "this seed's run collects chests";

  // Each chest's model pops in under its button within half a second; the scripted player
  // first looks at the level-up board over the panel, and closes it.
  StepSeconds(0.6f);
  auto boardShown = [] {
    const CanvasScript* board = CanvasScript::Find(BoardsController::kLevelUpPanel);
    return board && board->canvas && board->canvas->enabled() && board->gameObject()->activeInHierarchy();
  };
  for (int i = 0; i < 60 * 20 && boardShown(); ++i) Step();
  ASSERT_FALSE(boardShown());
  ASSERT_TRUE(ui->GameOverPanelOpen());
  Snap();
  for (ChestObjectScript* chest : chests) {
    GameObject* model = chest->linkedModel.get();
    ASSERT_TRUE(model && model->activeInHierarchy());
    const Vector3 at = model->transform().position();
    const Vector3 under = Camera::main()->WorldToScreenPoint(at);
    const Vector3 slot = chest->transform().position();
    EXPECT_NEAR(under.x, slot.x, 2.0f);
    EXPECT_NEAR(under.y, slot.y + 0.1f * Camera::main()->pixelHeight() / (2 * 3 * 0.57735f), 8.0f);
    EXPECT_GT(CountNear(at, 40, kChest[chest->shownRarity]), 150) << chest->name() << " rarity " << chest->shownRarity;
  }

  // The scripted player opens every chest: the currency tokens' sparks show over the panel.
  bool sparksSeen = false;
  for (int i = 0; i < 60 * 30 && !sparksSeen && ui->GameOverPanelOpen(); ++i) {
    Step();
    for (const Ref<LootRevealScript>& token : LootRevealScript::lootRevealGO) {
      ParticleSystem* sparks = token ? token->selfPS.get() : nullptr;
      if (!sparks || !token->gameObject()->activeInHierarchy() || sparks->particleCount() < 10) continue;
      // The panel is wider than an upright screen: a token may land off it.
      const Vector3 on = Camera::main()->WorldToScreenPoint(sparks->transform().position());
      if (on.x < 30 || on.x > 1050 || on.y < 30 || on.y > 1890) continue;
      Snap();
      const Rgb colour = token->talentName.find("CURA") != std::string::npos ? Rgb{0xff, 0xd1, 0x66} : Rgb{0x9a, 0xd0, 0xff};
      EXPECT_GT(CountNear(sparks->transform().position(), 300, colour), 20) << token->talentName;
      sparksSeen = true;
      break;
    }
  }
  EXPECT_TRUE(sparksSeen) << "no currency token's sparks were seen";

  // Continue hides the chests and the tokens' sparks with the panel.
  for (int i = 0; i < 60 * 30 && ui->GameOverPanelOpen(); ++i) Step();
  ASSERT_FALSE(ui->GameOverPanelOpen());
  Snap();
  for (ChestObjectScript* chest : chests)
    EXPECT_LT(CountNear(chest->linkedModel->transform().position(), 40, kChest[chest->shownRarity]), 20);
}

}  // namespace
