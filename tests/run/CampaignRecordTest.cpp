// The scripted player's judgement of purchases (PurchaseValue) and its campaign record's
// table and checks (CampaignRecord).
#include <gtest/gtest.h>

#include <map>

#include "run/CampaignRecord.h"
#include "run/PurchaseValue.h"

namespace {

PurchaseValue::Loadout NewPlayer() {
  PurchaseValue::Loadout l;
  l.levels = {{"AUTO", 1}, {"TURR", 1}, {"CLUS", 0}, {"MAXH", 0}, {"CLU1", 0}, {"BOL1", 0}};
  return l;
}

TEST(PurchaseValueTest, ALockedWeaponsOwnTalentsAddNothingUntilItIsBought) {
  PurchaseValue::Loadout l = NewPlayer();
  EXPECT_EQ(PurchaseValue::Gain(l, "CLU1"), 0);
  EXPECT_GT(PurchaseValue::Gain(l, "BOL1"), 0);  // the Bolter flies on both turrets
  EXPECT_GT(PurchaseValue::Gain(l, "CLUS"), 0);  // a new weapon for a turret
  l.levels["CLUS"] = 1;
  EXPECT_GT(PurchaseValue::Gain(l, "CLU1"), 0);
}

TEST(PurchaseValueTest, TurretsTakeTheStrongestWeaponsButSpreadThem) {
  PurchaseValue::Loadout l = NewPlayer();
  EXPECT_EQ(PurchaseValue::BestFit(l, 2), (std::vector<int>{0, 0}));  // only the Bolter is owned
  l.levels["CLUS"] = 1;
  EXPECT_EQ(PurchaseValue::BestFit(l, 2), (std::vector<int>{5, 0}));  // the Cluster first, then the Bolter
  l.levels["CLUS"] = 10;  // far stronger: it takes both turrets
  EXPECT_EQ(PurchaseValue::BestFit(l, 2), (std::vector<int>{5, 5}));
  EXPECT_EQ(PurchaseValue::BestFit(PurchaseValue::Loadout{}, 1), (std::vector<int>{8}));  // nothing owned
}

TEST(PurchaseValueTest, StrengthGrowsWithEveryUsefulLevelAndTheFleetsPlaces) {
  const PurchaseValue::Loadout l = NewPlayer();
  for (const char* code : {"AUTO", "TURR", "MAXH", "ENSH", "CRIT", "DRQT", "GLOB", "SPEC", "ELTI", "EL03"})
    EXPECT_GT(PurchaseValue::Gain(l, code), 0) << code;
  // Drone power means nothing without a place for a drone.
  EXPECT_EQ(PurchaseValue::Gain(l, "DRAT"), 0);
  PurchaseValue::Loadout fleet = l;
  fleet.levels["DRQT"] = 1;
  EXPECT_GT(PurchaseValue::Gain(fleet, "DRAT"), 0);
  EXPECT_EQ(PurchaseValue::Gain(l, "ELIT"), 0);  // nothing in the game reads it
}

// The armory's best buy measures every item against one loadout: each gain raised in place
// is the gain of a copy, and the loadout comes back as it was, codes it did not hold included.
TEST(PurchaseValueTest, AGainMeasuredInPlaceIsTheGainOfACopyAndLeavesTheLoadout) {
  PurchaseValue::Loadout l = NewPlayer();
  l.levels["CLUS"] = 2;
  l.levels["EL01"] = 1;
  l.turrets = {5, 0};
  const PurchaseValue::Loadout before = l;
  const double strength = PurchaseValue::Strength(l);
  for (const char* code : {"AUTO", "BOL1", "CLUS", "CLU1", "TURR", "MAXH", "ENSH", "DRQT", "DRAT", "EL01", "EL02",
                           "ELTI", "GLOB", "SPEC", "LASE", "NONE"}) {
    EXPECT_EQ(PurchaseValue::GainFrom(l, code, strength), PurchaseValue::Gain(before, code)) << code;
    EXPECT_EQ(l.levels, before.levels) << code;
  }
  EXPECT_EQ(l.turrets, before.turrets);
}

// A hull adds by its multipliers against the starter's 0.5 each: attack through the guns,
// defence through the life, special through the gauge; the strength follows it.
TEST(PurchaseValueTest, AHullAddsByItsAttackDefenceAndSpecial) {
  const struct {
    PurchaseValue::Hull hull;
    bool stronger;
  } cases[] = {
      {{0.5, 0.5, 0.5}, false}, {{0.6, 0.4, 0.5}, true},  {{0.4, 0.6, 0.6}, false},
      {{0.55, 0.45, 0.65}, true}, {{0.5, 0.6, 0.5}, true}, {{0.5, 0.5, 0.4}, false},
  };
  for (const auto& c : cases) {
    const double adds = PurchaseValue::HullStrength(c.hull);
    EXPECT_EQ(adds > 1e-9, c.stronger) << c.hull.atk << "/" << c.hull.def << "/" << c.hull.spec << ": " << adds;
    PurchaseValue::Loadout l = NewPlayer();
    const double before = PurchaseValue::Strength(l);
    l.hull = c.hull;
    EXPECT_NEAR(PurchaseValue::Strength(l) - before, adds, 1e-9);
  }
  EXPECT_DOUBLE_EQ(PurchaseValue::HullStrength({0.5, 0.5, 0.5}), 0);
  // The strongest hull of the hangar beats the others.
  EXPECT_GT(PurchaseValue::HullStrength({0.8, 0.75, 0.75}), PurchaseValue::HullStrength({0.75, 0.75, 0.6}));
}

class CampaignRecordTest : public ::testing::Test {
protected:
  void SetUp() override { record.Clear(); }
  CampaignRecord record;
  CampaignRecord::PlayerEnd End(int currencyA, long long gains, long long spent, const std::string& talents, int level) {
    CampaignRecord::PlayerEnd end;
    end.currencyA = currencyA;
    end.gainsA = gains;
    end.spentA = spent;
    end.talents = talents;
    end.level = level;
    return end;
  }
};

TEST_F(CampaignRecordTest, TheChecksPassWhenCurrencyAndTalentsFollowThePurchasesAndGifts) {
  record.NoteStart(1000, "AUTO01TURR01DRQT00EL0300MAXH00");
  record.NotePurchase("MAXH", 120);
  record.NotePurchase("MAXH", 220);
  record.NotePurchase("LIVES", 200);  // lives cost currency A but are no talent
  // Level 3: its gifts are a drone place and an elite bonus (2), a turret and EL06 (3).
  const auto end = End(1000 + 5000 - 540, 5000, 540, "AUTO01TURR02DRQT01EL0301MAXH02", 3);
  EXPECT_TRUE(record.Faults(end).empty());
  const std::string table = record.Table({{"ZONE01", 3, 3}}, end);
  EXPECT_NE(table.find("Campaign: checks pass\n"), std::string::npos) << table;
}

TEST_F(CampaignRecordTest, TheChecksNameCurrencyTakenWithoutAPurchaseAndATalentBeyondTheRecord) {
  record.NoteStart(1000, "AUTO01MAXH00");
  record.NotePurchase("MAXH", 120);
  // 50 more taken than the purchases' prices, and a level of AUTO nobody bought.
  const auto end = End(1000 + 500 - 170, 500, 170, "AUTO02MAXH01", 1);
  const std::vector<std::string> faults = record.Faults(end);
  ASSERT_EQ(faults.size(), 3u);
  EXPECT_NE(faults[0].find("currency A is 1330"), std::string::npos) << faults[0];
  EXPECT_NE(faults[1].find("took 170"), std::string::npos) << faults[1];
  EXPECT_NE(faults[2].find("talent AUTO"), std::string::npos) << faults[2];
  EXPECT_NE(record.Table({}, end).find("Campaign: checks FAIL"), std::string::npos);
}

// A hull bought is a skin of the skin string, not a talent: owned at the end it passes, and
// one bought but not owned is a fault.
TEST_F(CampaignRecordTest, AHullBoughtIsOwnedInTheSkinStringAtTheEnd) {
  record.NoteStart(1000, "AUTO01");
  record.NotePurchase("SHSK04", 200);
  auto end = End(800, 0, 200, "AUTO01", 1);
  end.colours = "SHSK0101SHSK0401DRSK0101";
  EXPECT_TRUE(record.Faults(end).empty());
  end.colours = "SHSK0101SHSK0400DRSK0101";
  const std::vector<std::string> faults = record.Faults(end);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("skin SHSK04 was bought but is not owned"), std::string::npos) << faults[0];
  EXPECT_EQ(CampaignRecord::SkinLevels("SHSK0101DRSK0703").at("DRSK07"), 3);
}

