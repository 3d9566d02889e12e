// The widget a tap reaches (EventSystem::RaycastTop, the walk from the top down) is always the
// first of the full list of widgets under the point, whatever changed in the interface since
// the last tap: widgets shown or hidden, moved to another parent or sibling place, given a
// raycast target or a mask, or destroyed. Both answers also match a plain walk that asks
// every object's components anew, so what the raycaster keeps of the widgets between rays
// never answers for a widget that has changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "support/HeadlessFixture.h"

namespace {
// The widgets under a point in draw order, found by asking each object's components as the
// rules say: an active object under no disabled canvas catches when one of its graphics is
// enabled and a raycast target (without graphics: when one of its controls is enabled) and the
// point is in its rectangle; outside an enabled mask nothing below it catches.
void PlainWalk(GameObject& o, const Vector2& p, std::vector<GameObject*>& drawOrder) {
  if (!o.activeInHierarchy()) return;
  if (Canvas* canvas = o.GetComponent<Canvas>(); canvas && !canvas->enabled()) return;
  RectTransform* rect = o.GetComponent<RectTransform>();
  bool catches = false;
  const std::vector<Graphic*> graphics = o.GetComponents<Graphic>();
  for (Graphic* g : graphics) catches = catches || (g->enabled() && g->raycastTarget());
  if (graphics.empty())
    for (Selectable* s : o.GetComponents<Selectable>()) catches = catches || s->enabled();
  const bool inside = rect && rect->ContainsWorldPoint(p);
  if (catches && inside) drawOrder.push_back(&o);
  if (RectMask* mask = o.GetComponent<RectMask>(); mask && mask->enabled() && rect && !inside) return;
  for (GameObject* child : o.Children()) PlainWalk(*child, p, drawOrder);
}
// The same over the shown overlay canvases, the one drawn on top first.
std::vector<GameObject*> PlainRaycast(const Vector2& p) {
  std::vector<GameObject*> drawOrder;
  for (Canvas* canvas : Canvas::RootCanvases())
    if (canvas->renderMode() == RenderMode::ScreenSpaceOverlay) PlainWalk(*canvas->gameObject(), p, drawOrder);
  return {drawOrder.rbegin(), drawOrder.rend()};
}

// Two overlay canvases (the base view, a board over it) of widgets that overlap: a full-screen
// background, a list in a mask with rows that run past it, buttons, a label that catches
// nothing and a control with no graphic of its own.
class UiRaycastTopTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    base = MakeCanvas("Base", 0);
    background = MakeWidget("Background", base, {0, 0}, {1080, 1920});
    list = MakeWidget("List", background, {0, 0}, {600, 600});
    list->AddComponent<RectMask>();
    for (int i = 0; i < 6; ++i) rows.push_back(MakeButton("Row" + std::to_string(i), list, {0, 250 - 150.0f * i}, {560, 140}));
    label = MakeWidget("Label", rows[1], {0, 0}, {300, 80}, false);
    label->AddComponent<Text>()->SetRaycastTarget(false);
    bareControl = MakeWidget("BareControl", background, {300, -700}, {200, 200}, false);
    bareControl->AddComponent<Button>();
    board = MakeCanvas("Board", 3);
    panel = MakeWidget("Panel", board, {0, 650}, {800, 500});
    close = MakeButton("Close", panel, {300, 150}, {120, 120});
  }
  GameObject* MakeCanvas(const char* name, int order) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Canvas>()->SetSortingOrder(order);
    return go;
  }
  GameObject* MakeWidget(const std::string& name, GameObject* parent, Vector2 at, Vector2 size, bool image = true) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    if (image) go->AddComponent<Image>();
    return go;
  }
  GameObject* MakeButton(const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
    GameObject* go = MakeWidget(name, parent, at, size);
    go->AddComponent<Button>();
    return go;
  }
  // Every 60 pixels of the screen, and the centre of every widget and points just inside and
  // outside its edges: the top-down walk finds what the full list puts first.
  void ExpectTheTopOfTheFullList(const char* after) {
    SCOPED_TRACE(after);
    std::vector<Vector2> points;
    for (float x = 10; x < 1080; x += 60)
      for (float y = 10; y < 1920; y += 60) points.push_back({x, y});
    for (GameObject* root : {base, board})
      if (root)
        for (RectTransform* rect : root->GetComponentsInChildren<RectTransform>(true)) {
          Vector3 c[4];
          rect->GetWorldCorners(c);
          for (float dx : {-1.0f, 1.0f})
            for (float dy : {-1.0f, 1.0f}) {
              points.push_back({c[0].x + dx, c[0].y + dy});
              points.push_back({c[2].x + dx, c[2].y + dy});
            }
          points.push_back({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
        }
    int hits = 0;
    for (const Vector2& p : points) {
      const std::vector<GameObject*> all = EventSystem::RaycastAll(p);
      GameObject* top = EventSystem::RaycastTop(p);
      ASSERT_EQ(all, PlainRaycast(p)) << p.x << "," << p.y;
      ASSERT_EQ(top, all.empty() ? nullptr : all.front()) << p.x << "," << p.y;
      ASSERT_EQ(EventSystem::IsPointerOverGameObject(p), !all.empty());
      hits += !all.empty();
    }
    EXPECT_GT(hits, 0);
  }
  GameObject* At(Vector2 point) { return EventSystem::RaycastTop(point); }
  Vector2 Centre(const GameObject* o) {
    const Vector3 p = o->transform().position();
    return {p.x, p.y};
  }

  GameObject *base = nullptr, *background = nullptr, *list = nullptr, *label = nullptr, *bareControl = nullptr;
  GameObject *board = nullptr, *panel = nullptr, *close = nullptr;
  std::vector<GameObject*> rows;
};
}  // namespace

