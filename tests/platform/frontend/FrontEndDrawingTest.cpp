// The front end's pictures, drawn off-screen and read back from the PNG it writes: where
// world objects land, their order, and the interface's images, fills, held buttons and labels.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include <SDL2/SDL_image.h>

#include "platform/GameData.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ads/RewardedVideoService.h"
#include "platform/frontend/FrontEnd.h"
#include "platform/input/InputInjector.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/HeadlessFixture.h"

namespace {
namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
};
bool Near(const Rgb& a, const Rgb& b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
std::ostream& operator<<(std::ostream& out, const Rgb& c) { return out << "(" << c.r << "," << c.g << "," << c.b << ")"; }

const Rgb kBackground{0x10, 0x10, 0x10}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kWhite{255, 255, 255};

// A picture of 540 x 960: the game's screen (1080 x 1920) at half size.
class FrontEndDrawingTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    folder = fs::temp_directory_path() / ("frontend_test_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "shapes.json") << R"({"background": "#101010", "shapes": [
        {"name": "Red", "shape": "rect", "color": "#ff0000", "size": 2},
        {"name": "Blue", "shape": "rect", "color": "#0000ff", "size": 2},
        {"name": "Plate", "shape": "mesh", "color": "#00ff00"},
        {"name": "Sparks", "shape": "circle", "color": "#ffffff"},
        {"name": "Half", "shape": "rect", "color": "#ffffff"},
        {"name": "Embers", "shape": "rect", "color": "#ffffff", "size": 2, "fade": true},
        {"name": "Sky", "gradient": true, "color": "#0000ff", "size": 4},
        {"name": "Zero", "shape": "digit0", "color": "#ff0000", "size": [2, 3]},
        {"name": "Eight", "shape": "digit8", "color": "#ff0000", "size": [2, 3]},
        {"name": "One", "shape": "digit1", "color": "#ff0000", "size": [2, 3]},
        {"name": "Gem", "shape": "diamond", "color": "#00ff00", "size": 2}]})";
    GameData::SetFolder(folder.string());
    ASSERT_TRUE(FrontEnd::OpenOffscreen(540, 960));
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    camera->transform().SetPosition({0, 0, -10});
  }
  void TearDown() override {
    FrontEnd::Close();
    GameData::SetFolder(GAME_SOURCE_DATA_DIR);
    fs::remove_all(folder);
    HeadlessTest::TearDown();
  }

  SpriteRenderer* Sprite(const char* sprite, const Vector3& at, int order = 0) {
    GameObject* object = GameObject::Create(sprite);
    object->transform().SetPosition(at);
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSortingOrder(order);
    return renderer;
  }
  // Draws and reads the picture back.
  void Snap() {
    const std::string path = (folder / "frame.png").string();
    ASSERT_TRUE(FrontEnd::SaveScreenshot(path));
    if (picture) SDL_FreeSurface(picture);
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(picture->w, 540);
  }
  ~FrontEndDrawingTest() override {
    if (picture) SDL_FreeSurface(picture);
  }
  // The pixel where a game-screen point (bottom-left origin) lands.
  Rgb AtScreen(float x, float y) const {
    const int px = static_cast<int>(x * 0.5f), py = static_cast<int>((1920.0f - y) * 0.5f);
    const auto* row = static_cast<const Uint8*>(picture->pixels) + py * picture->pitch;
    return {row[px * 4], row[px * 4 + 1], row[px * 4 + 2]};
  }
  Rgb AtWorld(const Vector3& world) const {
    const Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return AtScreen(s.x, s.y);
  }

  fs::path folder;
  SDL_Surface* picture = nullptr;
};

TEST_F(FrontEndDrawingTest, SpritesLandWhereTheCameraProjectsThemInTheirTablesColour) {
  Sprite("Red", {2, 3, 0});
  Sprite("Blue", {-2, -3, 20});  // farther: smaller, still where the projection puts it
  Step();
  Snap();
  EXPECT_TRUE(Near(AtWorld({2, 3, 0}), kRed)) << AtWorld({2, 3, 0});
  EXPECT_TRUE(Near(AtWorld({2.9f, 3.9f, 0}), kRed));
  EXPECT_TRUE(Near(AtWorld({3.1f, 3, 0}), kBackground));  // the sprite is 2 units wide
  EXPECT_TRUE(Near(AtWorld({-2, -3, 20}), kBlue));
  EXPECT_TRUE(Near(AtScreen(540, 960), kBackground));
}

