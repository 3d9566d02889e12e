// "MainMenu": the hub's menu along the bottom: the star map in the middle, the armory and the
// hangar beside it (in the group hidden on the star map). The level-up, challenge and
// leaderboard boards have buttons of their own.
#include <string>

#include "content/HubPanels.h"
#include "content/UiLayout.h"
#include "hub_ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace HubPanels {
namespace {

struct MenuEntry {
  const char* name;
  const char* panel;
  const char* captionCode;
  const char* icon;
  float x;
  int badge;  // -1: none
};

}  // namespace

void BuildMainMenu(UIManager& ui, GameObject* panel) {
  GameObject* bar = UiLayout::Place("MenuBar", panel, {0.5f, 0}, {0, 130}, {1080, 260});
  UiLayout::AddPicture(bar, "HubMenuBar");

  GameObject* tri = UiLayout::Fill("TriMenu", bar);
  ui.triMenuGO = tri;
  static const MenuEntry kEntries[] = {
      {"ArmoryButton", "TalentsMenu", "LINE_ARMORY", "HubIconArmory", -330, 0},
      {"ShipsButton", "Custom", "LINE_HUB_SHIPS", "HubIconHangar", 330, 1},
  };
  for (const MenuEntry& e : kEntries) {
    Button* button = AddControllerButton(ui, e.name, tri, {0.5f, 0.5f}, {e.x, 0}, {170, 170}, "HubMenuButton", "");
    button->onClick.AddBound(ui.gameObject(), "CallLockMainMenusButtons");
    button->onClick.AddBound(ui.gameObject(), "CallAudioButton01");
    if (std::string(e.panel) == "Custom") {
      // The hangar: its frame at once, the ship list once the camera has zoomed on the ship.
      button->onClick.AddBound(ui.gameObject(), "OpenCustomCanvas");
      button->onClick.AddBound(ui.gameObject(), "CameraSoftZoom", true);
    } else if (std::string(e.panel) == "TalentsMenu") {
      // The armory resets the camera and its selection before its menu opens.
      button->onClick.AddBound(ui.gameObject(), "OpenArmementMenu");
    } else {
      button->onClick.AddBound(ui.gameObject(), "OpenCanvas", std::string(e.panel));
    }
    UiLayout::AddPicture(UiLayout::Place("Icon", button->gameObject(), {0.5f, 0.5f}, {0, 18}, {80, 80}), e.icon);
    UiLayout::AddLine(UiLayout::Place("Caption", button->gameObject(), {0.5f, 0}, {0, 28}, {170, 50}), e.captionCode, 24);
    if (e.badge >= 0) AddBadge(ui, e.badge, button->gameObject(), {-20, -20});
    ui.mainMenusButton.push_back(button);
  }

  // The star map: its caption says what to do on the map.
  Button* map = AddControllerButton(ui, "SceneSelectButton", bar, {0.5f, 0.5f}, {0, 20}, {240, 220}, "HubMapButton", "");
  map->onClick.AddBound(ui.gameObject(), "CallLockMainMenusButtons");
  map->onClick.AddBound(ui.gameObject(), "CallAudioButton03");
  map->onClick.AddBound(ui.gameObject(), "OpenZoneSelection");
  UiLayout::AddLine(UiLayout::Place("MapLabel", map->gameObject(), {0.5f, 0.5f}, {0, 30}, {220, 60}), "LINE_MAP", 34);
  ui.sceneSelectText = AddLabel("SceneSelectText", map->gameObject(), {0.5f, 0}, {0, 40}, {230, 70}, 22);
  ui.sceneSelectButton = map;
  ui.mainMenusButton.push_back(map);
  // Badge 13 (ship skins) beside the ships' badge.
  AddBadge(ui, 13, tri->FindChild("ShipsButton"), {-60, -20});
}

}  // namespace HubPanels
