// "Description": the armory's popup board for one talent, weapon or skin. A header in the
// item's colour with its title, the top (its description, or a ship's three stats) and the
// bottom's five lines in one place: level and upgrade, unlock, equip, locked, maximum level.
#include "content/HubPanels.h"
#include "content/UiLayout.h"
#include "core/CanvasScript.h"
#include "core/GaugeSprite.h"
#include "hub_ui/DescriptionBoardScript.h"
#include "hub_ui/SubDescriptionBoardScript.h"
#include "hub_ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace HubPanels {
namespace {

constexpr float kBoardWidth = 920;
// Leaves a margin of 30 on each side of the board: (920 - 860) / 2.
constexpr float kInnerWidth = 860;

// Makes an empty sub-panel that starts hidden. The caller adds the contents while it is inactive
// and stores it in the board's slot for it.
SubDescriptionBoardScript* AddSub(const std::string& name, GameObject* board, const Vector2& anchor,
                                  const Vector2& offset, const Vector2& size) {
  GameObject* object = UiLayout::Place(name, board, anchor, offset, size);
  auto* sub = object->AddComponent<SubDescriptionBoardScript>();
  // Its show animation plays each time it goes from hidden to shown.
  object->AddComponent<Animator>()->SetRuntimeAnimatorController("DescSubPanel");
  object->SetActive(false);
  return sub;
}

// The track picture is on the gauge's own object and the fill on a child. Tinting the fill lets
// one picture serve both the level gauges and the three stat colours.
GaugeSprite* AddGauge(const std::string& name, GameObject* parent, const Vector2& anchor, const Vector2& offset,
                      const Vector2& size, const Color& fill) {
  GameObject* object = UiLayout::Place(name, parent, anchor, offset, size);
  UiLayout::AddPicture(object, "HubGaugeBack");
  GameObject* fillObject = UiLayout::Fill("Fill", object);
  auto* gauge = object->AddComponent<GaugeSprite>();
  gauge->fill = UiLayout::AddPicture(fillObject, "HubGaugeFill");
  gauge->fill->SetColor(fill);
  return gauge;
}

// Three level gauges in one place: for a maximum of 3, of 5, and of 10 or 30.
void AddLevelGauges(SubDescriptionBoardScript& sub, const Vector2& offset) {
  static const char* const kNames[] = {"Gauge3", "Gauge5", "Gauge10"};
  // The push order fixes the indices: 0 is Gauge3, 1 is Gauge5, 2 is Gauge10. They share one
  // offset and cover each other if more than one is shown.
  for (const char* name : kNames)
    sub.gaugeSprites.push_back(
        AddGauge(name, sub.gameObject(), {0.5f, 1}, offset, {640, 44}, Color(0.35f, 0.85f, 1, 1)));
}

// The currency icon and the price beside it, with its buy button under them.
void AddPriceAndBuy(UIManager& ui, SubDescriptionBoardScript& sub, float y) {
  // Heights count from the sub-panel's bottom edge. With y = 230 the price is centred at 230 and
  // the button at 120, so the button, 120 high, spans 60 to 180.
  GameObject* object = sub.gameObject();
  sub.resImage = UiLayout::AddPicture(UiLayout::Place("ResIcon", object, {0.5f, 0}, {-120, y}, {56, 56}), "HudResourceA");
  sub.priceText = AddLabel("Price", object, {0.5f, 0}, {40, y}, {260, 70}, 48);
  Button* buy = AddControllerButton(ui, "BuyButton", object, {0.5f, 0}, {0, y - 110}, {380, 120}, "HubBuyButton", "",
                                    "LINE_BUY");
  // The board shows its panel's first entry: button number 1 charges that one.
  buy->onClick.AddBound(ui.gameObject(), "OnClickBuyButton", 1);
  buy->onClick.AddBound(ui.gameObject(), "CallAudioButton05");
  buy->gameObject()->AddComponent<Animator>()->SetRuntimeAnimatorController("ArmoryButton");
  // The level and unlock panels each get their own icon, price and button, though both buttons
  // call the same operation.
  sub.buyButton = buy;
}

}  // namespace

