// The armory's panels: "TalentsMenu" (the weapons' and the ship's talents), "TechMenu" (each
// weapon's upgrades and the drone menu), "SelectWeapon" (one button per turret over the
// zoomed ship, joined to its turret by a line) and "WeaponList" (the weapons a turret takes).
// Every talent button is a description panel of its catalogue entry that opens its board.
#include <string>
#include <vector>

#include "content/CatalogueContent.h"
#include "content/HubPanels.h"
#include "content/UiLayout.h"
#include "core/CanvasScript.h"
#include "core/GaugeSprite.h"
#include "hub/ButtonParameter.h"
#include "hub/DescriptionStorer.h"
#include "hub_ui/ButtonStateCalls.h"
#include "hub_ui/UIManager.h"
#include "hub_ui/WeaponButtonScript.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace HubPanels {
namespace {

// The menu buttons' kinds of selection.
constexpr int kTalentKind = 2;
constexpr int kWeaponKind = 4;
constexpr int kColumns = 4;
const Vector2 kTalentSize(230, 190);
constexpr float kRowHeight = 205;

// The weapons by number ("Bolter" 0 to "Beam" 7): the catalogue entry that unlocks and
// powers each one, its name's text and its colour.
struct WeaponInfo {
  const char* name;
  const char* entry;
  const char* title;
  Color color;
};
const WeaponInfo kWeapons[8] = {
    {"Bolter", "AUTO", "NAME_AUTO", Color(1, 0.82f, 0.4f, 1)},   {"Fuser", "PLSM", "NAME_PLSM", Color(0.37f, 1, 0.54f, 1)},
    {"Laser", "LASE", "NAME_LASE", Color(1, 0.3f, 0.3f, 1)},     {"Rocket", "MISS", "NAME_MISS", Color(1, 0.55f, 0.26f, 1)},
    {"Gravity", "GRAV", "NAME_GRAV", Color(0.75f, 0.55f, 1, 1)}, {"Cluster", "CLUS", "NAME_CLUS", Color(0.37f, 0.83f, 1, 1)},
    {"Flak", "LINK", "NAME_LINK", Color(0.6f, 0.9f, 1, 1)},      {"Beam", "GAMM", "NAME_GAMM", Color(1, 0.42f, 0.84f, 1)},
};
// The picture and glow of "None", after the eight weapons.
const Color kNoWeaponColor(0.35f, 0.36f, 0.43f, 1);

struct Category {
  const char* captionCode;
  std::vector<const char*> codes;
  Color header;
};


GaugeSprite* AddSmallGauge(const std::string& name, GameObject* parent) {
  GameObject* object = UiLayout::Place(name, parent, {0.5f, 0}, {0, 34}, {180, 18});
  UiLayout::AddPicture(object, "HubGaugeBack");
  auto* gauge = object->AddComponent<GaugeSprite>();
  gauge->fill = UiLayout::AddPicture(UiLayout::Fill("Fill", object), "HubGaugeFill");
  gauge->fill->SetColor(Color(0.35f, 0.85f, 1, 1));
  return gauge;
}

// A talent button: the entry's icon, title and level gauge, locked while a weapon is not
// owned; pressing it selects it and opens the entry's board.
DescriptionStorer* AddTalentButton(UIManager& ui, const std::string& code, GameObject* parent, const Vector2& offset,
                                   const Color& header) {
  ButtonParameter* entry = CatalogueContent::Entry(code);
  Button* button = UiLayout::AddButton("Talent_" + code, parent, {0.5f, 1}, offset, kTalentSize, "HubTalentButton");
  GameObject* object = button->gameObject();
  object->AddComponent<Animator>()->SetRuntimeAnimatorController("ArmoryButton");
  ButtonStateCalls::AddButtonState(object, kTalentKind, {object->GetComponent<Image>()});
  button->onClick.AddBound(object, "SelectThis");
  button->onClick.AddBound(ui.gameObject(), "OnClickTalentButton");
  button->onClick.AddBound(ui.gameObject(), "CallAudioButton02");
  object->GetComponent<Image>()->SetColor(ui.baseColor);

  auto* panel = object->AddComponent<DescriptionStorer>();
  panel->talentGlobalName = "NAME_" + code;
  panel->talentDescription1 = "DESC1_" + code;
  panel->talentDescription2 = "DESC2_" + code;
  panel->talentHeaderColor = header;
  panel->descriptionType = DescriptionType::Talent;
  if (entry) panel->linkedBP = {Ref<ButtonParameter>(entry)};
  UiLayout::AddPicture(UiLayout::Place("Icon", object, {0.5f, 1}, {0, -50}, {64, 64}),
                       entry ? entry->storedSprite : "Icon_" + code);
  panel->TalentTitleGO = AddLabel("Title", object, {0.5f, 0.5f}, {0, -8}, {220, 70}, 26, "NAME_" + code);
  for (const char* shape : {"Gauge3", "Gauge5", "Gauge10"}) panel->gaugeTwo.push_back(AddSmallGauge(shape, object));
  GameObject* lock = UiLayout::Place("Lock", object, {0.5f, 0}, {0, 40}, {44, 44});
  panel->storedImages = {UiLayout::AddPicture(lock, "HubLock")};
  lock->SetActive(false);
  return panel;
}

// Rows of talent buttons under a caption, from `y` down; returns the y under the last row.
float AddCategory(UIManager& ui, GameObject* board, const Category& category, float y) {
  UiLayout::AddLine(UiLayout::Place(std::string("Cat_") + category.captionCode, board, {0.5f, 1}, {0, y - 30}, {900, 56}),
                    category.captionCode, 36, category.header);
  y -= 70;
  for (size_t i = 0; i < category.codes.size(); ++i) {
    const float column = static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f;
    const float row = static_cast<float>(i / kColumns);
    AddTalentButton(ui, category.codes[i], board, {column * 245, y - kTalentSize.y / 2 - row * kRowHeight},
                    category.header);
  }
  const size_t rows = (category.codes.size() + kColumns - 1) / kColumns;
  return y - static_cast<float>(rows) * kRowHeight;
}

// A back button: the armory's sub-menu is left and the base view opens.
void AddArmoryBack(UIManager& ui, GameObject* board, const Vector2& offset) {
  Button* back = AddControllerButton(ui, "BackButton", board, {0.5f, 0}, offset, {300, 110}, "HubButton",
                                     "ResetCurrentlyOpen", "LINE_HUB_BACK");
  back->onClick.AddBound(ui.gameObject(), "OpenCanvas", std::string("UIBase"));
  back->onClick.AddBound(ui.gameObject(), "CallAudioButton02");
}

GameObject* AddBoard(GameObject* panel, const char* titleCode) {
  GameObject* board = UiLayout::Place("Board", panel, {0.5f, 0.5f}, {0, -150}, {1040, 1580});
  UiLayout::AddImage(board, "HubPanel");
  UiLayout::AddLine(UiLayout::Place("Title", board, {0.5f, 1}, {0, -60}, {900, 80}), titleCode, 50);
  return board;
}

// A button closing only its own panel: what was under it stays.
void AddCloseOwnPanel(UIManager& ui, GameObject* panel, GameObject* parent, const Vector2& offset) {
  Button* close = AddControllerButton(ui, "CloseButton", parent, {0.5f, 0}, offset, {300, 110}, "HubButton", "",
                                      "LINE_CLOSE");
  close->onClick.AddBound(ui.gameObject(), "CallAudioButton02");
  const Ref<CanvasScript> self(panel->GetComponent<CanvasScript>());
  close->onClick.AddListener([self] {
    if (CanvasScript* own = self.get()) own->CloseCanvas();
  });
}

}  // namespace