TEST_F(FrontEndDrawingTest, SortingOrderThenDepthDecideWhatIsOnTop) {
  Sprite("Blue", {0, 0, 0}, 1);
  Sprite("Red", {0, 0, -1}, 0);  // nearer, but a lower order: underneath
  Sprite("Red", {3, 0, 1}, 0);
  Sprite("Blue", {3, 0, -1}, 0);  // same order: the nearer one on top, though made later
  Sprite("Blue", {-3, 0, -1}, 0);
  Sprite("Red", {-3, 0, 1}, 0);  // same order, made later, but farther: underneath
  Step();
  Snap();
  EXPECT_TRUE(Near(AtWorld({0, 0, 0}), kBlue));
  EXPECT_TRUE(Near(AtWorld({3, 0, -1}), kBlue));
  EXPECT_TRUE(Near(AtWorld({-3, 0, -1}), kBlue));
}

TEST_F(FrontEndDrawingTest, MeshesLinesAndParticlesAreDrawn) {
  GameObject* plate = GameObject::Create("Plate");
  auto mesh = std::make_shared<Mesh>("Plate");
  mesh->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  plate->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  plate->AddComponent<MeshRenderer>();
  plate->transform().SetPosition({0, 3, 0});

  auto* line = GameObject::Create("Beam")->AddComponent<LineRenderer>();
  line->SetPositions({{-3, -3, 0}, {3, -3, 0}});
  line->SetStartWidth(0.4f);
  line->SetEndWidth(0.4f);
  line->SetStartColor(Color::red());
  line->SetEndColor(Color::red());

  GameObject* sparks = GameObject::Create("Sparks");
  sparks->transform().SetPosition({-2, 0, 0});
  auto* system = sparks->AddComponent<ParticleSystem>();
  Particle spark;
  spark.size = 1;
  spark.remainingLifetime = spark.startLifetime = 5;
  spark.color = Color::white();
  system->SetParticles({spark});
  // Fading particles, the table doubling their size: half way through their life, half seen.
  GameObject* embers = GameObject::Create("Embers");
  embers->transform().SetPosition({2, 0, 0});
  Particle ember = spark;
  ember.size = 0.5f;
  ember.remainingLifetime = 2.5f;
  embers->AddComponent<ParticleSystem>()->SetParticles({ember});
  Snap();
  EXPECT_TRUE(Near(AtWorld({0.8f, 3.8f, 0}), kGreen));
  EXPECT_TRUE(Near(AtWorld({1.2f, 3, 0}), kBackground));
  EXPECT_TRUE(Near(AtWorld({0, -3, 0}), kRed));
  EXPECT_TRUE(Near(AtWorld({0, -3.4f, 0}), kBackground));
  EXPECT_TRUE(Near(AtWorld({-2, 0, 0}), kWhite));
  const Rgb halfSeen{(255 + 0x10) / 2, (255 + 0x10) / 2, (255 + 0x10) / 2};
  EXPECT_TRUE(Near(AtWorld({2.4f, 0, 0}), halfSeen)) << AtWorld({2.4f, 0, 0});
  EXPECT_TRUE(Near(AtWorld({2.6f, 0, 0}), kBackground));
}

TEST_F(FrontEndDrawingTest, GradientsFadeFromTheirBottomToTheirTop) {
  Sprite("Sky", {0, 0, 0});
  Step();
  Snap();
  const Rgb low = AtWorld({0, -1.9f, 0}), middle = AtWorld({0, 0, 0}), high = AtWorld({0, 1.9f, 0});
  EXPECT_GT(low.b, 235) << low;
  EXPECT_NEAR(middle.b, (255 + 0x10) / 2, 6) << middle;
  EXPECT_LT(high.b, 0x10 + 20) << high;
  EXPECT_TRUE(Near(AtWorld({2.1f, 0, 0}), kBackground));
}

