/*
 * Loads talent strings into a TreeConverter and checks the statistics that come out. A string is a
 * row of six-character records, four for the talent code and two digits for its level, and
 * LoadTree applies them one after another to fields of the tree. The string travels through the
 * static save record, which the fixture makes before each test and drops afterwards. A load
 * changes just the fields of the talents it names, so values build up over several loads on the
 * same tree.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/CameraScript.h"
#include "core/SavableManager.h"
#include "core/StorageManager.h"
#include "core/TalentTables.h"
#include "core/TreeConverter.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "run/ArcadeGameManager.h"
#include "support/HeadlessFixture.h"

namespace {

class TreeConverterTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // SetStringTalentTree and LoadTree both work on this record, so it has to exist before a
    // string is loaded.
    SavableManager::PlayerData = std::make_unique<PlayerSettings>();
    tree = GameObject::Create("TreeConverter")->AddComponent<TreeConverter>();
  }
  void TearDown() override {
    // The record is static and would otherwise be seen by tests outside this fixture.
    SavableManager::PlayerData.reset();
    HeadlessTest::TearDown();
  }
  // Takes the same way as a saved game, through the save record, and does not reset the tree
  // first.
  void LoadString(const std::string& talents) {
    SavableManager::SetStringTalentTree(talents);
    tree->LoadTree();
  }

  TreeConverter* tree = nullptr;
};

// --- single records ---------------------------------------------------------------

struct RecordCase {
  std::string record;
  // Picks the one statistic to compare. A record that sets several of them, such as PLSM02,
  // appears once for each.
  std::function<float(const TreeConverter&)> field;
  float expected;
};

TEST_F(TreeConverterTest, SingleRecordsGiveTheStatisticsOfTheirLevel) {
  using TC = const TreeConverter&;
  // Level 0 is often a form of its own and not the start of the row: AUTO00 gives 1, AUTO01 gives
  // the base of 6, and AUTO03 gives 6 * 1.21 * 1.21 = 8.7846. ENSH00 gives 9999, while ENSH01
  // starts at 10. The floats are compared exactly, so changing the order or the precision of the
  // arithmetic can fail a case.
  const std::vector<RecordCase> cases = {
      {"AUTO00", [](TC t) { return t.autoCanonDMG; }, 1},
      {"AUTO01", [](TC t) { return t.autoCanonDMG; }, 6},
      {"AUTO03", [](TC t) { return t.autoCanonDMG; }, 8.7846f},
      {"PLSM00", [](TC t) { return t.plasmaDMG; }, 1},
      {"PLSM02", [](TC t) { return t.plasmaDMG; }, 30.625f},
      {"PLSM02", [](TC t) { return t.plasmaRATE; }, 0.15f},
      {"LASE02", [](TC t) { return t.laserDMG; }, 2.42f},
      {"LASE00", [](TC t) { return t.laserINTENSITY; }, 1},
      {"MISS02", [](TC t) { return t.missileDMG; }, 6.07500029f},
      {"MISS00", [](TC t) { return t.missileAOE; }, 1.5f},
      {"GRAV00", [](TC t) { return t.gravityCOOLDOWN; }, 1.37f},
      {"GRAV10", [](TC t) { return t.gravityCOOLDOWN; }, 1.07000005f},
      {"GRAV10", [](TC t) { return t.gravityAOE; }, 3.5f},
      {"CLUS01", [](TC t) { return t.clusterDMG; }, 50},
      {"CLUS01", [](TC t) { return static_cast<float>(t.clusterDIVISION); }, 5},
      {"LINK05", [](TC t) { return t.linkerNUMBER; }, 2},
      {"LINK05", [](TC t) { return t.linkerDMG; }, 0.00500000035f},
      {"GAMM02", [](TC t) { return t.gammaRayDMG; }, 18.1500015f},
      {"TURR00", [](TC t) { return static_cast<float>(t.amountOfTurrets); }, 1},
      {"TURR05", [](TC t) { return static_cast<float>(t.amountOfTurrets); }, 6},
      {"CRIT00", [](TC t) { return t.criticalRate; }, 0},
      {"CRIT05", [](TC t) { return t.criticalRate; }, 5},
      {"CRIT01", [](TC t) { return t.criticalRate; }, 3.4000001f},
      {"MAXH00", [](TC t) { return static_cast<float>(t.shipMaxHealth); }, 2000},
      {"MAXH01", [](TC t) { return static_cast<float>(t.shipMaxHealth); }, 2278},
      {"MAXH10", [](TC t) { return static_cast<float>(t.shipMaxHealth); }, 7350},
      {"GLOB00", [](TC t) { return t.healthGlobeRegen; }, 125},
      {"GLOB01", [](TC t) { return t.healthGlobeRegen; }, 144},
      {"ENSH00", [](TC t) { return t.energyShieldCD; }, 9999},
      {"ENSH01", [](TC t) { return t.energyShieldCD; }, 10},
      {"ENSH05", [](TC t) { return t.energyShieldCD; }, 9.07401085f},
      {"SPEC10", [](TC t) { return t.specialReload; }, 50},
      {"DRQT00", [](TC t) { return static_cast<float>(t.dronesQuantity); }, 0},
      {"DRQT10", [](TC t) { return static_cast<float>(t.dronesQuantity); }, 12},
      {"DRAT01", [](TC t) { return static_cast<float>(t.attackDronesPower); }, 9},
      {"DRPR01", [](TC t) { return t.protectionDronesPower; }, 4.74000025f},
      {"ELIT00", [](TC t) { return t.eliteDensity; }, 2.0f},
      {"ELIT10", [](TC t) { return t.eliteDensity; }, 4.0f},
      {"ELTI05", [](TC t) { return t.eliteTimerBonus; }, 11},
      // High levels, where rounding after every step parts from a power or double sums.
      {"AUTO20", [](TC t) { return t.autoCanonDMG; }, 224.426208f},
      {"PLSM20", [](TC t) { return t.plasmaDMG; }, 1181.75049f},
      {"CLUS12", [](TC t) { return t.clusterDMG; }, 407.013824f},
      {"ENSH30", [](TC t) { return t.energyShieldCD; }, 4.94361687f},
      {"DRPR20", [](TC t) { return t.protectionDronesPower; }, 1.71845007f},
      {"MAXH50", [](TC t) { return static_cast<float>(t.shipMaxHealth); }, 1340347},
  };
  // One tree serves all cases. This works because each record writes its own fields again,
  // whatever an earlier case left there.
  for (const RecordCase& c : cases) {
    LoadString(c.record);
    EXPECT_EQ(c.field(*tree), c.expected) << c.record;
  }
  // The cases stay within their tables. TURR05, DRQT10 and ELIT10 use the last level that each of
  // these has.
  EXPECT_FALSE(log.Contains("too short"));
}

TEST_F(TreeConverterTest, LevelsPastATablesEndClampOrGiveZero) {
  // TURR05 is the last entry with 6 turrets, and a higher level keeps to it.
  LoadString("TURR07");
  EXPECT_EQ(tree->amountOfTurrets, 6);
  EXPECT_TRUE(log.Contains("An array is too short regarding level requested. TALENT :TURR"));
  LoadString("DRQT11");
  EXPECT_EQ(tree->dronesQuantity, 12);
  EXPECT_TRUE(log.Contains("An array is too short regarding level requested. TALENT :DRQT"));
  LoadString("ELIT11");
  // The elite density comes from a table of floats, where a level past the end gives 0 instead of
  // the last entry.
  EXPECT_EQ(tree->eliteDensity, 0);
  EXPECT_TRUE(log.Contains("An array is too short regarding level requested. TALENT :ELIT"));
}

TEST_F(TreeConverterTest, ConstructionValues) {
  // Made without a game object, so the fields show what construction alone gives them, before any
  // talent is loaded.
  TreeConverter fresh;
  EXPECT_EQ(fresh.baseRateDMG, 1);
  EXPECT_EQ(fresh.collecBonusAtk, 0);
  EXPECT_EQ(fresh.idleEnemySpawnRate, 1.6f);
  EXPECT_EQ(fresh.idleRessourceASpawnRate, 3.2f);
  EXPECT_EQ(fresh.goldConsumableMultiplier, 1);
  EXPECT_EQ(fresh.eliteDensity, 1);
  EXPECT_EQ(fresh.eliteTimerBonus, 4);
  EXPECT_EQ(fresh.eliteDropBonus, 3);
  EXPECT_EQ(fresh.eliteDamageBonus, 1);
  EXPECT_EQ(fresh.energyShieldCD, 0);
}

// --- combined strings -------------------------------------------------------------

TEST_F(TreeConverterTest, CombinedStringAppliesEveryWholeRecord) {
  LoadString("AUTO01TURR00");
  EXPECT_EQ(tree->autoCanonDMG, 6);
  EXPECT_EQ(tree->amountOfTurrets, 1);
  EXPECT_TRUE(log.Contains("Tree Loaded"));

  // Thirteen characters hold two whole records, and the single one left over is not read as a
  // third.
  LoadString("AUTO03MAXH01E");  // 13 characters: the last one is no record
  EXPECT_EQ(tree->autoCanonDMG, 8.7846f);
  EXPECT_EQ(tree->shipMaxHealth, 2278);
  // The name stays at the last record applied.
  EXPECT_EQ(tree->currentTalentName, "MAXH");
}

TEST_F(TreeConverterTest, CodesAbsentFromTheStringKeepTheirValues) {
  LoadString("CRIT05SHSK03");  // a skin code is no talent
  LoadString("AUTO02");
  // CRIT came from the first string and is absent from the second, which leaves its value as it
  // was.
  EXPECT_EQ(tree->criticalRate, 5);
  EXPECT_EQ(tree->autoCanonDMG, 7.26f);
  EXPECT_EQ(tree->eliteTimerBonus, 4) << "ELTI never loaded";
}

TEST_F(TreeConverterTest, RecordWithoutATwoDigitLevelIsSkippedAndTheRestApplied) {
  // A general number parser would accept several of these, such as "-1", " 5" or "+5". The level
  // has to be two digits, so all of them are refused. Each is six characters long, which keeps the
  // record behind it in step.
  for (const std::string bad : {"AUTO-1", "AUTO 5", "AUTO+5", "AUTO5x", "AUTOab"}) {
    // Set to 0, which no AUTO level in these tests gives, so a write by the refused record would
    // show.
    tree->autoCanonDMG = 0;
    LoadString(bad + "TURR02");
    EXPECT_EQ(tree->autoCanonDMG, 0) << bad;
    // Level 2 gives 3 turrets, so the loader went on with the next record after skipping the bad
    // one.
    EXPECT_EQ(tree->amountOfTurrets, 3) << bad;
    EXPECT_TRUE(log.Contains("Talent record skipped, its level is not two digits: " + bad)) << bad;
  }
}

TEST_F(TreeConverterTest, NegativeLevelNeverIndexesATable) {
  tree->amountOfTurrets = 4;
  tree->LoadTalents("TURR", -1);
  EXPECT_EQ(tree->amountOfTurrets, 4);
  // The name is set before the level is refused, so it can change even when no statistic does.
  EXPECT_EQ(tree->currentTalentName, "TURR");
  EXPECT_TRUE(log.Contains("Talent level below 0 refused for TURR"));

  int field = 9;
  // Called directly, the int lookup answers a level below 0 with the first entry, which is 1
  // turret.
  tree->TalentPerLevelInt(-3, TalentTables::kTurrets, field);
  EXPECT_EQ(field, 1);
  float density = 9;
  // The float lookup gives 0 below its table, just as it does past the end, and not the first
  // entry of 2.0.
  tree->TalentPerLevelFloat(-1, std::vector<float>{2.0f, 2.2f}, density);
  EXPECT_EQ(density, 0);
}

TEST_F(TreeConverterTest, TalentLevelUpHasALockedAndAnOpenForm) {
  EXPECT_EQ(TreeConverter::TalentLevelUp(true, 0, 6, 1.21f), 1);
  // In the locked form level 0 means not bought and gives 1, and level 1 gives the base. Level 3
  // therefore multiplies twice: 6 * 1.21 * 1.21 = 8.7846.
  EXPECT_EQ(TreeConverter::TalentLevelUp(true, 3, 6, 1.21f), 8.7846f);
  EXPECT_EQ(TreeConverter::TalentLevelUp(false, 0, 5, 0.948f), 5);
  // In the open form level 0 already gives the base, so level 1 multiplies once: 5 * 0.948 = 4.74.
  // At the same level it is one factor further on than the locked form.
  EXPECT_EQ(TreeConverter::TalentLevelUp(false, 1, 5, 0.948f), 4.74000025f);
}

TEST_F(TreeConverterTest, WithoutASaveRecordTheTreeIsEmpty) {
  SavableManager::PlayerData.reset();
  tree->LoadTree();
  // No talent was loaded in this test, so the count still has its starting value, and the load
  // runs to its end without a record.
  EXPECT_EQ(tree->amountOfTurrets, 0);
  EXPECT_TRUE(log.Contains("Tree Loaded"));
}

// --- hull and collection multipliers ----------------------------------------------

TEST_F(TreeConverterTest, ShipMultipliersAndCollectionBonus) {
  tree->collectionBonus = 4;
  tree->UpdateShipMultipliers(0.5f, 0.6f, 0.4f);
  EXPECT_EQ(tree->baseRateDMG, 1);
  // The hull rate is scaled on its way in: 0.6 becomes 1.2, just as 0.5 becomes 1 above.
  EXPECT_EQ(tree->baseRateDEF, 1.2f);
  EXPECT_EQ(tree->baseRateSPECIAL, 1);
  // Each point of the collection bonus adds 0.005 to attack, 0.0025 to defense and 0.01 to drones.
  // Four points give 1.02, 1.01 and 1.04, and the seven used below give 1.035, 1.0175 and 1.07.
  EXPECT_EQ(tree->collecBonusAtk, 1.02f);
  EXPECT_EQ(tree->collecBonusDef, 1.01f);
  EXPECT_EQ(tree->collecBonusDrone, 1.04f);

  tree->collectionBonus = 7;
  tree->UpdateBonusCollectMult();
  EXPECT_EQ(tree->baseRateDMG, 1) << "only the collection multipliers change";
  EXPECT_EQ(tree->collecBonusAtk, 1.035f);
  EXPECT_EQ(tree->collecBonusDef, 1.0175f);
  EXPECT_EQ(tree->collecBonusDrone, 1.07f);
}

TEST_F(TreeConverterTest, NoSkinOwnedGivesNoCollectionBonus) {
  // A value that must be overwritten: the update counts afresh and does not add to what is there.
  tree->collectionBonus = 3;
  tree->UpdateCollectionBonus();
  tree->UpdateBonusCollectMult();
  EXPECT_EQ(tree->collectionBonus, 0);
  // No bonus means a multiplier of 1, so the values it is applied to stay as they are.
  EXPECT_EQ(tree->collecBonusAtk, 1);
}

// --- the one kept holder ------------------------------------------------------------

TEST_F(TreeConverterTest, OneHolderIsKeptAcrossSceneLoads) {
  SceneManager::RegisterBuilder("TreeSceneB", [](Scene&) {});
  GameObject* second = GameObject::Create("TreeConverter2");
  Ref<GameObject> secondRef = second;
  second->AddComponent<TreeConverter>();
  Step();
  // The second holder removes its whole object, and the instance goes on pointing at the first.
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(TreeConverter::instance.get(), tree);

  // Any value that construction does not give would do here. Finding it again after the load
  // proves that the same tree was kept and not a new one made.
  tree->shipMaxHealth = 2278;
  Load("TreeSceneB");
  ASSERT_TRUE(TreeConverter::instance);
  EXPECT_EQ(TreeConverter::instance->shipMaxHealth, 2278);
}

}  // namespace
