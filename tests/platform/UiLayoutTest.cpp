#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/ObjectLifecycle.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIUtility.h"
#include "support/HeadlessFixture.h"
#include "support/VectorExpect.h"

namespace {

// An overlay canvas over the 1080 x 1920 screen, at scale factor 2 (540 x 960 canvas units).
class UiLayoutTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    GameObject* go = GameObject::Create("Canvas");
    canvas = go->AddComponent<Canvas>();
    canvas->SetScaleFactor(2);
    root = go->GetComponent<RectTransform>();
  }
  RectTransform* Widget(const std::string& name, GameObject* parent) {
    return GameObject::Create(name, parent)->AddComponent<RectTransform>();
  }
  Canvas* canvas = nullptr;
  RectTransform* root = nullptr;
};
}  // namespace

TEST_F(UiLayoutTest, RootCanvasCoversTheScreenInCanvasUnits) {
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->rect(), (Rect{-270, -480, 540, 960}));
  EXPECT_EQ(root->transform().position(), Vector3(540, 960, 0));
  EXPECT_EQ(root->transform().localScale(), Vector3(2, 2, 2));

  Screen::SetResolution(1440, 2560);
  EXPECT_EQ(root->rect(), (Rect{-360, -640, 720, 1280}));
  EXPECT_EQ(root->transform().position(), Vector3(720, 1280, 0));
  canvas->SetScaleFactor(0);
  EXPECT_EQ(canvas->scaleFactor(), 2.0f);
  EXPECT_TRUE(log.Contains("refused scale factor"));
}

TEST_F(UiLayoutTest, RectFollowsParentAndAnchors) {
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect rect;
    Vector3 world;  // screen pixels
  };
  const Case cases[] = {
      // centred, fixed size
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {540, 960, 0}},
      // top-left corner, pivot at its own top-left
      {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {0, -50, 100, 50}, {20, 1880, 0}},
      // stretched across the width, 40 units high at the bottom
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {-20, 40}, {-260, 0, 520, 40}, {540, 10, 0}},
      // full stretch
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-270, -480, 540, 960}, {540, 960, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "anchors " << c.anchorMin.x << "," << c.anchorMin.y << " - " << c.anchorMax.x
                                    << "," << c.anchorMax.y);
    RectTransform* w = Widget("Panel", root->gameObject());
    w->SetAnchors(c.anchorMin, c.anchorMax);
    w->SetPivot(c.pivot);
    w->SetSizeDelta(c.sizeDelta);
    w->SetAnchoredPosition(c.anchored);
    EXPECT_EQ(w->rect(), c.rect);
    ExpectNear(w->transform().position(), c.world);
    EXPECT_EQ(w->anchoredPosition(), c.anchored);
  }
}

TEST_F(UiLayoutTest, ChildrenKeepTheirAnchoredPositionsWhenTheParentChanges) {
  RectTransform* panel = Widget("Panel", root->gameObject());
  panel->SetSizeDelta({200, 100});
  RectTransform* corner = Widget("Corner", panel->gameObject());
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetAnchoredPosition({-5, -5});
  RectTransform* fill = Widget("Fill", panel->gameObject());
  fill->SetAnchors({0, 0}, {1, 1});
  fill->SetSizeDelta({0, 0});
  EXPECT_EQ(corner->transform().localPosition(), Vector3(95, 45, 0));

  panel->SetSizeDelta({300, 200});
  EXPECT_EQ(corner->anchoredPosition(), Vector2(-5, -5));
  EXPECT_EQ(corner->transform().localPosition(), Vector3(145, 95, 0));
  EXPECT_EQ(fill->rect().size(), Vector2(300, 200));

  panel->SetPivot({0, 0});  // the panel's rectangle moves; its children go with it
  EXPECT_EQ(corner->transform().localPosition(), Vector3(295, 195, 0));
}