TEST_F(CampaignRecordTest, TheTableCountsRunsWinsAndTheFirstWinPerMission) {
  record.NoteStart(0, "");
  record.NoteRun({"ZONE01", false, 0, 3, 0, 120});
  record.NoteRun({"YIR01", true, 3, 3, 0.9, 430});
  record.NoteRun({"ZONE01", true, 2, 3, 0.4, 2150});
  record.NoteRefusedLaunch();
  const std::string table = record.Table({{"ZONE01", 3, 3}, {"ZONE02", 0, 3}}, End(0, 0, 0, "", 1));
  // ZONE01: lost first, won at run 3 with 40 % of its life, 2150 units its best.
  EXPECT_NE(table.find("Campaign: ZONE01         2   1    1  lost      3/3   run 3                  40%          2150\n"),
            std::string::npos) << table;
  EXPECT_NE(table.find("Campaign: ZONE02         0   0    0     -      0/3   -                        -             0\n"),
            std::string::npos) << table;
  EXPECT_NE(table.find("runs=3 "), std::string::npos);
  EXPECT_NE(table.find("refused-launches=1"), std::string::npos);
  // Losses in a row count back from the last run of the mission.
  record.NoteRun({"ZONE02", false, 0, 3});
  record.NoteRun({"ZONE02", false, 0, 3});
  EXPECT_EQ(record.LossesInARow("ZONE02"), 2);
  EXPECT_EQ(record.LossesInARow("ZONE01"), 0);
  EXPECT_EQ(record.RunsSince("YIR01"), 3);
}

