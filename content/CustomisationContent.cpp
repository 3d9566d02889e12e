// The hangar's panels: "Custom" (the two model lists' tabs with the equipped ship and drone,
// the collection bonus and the way back), "Custom_MainShip" (the ship models with their
// three stat gauges, a scrolling list), "Custom_Corvette" (the drone models, a popup over
// the panel it was opened from), and the drone panel "BreachDrone" with the slot gauge of
// its companion "CorvPanel".
#include <algorithm>
#include <string>
#include <utility>

#include "combat/TurretsLocation.h"
#include "content/CatalogueContent.h"
#include "content/HubPanels.h"
#include "content/ShipContent.h"
#include "content/UiLayout.h"
#include "core/Calc_Helper.h"
#include "hub/ButtonParameter.h"
#include "hub/DescriptionStorer.h"
#include "hub_ui/CollectionBonusPanel.h"
#include "hub_ui/CorvPanelScript.h"
#include "hub_ui/SwipeMenuScript.h"
#include "hub_ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/Operations.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace HubPanels {
namespace {

using UiLayout::AddPicture;
using UiLayout::Place;

const Vector2 kCentre{0.5f, 0.5f};
// The hangar's frame: its title and tabs under the top bar, the ship in sight between the
// tabs and the list, the list above the way back.
constexpr float kTitleY = -270;
constexpr float kTabsY = -420;
constexpr float kBonusY = -590;
constexpr float kListTop = 1010;  // from the top of the screen
constexpr float kListHeight = 700;
constexpr float kRowHeight = 180;
constexpr int kGaugeSlots = 12;


// The skin code of model `number` of a list: "SHSK01" for ship model 0.
std::string SkinCode(const char* prefix, int number) {
  const int n = number + 1;
  return std::string(prefix) + (n < 10 ? "0" : "") + std::to_string(n);
}

// A skin button: the frame is the button's own image (image 1), with the model's picture
// (image 0) and the status icon (image 2) as children, and the panel of its catalogue entry.
DescriptionStorer* AddSkinButton(UIManager& ui, GameObject* parent, const std::string& code, const std::string& picture,
                                 const Vector2& anchor, const Vector2& offset, const Vector2& size,
                                 const Vector2& pictureAt, const Vector2& pictureSize, const Vector2& statusAt,
                                 const std::string& operation, int number) {
  Button* button = UiLayout::AddButton("Skin_" + code, parent, anchor, offset, size, "HangarFrame");
  button->onClick.AddBound(ui.gameObject(), operation, number);
  button->onClick.AddBound(ui.gameObject(), "CallAudioButton04");
  GameObject* object = button->gameObject();
  Image* frame = object->GetComponent<Image>();
  frame->SetColor(ui.baseColor);
  // The frame shows as a border round the button's dark face.
  GameObject* face = UiLayout::Fill("Face", object);
  face->GetComponent<RectTransform>()->SetSizeDelta({-14, -14});
  AddPicture(face, "HangarFace");
  Image* pictureImage = AddPicture(Place("Picture", object, {0, 0.5f}, pictureAt, pictureSize), picture);
  Image* status = AddPicture(Place("Status", object, {1, 0.5f}, statusAt, {56, 56}),
                             ui.selectIcons.size() > 2 ? ui.selectIcons[2] : "");
  auto* panel = object->AddComponent<DescriptionStorer>();
  panel->talentGlobalName = "NAME_" + code;
  panel->talentDescription1 = "DESC1_" + code;
  panel->talentDescription2 = "DESC2_" + code;
  panel->descriptionType = DescriptionType::Skin;
  panel->talentHeaderColor = Color(0.37f, 0.83f, 1, 1);
  panel->storedImages = {pictureImage, frame, status};
  if (ButtonParameter* entry = CatalogueContent::Entry(code)) panel->linkedBP = {Ref<ButtonParameter>(entry)};
  return panel;
}

// One of a ship's stat gauges: its label and a bar filled to the stat.
void AddStatGauge(GameObject* row, const std::string& labelCode, float x, float value) {
  UiLayout::AddLine(Place("Label_" + labelCode, row, {0, 0.5f}, {x, -28}, {150, 36}), labelCode, 22,
                    Color(0.8f, 0.86f, 1, 1));
  GameObject* back = Place("Gauge_" + labelCode, row, {0, 0.5f}, {x, -58}, {150, 16});
  AddPicture(back, "HudGaugeBack");
  GameObject* fillObject = UiLayout::Fill("Fill", back);
  Image* fill = AddPicture(fillObject, "HangarStatFill");
  fill->SetFillAmount(value);
}

// A button bound to an operation of the controller with its argument, with a caption.
Button* AddBoundButton(UIManager& ui, const std::string& name, GameObject* parent, const Vector2& anchor,
                       const Vector2& offset, const Vector2& size, const std::string& sprite, const std::string& operation,
                       OpArg argument, const std::string& captionCode = "") {
  Button* button = AddControllerButton(ui, name, parent, anchor, offset, size, sprite, "", captionCode);
  button->onClick.AddBound(ui.gameObject(), operation, std::move(argument));
  return button;
}

// An invisible cover that keeps the taps on the panel from reaching the buttons under it.
void AddTouchCover(GameObject* panel) {
  UiLayout::AddImage(UiLayout::Fill("TouchCover", panel), "", Color(0, 0, 0, 0));
}

void AddTitle(GameObject* panel, const std::string& code, float y) {
  UiLayout::AddLine(Place("Title", panel, {0.5f, 1}, {0, y}, {900, 90}), code, 52);
}

// A button back to the base view: the armory's sub-menu is no longer open and the camera
// leaves the ship.
void AddHangarBackButton(UIManager& ui, GameObject* panel, const std::string& name) {
  Button* back = AddControllerButton(ui, name, panel, {0.5f, 0}, {0, 90}, {360, 110}, "HubButton",
                                     "ResetCurrentlyOpen", "LINE_CLOSE");
  back->onClick.AddBound(ui.gameObject(), "ResetCameraPosition", true);
  back->onClick.AddBound(ui.gameObject(), "OpenCanvas", std::string("UIBase"));
  back->onClick.AddBound(ui.gameObject(), "CallAudioButton02");
}

// A tab of the hangar: the equipped model's picture and the list's name.
Image* AddTab(UIManager& ui, GameObject* panel, const char* name, float x, int list, const char* captionCode,
              const char* picture) {
  Button* tab =
      AddBoundButton(ui, name, panel, {0.5f, 1}, {x, kTabsY}, {420, 150}, "HubMenuButton", "OnClickSkinMenu", list);
  tab->onClick.AddBound(ui.gameObject(), "CallAudioButton01");
  Image* image = AddPicture(Place("Picture", tab->gameObject(), {0, 0.5f}, {95, 0}, {150, 90}), picture);
  UiLayout::AddLine(Place("Caption", tab->gameObject(), {1, 0.5f}, {-130, 0}, {230, 60}), captionCode, 32);
  return image;
}

void AddCollectionBonus(UIManager& ui, GameObject* panel) {
  GameObject* strip = Place("CollectionBonus", panel, {0.5f, 1}, {0, kBonusY}, {1000, 150});
  AddPicture(strip, "HubChip");
  auto* bonus = strip->AddComponent<CollectionBonusPanel>();
  UiLayout::AddLine(Place("Label", strip, {0, 1}, {170, -34}, {300, 44}), "LINE_COLLECTION", 28);
  bonus->collecCountText = AddLabel("Count", strip, {0, 0.5f}, {170, -14}, {300, 60}, 44);
  GameObject* gauge = Place("Gauge", strip, {0, 0}, {170, 22}, {280, 16});
  AddPicture(gauge, "HudGaugeBack");
  bonus->fillBonusGauge = AddPicture(UiLayout::Fill("Fill", gauge), "HubLevelFill");
  bonus->atkBonusText = AddLabel("Attack", strip, {1, 0.5f}, {-300, 44}, {560, 40}, 28);
  bonus->defBonusText = AddLabel("Defense", strip, {1, 0.5f}, {-300, 0}, {560, 40}, 28);
  bonus->droBonusText = AddLabel("Drones", strip, {1, 0.5f}, {-300, -44}, {560, 40}, 28);
  ui.collecBonusGO = bonus;
}

// How many models a list offers: one per model the ship manager knows that the catalogue
// sells too.
int ModelCount(const char* prefix, int models) {
  int count = 0;
  while (count < models && (CatalogueContent::Entry(SkinCode(prefix, count)) || !SceneManager::SceneForNewRoots())) ++count;
  return count;
}

}  // namespace