TEST_F(UiLayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
  RectTransform* chest = Widget("ChestPanelBack", root->gameObject());
  chest->SetAnchors({0, 0}, {0, 0});
  chest->transform().SetLocalPosition({-70, 30, 0});
  EXPECT_EQ(chest->anchoredPosition(), Vector2(200, 510));  // from the bottom-left corner
  chest->SetSizeDelta({10, 10});
  EXPECT_EQ(chest->transform().localPosition(), Vector3(-70, 30, 0));
}

TEST_F(UiLayoutTest, ReparentingKeepsAnchoredPositionOrWorldPositionAsAsked) {
  RectTransform* left = Widget("Left", root->gameObject());
  left->SetSizeDelta({100, 100});
  left->SetAnchoredPosition({-100, 0});
  RectTransform* icon = Widget("Icon", root->gameObject());
  icon->SetAnchors({0, 0}, {0, 0});
  icon->SetAnchoredPosition({10, 10});

  icon->gameObject()->SetParent(left->gameObject(), false);
  EXPECT_EQ(icon->anchoredPosition(), Vector2(10, 10));
  ExpectNear(icon->transform().position(), Vector3(540 + 2 * (-100 - 50 + 10), 960 + 2 * (-50 + 10), 0));

  const Vector3 before = icon->transform().position();
  icon->gameObject()->SetParent(root->gameObject(), true);
  ExpectNear(icon->transform().position(), before);
  EXPECT_EQ(icon->anchoredPosition(), Vector2(-140 + 270, -40 + 480));
}

TEST_F(UiLayoutTest, CopiesOfAWidgetTemplateLandAtTheirAnchoredPosition) {
  GameObject* tpl = Templates::CreateEmpty("SmallObjImage");
  RectTransform* t = tpl->AddComponent<RectTransform>();
  t->SetAnchors({0, 1}, {0, 1});
  t->SetAnchoredPosition({12, -12});
  RectTransform* button = Widget("MapButton", root->gameObject());
  button->SetSizeDelta({80, 40});

  auto* copy = Instantiate(tpl, button->gameObject(), false)->GetComponent<RectTransform>();
  EXPECT_EQ(copy->anchoredPosition(), Vector2(12, -12));
  EXPECT_EQ(copy->transform().localPosition(), Vector3(-40 + 12, 20 - 12, 0));
  copy->transform().SetLocalPosition({0, 0, 0});
  EXPECT_EQ(copy->anchoredPosition(), Vector2(40, -20));
}

TEST_F(UiLayoutTest, WorldCornersIncludeScaleAndRotation) {
  RectTransform* w = Widget("Segment", root->gameObject());
  w->SetSizeDelta({100, 8});
  w->SetPivot({0, 0.5f});
  w->transform().SetLocalEulerAngles({0, 0, 90});
  Vector3 corners[4];
  w->GetWorldCorners(corners);
  ExpectNear(corners[0], {540 + 8, 960, 0});     // bottom-left
  ExpectNear(corners[2], {540 - 8, 960 + 200, 0});  // top-right
  EXPECT_TRUE(w->ContainsWorldPoint({540, 1100}));
  EXPECT_FALSE(w->ContainsWorldPoint({600, 1100}));
  w->transform().SetLocalScale({0, 1, 1});
  EXPECT_FALSE(w->ContainsWorldPoint({540, 960}));
}

TEST_F(UiLayoutTest, DisabledCanvasHidesItsSubtreeWhileObjectsStayActive) {
  GameObject* panel = GameObject::Create("Panel", root->gameObject());
  auto* sub = panel->AddComponent<Canvas>();
  GameObject* label = GameObject::Create("Label", panel);
  EXPECT_TRUE(Canvas::IsVisible(*label));
  EXPECT_FALSE(sub->isRootCanvas());
  EXPECT_EQ(sub->rootCanvas(), canvas);

  sub->SetEnabled(false);
  EXPECT_FALSE(Canvas::IsVisible(*label));
  EXPECT_FALSE(Canvas::IsVisible(*panel));
  EXPECT_TRUE(label->activeInHierarchy());
  EXPECT_TRUE(Canvas::IsVisible(*root->gameObject()));

  sub->SetEnabled(true);
  canvas->SetEnabled(false);
  EXPECT_FALSE(Canvas::IsVisible(*label));
  canvas->SetEnabled(true);
  label->SetActive(false);
  EXPECT_FALSE(Canvas::IsVisible(*label));
}

