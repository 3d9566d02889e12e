// The widget a tap reaches (EventSystem::RaycastTop, the walk from the top down) is always the
// first of the full list of widgets under the point, whatever changed in the interface since
// the last tap: widgets shown or hidden, moved to another parent or sibling place, given a
// raycast target or a mask, or destroyed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/HeadlessFixture.h"

namespace {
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
      {"the board under the base view", [&] { board->GetComponent<Canvas>()->SetSortingOrder(-1); }},
      {"the label made a raycast target", [&] { labelText->SetRaycastTarget(true); }},
      {"a row's image switched off", [&] { rows[2]->GetComponent<Image>()->SetEnabled(false); }},
      {"the mask switched off", [&] { list->GetComponent<RectMask>()->SetEnabled(false); }},
      {"the mask switched on", [&] { list->GetComponent<RectMask>()->SetEnabled(true); }},
      {"a row moved first", [&] { rows[4]->SetAsFirstSibling(); }},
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
