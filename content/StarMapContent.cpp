// "SceneSelect": the star map, a sideways list of zones behind a mask.
#include "content/HubPanels.h"
#include "content/UiLayout.h"
#include "hub_ui/SwipeMenuScript.h"
#include "hub_ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace HubPanels {

void BuildStarMap(UIManager& ui, GameObject* panel) {
  UiLayout::AddImage(UiLayout::Fill("MapBack", panel), "HubMapBack");
  GameObject* mask = UiLayout::Place("SwipeMask", panel, {0.5f, 1}, {0, -700}, {1080, 960});
  GameObject* content = UiLayout::Place("SwipeIconScaler", mask, {0, 0.5f}, {0, 0}, {2700, 960});
  content->GetComponent<RectTransform>()->SetPivot({0, 0.5f});
  auto* swipe = panel->AddComponent<SwipeMenuScript>();
  swipe->SwipeIconScaler = content->GetComponent<RectTransform>();
  swipe->SwipeMask = mask->GetComponent<RectTransform>();
  swipe->slideVert = false;
  ui.swipeMenus.resize(4);
  ui.swipeMenus[3] = swipe;
  AddBackButton(ui, panel);
}

}  // namespace HubPanels