TEST_F(UiRaycastTopTest, TheWalkFromTheTopFindsTheFirstOfAllTheHits) {
  ExpectTheTopOfTheFullList("built");
  // What the board and the mask decide, point by point.
  EXPECT_EQ(At(Centre(close)), close);
  EXPECT_EQ(At(Centre(panel)), panel);
  EXPECT_EQ(At(Centre(rows[0])), rows[0]);
  EXPECT_EQ(At(Centre(label)), rows[1]);  // the label catches nothing: its row takes the tap
  EXPECT_EQ(At(Centre(rows[5])), background);  // outside the mask the row catches nothing
  EXPECT_EQ(At(Centre(bareControl)), bareControl);
}

TEST_F(UiRaycastTopTest, ChangesBetweenTapsAreSeenAtTheNextTap) {
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  Text* labelText = label->GetComponent<Text>();
  const Change changes[] = {
      {"the board hidden", [&] { panel->SetActive(false); }},
      {"the board shown again", [&] { panel->SetActive(true); }},
      {"its canvas disabled", [&] { board->GetComponent<Canvas>()->SetEnabled(false); }},
      {"its canvas enabled", [&] { board->GetComponent<Canvas>()->SetEnabled(true); }},
      {"the board made a world canvas", [&] { board->GetComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace); }},
      {"the board made an overlay again", [&] { board->GetComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceOverlay); }},
      {"the board under the base view", [&] { board->GetComponent<Canvas>()->SetSortingOrder(-1); }},
      {"the label made a raycast target", [&] { labelText->SetRaycastTarget(true); }},
      {"a row's image switched off", [&] { rows[2]->GetComponent<Image>()->SetEnabled(false); }},
      {"the mask switched off", [&] { list->GetComponent<RectMask>()->SetEnabled(false); }},
      {"the mask switched on", [&] { list->GetComponent<RectMask>()->SetEnabled(true); }},
      {"a row moved first", [&] { rows[4]->SetAsFirstSibling(); }},
      {"a row slid along the list", [&] { rows[3]->GetComponent<RectTransform>()->SetAnchoredPosition({40, 120}); }},
      {"a row's button switched off", [&] { rows[3]->GetComponent<Button>()->SetEnabled(false); }},
      {"the bare control switched off", [&] { bareControl->GetComponent<Button>()->SetEnabled(false); }},
      {"the bare control switched on", [&] { bareControl->GetComponent<Button>()->SetEnabled(true); }},
      {"the list hidden", [&] { list->SetActive(false); }},
      {"the list shown", [&] { list->SetActive(true); }},
      {"the close button moved to the base view", [&] { close->SetParent(background, true); }},
      {"a row moved onto the board", [&] { rows[0]->SetParent(panel, false); }},
      {"a widget made under a row", [&] { MakeButton("Extra", rows[3], {0, 0}, {100, 100}); }},
      {"a mask given to the panel", [&] { panel->AddComponent<RectMask>(); }},
      {"the bare control given an image", [&] { bareControl->AddComponent<Image>()->SetRaycastTarget(false); }},
      {"the background's image destroyed", [&] {
         Destroy(background->GetComponent<Image>());
         Step();
       }},
      {"a row destroyed", [&] {
         Destroy(rows[1]);
         Step();
       }},
      {"a row destroyed and a label made in its place", [&] {
         Destroy(rows[2]);
         Step();
         MakeWidget("Caption", list, {0, -50}, {560, 140}, false)->AddComponent<Text>()->SetRaycastTarget(false);
       }},
      {"a row's image destroyed and one that catches nothing given instead", [&] {
         Destroy(rows[0]->GetComponent<Image>());
         Step();
         rows[0]->AddComponent<Image>()->SetRaycastTarget(false);
       }},
      {"the board destroyed", [&] {
         Destroy(board);
         Step();
         board = nullptr;
       }},
  };
  for (const Change& c : changes) {
    c.make();
    ExpectTheTopOfTheFullList(c.what);
  }
}