void BuildDescriptionBoard(UIManager& ui, GameObject* panel) {
  UiLayout::AddImage(UiLayout::Fill("Dim", panel), "HubDim");
  // The areas are stacked to fit 1260. From the top, the header takes 0 to 160 and the upper
  // panels 180 to 560. The lower panels are centred 430 above the bottom edge, which puts them at
  // 590 to 1070, and the close button lies at 1115 to 1225. Changing one height means checking its
  // neighbours.
  GameObject* board = UiLayout::Place("DescriptionBoard", panel, {0.5f, 0.5f}, {0, -20}, {kBoardWidth, 1260});
  UiLayout::AddImage(board, "HubPanel");
  board->AddComponent<Animator>()->SetRuntimeAnimatorController("ArmoryPop");
  auto* script = board->AddComponent<DescriptionBoardScript>();
  // The same picture that AddPriceAndBuy first gives the currency icon.
  script->resSprites = {"HudResourceA"};

  GameObject* header = UiLayout::Place("Header", board, {0.5f, 1}, {0, -80}, {kBoardWidth, 160});
  script->objectsToColor.push_back(UiLayout::AddPicture(header, "HubDescHeader"));
  script->descriptionTitleGO = AddLabel("Title", header, {0.5f, 0.5f}, {0, 0}, {kInnerWidth, 110}, 54);

  // --- the top: the description, or a ship's stats ---
  script->descPanels.resize(DescriptionBoardScript::kPanelCount);
  SubDescriptionBoardScript* description =
      AddSub("Sub0_Description", board, {0.5f, 1}, {0, -370}, {kInnerWidth, 380});
  description->gaugeText = AddLabel("Text", description->gameObject(), {0.5f, 0.5f}, {0, 0}, {kInnerWidth - 40, 340}, 40);
  // The resize above must come first, since this writes by index. Using the constants keeps each
  // panel in its slot whatever the order of building.
  script->descPanels[DescriptionBoardScript::kDescription] = description;

  // Has the same place and size as the description, so the two are alternatives. Here gaugeText is
  // a heading line, while in the description it is the whole body.
  SubDescriptionBoardScript* stats = AddSub("Sub1_ShipStats", board, {0.5f, 1}, {0, -370}, {kInnerWidth, 380});
  stats->gaugeText = AddLabel("Text", stats->gameObject(), {0.5f, 1}, {0, -40}, {kInnerWidth - 40, 70}, 40);
  static const char* const kStats[] = {"LINE_ATTACK", "LINE_DEFENSE", "LINE_SHIP_SPECIAL"};
  static const Color kStatColors[] = {Color(1, 0.42f, 0.36f, 1), Color(0.37f, 0.83f, 1, 1), Color(1, 0.82f, 0.4f, 1)};
  for (int i = 0; i < 3; ++i) {
    // The rows fall at -130, -220 and -310. The last name, 60 high, ends at 340, inside the
    // panel's 380.
    const float y = -130 - 90 * static_cast<float>(i);
    UiLayout::AddLine(UiLayout::Place(std::string("StatName") + std::to_string(i), stats->gameObject(), {0, 1},
                                      {150, y}, {260, 60}),
                      kStats[i], 34);
    // Here gaugeSprites is indexed by stat (attack, defence, special), not by gauge size as in the
    // level panels. The name spans 20 to 280 across and the gauge 300 to 820, so they don't touch.
    stats->gaugeSprites.push_back(AddGauge("StatGauge" + std::to_string(i), stats->gameObject(), {0, 1}, {560, y},
                                           {520, 40}, kStatColors[i]));
  }
  script->descPanels[DescriptionBoardScript::kShipStats] = stats;

  // --- the bottom: one line at a time in the same place ---
  const Vector2 bottom(0, 430);
  const Vector2 bottomSize(kInnerWidth, 480);

  SubDescriptionBoardScript* level = AddSub("Sub2_Level", board, {0.5f, 0}, bottom, bottomSize);
  // The label covers -270 to 30 from the centre and the number 30 to 190, so they meet without
  // overlapping.
  level->gaugeText = AddLabel("Label", level->gameObject(), {0.5f, 1}, {-120, -40}, {300, 64}, 38);
  level->levelText = AddLabel("Level", level->gameObject(), {0.5f, 1}, {110, -40}, {160, 70}, 52);
  AddLevelGauges(*level, {0, -120});
  AddPriceAndBuy(ui, *level, 230);
  script->descPanels[DescriptionBoardScript::kLevel] = level;

  // Has a price and buy button but no level number or gauges. Code that handles the panels alike
  // can't count on each field being filled.
  SubDescriptionBoardScript* unlock = AddSub("Sub3_Unlock", board, {0.5f, 0}, bottom, bottomSize);
  unlock->gaugeText = AddLabel("Text", unlock->gameObject(), {0.5f, 1}, {0, -60}, {kInnerWidth - 40, 80}, 42);
  AddPriceAndBuy(ui, *unlock, 230);
  script->descPanels[DescriptionBoardScript::kUnlock] = unlock;

  SubDescriptionBoardScript* equip = AddSub("Sub4_Equip", board, {0.5f, 0}, bottom, bottomSize);
  equip->gaugeText = AddLabel("Text", equip->gameObject(), {0.5f, 1}, {0, -60}, {kInnerWidth - 40, 80}, 42);
  // The operation takes no argument, so its name is passed directly, unlike the buy button's. The
  // sub-panel keeps no pointer to this button.
  Button* equipButton = AddControllerButton(ui, "EquipButton", equip->gameObject(), {0.5f, 0}, {0, 160}, {380, 120},
                                            "HubBuyButton", "OnClickEquipSkin", "LINE_EQUIP");
  equipButton->onClick.AddBound(ui.gameObject(), "CallAudioButton04");
  script->descPanels[DescriptionBoardScript::kEquip] = equip;

  SubDescriptionBoardScript* locked = AddSub("Sub5_Locked", board, {0.5f, 0}, bottom, bottomSize);
  UiLayout::AddPicture(UiLayout::Place("Lock", locked->gameObject(), {0.5f, 1}, {0, -90}, {110, 110}), "HubLock");
  locked->gaugeText = AddLabel("Text", locked->gameObject(), {0.5f, 1}, {0, -230}, {kInnerWidth - 40, 140}, 38);
  script->descPanels[DescriptionBoardScript::kLocked] = locked;

  // Label, number and gauges use the same positions as in the level panel, so they stay put when
  // the board changes from one to the other. A fixed line replaces the price and button.
  SubDescriptionBoardScript* maxed = AddSub("Sub6_MaxLevel", board, {0.5f, 0}, bottom, bottomSize);
  maxed->gaugeText = AddLabel("Label", maxed->gameObject(), {0.5f, 1}, {-120, -40}, {300, 64}, 38);
  maxed->levelText = AddLabel("Level", maxed->gameObject(), {0.5f, 1}, {110, -40}, {160, 70}, 52);
  AddLevelGauges(*maxed, {0, -120});
  UiLayout::AddLine(UiLayout::Place("MaxLine", maxed->gameObject(), {0.5f, 0}, {0, 200}, {kInnerWidth - 40, 80}),
                    "LINE_MAXLEVEL", 44, Color(1, 0.82f, 0.4f, 1));
  script->descPanels[DescriptionBoardScript::kMaxLevel] = maxed;

  // Back to the armory under the board, which stays as it was.
  Button* close = AddControllerButton(ui, "CloseButton", board, {0.5f, 0}, {0, 90}, {360, 110}, "HubButton", "",
                                      "LINE_CLOSE");
  close->onClick.AddBound(ui.gameObject(), "CallAudioButton02");
  // The canvas script is looked up once, here, so the panel must already carry it. The listener
  // holds a Ref and asks it again at each tap, so a tap does nothing once the script is gone.
  const Ref<CanvasScript> self(panel->GetComponent<CanvasScript>());
  close->onClick.AddListener([self] {
    if (CanvasScript* description = self.get()) description->CloseCanvas();
  });
  // Handed to the manager last, when the seven sub-panels are already in their slots.
  ui.descriptionBoardGO = script;
}

}  // namespace HubPanels