TEST_F(FrontEndDrawingTest, DigitsAreSevenSegmentFigures) {
  Sprite("Zero", {-2, 0, 0});
  Sprite("Eight", {2, 0, 0});
  Step();
  Snap();
  // The middle bar is lit in an eight, not in a zero; both have their top bar and an open hole.
  EXPECT_TRUE(Near(AtWorld({-2, 0, 0}), kBackground)) << AtWorld({-2, 0, 0});
  EXPECT_TRUE(Near(AtWorld({2, 0, 0}), kRed)) << AtWorld({2, 0, 0});
  for (float x : {-2.0f, 2.0f}) {
    EXPECT_TRUE(Near(AtWorld({x, 1.4f, 0}), kRed));
    EXPECT_TRUE(Near(AtWorld({x, 0.75f, 0}), kBackground));
  }
}

// Figures read as digits: the zero is an oval, not a closed box (a row of them read as empty
// places), the one a centred stroke on a foot, and no figure closes its corners.
TEST_F(FrontEndDrawingTest, DigitsReadAsDigitsNotBoxes) {
  Sprite("Zero", {-2.2f, 0, 0});
  Sprite("One", {0, 0, 0});
  Sprite("Eight", {2.2f, 0, 0});
  Step();
  Snap();
  // A point of a figure in its own box (0.7 by 1, size 2 by 3 here).
  auto at = [&](float x, float lx, float ly) { return AtWorld({x + lx * 2, ly * 3, 0}); };
  struct Probe { const char* what; float x, lx, ly; bool lit; };
  const Probe probes[] = {
      {"zero's left side", -2.2f, -0.3f, 0, true},      {"zero's right side", -2.2f, 0.3f, 0, true},
      {"zero's top", -2.2f, 0, 0.44f, true},            {"zero's hole", -2.2f, 0, 0, false},
      {"zero's top-left corner", -2.2f, -0.32f, 0.46f, false}, {"zero's bottom-right corner", -2.2f, 0.32f, -0.46f, false},
      {"one's stroke", 0, 0.04f, 0, true},           {"one's foot", 0, -0.15f, -0.45f, true},
      {"one's right edge", 0, 0.3f, 0.2f, false},     {"one's left edge", 0, -0.3f, -0.2f, false},
      {"eight's middle", 2.2f, 0, 0, true},             {"eight's top-right corner", 2.2f, 0.34f, 0.49f, false},
      {"eight's bottom-left corner", 2.2f, -0.34f, -0.49f, false},
  };
  for (const Probe& p : probes) {
    const Rgb seen = at(p.x, p.lx, p.ly);
    EXPECT_TRUE(Near(seen, p.lit ? kRed : kBackground)) << p.what << ": " << seen;
  }
}

TEST_F(FrontEndDrawingTest, InterfaceImagesFillFromTheLeftAndHeldButtonsDarken) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  // A bar across the top, half filled.
  GameObject* bar = GameObject::Create("Bar", canvas);
  auto* barRect = bar->AddComponent<RectTransform>();
  barRect->SetAnchors({0, 1}, {1, 1});
  barRect->SetPivot({0.5f, 1});
  barRect->SetSizeDelta({0, 200});
  auto* fill = bar->AddComponent<Image>();
  fill->SetSprite("Half");
  fill->SetFillAmount(0.5f);
  // Two buttons: one held down, one left alone, one not interactable.
  auto button = [&](const char* name, float x) {
    GameObject* go = GameObject::Create(name, canvas);
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetSizeDelta({200, 200});
    rect->SetAnchoredPosition({x, 0});
    go->AddComponent<Image>()->SetColor(Color::white());
    return go->AddComponent<Button>();
  };
  button("Held", -300);
  button("Free", 0);
  button("Off", 300)->SetInteractable(false);
  InputInjector::Press(0, {540 - 300, 960});
  Step();
  Snap();
  EXPECT_TRUE(Near(AtScreen(100, 1850), kWhite));
  EXPECT_TRUE(Near(AtScreen(980, 1850), kBackground));
  const int shade = static_cast<int>(255 * 0.78f + 0.5f);
  EXPECT_TRUE(Near(AtScreen(240, 960), {shade, shade, shade})) << AtScreen(240, 960);
  EXPECT_TRUE(Near(AtScreen(540, 960), kWhite));
  // Not interactable: shaded and half see-through over the background.
  const Rgb off = AtScreen(840, 960);
  EXPECT_GT(off.r, kBackground.r + 40);
  EXPECT_LT(off.r, shade - 40);
  InputInjector::Release(0);
  Step(2);
  Snap();
  EXPECT_TRUE(Near(AtScreen(240, 960), kWhite));
}