void BuildTalentsMenu(UIManager& ui, GameObject* panel) {
  GameObject* board = AddBoard(panel, "LINE_ARMORY");
  static const Category kCategories[] = {
      {"LINE_CAT_WEAPONS", {"AUTO", "PLSM", "LASE", "MISS", "GRAV", "CLUS", "LINK", "GAMM"}, Color(1, 0.7f, 0.3f, 1)},
      {"LINE_CAT_SHIP",
       {"TURR", "MAXH", "ENSH", "CRIT", "GLOB", "SPEC", "DRQT", "DRAT", "DRPR", "ELIT", "ELTI"},
       Color(0.37f, 0.83f, 1, 1)},
  };
  float y = -110;
  for (const Category& category : kCategories) y = AddCategory(ui, board, category, y);

  // The weapons of the turrets (badge 4: a turret newly usable), the tech menu, and back.
  Button* weapons = AddControllerButton(ui, "TurretWeaponsButton", board, {0.5f, 0}, {-340, 90}, {300, 110},
                                        "HubBuyButton", "WeaponListZoomInAnimation", "LINE_WEAPONS");
  weapons->onClick.AddBound(ui.gameObject(), "CallAudioButton04");
  AddBadge(ui, 4, weapons->gameObject(), {-16, -16});
  Button* tech = AddControllerButton(ui, "TechButton", board, {0.5f, 0}, {0, 90}, {300, 110}, "HubButton",
                                     "OpenTechMenu", "LINE_TECH");
  tech->onClick.AddBound(ui.gameObject(), "CallAudioButton02");
  AddArmoryBack(ui, board, {340, 90});
}

