// World objects that belong to an interface panel: drawn over their canvas's widgets (and
// under a later canvas), kept at the panel's place after the frame's layout, and not drawn
// while the panel is hidden.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <SDL2/SDL_image.h>

#include "platform/GameData.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/frontend/FrontEnd.h"
#include "platform/render/Camera.h"
#include "platform/render/OverlayAttachment.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/HeadlessFixture.h"

namespace {
namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return std::abs(r - o.r) <= 3 && std::abs(g - o.g) <= 3 && std::abs(b - o.b) <= 3; }
};
std::ostream& operator<<(std::ostream& out, const Rgb& c) { return out << "(" << c.r << "," << c.g << "," << c.b << ")"; }
const Rgb kBackground{0x10, 0x10, 0x10}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kGreen{0, 255, 0};

class OverlayAttachmentDrawingTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    folder = fs::temp_directory_path() / ("attachment_test_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "shapes.json") << R"({"background": "#101010", "shapes": [
        {"name": "Red", "shape": "rect", "color": "#ff0000", "size": 0.2},
        {"name": "Green", "shape": "rect", "color": "#00ff00", "size": 0.2},
        {"name": "Board", "shape": "rect", "color": "#0000ff"},
        {"name": "Cover", "shape": "rect", "color": "#ffffff"}]})";
    GameData::SetFolder(folder.string());
    ASSERT_TRUE(FrontEnd::OpenOffscreen(540, 960));
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    camera->transform().SetPosition({0, 0, -10});
    // A panel covering the screen's middle, with a slot to the right of the centre.
    panelCanvas = GameObject::Create("PanelCanvas");
    panelCanvas->AddComponent<Canvas>();
    board = GameObject::Create("Board", panelCanvas);
    board->AddComponent<RectTransform>()->SetSizeDelta({1000, 1400});
    board->AddComponent<Image>()->SetSprite("Board");
    slot = GameObject::Create("Slot", board);
    slotRect = slot->AddComponent<RectTransform>();
    slotRect->SetSizeDelta({100, 100});
    slotRect->SetAnchoredPosition({300, 200});
  }
  void TearDown() override {
    FrontEnd::Close();
    GameData::SetFolder(GAME_SOURCE_DATA_DIR);
    fs::remove_all(folder);
    HeadlessTest::TearDown();
  }
  GameObject* Model(const char* sprite, const Vector3& at) {
    GameObject* object = GameObject::Create(std::string(sprite) + "Model");
    object->transform().SetPosition(at);
    object->AddComponent<SpriteRenderer>()->SetSprite(sprite);
    return object;
  }
  OverlayAttachment* Attach(GameObject* object, GameObject* widget, bool follow) {
    auto* attachment = object->AddComponent<OverlayAttachment>();
    attachment->panel = widget;
    attachment->followPanel = follow;
    return attachment;
  }
  void Snap() {
    const std::string path = (folder / "frame.png").string();
    ASSERT_TRUE(FrontEnd::SaveScreenshot(path));
    if (picture) SDL_FreeSurface(picture);
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  ~OverlayAttachmentDrawingTest() override {
    if (picture) SDL_FreeSurface(picture);
  }
  Rgb AtScreen(float x, float y) const {
    const int px = static_cast<int>(x * 0.5f), py = static_cast<int>((1920.0f - y) * 0.5f);
    if (px < 0 || py < 0 || px >= picture->w || py >= picture->h) {
      ADD_FAILURE() << "off the picture: " << x << ", " << y;
      return {-1, -1, -1};
    }
    const auto* row = static_cast<const Uint8*>(picture->pixels) + py * picture->pitch;
    return {row[px * 4], row[px * 4 + 1], row[px * 4 + 2]};
  }
  Rgb AtWorld(const Vector3& world) const {
    const Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return AtScreen(s.x, s.y);
  }

  fs::path folder;
  SDL_Surface* picture = nullptr;
  GameObject* panelCanvas = nullptr;
  GameObject* board = nullptr;
  GameObject* slot = nullptr;
  RectTransform* slotRect = nullptr;
};

