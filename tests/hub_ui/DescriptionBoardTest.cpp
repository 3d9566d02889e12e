// The description board: which sub-panels each kind of entry shows at each refresh, the level
// gauges and their tiers, the ship's stats, prices white or red by what the player holds,
// and the boards of an empty selection, a panel without entries and an entry at its maximum.
#include <gtest/gtest.h>

#include "combat/SpaceShipManager.h"
#include "combat/TurretsLocation.h"
#include "core/GaugeSprite.h"
#include "hub/ButtonParameter.h"
#include "hub/DescriptionStorer.h"
#include "hub_ui/DescriptionBoardScript.h"
#include "hub_ui/SubDescriptionBoardScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/hub_ui/InterfaceFixture.h"

namespace {

using Board = DescriptionBoardScript;

// Each test builds its own entries and panels with Entry and Panel, displays them, and reads the
// outcome back with Shown and Gauges. No catalogue is involved: what the board draws follows from
// the fields set here and the currency held.
class DescriptionBoardTest : public InterfaceTest {
protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    ui = BuildInterface();
    ASSERT_NE(ui, nullptr);
    board = ui->descriptionBoardGO.get();
    ASSERT_NE(board, nullptr);
    // The tests address sub-panels 0 to 6 by number and Sub does not check its index, so a smaller
    // board has to stop here.
    ASSERT_GE(board->descPanels.size(), 7u);
  }

  // Makes an entry on its own game object, named after its code. An entry with needUnlock set is
  // locked while its level is 0; at level 1 it counts as owned.
  ButtonParameter* Entry(const std::string& code, ButtonType kind, int maxLevel, int level, bool needUnlock = false,
                         int basePrice = 100) {
    auto* e = GameObject::Create(code)->AddComponent<ButtonParameter>();
    e->talentName = code;
    e->buttonType = kind;
    e->talentMaxLevel = maxLevel;
    e->talentBasePrice = basePrice;
    e->needUnlock = needUnlock;
    e->talentCurrentLevel = level;
    return e;
  }
  // Makes a panel whose texts are built from the key, so a title can be traced to its panel: key
  // "EMPTY" gives "NAME_EMPTY". The entries stay separate objects, so one can be destroyed while
  // the panel still lists it.
  DescriptionStorer* Panel(std::vector<ButtonParameter*> entries, const std::string& key = "KEY") {
    GameObject* o = GameObject::Create("Desc_" + key);
    // Kept inactive until the texts, colour and entries are in place, so that whatever runs on
    // activation finds them filled.
    o->SetActive(false);
    auto* d = o->AddComponent<DescriptionStorer>();
    d->talentGlobalName = "NAME_" + key;
    d->talentDescription1 = "DESC1_" + key;
    d->talentDescription2 = "DESC2_" + key;
    d->talentHeaderColor = Color(0.2f, 0.4f, 0.6f, 1);
    for (ButtonParameter* e : entries) d->linkedBP.push_back(e);
    o->SetActive(true);
    return d;
  }

  SubDescriptionBoardScript* Sub(int i) const { return board->descPanels[static_cast<size_t>(i)].get(); }
  // The sub-panels shown, as a string of their numbers ("02" for 0 and 2).
  std::string Shown() const {
    // Each number is one digit, which keeps the string unambiguous as long as there are at most
    // ten sub-panels.
    std::string s;
    for (size_t i = 0; i < board->descPanels.size(); ++i)
      if (board->descPanels[i]->Shown()) s += std::to_string(i);
    return s;
  }
  // The fills of a sub-panel's three gauges, -1 for a hidden one.
  std::vector<float> Gauges(int i) const {
    // The order is that of the gauges: first the one for a maximum of 3, then 5, then the one used
    // for 10 and 30. A visible empty gauge gives 0, which -1 keeps apart from a hidden one.
    std::vector<float> fills;
    for (const Ref<GaugeSprite>& g : Sub(i)->gaugeSprites)
      fills.push_back(g->gameObject()->activeSelf() ? g->fill->fillAmount() : -1.0f);
    return fills;
  }

  UIManager* ui = nullptr;
  Board* board = nullptr;
};