void BuildTechMenu(UIManager& ui, GameObject* panel) {
  GameObject* board = AddBoard(panel, "LINE_TECH");
  static const Category kUpgrades = {
      "LINE_CAT_WEAPONS",
      {"BOLT", "BOL1", "BOL2", "FUSE", "FUS1", "FUS2", "LAS1", "LAS2", "ROCK", "ROC1", "ROC2", "GRA1", "GRA2", "CLU1",
       "CLU2", "FLAK", "FLA1", "BEAM", "BEA1"},
      Color(1, 0.7f, 0.3f, 1)};
  const float y = AddCategory(ui, board, kUpgrades, -110);

  // The drone menu opens from player level 2.
  Button* drones = AddControllerButton(ui, "DroneMenuButton", board, {0.5f, 1}, {0, y - 80}, {420, 120},
                                       "HubBuyButton", "OpenDronesTechMenu", "LINE_DRONE_MENU");
  drones->onClick.AddBound(ui.gameObject(), "CallAudioButton02");
  AddBadge(ui, 3, drones->gameObject(), {-16, -16});
  ui.droneMenuButton = drones;
  GameObject* unlock = UiLayout::Place("DroneUnlockText", board, {0.5f, 1}, {0, y - 175}, {700, 56});
  UiLayout::AddLine(unlock, "LINE_DRONE_UNLOCK", 30, Color(1, 0.6f, 0.6f, 1));
  ui.droneTextUnlock = unlock;

  Button* talents = AddControllerButton(ui, "TalentsButton", board, {0.5f, 0}, {-170, 90}, {300, 110}, "HubButton",
                                        "OpenArmementMenu", "LINE_TALENTS");
  talents->onClick.AddBound(ui.gameObject(), "CallAudioButton02");
  AddArmoryBack(ui, board, {170, 90});
}

void BuildSelectWeapon(UIManager& ui, GameObject* panel) {
  UiLayout::AddLine(UiLayout::Place("Title", panel, {0.5f, 1}, {0, -300}, {1000, 70}), "LINE_CHOOSE_TURRET", 40);
  // The buttons are laid out over this area, highest turret first, alternating sides.
  GameObject* area = UiLayout::Place("TurretArea", panel, {0.5f, 0.5f}, {0, -60}, {800, 1050});
  for (int i = 0; i < 6; ++i) {
    Button* button = UiLayout::AddButton("TurretButton" + std::to_string(i), area, {0, 1}, {0, 0}, {170, 170},
                                         "HubTurretButton");
    GameObject* object = button->gameObject();
    button->onClick.AddBound(ui.gameObject(), "OpenWeaponListCanvas");
    button->onClick.AddBound(ui.gameObject(), "CallAudioButton02");
    auto* script = object->AddComponent<WeaponButtonScript>();
    for (const WeaponInfo& w : kWeapons) {
      script->weaponIcon.push_back(std::string("WeaponIcon_") + w.name);
      script->weaponGlow.push_back("HubWeaponGlow");
      script->weaponGlowColor.push_back(w.color);
    }
    script->weaponIcon.push_back("WeaponIcon_None");
    script->weaponGlow.push_back("HubWeaponGlow");
    script->weaponGlowColor.push_back(kNoWeaponColor);
    // The lines: segment 0 leaves the button's edge, 1 runs to the turret's height, 2 on to
    // the turret; each hangs at the end of the one before. A button on the left side has
    // its holder mirrored, so its line leaves toward the right.
    GameObject* lines = UiLayout::Fill("Lines", object);
    GameObject* first = UiLayout::Place("Segment0", lines, {0, 0.5f}, {0, 0}, {100, 8});
    first->GetComponent<RectTransform>()->SetPivot({1, 0.5f});
    GameObject* down = UiLayout::Place("Segment1", first, {0, 0.5f}, {0, 0}, {8, 100});
    down->GetComponent<RectTransform>()->SetPivot({0.5f, 1});
    GameObject* last = UiLayout::Place("Segment2", down, {0.5f, 0}, {0, 0}, {100, 8});
    last->GetComponent<RectTransform>()->SetPivot({1, 0.5f});
    for (GameObject* segment : {first, down, last}) {
      UiLayout::AddPicture(segment, "HubTurretLine");
      script->linkedLines.push_back(segment->GetComponent<RectTransform>());
    }
    GameObject* glow = UiLayout::Place("Glow", object, {0.5f, 0.5f}, {0, 0}, {150, 150});
    UiLayout::AddPicture(glow, "HubWeaponGlow");
    script->weaponGlowGO = glow;
    GameObject* icon = UiLayout::Place("Icon", object, {0.5f, 0.5f}, {0, 0}, {90, 90});
    UiLayout::AddPicture(icon, "WeaponIcon_Bolter");
    script->weaponIconGO = icon;
    // Turrets 2 to 5 have the badges 5 to 8 (their badge groups 1 to 4).
    if (i >= 2) AddBadge(ui, 3 + i, object, {-16, -16});
    script->turretNumber = i;
    ui.listOfTurretButton.push_back(script);
  }
  Button* back = AddControllerButton(ui, "BackButton", panel, {0.5f, 0}, {0, 120}, {300, 110}, "HubButton",
                                     "ResetCurrentlyOpen", "LINE_HUB_BACK");
  back->onClick.AddBound(ui.gameObject(), "ReloadTurretsButton");
  back->onClick.AddBound(ui.gameObject(), "OpenArmementMenu");
  back->onClick.AddBound(ui.gameObject(), "CallAudioButton02");
}