TEST_F(FrontEndDrawingTest, LabelsAreWrittenInTheirColourAndSize) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  auto label = [&](const char* name, const char* text, float y) {
    GameObject* go = GameObject::Create(name, canvas);
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetSizeDelta({1000, 300});
    rect->SetAnchoredPosition({0, y});
    auto* t = go->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(120);
    return t;
  };
  label("Plain", "<color=#00ff00>MMMM</color>", 400);
  label("Typed", "<color=#00ff00>MMMM</color>", -400)->SetSupportRichText(false);
  Step();
  Snap();
  // Count the label's colours across its rectangle.
  auto countNear = [&](float y, const Rgb& colour) {
    int n = 0;
    for (float x = 60; x < 1020; x += 4)
      for (float dy = -140; dy < 140; dy += 4) n += Near(AtScreen(x, y + dy), colour, 10);
    return n;
  };
  EXPECT_GT(countNear(960 + 400, kGreen), 300);   // the tags colour it
  EXPECT_EQ(countNear(960 - 400, kGreen), 0);     // shown as typed, in the label's white
  EXPECT_GT(countNear(960 - 400, kWhite), 100);
}

// A label kept on one line (a name) is drawn as it is when it fits; a longer one is drawn
// smaller and then cut, on one line and never past its rectangle's sides.
TEST_F(FrontEndDrawingTest, AOneLineLabelShrinksThenCutsToStayWithinItsWidth) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* go = GameObject::Create("Name", canvas);
  auto* rect = go->AddComponent<RectTransform>();
  rect->SetSizeDelta({400, 300});
  auto* label = go->AddComponent<Text>();
  label->SetFontSize(80);
  label->SetSupportRichText(false);
  // The white pixels left and right of the rectangle (x 340 to 740), inside it, and the rows
  // they take.
  struct Ink {
    int outside = 0, inside = 0, top = 1920, bottom = 0;
  };
  auto ink = [&](const std::string& text, bool oneLine) {
    label->SetText(text);
    label->SetFitOnOneLine(oneLine);
    Step();
    Snap();
    Ink i;
    for (float y = 760; y < 1160; y += 2)
      for (float x = 0; x < 1080; x += 2) {
        if (!Near(AtScreen(x, y), kWhite, 60)) continue;
        (x < 340 || x > 740 ? i.outside : i.inside) += 1;
        i.top = std::min(i.top, static_cast<int>(y));
        i.bottom = std::max(i.bottom, static_cast<int>(y));
      }
    return i;
  };
  const Ink shortFree = ink("MM", false), shortFitted = ink("MM", true);
  EXPECT_EQ(shortFitted.inside, shortFree.inside) << "a name that fits is drawn as it is";
  const Ink longFree = ink("MMMMMMMMMMMMMMMM", false);
  EXPECT_GT(longFree.outside, 100) << "a long word runs past its rectangle";
  const struct {
    const char* text;
  } cases[] = {{"MMMMMMMM"}, {"MMMMMMMMMMMMMMMM"}, {"MM MM MM MM MM MM"}, {"\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Ink fitted = ink(c.text, true);
    EXPECT_EQ(fitted.outside, 0);
    EXPECT_GT(fitted.inside, 50);
    EXPECT_LE(fitted.bottom - fitted.top, shortFree.bottom - shortFree.top) << "one line, no taller than the name that fits";
  }
}