TEST_F(UiRaycastTopTest, AWidgetWithTwoGraphicsCatchesWhenEitherDoes) {
  GameObject* go = MakeWidget("Badge", panel, {-300, -150}, {100, 100}, false);
  go->AddComponent<Text>();  // a graphic first that catches nothing...
  go->GetComponent<Text>()->SetRaycastTarget(false);
  EXPECT_EQ(At(Centre(go)), panel);
  go->AddComponent<Image>();  // ...then one that does
  EXPECT_EQ(At(Centre(go)), go);
  ExpectTheTopOfTheFullList("a widget of two graphics");
}

TEST_F(UiRaycastTopTest, AWidgetOfManyGraphicsOrControlsCatchesWhenAnyDoes) {
  // More graphics, and more controls, than one widget usually holds.
  GameObject* go = MakeWidget("Stack", panel, {-300, -150}, {100, 100}, false);
  std::vector<Text*> texts;
  for (int i = 0; i < 4; ++i) {
    texts.push_back(go->AddComponent<Text>());
    texts.back()->SetRaycastTarget(false);
  }
  GameObject* bare = MakeWidget("Controls", panel, {-100, -150}, {100, 100}, false);
  std::vector<Button*> buttons;
  for (int i = 0; i < 4; ++i) {
    buttons.push_back(bare->AddComponent<Button>());
    buttons.back()->SetEnabled(false);
  }
  EXPECT_EQ(At(Centre(go)), panel);
  EXPECT_EQ(At(Centre(bare)), panel);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    texts[static_cast<size_t>(i)]->SetRaycastTarget(true);
    buttons[static_cast<size_t>(i)]->SetEnabled(true);
    EXPECT_EQ(At(Centre(go)), go);
    EXPECT_EQ(At(Centre(bare)), bare);
    texts[static_cast<size_t>(i)]->SetRaycastTarget(false);
    buttons[static_cast<size_t>(i)]->SetEnabled(false);
    EXPECT_EQ(At(Centre(go)), panel);
    EXPECT_EQ(At(Centre(bare)), panel);
  }
}

TEST_F(UiRaycastTopTest, AGridOfMoreWidgetsThanTheRaycasterKeepsIsAnsweredWidgetByWidget) {
  // Twelve hundred cells, every third one catching nothing, with changes between the sweeps.
  GameObject* grid = MakeCanvas("Grid", 5);
  std::vector<GameObject*> cells;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 30; ++x) {
      GameObject* cell = MakeButton("Cell", grid, {-520 + 34.0f * x, -900 + 45.0f * y}, {32, 43});
      if (cells.size() % 3 == 0) cell->GetComponent<Image>()->SetRaycastTarget(false);
      cells.push_back(cell);
    }
  const auto sweep = [&](const char* after) {
    SCOPED_TRACE(after);
    for (size_t i = 0; i < cells.size(); i += 23) {
      const Vector2 p = Centre(cells[i]);
      const std::vector<GameObject*> plain = PlainRaycast(p);
      ASSERT_EQ(At(p), plain.empty() ? nullptr : plain.front()) << i;
    }
  };
  sweep("built");
  for (size_t i = 0; i < cells.size(); i += 5) cells[i]->SetActive(false);
  sweep("every fifth hidden");
  for (size_t i = 0; i < cells.size(); i += 4) Destroy(cells[i]->GetComponent<Image>());
  Step();
  sweep("every fourth without its image");
  for (size_t i = 1; i < cells.size(); i += 6) cells[i]->GetComponent<Image>()->SetRaycastTarget(false);
  sweep("more made blind");
}

namespace {
// A scene whose one canvas holds a button at the centre of the screen the first time it is
// built, and the next time a label that catches nothing over a panel that does.
int tapSceneBuilds = 0;
void BuildTapScene(Scene&) {
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<Canvas>();
  GameObject* go = GameObject::Create(tapSceneBuilds % 2 == 0 ? "Button" : "Panel", root);
  go->AddComponent<RectTransform>()->SetSizeDelta({400, 400});
  go->AddComponent<Image>();
  if (tapSceneBuilds % 2 == 0) {
    go->AddComponent<Button>();
  } else {
    GameObject* label = GameObject::Create("Label", go);
    label->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
    label->AddComponent<Text>()->SetRaycastTarget(false);
  }
  ++tapSceneBuilds;
}
}  // namespace

TEST_F(UiRaycastTopTest, ASceneLoadedAgainIsAnsweredFromItsNewWidgets) {
  Destroy(base);
  Destroy(board);
  Step();
  SceneManager::RegisterBuilder("TapScene", BuildTapScene);
  tapSceneBuilds = 0;
  const Vector2 centre{540, 960};
  for (int load = 0; load < 4; ++load) {
    SCOPED_TRACE(load);
    Load("TapScene");
    GameObject* top = At(centre);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->name(), load % 2 == 0 ? "Button" : "Panel");
    EXPECT_EQ(top, GameObject::Find(load % 2 == 0 ? "Button" : "Panel"));
    EXPECT_EQ(EventSystem::RaycastAll(centre), PlainRaycast(centre));
  }
}
