#include "content/HubPanels.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>

#include "content/UiLayout.h"
#include "core/CanvasScript.h"
#include "hub_ui/UIManager.h"
#include "platform/ComponentCast.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace HubPanels {

const std::vector<PanelEntry>& Table() {
  static const std::vector<PanelEntry> table = {
      {"MainMenu", {}, false, BuildMainMenu, true},
      {"SceneSelect", {"UIBase"}, false, BuildStarMap},
      {"LifeShop", {"UIBase"}, false, BuildLifeShop},
      {"Custom", {"UIBase"}, false, BuildCustom},
      {"Custom_MainShip", {"UIBase", "Custom"}, false, BuildCustomMainShip},
      // The boards over the hub: the base view (top bar, main menu, present) stays under them.
      {"Canvas_Ranking", {"UIBase", "MainMenu", "Present"}, false, BuildPlaceholder},
      {"SelectWeapon", {"UIBase"}, false, BuildSelectWeapon},
      {"WeaponList", {"UIBase", "SelectWeapon"}, false, BuildWeaponList},
      {"CorvPanel", {}, false, BuildCorvPanel},
      {"TalentsMenu", {"UIBase"}, false, BuildTalentsMenu},
      {"TechMenu", {"UIBase"}, false, BuildTechMenu},
      {"BreachDrone", {"UIBase", "CorvPanel"}, false, BuildBreachDrone},
      // The drone models: a popup over the hangar or the drone panel, whichever opened it.
      {"Custom_Corvette", {}, true, BuildCustomCorvette},
      // A level-up shows its board over whatever is open (the game-over panel's loot too).
      {"LevelUp", {"UIBase"}, true, BuildPlaceholder},
      {"Canvas_Challenges", {"UIBase", "MainMenu", "Present"}, false, BuildPlaceholder},
      {"GameOver", {}, false, BuildGameOver},
      // The base view: the top bar, with the main menu and the hourly present as companions.
      {"UIBase", {"MainMenu", "Present"}, false, BuildTopBar},
      {"Present", {}, false, BuildPresent},
      // Popups over the rest, which they leave as it is.
      {"Canvas_Help", {}, true, BuildHelp},
      {"Description", {}, true, BuildDescriptionBoard},
      {"PanelName", {}, false, BuildPlaceholder},
      {"Transition", {}, true, nullptr},
  };
  return table;
}

namespace {
// The panels another builder of the scene being built has made already, by name (the first
// of a name in a walk of the scene).
std::map<std::string, CanvasScript*> PanelsBuiltElsewhere() {
  std::map<std::string, CanvasScript*> panels;
  if (Scene* scene = SceneManager::SceneForNewRoots())
    for (GameObject* root : scene->GetRootGameObjects())
      root->ForEachComponentInChildren(
          [&](Component& c) {
            if (auto* panel = ComponentCast<CanvasScript>(&c)) panels.emplace(panel->canvasName, panel);
          },
          true);
  return panels;
}

// The badges of the boards that have buttons of their own: the next rank's on the level
// button (group 5), the challenges' on the challenge board's button (group 10).
struct BadgeHost {
  int badge;
  const char* button;
};
constexpr BadgeHost kBadgeHosts[] = {{2, "NextRankButton"}, {15, "ChallengesButton"}};
constexpr size_t kHostCount = std::size(kBadgeHosts);

// The controls another builder of the scene being built has made already (the boards'
// buttons): for each host, the first button of its name in a walk of the scene, in one walk.
std::array<GameObject*, kHostCount> HostsBuiltElsewhere() {
  std::array<GameObject*, kHostCount> found{};
  if (Scene* scene = SceneManager::SceneForNewRoots())
    for (GameObject* root : scene->GetRootGameObjects()) {
      if (std::find(found.begin(), found.end(), nullptr) == found.end()) break;
      root->ForEachComponentInChildren(
          [&](Component& c) {
            if (!ComponentCast<Button>(&c)) return;
            for (size_t i = 0; i < kHostCount; ++i)
              if (!found[i] && c.gameObject()->name() == kBadgeHosts[i].button) found[i] = c.gameObject();
          },
          true);
    }
  return found;
}
}  // namespace