TEST_F(UiLayoutTest, WorldToCanvasPositionMeasuresFromTheCanvasCentre) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({8, 0, -10});
  Camera* camera = cam->AddComponent<Camera>();

  EXPECT_EQ(UIUtility::WorldToCanvasPosition(*camera, *root, {8, 0, 0}), Vector2(0, 0));
  const Vector3 corner = camera->ScreenToWorldPointOnPlane({1080, 0, 0}, 0);
  const Vector2 p = UIUtility::WorldToCanvasPosition(*camera, *root, corner);
  EXPECT_NEAR(p.x, 270, 0.05f);
  EXPECT_NEAR(p.y, -480, 0.05f);
}

TEST_F(UiLayoutTest, ADeepWidgetFollowsEveryLevelAboveIt) {
  // panel 300 x 200 at the centre; band: its top half, less 10 on each side; tip: 20 x 20 at
  // the band's top-right corner, pivot at its own top-right.
  RectTransform* panel = Widget("Panel", root->gameObject());
  panel->SetSizeDelta({300, 200});
  RectTransform* band = Widget("Band", panel->gameObject());
  band->SetAnchors({0, 0.5f}, {1, 1});
  band->SetSizeDelta({-20, 0});
  RectTransform* tip = Widget("Tip", band->gameObject());
  tip->SetAnchors({1, 1}, {1, 1});
  tip->SetPivot({1, 1});
  tip->SetSizeDelta({20, 20});
  EXPECT_EQ(tip->transform().localPosition(), Vector3(140, 50, 0));

  // Only the panel grows and moves: both levels below it follow.
  panel->SetSizeDelta({400, 300});
  panel->SetAnchoredPosition({10, 0});
  struct Case {
    Vector2 screenPoint;
    bool inTip;
  };
  // The tip's top-right corner is the band's, 10 canvas units in from the panel's right and
  // at its top: (10 + 200 - 10, 150) from the canvas centre, (940, 1260) on the screen; the
  // tip covers 40 x 40 pixels below and left of it.
  const Case cases[] = {{{939, 1259}, true}, {{901, 1221}, true}, {{941, 1259}, false},
                        {{939, 1261}, false}, {{899, 1240}, false}, {{920, 1219}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(tip->ContainsWorldPoint(c.screenPoint), c.inTip) << c.screenPoint.x << "," << c.screenPoint.y;
  Vector3 corners[4];
  tip->GetWorldCorners(corners);
  ExpectNear(corners[2], Vector3(940, 1260, 0));
  EXPECT_EQ(tip->transform().localPosition(), Vector3(190, 75, 0));
  EXPECT_EQ(band->rect().size(), Vector2(380, 150));
}

TEST_F(UiLayoutTest, EveryLevelOfAChainDeeperThanAnyInterfaceIsLaidOut) {
  // Each level stretches over the one above less 1 unit on each side: level d is
  // (540 - 2d) x (960 - 2d), centred. A chain without a canvas starts from its own size.
  for (bool underCanvas : {true, false}) {
    SCOPED_TRACE(underCanvas ? "under the canvas" : "without a canvas");
    RectTransform* top = Widget("Top", underCanvas ? root->gameObject() : nullptr);
    if (underCanvas) top->SetAnchors({0, 0}, {1, 1});
    top->SetSizeDelta(underCanvas ? Vector2(0, 0) : Vector2(540, 960));
    std::vector<RectTransform*> chain = {top};
    for (int d = 1; d <= 70; ++d) {
      RectTransform* w = Widget("Level", chain.back()->gameObject());
      w->SetAnchors({0, 0}, {1, 1});
      w->SetSizeDelta({-2, -2});
      chain.push_back(w);
    }
    for (size_t d = 0; d < chain.size(); ++d) {
      const float w = 540.0f - 2.0f * static_cast<float>(d), h = 960.0f - 2.0f * static_cast<float>(d);
      ASSERT_EQ(chain[d]->rect(), (Rect{-0.5f * w, -0.5f * h, w, h})) << "level " << d;
    }
  }
}

TEST_F(UiLayoutTest, AWidgetFollowsACanvasAddedOrRemovedAfterItsLayoutWasRead) {
  // A root widget lays itself out from its own size until a canvas on its object takes it
  // over (the screen's rectangle at the canvas's scale), and again once that canvas is gone;
  // its child follows each time. Every answer is read before the change, so a kept one shows.
  const Rect own{-50, -40, 100, 80};
  const Rect screen{-540, -960, 1080, 1920};
  GameObject* top = GameObject::Create("Overlay");
  RectTransform* rect = top->AddComponent<RectTransform>();
  rect->SetSizeDelta({100, 80});
  RectTransform* fill = Widget("Fill", top);
  fill->SetAnchors({0, 0}, {1, 1});
  fill->SetSizeDelta({0, 0});
  ASSERT_EQ(rect->rect(), own);
  ASSERT_FALSE(rect->drivenByCanvas());
  ASSERT_EQ(fill->rect(), own);

  Canvas* added = top->AddComponent<Canvas>();
  EXPECT_TRUE(rect->drivenByCanvas());
  EXPECT_EQ(rect->rect(), screen);
  EXPECT_EQ(fill->rect(), screen);
  EXPECT_EQ(fill->transform().position(), Vector3(540, 960, 0));

  Destroy(added);  // at the end of the frame: until then it still lays the widget out
  EXPECT_EQ(rect->rect(), screen);
  Step(1);
  EXPECT_FALSE(rect->drivenByCanvas());
  EXPECT_EQ(rect->rect(), own);
  EXPECT_EQ(fill->rect(), own);

  // A canvas made under another canvas is no root: the widget stays laid out by its parent.
  RectTransform* nested = Widget("Nested", root->gameObject());
  nested->SetSizeDelta({30, 20});
  ASSERT_EQ(nested->rect(), (Rect{-15, -10, 30, 20}));
  nested->gameObject()->AddComponent<Canvas>();
  EXPECT_FALSE(nested->drivenByCanvas());
  EXPECT_EQ(nested->rect(), (Rect{-15, -10, 30, 20}));
  // Moved out to the root, the same canvas now lays it out.
  nested->gameObject()->SetParent(nullptr, false);
  EXPECT_TRUE(nested->drivenByCanvas());
  EXPECT_EQ(nested->rect(), screen);
}

TEST_F(UiLayoutTest, AWidgetFollowsItsParentsLayoutThroughEveryChangeOfParent) {
  // The layout above a widget is the RectTransform of its parent object: read, then changed,
  // each step checked by the widget's rectangle (it stretches over its parent less 10).
  RectTransform* wide = Widget("Wide", root->gameObject());
  wide->SetSizeDelta({300, 100});
  RectTransform* narrow = Widget("Narrow", root->gameObject());
  narrow->SetSizeDelta({50, 60});
  GameObject* plain = GameObject::Create("Plain", root->gameObject());  // no layout of its own
  RectTransform* band = Widget("Band", wide->gameObject());
  band->SetAnchors({0, 0}, {1, 1});
  band->SetSizeDelta({-10, -10});
  auto size = [&] { return band->rect().size(); };
  ASSERT_EQ(size(), Vector2(290, 90));

  band->gameObject()->SetParent(narrow->gameObject(), false);
  EXPECT_EQ(size(), Vector2(40, 50));
  EXPECT_EQ(band->parentRect(), narrow);

  band->gameObject()->SetParent(plain, false);  // sized by itself alone
  EXPECT_EQ(band->parentRect(), nullptr);
  EXPECT_EQ(size(), Vector2(-10, -10));
  RectTransform* late = plain->AddComponent<RectTransform>();  // the parent gains a layout
  late->SetSizeDelta({20, 30});
  EXPECT_EQ(band->parentRect(), late);
  EXPECT_EQ(size(), Vector2(10, 20));
  Destroy(late);
  Step(1);
  EXPECT_EQ(band->parentRect(), nullptr);
  EXPECT_EQ(size(), Vector2(-10, -10));

  // A copy laid out under another parent reads that parent, not the original's.
  band->gameObject()->SetParent(wide->gameObject(), false);
  ASSERT_EQ(size(), Vector2(290, 90));
  auto* copy = Instantiate(band->gameObject(), narrow->gameObject(), false)->GetComponent<RectTransform>();
  EXPECT_EQ(copy->parentRect(), narrow);
  EXPECT_EQ(copy->rect().size(), Vector2(40, 50));
  EXPECT_EQ(size(), Vector2(290, 90));
  // The parent object destroyed and another made in its place: the widget under the new one
  // reads the new one's layout.
  Destroy(narrow->gameObject());
  Step(1);
  RectTransform* again = Widget("Again", root->gameObject());
  again->SetSizeDelta({70, 80});
  band->gameObject()->SetParent(again->gameObject(), false);
  EXPECT_EQ(size(), Vector2(60, 70));
}

TEST_F(UiLayoutTest, SetLayoutGivesWhatTheThreeSettersGiveInTurn) {
  // Two copies of one small tree (a panel, mostly with a child): one changed by SetAnchors,
  // SetSizeDelta and SetAnchoredPosition, the other by SetLayout; every value both leave must
  // be the same bits, also after a direct move of the Transform, and for widgets made under an
  // inactive holder that were never laid out before.
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, size, position;
    bool movedFirst, neverLaidOut, withChild;
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {120, 80}, {13.7f, -4.1f}, false, false, true},
      {"stretched", {0, 0}, {1, 1}, {-20, -30}, {0, 0}, false, false, true},
      {"corner, after a direct move", {1, 0}, {1, 0}, {33.3f, 47.9f}, {-21.1f, 9.9f}, true, false, true},
      {"band, after a direct move", {0, 0.25f}, {1, 0.75f}, {0, 0}, {0.1f, 0.2f}, true, false, true},
      {"never laid out, after a direct move", {1, 0}, {1, 0}, {33.3f, 47.9f}, {-21.1f, 9.9f}, true, true, true},
      {"never laid out, alone, moved", {1, 0}, {1, 0}, {33.3f, 47.9f}, {-21.1f, 9.9f}, true, true, false},
      {"never laid out, alone", {0, 0.25f}, {1, 0.75f}, {5, 6}, {0.1f, 0.2f}, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* holder = Widget("Holder", root->gameObject());
    holder->SetSizeDelta({300, 200});
    if (c.neverLaidOut) holder->gameObject()->SetActive(false);
    RectTransform* panels[2];
    RectTransform* corners[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
      panels[i] = Widget("Panel", holder->gameObject());
      if (!c.neverLaidOut) panels[i]->SetPivot({0.25f, 0.75f});
      if (c.withChild) {
        corners[i] = Widget("Corner", panels[i]->gameObject());
        if (!c.neverLaidOut) {
          corners[i]->SetAnchors({1, 1}, {1, 1});
          corners[i]->SetAnchoredPosition({-3, -3});
        }
      }
      if (c.movedFirst) panels[i]->transform().SetLocalPosition({7.5f, -2.5f, 1});
    }
    panels[0]->SetAnchors(c.anchorMin, c.anchorMax);
    panels[0]->SetSizeDelta(c.size);
    panels[0]->SetAnchoredPosition(c.position);
    panels[1]->SetLayout(c.anchorMin, c.anchorMax, c.size, c.position);
    holder->gameObject()->SetActive(true);
    for (RectTransform* const* pair : {panels, corners}) {
      if (!pair[0]) continue;
      EXPECT_EQ(pair[0]->transform().localPosition(), pair[1]->transform().localPosition());
      EXPECT_EQ(pair[0]->transform().position(), pair[1]->transform().position());
      EXPECT_EQ(pair[0]->anchoredPosition(), pair[1]->anchoredPosition());
      EXPECT_EQ(pair[0]->rect(), pair[1]->rect());
    }
    EXPECT_EQ(panels[1]->anchoredPosition(), c.position);
  }
}

// A canvas's widgets are refreshed again and again (once by each as it goes live), and a
// subtree found in order is not walked again: each change below a widget refreshed that way
// still reaches the next refresh, whoever makes it.
TEST_F(UiLayoutTest, ARefreshedSubtreeFollowsEveryLaterChange) {
  RectTransform* panel = Widget("Panel", root->gameObject());
  panel->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});  // the whole canvas, 540 x 960
  RectTransform* row = Widget("Row", panel->gameObject());
  row->SetLayout({0, 1}, {1, 1}, {0, 100}, {0, -50});  // a strip along the top
  RectTransform* icon = Widget("Icon", row->gameObject());
  icon->SetLayout({1, 0.5f}, {1, 0.5f}, {40, 40}, {-30, 0});  // near the row's right end
  const auto settle = [&] {
    for (RectTransform* r : {root, panel, row, icon}) r->RefreshLayout();
  };
  settle();
  EXPECT_EQ(icon->transform().position(), Vector3(540 + 2 * 240, 960 + 2 * 430, 0));

  // A narrower parent, set through a setter and through a direct move of a deep widget.
  panel->SetSizeDelta({-100, 0});
  EXPECT_EQ(icon->transform().localPosition(), Vector3(190, 0, 0));
  settle();
  icon->transform().SetLocalPosition({200, 10, 0});
  root->RefreshLayout();
  EXPECT_EQ(icon->anchoredPosition(), Vector2(-20, 10));
  settle();
  panel->SetSizeDelta({0, 0});
  EXPECT_EQ(icon->transform().localPosition(), Vector3(250, 10, 0));

  // A widget destroyed under a refreshed parent; the parent's next refresh walks what is left.
  settle();
  GameObject* extra = Widget("Extra", row->gameObject())->gameObject();
  settle();
  Destroy(extra);
  Step();
  root->RefreshLayout();
  EXPECT_EQ(row->gameObject()->childCount(), 1u);

  // A new parent, a canvas added on the way and a new scale: each places the row anew.
  settle();
  panel->SetSizeDelta({-100, 0});
  settle();
  row->gameObject()->SetParent(root->gameObject(), false);
  root->RefreshLayout();
  EXPECT_EQ(row->rect().width, 540.0f);
  settle();
  panel->gameObject()->AddComponent<Canvas>();
  row->gameObject()->SetParent(panel->gameObject(), false);
  root->RefreshLayout();
  EXPECT_EQ(row->rect().width, 440.0f);
  settle();
  canvas->SetScaleFactor(1);  // 1080 x 1920 canvas units: the panel is 980 wide
  EXPECT_EQ(row->transform().position(), Vector3(540, 960 + 910, 0));
  EXPECT_EQ(icon->transform().position(), Vector3(540 + 490 - 20, 960 + 910 + 10, 0));
}