// Kind, code and level together choose the sub-panels. The skins show it best: ship and drone
// skins share one button type and differ by code, the former starting with panel 1 and the latter
// with panel 0, while the second digit tells locked (5), buyable (3) or owned (4).
TEST_F(DescriptionBoardTest, EachKindOfEntryShowsItsSubPanelsAtAFreshDisplay) {
  // Enough for any price used here, so that the currency held plays no part in the cases.
  SavableManager::SetCurrencyA(100000);
  struct Case {
    const char* what;
    ButtonType kind;
    const char* code;
    int maxLevel;
    int level;
    bool needUnlock;
    const char* shown;
  } cases[] = {
      {"a talent below its maximum", ButtonType::Talent, "CRIT", 10, 3, false, "02"},
      {"a talent at its maximum", ButtonType::Talent, "CRIT", 10, 10, false, "06"},
      {"a locked weapon", ButtonType::Talent, "PLSM", 10, 0, true, "03"},
      {"an owned weapon", ButtonType::Talent, "PLSM", 10, 1, true, "02"},
      {"a talent of maximum 0", ButtonType::Talent, "ZERO", 0, 0, false, "06"},
      {"a locked ship skin", ButtonType::Color, "SHSK02", 1, 0, true, "15"},
      {"a buyable ship skin", ButtonType::Color, "SHSK03", 1, 0, false, "13"},
      {"an owned ship skin", ButtonType::Color, "SHSK04", 1, 1, false, "14"},
      {"a locked drone skin", ButtonType::Color, "DRSK02", 1, 0, true, "05"},
      {"a buyable drone skin", ButtonType::Color, "DRSK03", 1, 0, false, "03"},
      {"an owned drone skin", ButtonType::Color, "DRSK04", 1, 1, false, "04"},
      {"a consumable", ButtonType::Consumable, "CON1", 99, 0, false, ""},
      {"a currency pack", ButtonType::Currency, "CURA_S", 1, 0, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Something shown before: a fresh display hides it.
    board->descPanels[4]->ShowAnimated();
    DescriptionStorer* d = Panel({Entry(c.code, c.kind, c.maxLevel, c.level, c.needUnlock)}, c.code);
    ui->DisplayDescription(d, 0);
    // For the consumable and the currency pack the expected string is empty, so there the check
    // rests on panel 4, shown just before, having been hidden again.
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(board->descriptionTitleGO->text(), std::string("NAME_") + c.code);
    EXPECT_EQ(board->objectsToColor[0]->color(), Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_TRUE(IsOpen("Description"));
  }
}

// The maximum picks which of the three gauges is visible, and the fill is level over maximum: 2 of
// 5 gives 0.4 and 7 of 10 gives 0.7. A maximum of 4 has no gauge, yet its level is still written
// as text.
TEST_F(DescriptionBoardTest, TheLevelGaugeFollowsTheMaximumAndItsTiers) {
  SavableManager::SetCurrencyA(100000);
  struct Case {
    int maxLevel, level;
    std::vector<float> fills;  // of the sub-panel shown at the bottom
  } cases[] = {
      {5, 2, {-1, 0.4f, -1}},
      {3, 1, {1.0f / 3, -1, -1}},
      {10, 7, {-1, -1, 0.7f}},
      {4, 2, {-1, -1, -1}},   // no gauge for a maximum of 4
      {30, 30, {-1, -1, 1}},  // at the maximum, sub-panel 6
  };
  for (const Case& c : cases) {
    // Puts both numbers in one trace value: maximum 10 and level 7 read as 1007.
    SCOPED_TRACE(c.maxLevel * 100 + c.level);
    ui->DisplayDescription(Panel({Entry("TALT", ButtonType::Talent, c.maxLevel, c.level)}), 0);
    // An entry at its maximum is drawn by another sub-panel with gauges of its own, so the fills
    // must be read from that one.
    const int bottom = c.level == c.maxLevel ? Board::kMaxLevel : Board::kLevel;
    ASSERT_TRUE(Sub(bottom)->Shown());
    const std::vector<float> fills = Gauges(bottom);
    ASSERT_EQ(fills.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(fills[i], c.fills[i], 1e-5f) << "gauge " << i;
    EXPECT_EQ(Sub(bottom)->levelText->text(), std::to_string(c.level));
  }
  // Thirty levels are drawn in three tiers below the maximum (one tier's worth at level 10
  // fills the bar), in one tier at it.
  ui->DisplayDescription(Panel({Entry("T30", ButtonType::Talent, 30, 10)}), 0);
  EXPECT_NEAR(Gauges(Board::kLevel)[2], 1.0f, 1e-5f);
  // Level 15 is five levels into the second tier of ten: (15 - 10) / 10 = 0.5. Level 10 above
  // still belongs to the first tier and shows it full, not the second one empty.
  ui->DisplayDescription(Panel({Entry("T30b", ButtonType::Talent, 30, 15)}), 0);
  EXPECT_NEAR(Gauges(Board::kLevel)[2], 0.5f, 1e-5f);
}

TEST_F(DescriptionBoardTest, ThePriceIsWhiteAndTheButtonUsableWhileTheCurrencyCoversIt) {
  ButtonParameter* e = Entry("CRIT", ButtonType::Talent, 10, 0, false, 150);
  DescriptionStorer* d = Panel({e});
  // One below the price, the price itself, one above, and nothing. The same panel is displayed
  // each time, so the last value also checks that the button and the colour go back after having
  // been usable and white.
  for (int held : {149, 150, 151, 0}) {
    SCOPED_TRACE(held);
    SavableManager::SetCurrencyA(held);
    ui->DisplayDescription(d, 0);
    SubDescriptionBoardScript* level = Sub(Board::kLevel);
    EXPECT_EQ(level->priceText->text(), "150");
    const bool enough = held >= 150;
    EXPECT_EQ(level->buyButton->IsInteractable(), enough);
    EXPECT_EQ(level->priceText->color(), enough ? Color::white() : Color(1, 0.25f, 0.25f, 1));
    EXPECT_EQ(level->resImage->sprite(), "HudResourceA");
  }
  // The unlock line's price works the same way.
  DescriptionStorer* locked = Panel({Entry("PLSM", ButtonType::Talent, 10, 0, true, 250)}, "PLSM");
  // One short of the price of 250, then exactly enough: the exact amount must unlock here too.
  SavableManager::SetCurrencyA(249);
  ui->DisplayDescription(locked, 0);
  EXPECT_FALSE(Sub(Board::kUnlock)->buyButton->IsInteractable());
  EXPECT_EQ(Sub(Board::kUnlock)->gaugeText->text(), "LINE_UNLOCK_WEAP");
  SavableManager::SetCurrencyA(250);
  ui->DisplayDescription(locked, 0);
  EXPECT_TRUE(Sub(Board::kUnlock)->buyButton->IsInteractable());
  EXPECT_EQ(Sub(Board::kUnlock)->priceText->color(), Color::white());
}

// Refresh 0 hides what was shown before, refresh 2 hides the bottom sub-panels but leaves panel 1,
// and refresh 1 hides nothing. The talent's own panels, 0 and 2, appear in each case.
TEST_F(DescriptionBoardTest, RefreshTypesHideAllTheBottomOrNothing) {
  DescriptionStorer* d = Panel({Entry("CRIT", ButtonType::Talent, 10, 2)});
  struct Case {
    int refresh;
    const char* shown;
  } cases[] = {{0, "02"}, {2, "012"}, {1, "01256"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refresh);
    // Shown again for each case, as the previous refresh may have hidden them. Panel 4 is not
    // among them and so is missing from the expected strings. Under refresh 1, panels 1, 5 and 6
    // stay and 3 goes.
    for (int i : {1, 3, 5, 6}) Sub(i)->ShowAnimated();
    board->AdaptDescription(d, c.refresh);
    // A talent below its maximum hides the unlock line itself.
    EXPECT_EQ(Shown(), c.shown);
  }
}

// The two hulls differ only in attack, so the first gauge tells which one was read. The gauges do
// not show the multipliers as they are: 0.4 is drawn empty, 0.6 half full and 0.8 full.
TEST_F(DescriptionBoardTest, AShipSkinShowsTheStatsOfTheHullLastPicked) {
  auto* ships = GameObject::Create("Ships")->AddComponent<SpaceShipManager>();
  for (float atk : {0.5f, 0.6f}) {
    GameObject* hull = GameObject::Create("Hull");
    auto* stats = hull->AddComponent<TurretsLocation>();
    stats->shipAtkMultiplier = atk;
    stats->shipDefMultiplier = 0.4f;
    stats->shipSpecMultiplier = 0.8f;
    ships->spaceShipInformationsList.push_back(hull);
  }
  // In spite of its name, this picks the hull by its index in the ship list: 1 is the second hull,
  // with attack 0.6.
  ui->newDroneSkinBought = 1;
  ui->DisplayDescription(Panel({Entry("SHSK02", ButtonType::Color, 1, 1)}), 0);
  EXPECT_EQ(Sub(Board::kShipStats)->gaugeText->text(), "LINE_SHIP_STATS");
  const std::vector<float> fills = Gauges(Board::kShipStats);
  ASSERT_EQ(fills.size(), 3u);
  EXPECT_NEAR(fills[0], 0.5f, 1e-5f);
  EXPECT_NEAR(fills[1], 0.0f, 1e-5f);
  EXPECT_NEAR(fills[2], 1.0f, 1e-5f);
  // The skin is at level 1 and therefore owned, so the equip line stands below the stats.
  EXPECT_EQ(Sub(Board::kEquip)->gaugeText->text(), "LINE_SHIPSELECT");
}

TEST_F(DescriptionBoardTest, AnEmptySelectionOrAPanelWithoutEntryShowsItsTitleOnly) {
  // With nothing selected the board is not opened at all, whereas a panel without entries, below,
  // still gets its title.
  ui->DisplayDescription(nullptr, 0);
  EXPECT_TRUE(log.Contains("Still no ButtonParameter preSelected."));
  EXPECT_FALSE(IsOpen("Description"));

  ui->DisplayDescription(Panel({}, "EMPTY"), 0);
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(board->descriptionTitleGO->text(), "NAME_EMPTY");
  EXPECT_TRUE(log.Contains("shows no catalogue entry"));

  // An entry that is gone.
  ButtonParameter* gone = Entry("GONE", ButtonType::Talent, 10, 1);
  DescriptionStorer* d = Panel({gone}, "GONE");
  // After the step the panel still lists one entry, but the reference is dead. The board has to
  // test the entry itself, not just whether the list is empty, and then falls back to the title
  // alone.
  Destroy(gone->gameObject());
  Step();
  ui->DisplayDescription(d, 0);
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(board->descriptionTitleGO->text(), "NAME_GONE");
}

}  // namespace