UIManager* Build() {
  const std::map<std::string, CanvasScript*> elsewhere = PanelsBuiltElsewhere();
  Canvas* root = UiLayout::AddOverlayCanvas("Canvas", kPanelsOrder);
  Canvas* base = UiLayout::AddOverlayCanvas(kBaseViewCanvas, kBaseViewOrder);
  auto* ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
  ui->digitSprites.clear();
  for (int d = 0; d < 10; ++d) ui->digitSprites.push_back("Digit_" + std::to_string(d));
  ui->currencySprites = {"HudResourceA", "HubCurrencyB"};
  ui->currencyColor = {Color(1, 0.85f, 0.3f, 1), Color(0.6f, 0.8f, 1, 1)};
  ui->gravitonSprites = {"HubGravitonFill", "HubGravitonUnlimited"};
  ui->soundButtonsSpriteTab = {"HubMusicOn", "HubMusicOff", "HubSoundOn", "HubSoundOff"};
  ui->selectIcons = {"HubOwned", "HubEquipped", "HubLocked"};
  ui->newsIconGO.resize(16);
  for (const PanelEntry& entry : Table()) {
    // A board that builds its own panel keeps it (a second panel of the name would never
    // open), and the table's companions and popup rule are its too.
    if (auto built = elsewhere.find(entry.name); built != elsewhere.end()) {
      built->second->otherNeededCanvas = entry.companions;
      built->second->doNotCloseOther = entry.doNotCloseOther;
      continue;
    }
    GameObject* panel = UiLayout::Fill(entry.name, (entry.underTutorial ? base : root)->gameObject());
    panel->AddComponent<Canvas>();
    auto* script = panel->AddComponent<CanvasScript>();
    script->canvasName = entry.name;
    script->otherNeededCanvas = entry.companions;
    script->doNotCloseOther = entry.doNotCloseOther;
    if (entry.builder) entry.builder(*ui, panel);
  }
  const std::array<GameObject*, kHostCount> hosts = HostsBuiltElsewhere();
  for (size_t i = 0; i < kHostCount; ++i)
    if (hosts[i]) AddBadge(*ui, kBadgeHosts[i].badge, hosts[i], {-20, -20});
  // Badges that mark nothing (9 to 12, or a board's without its button) wait in a hidden
  // holder, so every badge number has an object and none is drawn.
  GameObject* spare = UiLayout::Place("SpareBadges", root->gameObject(), {0.5f, 0.5f}, {0, 0}, {1, 1});
  for (int b = 0; b < 16; ++b)
    if (!ui->newsIconGO[b]) AddBadge(*ui, b, spare, {0, 0});
  spare->SetActive(false);
  return ui;
}

Button* AddControllerButton(UIManager& ui, const std::string& name, GameObject* parent, const Vector2& anchor,
                            const Vector2& offset, const Vector2& size, const std::string& sprite,
                            const std::string& operation, const std::string& captionCode) {
  Button* button = UiLayout::AddButton(name, parent, anchor, offset, size, sprite);
  if (!operation.empty()) button->onClick.AddBound(ui.gameObject(), operation);
  if (!captionCode.empty()) UiLayout::AddCaption(button->gameObject(), captionCode, 34, Color::white());
  return button;
}

Text* AddLabel(const std::string& name, GameObject* parent, const Vector2& anchor, const Vector2& offset,
               const Vector2& size, int fontSize, const std::string& text) {
  auto* label = UiLayout::Place(name, parent, anchor, offset, size)->AddComponent<Text>();
  label->SetFontSize(fontSize);
  label->SetText(text);
  return label;
}

void AddBackButton(UIManager& ui, GameObject* panel) {
  Button* back = AddControllerButton(ui, "BackButton", panel, {0.5f, 0}, {0, 90}, {360, 110}, "HubButton", "",
                                     "LINE_CLOSE");
  back->onClick.AddBound(ui.gameObject(), "OpenCanvas", std::string("UIBase"));
  back->onClick.AddBound(ui.gameObject(), "CallAudioButton02");
}

GameObject* AddBadge(UIManager& ui, int badge, GameObject* parent, const Vector2& offset) {
  GameObject* object = UiLayout::Place("NewBadge" + std::to_string(badge), parent, {1, 1}, offset, {40, 40});
  UiLayout::AddPicture(object, "HubBadge");
  object->SetActive(false);
  if (badge >= 0 && badge < static_cast<int>(ui.newsIconGO.size())) ui.newsIconGO[badge] = object;
  return object;
}

void BuildPlaceholder(UIManager& ui, GameObject* panel) {
  GameObject* board = UiLayout::Place("Board", panel, {0.5f, 0.5f}, {0, 0}, {900, 1100});
  UiLayout::AddImage(board, "HubPanel");
  AddLabel("Title", board, {0.5f, 1}, {0, -90}, {800, 100}, 48, panel->name());
  AddBackButton(ui, board);
}

}  // namespace HubPanels
