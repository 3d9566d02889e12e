/*
 * Lays out biomes of named missions in a headless level scene, checks which triggers stand where,
 * and then what happens when they fire. A test hands a mission to the generator, through the
 * fixture's Start or step by step, and reads the outcome from the generator's trigger holder, the
 * log and the action tracker. Missions are edited in place through references into the registry,
 * so an edit has to come before the call that reads it. Tests that clear the triggers step once
 * before counting again.
 */
#include <gtest/gtest.h>

#include "combat/Player_Stat.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/LevelBounds.h"
#include "run/LevelTestFixture.h"
#include "run/PatternManager.h"
#include "run/TriggerTypes.h"

namespace {

using LayoutTriggersTest = LevelTest;

TEST_F(LayoutTriggersTest, ARunBiomeIsLaidOutOverThreeFrames) {
  MissionHandOff::Choose(MissionNamed("ZONE02"), MissionType::Run);  // default zone sizes, density 6
  level->InitWorldGenManager(false);
  level->CallBiomeSelectorBoost(-1);
  std::vector<size_t> counts;
  // Sampling after every step catches the passing totals: 8 fixed, 8 + 51 = 59 with the patterns,
  // and 59 + 7 = 66 with the elites. The cap of 12 steps keeps a layout that never finishes from
  // hanging the test.
  for (int i = 0; i < 12 && level->enteringBiome(); ++i) {
    Step();
    counts.push_back(Triggers().size());
  }
  // Fixed triggers (8), then the 51 pattern triggers, then 7 elites, a frame apart.
  EXPECT_NE(std::find(counts.begin(), counts.end(), 8u), counts.end());
  EXPECT_NE(std::find(counts.begin(), counts.end(), 59u), counts.end());
  EXPECT_EQ(Triggers().size(), 66u);
  EXPECT_EQ(CountTriggers("Elite"), 7);
  EXPECT_FLOAT_EQ(TriggerX("MissionStart"), -4);
  // With the start at 0, the end is action 340 + wall 30 + boss 40 + closing 20 = 430, and the
  // wall stops at 340 + 30 = 370.
  EXPECT_FLOAT_EQ(TriggerX("EndLevel"), 430);
  EXPECT_FLOAT_EQ(TriggerX("StopWall"), 370);
  // The Run's pattern is the daily pattern biome's (a new save names none: the campaign's).
  EXPECT_EQ(Triggers()[8]->triggerType, "Hunter01_0");
  // At level 20 hunters still carry the suffix _0, since theirs changes only from level 31, while
  // hammers change from level 7.
  EXPECT_EQ(Triggers()[9]->triggerType, "Hunter02_0");
  EXPECT_EQ(Triggers()[10]->triggerType, "Hammer01_1");  // level 20: the upper hammer band
  EXPECT_EQ(Triggers()[8]->gameObject()->name(), "Trigger_Hunter01_0");
  EXPECT_TRUE(log.Contains("WORLD GEN RECAP: Trigger Creation passed. Mission size: [430], Wall size: [30], Boss size: [40], Enemy Density: [6], is First Biome : [True]!"));
}

// A biome of a damaged table, a billion formations per 40 units, at a mission without a
// density of its own: the biome lays the most triggers a biome may, not a billion.
TEST_F(LayoutTriggersTest, AFarTooDenseBiomeLaysNoMoreTriggersThanABiomeMay) {
  for (BiomeScript* b : level->gameObject()->GetComponents<BiomeScript>()) b->enemySpawnRate = 1e9f;
  MissionNamed("ZONE02").enemyDensity = 0;
  Start("ZONE02");
  // The cap holds for patterns and elites separately. Elites sit between spacings, so one fewer is
  // laid than counted, hence the - 1 beside the 8 fixed triggers.
  EXPECT_EQ(Triggers().size(), 8u + 2 * LevelBounds::kMaxBiomeTriggers - 1);
  EXPECT_EQ(CountTriggers("Elite"), LevelBounds::kMaxBiomeTriggers - 1);
}

TEST_F(LayoutTriggersTest, ObjMissionsRunTheirObjectivesTerrainHooks) {
  Start("YIR01");  // five marked enemies spread along the biome, as many as its objective asks for
  const MissionDetails& m = MissionNamed("YIR01");
  EXPECT_EQ(CountTriggers("ObjCheck"), 1);
  EXPECT_FLOAT_EQ(TriggerX("ObjCheck"), static_cast<float>(m.totalZoneSize(false) - 1));
  EXPECT_EQ(CountTriggers("Marked"), 5);
  // TriggerX gives the first match in holder order, so this is the first of the five marked
  // enemies.
  EXPECT_FLOAT_EQ(TriggerX("Marked"), static_cast<float>(m.startpos + 20));
  // Without a wall only five fixed triggers come first, so index 5 is the first pattern trigger.
  EXPECT_EQ(Triggers()[5]->triggerType, "Hunter01_0");
  EXPECT_EQ(CountTriggers("StartWall"), 0);  // no wall zone
}

TEST_F(LayoutTriggersTest, WithoutObjectivesOnlyTheCheckIsPlaced) {
  Start("YIR01");
  for (TerrainTrigger* t : Triggers()) Destroy(t->gameObject());
  Step();
  ActionTracker::instance->ResetCurrentObj();
  level->InvokeTerrainMod(0, 100);
  ASSERT_EQ(Triggers().size(), 1u);
  EXPECT_EQ(Triggers()[0]->triggerType, "ObjCheck");
  // With no tracker at all the hook must still place its check. The earlier check was not cleared,
  // so the total becomes 2.
  Destroy(ActionTracker::instance->gameObject());
  Step();
  level->InvokeTerrainMod(0, 100);
  EXPECT_EQ(Triggers().size(), 2u);
}

TEST_F(LayoutTriggersTest, TerrainHooks) {
  Start("YIR04");
  for (TerrainTrigger* t : Triggers()) Destroy(t->gameObject());
  Step();
  MissionDetails& m = MissionNamed("YIR04");
  m.startpos = 100;
  // 11 is the largest boss zone refused and 12 the smallest accepted, so the pair pins the limit.
  m.bossZone = 11;
  level->SetUp_MiniBossMission();
  EXPECT_TRUE(log.Contains("WORLDGEN : current Mission boss Zone is too small ( 11 ), can't spawn a miniBoss"));
  EXPECT_TRUE(Triggers().empty());
  m.bossZone = 12;
  level->SetUp_MiniBossMission();
  EXPECT_FLOAT_EQ(TriggerX("Marked"), static_cast<float>(100 + m.actionZone + m.wallZone));
  EXPECT_FLOAT_EQ(TriggerX("LeaveBoss"), static_cast<float>(m.totalZoneSize(true) - 8));
  // The mini-boss's "Marked" has to go first, or TriggerX would find it instead of the boss's.
  for (TerrainTrigger* t : Triggers()) Destroy(t->gameObject());
  Step();
  level->SetUp_BossMission();
  EXPECT_FLOAT_EQ(TriggerX("Marked"), 20);  // absolute, whatever the start
  level->SetUp_RadioactiveMission(0);       // nothing to place, nothing divided by zero
  level->SetUp_RadioactiveMission(3);
  // One from the boss mission plus three from the radioactive one; the call with 0 added none.
  EXPECT_EQ(CountTriggers("Marked"), 4);
  level->CreateAdditionalTriggers_TurretsMini(300, 3, 40);
  EXPECT_EQ(CountTriggers("Additional_Turret02"), 9);
  level->SetUp_ValidatedPhaseMission(6);
  EXPECT_EQ(ActionTracker::instance->currentNumberCapForPhase, 6);
  level->SetUp_CollectMission(4);
  EXPECT_EQ(ActionTracker::instance->totalOresSpawned, 4);
  // A hook is matched by name and argument count together: the same name without arguments is the
  // call made directly above.
  level->RunTerrainHook({"SetUp_BossMission", {1}});
  EXPECT_TRUE(log.Contains("the terrain hook 'SetUp_BossMission' with 1 arguments does not exist"));
}

TEST_F(LayoutTriggersTest, EndLevelDecisionTable) {
  struct Case { MissionType type; int runDiff; bool ends; };
  const Case cases[] = {{MissionType::Run, 1, false}, {MissionType::Run, 4, false}, {MissionType::Run, 5, true},
                        {MissionType::Infinity, 0, false},
                        {MissionType::Obj, 0, true}, {MissionType::Daily, 0, true}, {MissionType::Tuto, 0, true}};
  Start("ZONE01");
  for (const Case& c : cases) {
    WorldGenManager::currentMissionType = c.type;
    level->runDiff = c.runDiff;
    // A case that ends the run leaves the phase at 4, which would make the next case look ended
    // too.
    ArcadeGameManager::instance->gamePhase = 1;  // each case from play
    // The tracker's count runs on across the cases, so each one compares only its own difference.
    const int crossedBefore = ActionTracker::instance->biomeCrossed;
    level->TriggerEndLevel();
    const bool ended = ArcadeGameManager::instance->gamePhase == 4;
    WaitForLayout();
    EXPECT_EQ(ended, c.ends) << static_cast<int>(c.type) << "/" << c.runDiff;
    EXPECT_EQ(ActionTracker::instance->biomeCrossed - crossedBefore, c.ends ? 0 : 1);
  }
}

TEST_F(LayoutTriggersTest, EveryTypeHasOneActionAndOthersNone) {
  Start("YIR01");
  for (const std::string& type : TriggerTypes::kAll) EXPECT_TRUE(TerrainTrigger::RunAction(*level, type)) << type;
  // "Additional_Turret01" is a type that layouts do place, yet it has no action; "Hu1" is too
  // short to be expanded into a formation type.
  for (const char* type : {"Enemy", "", "Additional_Turret01", "Hu1"}) {
    EXPECT_FALSE(TerrainTrigger::RunAction(*level, type));
    EXPECT_TRUE(log.Contains(std::string("No trigger action corresponding for triggerType: ") + type));
  }
  EXPECT_TRUE(ActionTracker::instance->shouldLaunchCheck);            // ObjCheck
  EXPECT_EQ(ArcadeGameManager::instance->gamePhase, 1);               // StartLevel
  EXPECT_GE(PatternManager::instance->startedPatterns.size(), 36u);   // the formation types
  const std::vector<std::string>& started = PatternManager::instance->startedPatterns;
  EXPECT_NE(std::find(started.begin(), started.end(), "Hammer_03/1"), started.end());
}

TEST_F(LayoutTriggersTest, TheShipMeetsEachTriggerOnceAndOtherCollidersDoNothing) {
  Start("YIR01");
  GameObject* other = GameObject::Create("Debris");
  other->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  other->AddComponent<BoxCollider2D>();
  // Lying on the trigger without a Player_Stat must not use it up, so "HideClouds" is still there
  // for the ship below.
  other->transform().SetPosition(Vector3(-8, 0, 0));  // on "HideClouds"
  Step(3);
  EXPECT_EQ(CountTriggers("HideClouds"), 1);

  GameObject* ship = GameObject::Create("Ship");
  // Kept inactive until its collider, Player_Stat and position are set, so it enters play complete
  // and already left of the first trigger at -8.
  ship->SetActive(false);
  auto* body = ship->AddComponent<Rigidbody2D>();
  body->SetBodyType(RigidbodyType2D::Kinematic);
  ship->AddComponent<BoxCollider2D>();
  ship->AddComponent<Player_Stat>();
  ship->transform().SetPosition(Vector3(-12, 0, 0));
  ship->SetActive(true);
  body->SetVelocity(Vector2(60, 0));  // fast enough to cross several triggers a step
  // One second at 60 units per second carries the ship from -12 to about 48, past "HideClouds" at
  // -8, "MissionStart" at -4 and "StartLevel" at 4.
  StepSeconds(1.0f);
  EXPECT_EQ(CountTriggers("HideClouds"), 0);
  EXPECT_EQ(CountTriggers("StartLevel"), 0);
  EXPECT_EQ(ArcadeGameManager::instance->gamePhase, 1);
  EXPECT_NE(GameObject::Find("StartTextBar"), nullptr);  // "MissionStart" shows the mission banner
  // A met trigger is destroyed, not parked: no pool of triggers grows biome after biome.
  Step();
  // Trigger objects are named "Trigger_" plus their type, so a pool whose name begins that way
  // would mean met triggers were being stored.
  for (const auto& [name, holder] : StorageManager::instance->storageDict)
    EXPECT_NE(name.rfind("Trigger_", 0), 0u) << name << " holds " << (holder ? holder->childCount() : 0) << " parked triggers";
  EXPECT_EQ(CountTriggers("StartLevel"), 0);
}

}  // namespace