void BuildWeaponList(UIManager& ui, GameObject* panel) {
  UiLayout::AddImage(UiLayout::Fill("Dim", panel), "HubDim");
  GameObject* board = UiLayout::Place("WeaponBoard", panel, {0.5f, 0.5f}, {0, -40}, {900, 1080});
  UiLayout::AddImage(board, "HubPanel");
  UiLayout::AddLine(UiLayout::Place("Title", board, {0.5f, 1}, {0, -60}, {840, 80}), "LINE_CHOOSE_WEAPON", 44);
  for (int n = 0; n < 8; ++n) {
    const WeaponInfo& w = kWeapons[n];
    const float x = n % 2 == 0 ? -210.0f : 210.0f;
    const float y = -190 - 185 * static_cast<float>(n / 2);
    Button* button = UiLayout::AddButton(std::string("Weapon_") + w.name, board, {0.5f, 1}, {x, y}, {400, 165},
                                         "HubTalentButton");
    GameObject* object = button->gameObject();
    object->GetComponent<Image>()->SetColor(ui.baseColor);
    button->onClick.AddBound(ui.gameObject(), "Select_Weapon", std::string(w.name));
    button->onClick.AddBound(ui.gameObject(), "CallAudioButton04");
    auto* weapon = object->AddComponent<DescriptionStorer>();
    weapon->talentGlobalName = w.title;
    weapon->descriptionType = DescriptionType::Weapon;
    weapon->cantInteractWhenLock = true;
    if (ButtonParameter* entry = CatalogueContent::Entry(w.entry)) weapon->linkedBP = {Ref<ButtonParameter>(entry)};
    GameObject* glow = UiLayout::Place("Glow", object, {0, 0.5f}, {80, 0}, {120, 120});
    UiLayout::AddPicture(glow, "HubWeaponGlow")->SetColor(w.color);
    UiLayout::AddPicture(UiLayout::Place("Icon", object, {0, 0.5f}, {80, 0}, {76, 76}), std::string("WeaponIcon_") + w.name);
    weapon->TalentTitleGO = AddLabel("Title", object, {0.5f, 0.5f}, {50, 0}, {240, 70}, 34, w.title);
    // Stored images: 0 the status (owned, fitted here, locked), 1 the frame.
    GameObject* status = UiLayout::Place("Status", object, {1, 1}, {-38, -38}, {52, 52});
    GameObject* frame = UiLayout::Place("Frame", object, {0.5f, 0}, {0, 8}, {380, 12});
    weapon->storedImages = {UiLayout::AddPicture(status, "HubOwned"), UiLayout::AddPicture(frame, "HubWeaponFrame")};
    ButtonStateCalls::AddButtonState(object, kWeaponKind, {weapon->storedImages[1]});
    ui.listOfWeaponSelecButton.push_back(weapon);
  }
  AddCloseOwnPanel(ui, panel, board, {0, 90});
}

}  // namespace HubPanels