TEST_F(UiLayoutTest, AKeptRectangleFollowsEveryChangeAboveIt) {
  // A chain under the canvas (540 x 960): panel 300 x 200; band its left half less 10; cell
  // all of the band less 4. Each case reads every rectangle first (so each level keeps its
  // own), makes a change above the cell, then reads the cell's rectangle.
  struct Chain {
    RectTransform& panel;
    RectTransform& band;
    RectTransform& cell;
    GameObject& other;  // a 40 x 50 widget beside the panel
  };
  auto stretch = [](Chain& c) {
    c.panel.SetAnchors({0, 0}, {1, 1});
    c.panel.SetSizeDelta({0, 0});
    return c.cell.rect().size();  // kept again, now from the canvas's whole rectangle
  };
  struct Case {
    const char* change;
    std::function<void(Chain&)> make;
    Vector2 cellSize;
  };
  const std::vector<Case> cases = {
      {"nothing", [](Chain&) {}, {136, 186}},
      {"the panel's size", [](Chain& c) { c.panel.SetSizeDelta({500, 100}); }, {236, 86}},
      {"the band's anchors", [](Chain& c) { c.band.SetAnchors({0, 0}, {1, 1}); }, {286, 186}},
      {"the panel's whole layout", [](Chain& c) { c.panel.SetLayout({0, 0}, {1, 0}, {0, 100}, {0, 0}); },
       {256, 86}},
      {"the panel moved under a smaller widget",
       [&](Chain& c) {
         stretch(c);
         c.panel.gameObject()->SetParent(&c.other, false);
       },
       {6, 36}},
      {"the panel's layout destroyed", [](Chain& c) { ObjectLifecycle::DestroyNow(c.panel); }, {-14, -14}},
      {"the panel made a root canvas",
       [](Chain& c) {
         c.panel.gameObject()->SetParent(nullptr, false);
         c.panel.gameObject()->AddComponent<Canvas>()->SetScaleFactor(4);
       },
       {121, 466}},
      {"the canvas's scale",
       [&](Chain& c) {
         EXPECT_EQ(stretch(c), Vector2(256, 946));
         canvas->SetScaleFactor(4);
       },
       {121, 466}},
      {"the screen",
       [&](Chain& c) {
         EXPECT_EQ(stretch(c), Vector2(256, 946));
         Screen::SetResolution(1920, 1080);
       },
       {466, 526}},
      // The canvas's mode and scale given again as they are change nothing; another mode
      // takes the screen from the canvas, which keeps its own 100 x 100 rectangle.
      {"the canvas's mode and scale set again",
       [&](Chain& c) {
         EXPECT_EQ(stretch(c), Vector2(256, 946));
         canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
         canvas->SetScaleFactor(2);
       },
       {256, 946}},
      {"the canvas's mode",
       [&](Chain& c) {
         EXPECT_EQ(stretch(c), Vector2(256, 946));
         canvas->SetRenderMode(RenderMode::WorldSpace);
       },
       {36, 86}},
      {"the canvas's mode and back",
       [&](Chain& c) {
         EXPECT_EQ(stretch(c), Vector2(256, 946));
         canvas->SetRenderMode(RenderMode::WorldSpace);
         EXPECT_EQ(c.cell.rect().size(), Vector2(36, 86));
         canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
       },
       {256, 946}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    RectTransform* other = Widget("Other", root->gameObject());
    other->SetSizeDelta({40, 50});
    RectTransform* panel = Widget("Panel", root->gameObject());
    GameObject* panelObject = panel->gameObject();
    panel->SetSizeDelta({300, 200});
    RectTransform* band = Widget("Band", panelObject);
    band->SetAnchors({0, 0}, {0.5f, 1});
    band->SetSizeDelta({-10, -10});
    RectTransform* cell = Widget("Cell", band->gameObject());
    cell->SetAnchors({0, 0}, {1, 1});
    cell->SetSizeDelta({-4, -4});
    ASSERT_EQ(panel->rect().size(), Vector2(300, 200));
    ASSERT_EQ(band->rect().size(), Vector2(140, 190));
    ASSERT_EQ(cell->rect().size(), Vector2(136, 186));
    Chain chain{*panel, *band, *cell, *other->gameObject()};
    c.make(chain);
    EXPECT_EQ(cell->rect().size(), c.cellSize);
    Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->SetScaleFactor(2);
    ObjectLifecycle::DestroyNow(*panelObject);
    ObjectLifecycle::DestroyNow(*other->gameObject());
  }
}