void BuildCustom(UIManager& ui, GameObject* panel) {
  AddTouchCover(panel);
  AddTitle(panel, "LINE_HUB_SHIPS", kTitleY);
  ui.skinCategImage = {AddTab(ui, panel, "ShipsTab", -250, 0, "LINE_HANGAR_SHIPS", "HangarShip_0"),
                       AddTab(ui, panel, "DronesTab", 250, 1, "LINE_HANGAR_DRONES", "HangarDrone_0")};
  // The ship skins' second badge (the first is on the main menu's hangar button).
  AddBadge(ui, 14, panel->FindChild("ShipsTab"), {-24, -24});
  AddCollectionBonus(ui, panel);
  AddHangarBackButton(ui, panel, "HangarBack");
}

void BuildCustomMainShip(UIManager& ui, GameObject* panel) {
  const int ships = ModelCount("SHSK", ShipContent::kHullCount);
  const float height = ships * kRowHeight + 20;
  // The window fits a short list, and scrolls a longer one.
  const float window = std::min(kListHeight, height);
  GameObject* mask = Place("SwipeMask", panel, {0.5f, 1}, {0, -kListTop - window / 2}, {1040, window});
  mask->AddComponent<RectMask>();
  AddPicture(mask, "HubRecap");
  GameObject* content = Place("SwipeIconScaler", mask, {0.5f, 1}, {0, 0}, {1040, height});
  content->GetComponent<RectTransform>()->SetPivot({0.5f, 1});
  ui.spaceShipSkinButton.clear();
  for (int i = 0; i < ships; ++i) {
    const std::string code = SkinCode("SHSK", i);
    DescriptionStorer* row =
        AddSkinButton(ui, content, code, "HangarShip_" + std::to_string(i), {0.5f, 1},
                      {0, -20 - kRowHeight / 2 - i * kRowHeight}, {1000, kRowHeight - 16}, {110, 0}, {170, 100},
                      {-60, 0}, "OnClickSelectSkin", i);
    row->TalentTitleGO = AddLabel("Name", row->gameObject(), {0, 0.5f}, {340, 40}, {300, 50}, 34);
    // The hull's attack, defence and special, as the description board shows them.
    GameObject* hull = Templates::Get(ShipContent::kHullPrefix + std::to_string(i));
    const TurretsLocation* stats = hull ? hull->GetComponent<TurretsLocation>() : nullptr;
    const float atk = stats ? stats->shipAtkMultiplier : 0.5f;
    const float def = stats ? stats->shipDefMultiplier : 0.5f;
    const float special = stats ? stats->shipSpecMultiplier : 0.5f;
    AddStatGauge(row->gameObject(), "LINE_STAT_ATTACK", 290, Calc_Helper::MinMaxAdjuster(atk));
    AddStatGauge(row->gameObject(), "LINE_STAT_DEFENSE", 470, Calc_Helper::MinMaxAdjuster(def));
    AddStatGauge(row->gameObject(), "LINE_STAT_SPECIAL", 650, Calc_Helper::MinMaxAdjuster(special));
    ui.spaceShipSkinButton.push_back(row);
  }
  auto* swipe = panel->AddComponent<SwipeMenuScript>();
  swipe->SwipeIconScaler = content->GetComponent<RectTransform>();
  swipe->SwipeMask = mask->GetComponent<RectTransform>();
  swipe->slideVert = true;
  if (ui.swipeMenus.size() < 4) ui.swipeMenus.resize(4);
  ui.swipeMenus[0] = swipe;
}