TEST_F(CampaignRecordTest, TheSeenLinesHoldTheMostARunOfEachMissionShowed) {
  auto run = [](const char* mission, std::map<std::string, int> seen) {
    CampaignRecord::Run r;
    r.mission = mission;
    r.seen = std::move(seen);
    return r;
  };
  record.NoteRun(run("ZONE01", {{"hits by Bolter", 40}, {"killedBoss", 0}}));
  record.NoteRun(run("YIR01", {{"OBJ_KILL_MARKED met", 1}}));
  record.NoteRun(run("ZONE01", {{"hits by Bolter", 25}, {"killedBoss", 1}, {"EnemyMine", 3}}));
  // In the registry's order; a mission never played has no line, a counter never above 0
  // is left out, and the most of the runs stands (not their sum).
  EXPECT_EQ(record.SeenLines({{"YIR01", 1, 3}, {"ZONE02", 0, 3}, {"ZONE01", 3, 3}}),
            "Campaign: seen YIR01: OBJ_KILL_MARKED met=1\n"
            "Campaign: seen ZONE01: EnemyMine=3; hits by Bolter=40; killedBoss=1\n");
  record.NoteRun(run("ZONE02", {{"killedBoss", 0}}));
  EXPECT_NE(record.SeenLines({{"ZONE02", 0, 3}}).find("Campaign: seen ZONE02:\n"), std::string::npos);
}

}  // namespace
