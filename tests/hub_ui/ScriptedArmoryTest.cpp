// The scripted player in the armory: at a hub visit it buys, through the touch input, what
// adds most strength per unit of currency until nothing useful is affordable, and fits a
// weapon it bought to the turret where it adds most; the progress line shows the currency
// spent and the levels gained. In the hangar it puts on a stronger hull it owns, or buys one.
#include <gtest/gtest.h>

#include <string>

#include <functional>

#include "combat/SpaceShipManager.h"
#include "hub/ButtonParameter.h"
#include "hub/TalentCatalogueFile.h"
#include "run/CampaignRecord.h"
#include "run/ScriptedPlayer.h"
#include "tests/hub_ui/StarMapFixture.h"

namespace {

class ScriptedArmoryTest : public StarMapTest {
protected:
  // A hub with the save's talents and currency, and the scripted player, which stays in the
  // hub (its runs are played).
  // `colours` is the save's skin string (empty: the new player's); `forSale` hulls are shown
  // unlocked, so that their boards sell them.
  ScriptedPlayer* Visit(int currencyA, const std::string& talents, const std::string& colours = "",
                        const std::vector<std::string>& forSale = {}) {
    UseRecord(currencyA, talents);
    SavableManager::SetCurrencyC(100);
    SavableManager::SetWelcomeGift(true);  // taken on an earlier visit: its currency is not the armory's
    if (!colours.empty()) SavableManager::SetStringColorSelect(colours);
    Loader* loader = LoadHub();
    for (int i = 0; i < 400 && loader && !loader->loadingFinished(); ++i) Step();
    for (const std::string& code : forSale)
      if (ButtonParameter* e = ButtonParameter::Find(code)) e->needUnlock = false;
    ScriptedPlayer* player = ScriptedPlayer::Create();
    player->runsToPlay = 0;
    player->lookRoundHub = false;  // the armory alone
    return player;
  }
  bool StepUntil(const std::function<bool()>& done, int frames = 3000) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  static std::string Field(const std::string& line, const std::string& key) {
    const size_t at = line.find(" " + key + "=");
    if (at == std::string::npos) return "";
    const size_t from = at + key.size() + 2;
    return line.substr(from, line.find(' ', from) - from);
  }
  static bool IsOpenPanel(const char* name) {
    const CanvasScript* p = CanvasScript::Find(name);
    return p && p->canvas && p->canvas->enabled();
  }
  static bool ArmoryClosed() {
    for (const char* p : {"TalentsMenu", "TechMenu", "Description", "SelectWeapon", "WeaponList"})
      if (CanvasScript::Find(p)->canvas->enabled()) return false;
    return true;
  }
};

TEST_F(ScriptedArmoryTest, ItBuysUntilNothingUsefulIsAffordableAndTheProgressLineShowsIt) {
  ScriptedPlayer* player = Visit(1000, "AUTO01TURR01");
  const std::string before = ScriptedPlayer::HubStateLine();
  ASSERT_TRUE(StepUntil([&] { return player->purchases >= 2 && ArmoryClosed(); }));
  Step(300);
  ASSERT_TRUE(ArmoryClosed());
  const std::string after = ScriptedPlayer::HubStateLine();
  EXPECT_EQ(Field(before, "currencyA"), "1000");
  EXPECT_EQ(Field(before, "bought"), "0");
  EXPECT_EQ(Field(after, "bought"), std::to_string(player->purchases));
  // What it spent is what the boards showed, and what is left buys nothing it wants.
  const int left = std::stoi(Field(after, "currencyA"));
  EXPECT_EQ(std::stoi(Field(after, "spentA")), 1000 - left);
  EXPECT_EQ(log.Count("scripted player: buys "), static_cast<size_t>(player->purchases));
  EXPECT_LT(left, 250);
  EXPECT_NE(Field(after, "talents").find("MAXH01"), std::string::npos);  // the hull's first level is cheap and strong
  EXPECT_TRUE(IsOpenPanel("UIBase"));
  EXPECT_GE(player->hubTaps, 4 * player->purchases);  // the armory, the talent, Buy, Close each time
}

TEST_F(ScriptedArmoryTest, AWeaponItBuysGoesOnTheTurretWhereItAddsMostAndTheTurretsAreRebuiltWithIt) {
  // Every talent at its maximum but the weapons' unlocks: only the Bolter is owned. With 300
  // of currency A one weapon (250) can be bought: the Fuser, whose three talents are at their
  // maximum, adds most; it adds more than the maxed Bolter does on the last turrets, and the
  // first turrets keep the Bolter.
  std::string talents;
  for (const CatalogueEntry& e : TalentCatalogueFile::Default().entries) {
    if (e.kind != ButtonType::Talent) continue;
    const bool unlock = e.code == "PLSM" || e.code == "LASE" || e.code == "MISS" || e.code == "GRAV" ||
                        e.code == "CLUS" || e.code == "LINK" || e.code == "GAMM";
    const int level = unlock ? 0 : e.maxLevel;
    talents += e.code + (level < 10 ? "0" : "") + std::to_string(level);
  }
  ScriptedPlayer* player = nullptr;
  player = Visit(300, talents);
  ASSERT_TRUE(StepUntil([&] { return player->purchases == 1 && player->weaponsFitted >= 1 && ArmoryClosed(); }))
      << player->purchases << " bought, " << player->weaponsFitted << " fitted";
  Step(600);
  ASSERT_TRUE(ArmoryClosed());
  EXPECT_EQ(ButtonParameter::Find("PLSM")->TalentLevel(), 1);
  EXPECT_EQ(SavableManager::CurrencyA(), 50);
  const std::vector<std::string> fitted = *SavableManager::TypeOfWeapon();
  const auto& turrets = SpaceShipManager::instance->turretList;
  ASSERT_GE(fitted.size(), turrets.size());
  ASSERT_GE(turrets.size(), 2u);
  EXPECT_EQ(fitted[0], "Bolter");
  int fusers = 0;
  for (size_t t = 0; t < turrets.size(); ++t) {
    fusers += fitted[t] == "Fuser";
    // The rebuilt turrets fire what they were given.
    EXPECT_EQ(turrets[t]->turretWeaponType, fitted[t]) << t;
  }
  EXPECT_GE(fusers, 1);
  EXPECT_GE(player->weaponsFitted, fusers);
  EXPECT_TRUE(log.Contains("scripted player: fits the Fuser to turret "));
}

// The player keeps the hub's loader it found; once that hub is gone (a new hub loaded, as
// after a run) it finds the new one, and the new visit shops again.
TEST_F(ScriptedArmoryTest, ANewHubIsANewVisitThatShopsAgain) {
  ScriptedPlayer* player = Visit(400, "AUTO01TURR01");
  ASSERT_TRUE(StepUntil([&] { return player->purchases >= 1 && ArmoryClosed(); }));
  Step(300);
  const int first = player->purchases;
  const int spent = player->armorySpentA;
  // The run's gains: the next hub's visit shops with them.
  SavableManager::SetCurrencyA(SavableManager::CurrencyA() + 1000);
  Loader* again = LoadHub();
  ASSERT_TRUE(StepUntil([&] { return again && again->loadingFinished(); }, 600));
  ASSERT_TRUE(StepUntil([&] { return player->purchases > first && ArmoryClosed(); }));
  Step(300);
  EXPECT_EQ(SavableManager::CurrencyA(), 1400 - player->armorySpentA);
  EXPECT_GT(player->armorySpentA, spent);
}

TEST_F(ScriptedArmoryTest, WithNothingItCanAffordItLeavesTheArmoryAlone) {
  ScriptedPlayer* player = Visit(50, "AUTO01TURR01");
  Step(400);
  EXPECT_EQ(player->purchases, 0);
  EXPECT_EQ(SavableManager::CurrencyA(), 50);
  EXPECT_EQ(player->hubTaps, 0);
}

// Every talent at its maximum, so that the armory buys nothing and the hangar's choice is seen
// alone.
std::string MaxedTalents() {
  std::string talents;
  for (const CatalogueEntry& e : TalentCatalogueFile::Default().entries)
    if (e.kind == ButtonType::Talent) talents += e.code + (e.maxLevel < 10 ? "0" : "") + std::to_string(e.maxLevel);
  return talents;
}

// The hull it flies after a visit: an owned hull stronger than the one flown is put on (one
// below the list's window is dragged into view), else a hull for sale whose strength is worth
// its price is bought; a weaker one is left. Hulls: model 1 (SHSK02) 0.6/0.4/0.5, model 2
// (SHSK03) 0.4/0.6/0.6 (weaker than the starter), model 3 (SHSK04) 0.55/0.45/0.65 for 200, model
// 6 (SHSK07) 0.7/0.45/0.55.
TEST_F(ScriptedArmoryTest, InTheHangarItPutsOnTheStrongestHullItOwnsOrBuysOneWorthItsPrice) {
  struct Case {
    const char* name;
    std::string colours;
    std::vector<std::string> forSale;
    int model;      // flown after the visit
    bool bought;
  };
  const Case cases[] = {
      {"owned, the strongest below the window", "SHSK0101SHSK0201SHSK0701DRSK0101", {}, 6, false},
      {"owned, one row down", "SHSK0101SHSK0201DRSK0101", {}, 1, false},
      {"for sale and worth it", "SHSK0101DRSK0101", {"SHSK03", "SHSK04"}, 3, true},
      {"for sale but weaker", "SHSK0101DRSK0101", {"SHSK03"}, 0, false},
      {"an owned hull before one for sale", "SHSK0101SHSK0201DRSK0101", {"SHSK04"}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const int start = 5000;
    ScriptedPlayer* player = Visit(start, MaxedTalents(), c.colours, c.forSale);
    SavableManager::SetBonusLifeAmount(5);  // no lives to buy either
    const int price = ButtonParameter::Find("SHSK04")->TalentPrice();
    ASSERT_TRUE(StepUntil([&] { return SavableManager::SpaceshipModelNumber() == c.model && !IsOpenPanel("Custom"); }))
        << "flies model " << SavableManager::SpaceshipModelNumber();
    Step(400);
    EXPECT_EQ(SavableManager::SpaceshipModelNumber(), c.model);
    EXPECT_FALSE(IsOpenPanel("Custom"));
    EXPECT_FALSE(IsOpenPanel("Description"));
    EXPECT_EQ(player->hullsEquipped, c.model == 0 ? 0 : 1);
    EXPECT_EQ(player->purchases, c.bought ? 1 : 0);
    EXPECT_EQ(SavableManager::CurrencyA(), c.bought ? start - price : start);
    const std::string table = ScriptedPlayer::CampaignTable();
    EXPECT_NE(table.find("Campaign: checks pass"), std::string::npos) << table;
    if (c.bought) {
      ASSERT_EQ(CampaignRecord::Get().Purchases().size(), 1u);
      EXPECT_EQ(CampaignRecord::Get().Purchases()[0].code, "SHSK04");
      EXPECT_TRUE(log.Contains("scripted player: buys SHSK04 for " + std::to_string(price)));
    }
    TearDown();
  }
}

}  // namespace