TEST_F(OverlayAttachmentDrawingTest, AnAttachedObjectIsDrawnOverItsPanelAndUnderALaterCanvas) {
  // Two models in front of the panel's blue: the plain one is hidden by the interface, the
  // attached one shows over its panel.
  GameObject* plain = Model("Green", {-0.5f, 0, -7});
  GameObject* attached = Model("Red", {0.5f, 0, -7});
  Attach(attached, board, false);
  Step();
  Snap();
  EXPECT_EQ(AtWorld(plain->transform().position()), kBlue);
  EXPECT_EQ(AtWorld(attached->transform().position()), kRed);

  // A canvas drawn later covers it, as it covers the panel.
  GameObject* later = GameObject::Create("Later");
  later->AddComponent<Canvas>()->SetSortingOrder(5);
  GameObject* cover = GameObject::Create("Cover", later);
  cover->AddComponent<RectTransform>()->SetSizeDelta({1080, 1920});
  cover->AddComponent<Image>()->SetSprite("Cover");
  Step();
  Snap();
  EXPECT_EQ(AtWorld(attached->transform().position()), kWhite);

  // Over the later canvas's panel instead, it shows above both.
  attached->GetComponent<OverlayAttachment>()->panel = cover;
  Step();
  Snap();
  EXPECT_EQ(AtWorld(attached->transform().position()), kRed);
}

TEST_F(OverlayAttachmentDrawingTest, AFollowingObjectSitsUnderItsSlotAfterTheLayout) {
  GameObject* model = Model("Red", {0, 0, 0});
  OverlayAttachment* attachment = Attach(model, slot, true);
  attachment->offset = {0, 0.1f, 0};
  Step();
  // Under the slot's centre on the plane three units in front of the camera.
  const Vector3 expected = Camera::main()->ScreenToWorldPointOnPlane({540 + 300, 960 + 200, 0}, -7) + Vector3(0, 0.1f, 0);
  EXPECT_NEAR(model->transform().position().x, expected.x, 1e-3f);
  EXPECT_NEAR(model->transform().position().y, expected.y, 1e-3f);
  EXPECT_NEAR(model->transform().position().z, -7, 1e-3f);

  // The slot moves after the frame's updates: the drawing places the model where the slot is now.
  slotRect->SetAnchoredPosition({-300, -400});
  Snap();
  const Vector3 moved = Camera::main()->ScreenToWorldPointOnPlane({540 - 300, 960 - 400, 0}, -7) + Vector3(0, 0.1f, 0);
  EXPECT_EQ(AtWorld(moved), kRed);
  EXPECT_EQ(AtWorld(expected), kBlue);

  // With no camera it stays where it was.
  const Vector3 before = model->transform().position();
  Camera::main()->gameObject()->SetActive(false);
  slotRect->SetAnchoredPosition({0, 0});
  Step();
  EXPECT_EQ(model->transform().position(), before);
}

TEST_F(OverlayAttachmentDrawingTest, AHiddenPanelHidesItsObjects) {
  GameObject* model = Model("Red", {0, 0, 0});
  Attach(model, slot, true);
  Step();
  Snap();
  const Vector3 at = model->transform().position();
  ASSERT_EQ(AtWorld(at), kRed);

  struct Case {
    const char* what;
    std::function<void(bool)> hide;
  };
  const Case cases[] = {
      {"canvas disabled", [&](bool h) { panelCanvas->GetComponent<Canvas>()->SetEnabled(!h); }},
      {"panel deactivated", [&](bool h) { board->SetActive(!h); }},
      {"slot deactivated", [&](bool h) { slot->SetActive(!h); }},
  };
  for (const Case& c : cases) {
    c.hide(true);
    Step();
    Snap();
    // Not in the canvas's pass, and not in the play field either.
    EXPECT_FALSE(AtWorld(at) == kRed) << c.what;
    c.hide(false);
    Step();
    Snap();
    EXPECT_EQ(AtWorld(at), kRed) << c.what;
  }

  // A destroyed panel takes its objects with it from the picture.
  Destroy(slot);
  Step();
  Snap();
  EXPECT_EQ(AtWorld(at), kBlue);
  // Without its attachment, the object is the play field's again: under the interface.
  Destroy(model->GetComponent<OverlayAttachment>());
  Step();
  Snap();
  EXPECT_EQ(AtWorld(at), kBlue);
  board->SetActive(false);
  Step();
  Snap();
  EXPECT_EQ(AtWorld(at), kRed);
}

TEST_F(OverlayAttachmentDrawingTest, ACopyKeepsItsPanelAndChildrenDrawWithTheirRoot) {
  // A template with a child carrying the look, attached to the slot, copied twice.
  GameObject* original = GameObject::Create("Chest");
  GameObject* look = GameObject::Create("Look", original);
  look->AddComponent<SpriteRenderer>()->SetSprite("Red");
  Attach(original, slot, true)->depthFromCamera = 4;
  original->SetActive(false);
  GameObject* copy = Instantiate(original);
  copy->SetActive(true);
  Step();
  Snap();
  EXPECT_EQ(copy->GetComponent<OverlayAttachment>()->panel.get(), slot);
  EXPECT_NEAR(copy->transform().position().z, -6, 1e-3f);
  EXPECT_EQ(AtWorld(copy->transform().position()), kRed);
}

}  // namespace