void BuildCustomCorvette(UIManager& ui, GameObject* panel) {
  // A popup: a dim over the panel it was opened from, and the drone models in a row.
  UiLayout::AddImage(UiLayout::Fill("Dim", panel), "HubDim");  // catches the touches under it
  // The drone models in rows of four under the title, the way back under them.
  const int drones = ModelCount("DRSK", ShipContent::kDroneSkinCount);
  const int columns = std::max(1, std::min(drones, 4));
  const int rows = (drones + columns - 1) / columns;
  const float width = 220, height = 250, gap = 20;
  const float boardHeight = 340 + rows * (height + gap);
  GameObject* board = Place("Board", panel, kCentre, {0, 0}, {1000, boardHeight});
  UiLayout::AddImage(board, "HubPanel");
  UiLayout::AddLine(Place("Title", board, {0.5f, 1}, {0, -70}, {900, 80}), "LINE_DRONE_MODELS", 46);
  ui.droneSkinButton.clear();
  const float firstX = -(columns - 1) * (width + gap) / 2;
  const float firstY = (rows - 1) * (height + gap) / 2 + 10;
  for (int i = 0; i < drones; ++i) {
    const std::string code = SkinCode("DRSK", i);
    const Vector2 at{firstX + (i % columns) * (width + gap), firstY - (i / columns) * (height + gap)};
    DescriptionStorer* button =
        AddSkinButton(ui, board, code, "HangarDrone_" + std::to_string(i), kCentre, at, {width, height},
                      {width / 2, 25}, {150, 100}, {-40, 76}, "OnClickSelectDrone", i);
    button->TalentTitleGO = AddLabel("Name", button->gameObject(), {0.5f, 0}, {0, 45}, {width - 20, 44}, 28);
    ui.droneSkinButton.push_back(button);
  }
  AddControllerButton(ui, "CloseDroneModels", board, {0.5f, 0}, {0, 80}, {320, 100}, "HubButton",
                      "CloseCorvetteMenu", "LINE_CLOSE")
      ->onClick.AddBound(ui.gameObject(), "CallAudioButton02");
}