TEST_F(FrontEndDrawingTest, AMaskClipsTheImagesAndLabelsUnderIt) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  // A window of 400 x 400 in the middle, with a wide white strip and a long label under it.
  GameObject* window = GameObject::Create("Window", canvas);
  window->AddComponent<RectTransform>()->SetSizeDelta({400, 400});
  window->AddComponent<RectMask>();
  GameObject* strip = GameObject::Create("Strip", window);
  strip->AddComponent<RectTransform>()->SetSizeDelta({1000, 100});
  strip->AddComponent<Image>()->SetSprite("Half");
  GameObject* text = GameObject::Create("Label", window);
  auto* textRect = text->AddComponent<RectTransform>();
  textRect->SetSizeDelta({1000, 200});
  textRect->SetAnchoredPosition({0, -130});
  auto* label = text->AddComponent<Text>();
  label->SetText("<color=#00ff00>MMMMMMMMMMMM</color>");
  label->SetFontSize(120);
  Step();
  Snap();
  EXPECT_TRUE(Near(AtScreen(540, 960), kWhite));
  EXPECT_TRUE(Near(AtScreen(700, 960), kWhite));       // inside the window
  EXPECT_TRUE(Near(AtScreen(800, 960), kBackground));  // the strip goes on, unseen
  EXPECT_TRUE(Near(AtScreen(200, 960), kBackground));
  auto greenIn = [&](float x0, float x1) {
    int n = 0;
    for (float x = x0; x < x1; x += 4)
      for (float y = 760; y < 900; y += 4) n += Near(AtScreen(x, y), kGreen, 10);
    return n;
  };
  EXPECT_GT(greenIn(360, 720), 50);
  EXPECT_EQ(greenIn(40, 330), 0);
  EXPECT_EQ(greenIn(750, 1040), 0);

  // Switched off, the mask shows everything.
  window->GetComponent<RectMask>()->SetEnabled(false);
  Step();
  Snap();
  EXPECT_TRUE(Near(AtScreen(900, 960), kWhite));
}

}  // namespace

namespace {
// A shown video covers every canvas, a loading screen drawn on top of the game included.
TEST_F(FrontEndDrawingTest, AShownVideoIsDrawnAboveEveryCanvas) {
  GameObject* loading = GameObject::Create("LoadingScreen");
  loading->AddComponent<Canvas>()->SetSortingOrder(1000);
  GameObject* cover = GameObject::Create("Cover", loading);
  auto* rect = cover->AddComponent<RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  cover->AddComponent<Image>()->SetColor(Color(1, 0, 0));
  Step();
  Snap();
  EXPECT_TRUE(Near(AtScreen(540, 700), kRed));

  RewardedVideoService::SetInteractive(true);
  RewardedVideoService::Initialize("app");
  RewardedVideoService::LoadAd("unit");
  StepSeconds(2.1f);
  ASSERT_TRUE(RewardedVideoService::Show());
  Step();
  Snap();
  EXPECT_FALSE(Near(AtScreen(540, 700), kRed, 60)) << AtScreen(540, 700);
  RewardedVideoService::Skip();
  Step(2);
  Snap();
  EXPECT_TRUE(Near(AtScreen(540, 700), kRed));
}
}  // namespace

namespace {
// The world and the interface share one draw list: a mask clips only what is drawn under it
// (not the play field drawn before it, nor widgets after it), and a label drawn between two
// images is covered by the later one.
TEST_F(FrontEndDrawingTest, MasksClipOnlyTheirWidgetsAndLabelsKeepTheirPlaceBetweenImages) {
  Sprite("Red", {0, 0, 0});  // 2 units wide across the screen's middle
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* window = GameObject::Create("Window", canvas);
  auto* windowRect = window->AddComponent<RectTransform>();
  windowRect->SetSizeDelta({100, 100});
  windowRect->SetAnchoredPosition({-400, 600});
  window->AddComponent<RectMask>();
  GameObject* inside = GameObject::Create("Inside", window);
  inside->AddComponent<RectTransform>()->SetSizeDelta({600, 100});
  inside->AddComponent<Image>()->SetColor(Color::blue());
  // After the mask: a label, then an image over half of it.
  GameObject* text = GameObject::Create("Label", canvas);
  auto* textRect = text->AddComponent<RectTransform>();
  textRect->SetSizeDelta({800, 200});
  textRect->SetAnchoredPosition({0, -600});
  auto* label = text->AddComponent<Text>();
  label->SetText("<color=#00ff00>MMMMMMMM</color>");
  label->SetFontSize(120);
  GameObject* cover = GameObject::Create("Cover", canvas);
  auto* coverRect = cover->AddComponent<RectTransform>();
  coverRect->SetSizeDelta({400, 300});
  coverRect->SetAnchoredPosition({-200, -600});
  cover->AddComponent<Image>()->SetColor(Color::white());
  Step();
  Snap();
  const Vector3 centre = Camera::main()->WorldToScreenPoint({0, 0, 0});
  const float halfWidth = Camera::main()->WorldToScreenPoint({0.9f, 0, 0}).x - centre.x;
  EXPECT_TRUE(Near(AtScreen(centre.x - halfWidth, centre.y), kRed));  // the play field, unclipped
  EXPECT_TRUE(Near(AtScreen(centre.x + halfWidth, centre.y), kRed));
  EXPECT_TRUE(Near(AtScreen(140, 1560), kBlue));                      // inside the window
  EXPECT_TRUE(Near(AtScreen(300, 1560), kBackground));                // the strip, clipped
  EXPECT_TRUE(Near(AtScreen(600, 1560), kBackground));
  int greenLeft = 0, greenRight = 0, white = 0;
  for (float x = 160; x < 920; x += 4)
    for (float y = 280; y < 440; y += 4) {
      const bool green = Near(AtScreen(x, y), kGreen, 10);
      (x < 540 ? greenLeft : greenRight) += green;
      white += x < 540 && Near(AtScreen(x, y), kWhite);
    }
  EXPECT_EQ(greenLeft, 0);  // under the later image
  EXPECT_GT(greenRight, 50);
  EXPECT_GT(white, 1500);
}
}  // namespace

