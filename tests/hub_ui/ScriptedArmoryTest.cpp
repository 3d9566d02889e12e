// The scripted player in the armory: at a hub visit it buys the cheapest item it can afford
// through the touch input, and fits a weapon it bought to a turret; the progress line shows
// the currency spent and the level gained.
#include <gtest/gtest.h>

#include <string>

#include <functional>

#include "combat/SpaceShipManager.h"
#include "hub/ButtonParameter.h"
#include "hub/TalentCatalogueFile.h"
#include "run/ScriptedPlayer.h"
#include "tests/hub_ui/StarMapFixture.h"

namespace {

class ScriptedArmoryTest : public StarMapTest {
protected:
  // A hub with the save's talents and currency, and the scripted player, which stays in the
  // hub (its runs are played).
  ScriptedPlayer* Visit(int currencyA, const std::string& talents) {
    UseRecord(currencyA, talents);
    SavableManager::SetCurrencyC(100);
    Loader* loader = LoadHub();
    for (int i = 0; i < 400 && loader && !loader->loadingFinished(); ++i) Step();
    ScriptedPlayer* player = ScriptedPlayer::Create();
    player->runsToPlay = 0;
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

TEST_F(ScriptedArmoryTest, ItBuysTheCheapestLevelItCanAffordAndTheProgressLineShowsIt) {
  ScriptedPlayer* player = Visit(1000, "AUTO01TURR01");
  const std::string before = ScriptedPlayer::HubStateLine();
  ASSERT_TRUE(StepUntil([&] { return player->purchases == 1 && ArmoryClosed(); }));
  // The cheapest of the catalogue's next levels is the hull's first (120).
  const std::string after = ScriptedPlayer::HubStateLine();
  EXPECT_EQ(Field(before, "currencyA"), "1000");
  EXPECT_EQ(Field(after, "currencyA"), "880");
  EXPECT_EQ(Field(before, "bought"), "0");
  EXPECT_EQ(Field(after, "bought"), "1");
  EXPECT_EQ(Field(after, "spentA"), "120");
  EXPECT_EQ(Field(before, "talents").find("MAXH01"), std::string::npos);
  EXPECT_NE(Field(after, "talents").find("MAXH01"), std::string::npos);
  EXPECT_TRUE(log.Contains("scripted player: buys MAXH level 1; currency A left 880"));
  EXPECT_TRUE(IsOpenPanel("UIBase"));
  EXPECT_GE(player->hubTaps, 4);  // the armory, the talent, Buy, Close, Back
  // One purchase a visit.
  Step(300);
  EXPECT_EQ(player->purchases, 1);
}

TEST_F(ScriptedArmoryTest, AWeaponItBuysGoesOnAStartingTurretAndTheTurretsAreRebuiltWithIt) {
  // Everything else at its maximum: the Fuser's unlock (250) is the cheapest item left.
  std::string talents;
  for (const CatalogueEntry& e : TalentCatalogueFile::Default().entries) {
    if (e.kind != ButtonType::Talent) continue;
    const int level = e.code == "PLSM" ? 0 : e.maxLevel;
    talents += e.code + (level < 10 ? "0" : "") + std::to_string(level);
  }
  ScriptedPlayer* player = nullptr;
  player = Visit(300, talents);
  ASSERT_TRUE(StepUntil([&] { return player->weaponsFitted == 1 && ArmoryClosed(); }));
  EXPECT_EQ(player->purchases, 1);
  EXPECT_EQ(ButtonParameter::Find("PLSM")->TalentLevel(), 1);
  EXPECT_EQ(SavableManager::CurrencyA(), 50);
  // The first turret on the Bolter took the Fuser, and the rebuilt turret fires it.
  EXPECT_EQ((*SavableManager::TypeOfWeapon())[0], "Fuser");
  ASSERT_FALSE(SpaceShipManager::instance->turretList.empty());
  EXPECT_EQ(SpaceShipManager::instance->turretList[0]->turretWeaponType, "Fuser");
  EXPECT_TRUE(log.Contains("scripted player: fits the Fuser to turret 0"));
}

// The player keeps the hub's loader it found; once that hub is gone (a new hub loaded, as
// after a run) it finds the new one, and the new visit shops again.
TEST_F(ScriptedArmoryTest, ANewHubIsANewVisitThatShopsAgain) {
  ScriptedPlayer* player = Visit(1000, "AUTO01TURR01");
  ASSERT_TRUE(StepUntil([&] { return player->purchases == 1 && ArmoryClosed(); }));
  Step(100);
  EXPECT_EQ(player->purchases, 1);
  Loader* again = LoadHub();
  ASSERT_TRUE(StepUntil([&] { return again && again->loadingFinished(); }, 600));
  ASSERT_TRUE(StepUntil([&] { return player->purchases == 2 && ArmoryClosed(); }));
  EXPECT_EQ(SavableManager::CurrencyA(), 1000 - 120 - 150);  // the hull, then the critical hit
}

TEST_F(ScriptedArmoryTest, WithNothingItCanAffordItLeavesTheArmoryAlone) {
  ScriptedPlayer* player = Visit(50, "AUTO01TURR01");
  Step(400);
  EXPECT_EQ(player->purchases, 0);
  EXPECT_EQ(SavableManager::CurrencyA(), 50);
  EXPECT_EQ(player->hubTaps, 0);
}

}  // namespace