void BuildCorvPanel(UIManager& ui, GameObject* panel) {
  // The slot gauge: twelve places side by side, the middle one being place 6.
  GameObject* gauge = Place("DroneSlots", panel, {0.5f, 1}, {0, -1180}, {1056, 120});
  AddPicture(gauge, "HubChip");
  auto* script = gauge->AddComponent<CorvPanelScript>();
  script->atkDrone = "HangarSlotAttack";
  script->defDrone = "HangarSlotRepair";
  script->noneDrone = "HangarSlotFree";
  const float step = 86;
  for (int i = 0; i < kGaugeSlots; ++i) {
    GameObject* slot = Place("Slot" + std::to_string(i), gauge, kCentre, {(i - 5.5f) * step, 0}, {80, 80});
    script->bigCorvGaugeImages.push_back(AddPicture(slot, "HangarSlotFree"));
    slot->SetActive(false);
  }
  ui.corvPanelGO = script;
}

void BuildBreachDrone(UIManager& ui, GameObject* panel) {
  AddTouchCover(panel);
  AddTitle(panel, "LINE_DRONE_PANEL", kTitleY);
  // The drone model flying now; a tap opens the drone models.
  Button* models = AddBoundButton(ui, "DroneModelButton", panel, {0.5f, 1}, {0, -440}, {460, 200}, "HubMenuButton",
                                  "OnClickSkinMenu", 1);
  models->onClick.AddBound(ui.gameObject(), "CallAudioButton01");
  ui.droneSkinMenu = AddPicture(Place("Picture", models->gameObject(), {0.5f, 0.5f}, {0, 20}, {200, 120}), "HangarDrone_0");
  UiLayout::AddLine(Place("Caption", models->gameObject(), {0.5f, 0}, {0, 30}, {440, 44}), "LINE_DRONE_MODELS", 28);
  UiLayout::AddLine(Place("Fleet", panel, {0.5f, 1}, {0, -1090}, {900, 60}), "LINE_DRONE_FLEET", 34);

  // Repair drones on the left of the gauge, attack drones on its right, as the slots fill.
  struct Kind {
    const char* name;
    const char* kind;
    const char* captionCode;
    float x;
  };
  // The two groups stay clear of the board buttons along the right edge of the screen.
  for (const Kind& k : {Kind{"Repair", "Shield", "LINE_REPAIR_DRONES", -210}, Kind{"Attack", "Attack", "LINE_ATTACK_DRONES", 170}}) {
    GameObject* group = Place(std::string(k.name) + "Drones", panel, {0.5f, 1}, {k.x, -1350}, {360, 200});
    AddPicture(group, "HubChip");
    UiLayout::AddLine(Place("Label", group, {0.5f, 1}, {0, -36}, {440, 50}), k.captionCode, 30);
    Button* remove = AddBoundButton(ui, std::string("Remove") + k.name + "Drone", group, {0.5f, 0}, {-85, 60},
                                    {150, 90}, "HangarMinus", "OnClickDeleteDrone", std::string(k.kind), "LINE_DRONE_REMOVE");
    remove->onClick.AddBound(ui.gameObject(), "CallAudioButton02");
    Button* add = AddBoundButton(ui, std::string("Add") + k.name + "Drone", group, {0.5f, 0}, {85, 60}, {150, 90},
                                 "HangarPlus", "OnClickAddDrone", std::string(k.kind), "LINE_DRONE_ADD");
    add->onClick.AddBound(ui.gameObject(), "CallAudioButton05");
  }
  AddHangarBackButton(ui, panel, "DronePanelBack");
}

}  // namespace HubPanels