TEST_F(FrontEndDrawingTest, DiamondsAreDiamondsInTheWorldTheInterfaceAndParticles) {
  // Fanned from its middle, each pair of a diamond's quarters passes the software renderer's
  // test for an upright rectangle: filled as one, the diamond became a notched arrow.
  Sprite("Gem", {-2, 2, 0});
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* picture = GameObject::Create("GemPicture", canvas);
  auto* rect = picture->AddComponent<RectTransform>();
  rect->SetSizeDelta({300, 200});
  rect->SetAnchoredPosition({200, -400});
  picture->AddComponent<Image>()->SetSprite("Gem");
  GameObject* sparks = GameObject::Create("Gem");
  sparks->transform().SetPosition({2, 2, 0});
  Particle spark;
  spark.size = 1;  // the table's size 2: as large as the sprite, drawn as a polygon
  spark.remainingLifetime = spark.startLifetime = 1e6f;
  spark.color = Color::white();
  sparks->AddComponent<ParticleSystem>()->SetParticles({spark});
  Step();
  struct Shown {
    const char* name;
    std::function<Rgb(float, float)> at;  // the colour at a point of the shape's unit box
  };
  const Shown shown[] = {
      {"sprite", [&](float x, float y) { return AtWorld({-2 + 2 * x, 2 + 2 * y, 0}); }},
      {"interface image", [&](float x, float y) { return AtScreen(740 + 300 * x, 560 + 200 * y); }},
      {"particle", [&](float x, float y) { return AtWorld({2 + 2 * x, 2 + 2 * y, 0}); }},
  };
  // Twice: drawn as triangles, then from the picture kept of them.
  for (int frame = 0; frame < 2; ++frame) {
    Snap();
    for (const Shown& s : shown) {
      SCOPED_TRACE(std::string(s.name) + ", frame " + std::to_string(frame));
      for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
          // Each quarter is there up to its slanted side, and the box's corner beyond it is empty.
          EXPECT_TRUE(Near(s.at(0.2f * x, 0.2f * y), kGreen)) << x << "," << y << ": " << s.at(0.2f * x, 0.2f * y);
          EXPECT_TRUE(Near(s.at(0.35f * x, 0.1f * y), kGreen)) << x << "," << y;
          EXPECT_TRUE(Near(s.at(0.1f * x, 0.35f * y), kGreen)) << x << "," << y;
          EXPECT_TRUE(Near(s.at(0.3f * x, 0.3f * y), kBackground)) << x << "," << y << ": " << s.at(0.3f * x, 0.3f * y);
        }
      EXPECT_TRUE(Near(s.at(0.45f, 0), kGreen));
      EXPECT_TRUE(Near(s.at(0, -0.45f), kGreen));
    }
  }
}
