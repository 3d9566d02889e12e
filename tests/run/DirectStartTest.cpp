#include <gtest/gtest.h>

#include "combat/BulletBolter.h"
#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/NotBuiltYet.h"
#include "core/TextManager.h"
#include "core/TreeConverter.h"
#include "hub/LoaderTestFixture.h"
#include "platform/Random.h"
#include "run/ActionTracker.h"
#include "run/ArcadeGameManager.h"
#include "run/ArcadeLoader.h"
#include "run/ScriptedPlayer.h"
#include <algorithm>
#include <set>

#include "hub/MissionHandOff.h"
#include "hub/MissionTracker.h"
#include "run/ActionTracker.h"
#include "run/PatternManager.h"
#include "core/CameraScript.h"
#include "platform/Transform.h"
#include "platform/input/InputInjector.h"
#include "platform/ui/Button.h"
#include "run/InGame_StartMenuScript.h"
#include "run/WorldGenManager.h"

namespace {

class DirectStartTest : public HubLoadingTest {
protected:
  ArcadeLoader* StartRunDirectly() {
    Load("ArcadeScene");
    auto* loader = GameObject::FindObjectOfType<ArcadeLoader>();
    for (int i = 0; i < 240 && !loader->loadingFinished(); ++i) Step();
    EXPECT_TRUE(loader->loadingFinished());
    return loader;
  }
};

TEST_F(DirectStartTest, ARunStartedWithoutTheHubLoadsTheSaveWritesTheTalentsAndResetsTheWeapons) {
  BulletBolter::bolterCount = 7;  // left from an earlier run in this process
  StartRunDirectly();
  ASSERT_TRUE(SavableManager::SavableState());
  EXPECT_TRUE(log.Contains("File not existing, trying to restore by creating a new one"));
  EXPECT_EQ(SavableManager::StringTalentTree().substr(0, 6), "AUTO01");
  ASSERT_TRUE(TreeConverter::instance);
  // Without the first talent string the ship would have no life and the Bolter no damage.
  EXPECT_GT(TreeConverter::instance->shipMaxHealth, 0);
  EXPECT_GT(TreeConverter::instance->autoCanonDMG, 0);
  ASSERT_TRUE(SpaceShipManager::instance);
  EXPECT_GT(SpaceShipManager::instance->spaceShipInstance->lifePoints, 0);
  // The counters started again: the ship's first cannon plays its shot sound.
  const int turrets = static_cast<int>(SpaceShipManager::instance->turretList.size());
  EXPECT_EQ(BulletBolter::bolterCount, turrets);
  // With no start scene before it, the run still reads its lines as texts.
  ASSERT_TRUE(TextManager::instance);
  EXPECT_NE(TextManager::GetText("LINE_READY"), "LINE_READY");
}

TEST_F(DirectStartTest, ADirectStartHandsOffTheFirstRunMissionWithTheSavedStrings) {
  UseRecord(0);
  SavableManager::PlayerData->missionProgress = "ZONE01-1-0-1";
  ASSERT_FALSE(SavableManager::SaveData().empty());
  ResetProcessState();
  StartRunDirectly();
  ASSERT_TRUE(MissionTracker::instance);
  const MissionDetails* mission = MissionTracker::instance->currentMission();
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(mission->missionName, "ZONE01");
  EXPECT_EQ(mission->objectivesSuccess, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(WorldGenManager::currentMissionType, MissionType::Run);
  ASSERT_TRUE(ActionTracker::instance && ActionTracker::instance->currentGameObj);
  EXPECT_EQ(ActionTracker::instance->currentGameObj->size(), 3u);
  // The first talent string unlocks five elites, listed as the hub would.
  EXPECT_EQ(WorldGenManager::instance->elitesToInstantiateList.size(), 5u);
}

TEST_F(DirectStartTest, EnteringABiomeMovesTheShipDronesAndCameraBackToTheStart) {
  StartRunDirectly();
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  Player_Stat* ship = ships->spaceShipInstance.get();
  StepSeconds(2);  // the ship has flown on
  GameObject* rig = GameObject::FindObjectOfType<CameraScript>()->cameraParent.get();
  ASSERT_NE(rig, nullptr);
  const Vector3 from = ship->transform().position();
  const Vector3 rigOffset = rig->transform().position() - from;
  std::vector<Vector3> droneOffsets;
  for (const Ref<GameObject>& d : ships->droneAttackList) droneOffsets.push_back(d->transform().position() - from);
  InGame_StartMenuScript::instance->BoostButtonOnClick(-1);
  Step(3);
  const Vector3 start = ship->transform().position();
  EXPECT_NEAR(start.x, -10 + 3 * 2.0f / 60, 0.2f);  // the mission starts at 0; three frames of flight
  EXPECT_NEAR(rig->transform().position().x - start.x, rigOffset.x, 0.3f);
  EXPECT_FLOAT_EQ(rig->transform().position().z, -10);
  for (size_t i = 0; i < droneOffsets.size(); ++i)
    EXPECT_NEAR(ships->droneAttackList[i]->transform().position().x - start.x, droneOffsets[i].x, 0.5f);
}

TEST_F(DirectStartTest, SixtySecondsOfAutoplayOfARealMission) {
  Random::Seed(20261218);
  MissionHandOff::directStartMission = "ZONE01";
  ScriptedPlayer* finger = ScriptedPlayer::Create();
  StartRunDirectly();
  std::set<std::string> spawnedKinds;
  std::set<std::string> biomes;
  for (int i = 0; i < 60 * 120 && Time::timePrecise() < 60; ++i) {
    Step();
    if (WorldGenManager* level = WorldGenManager::instance.get())
      if (level->currentBiome) biomes.insert(level->currentBiome->biomeVisualName);
    if (GameObject* enemies = WorldGenManager::enemyList.get())
      for (size_t k = 0; k < enemies->childCount(); ++k) spawnedKinds.insert(enemies->GetChild(k)->name());
  }
  MissionHandOff::directStartMission.clear();
  EXPECT_EQ(finger->startTaps, 1);
  // The run moved from the first biome to the second.
  EXPECT_EQ(biomes, (std::set<std::string>{"Green Fields", "Open Plain"}));
  EXPECT_EQ(ActionTracker::instance->biomeCrossed, 1);
  // The enemies were the biomes' own kinds.
  ASSERT_FALSE(spawnedKinds.empty());
  for (const std::string& name : spawnedKinds) {
    const bool ofABiome = name.rfind("Green Fields", 0) == 0 || name.rfind("Open Plain", 0) == 0;
    EXPECT_TRUE(ofABiome) << name;
  }
  // Formations came (their members are not counted as spawned enemies; group spawns are).
  EXPECT_GE(PatternManager::instance->startedPatterns.size(), 3u);
  EXPECT_GE(finger->aims, 5);
  EXPECT_GE(ActionTracker::instance->killedEnemiesTotal, 5);
  EXPECT_GE(ArcadeGameManager::instance->gameScore, ActionTracker::instance->killedEnemiesTotal);
  EXPECT_EQ(ArcadeGameManager::instance->gamePhase, 1);
}


// The level asks the start menu for no zone boost as the game stands; these force a menu that
// offers some, as for a player further on in the mission's zone.
class StartMenuZonesTest : public DirectStartTest {
protected:
  InGame_StartMenuScript* OpenMenuWithZones(int zones) {
    MissionHandOff::directStartMission = "ZONE01";
    StartRunDirectly();
    MissionHandOff::directStartMission.clear();
    InGame_StartMenuScript* menu = InGame_StartMenuScript::instance.get();
    menu->AdaptStartMenu(zones);
    return menu;
  }
  static int Shown(const std::vector<Ref<GameObject>>& buttons) {
    return static_cast<int>(std::count_if(buttons.begin(), buttons.end(),
                                          [](const Ref<GameObject>& b) { return b->activeInHierarchy(); }));
  }
  static const BiomeScript& Biome() { return *WorldGenManager::instance->currentBiome; }
};

TEST_F(StartMenuZonesTest, TheMenuShowsTheZonesAskedForAndATapStartsThatBiome) {
  InGame_StartMenuScript* menu = OpenMenuWithZones(2);
  ASSERT_EQ(menu->boostButtons.size(), 5u);  // one per biome of a zone
  EXPECT_EQ(Shown(menu->boostButtons), 2);
  EXPECT_TRUE(menu->boostButtons[1]->activeInHierarchy());
  EXPECT_TRUE(menu->selectAZoneGO->activeInHierarchy());
  EXPECT_FALSE(menu->classicStartButton->activeInHierarchy());
  ASSERT_FALSE(WorldGenManager::instance->currentBiome);

  const Vector3 at = menu->boostButtons[1]->transform().position();  // an overlay: screen pixels
  InputInjector::Press(0, Vector2(at.x, at.y));
  InputInjector::Release(0);
  Step(3);
  ASSERT_TRUE(WorldGenManager::instance->currentBiome);
  EXPECT_EQ(Biome().zoneNumber, 0);
  EXPECT_EQ(Biome().biomeNumber, 2);
  EXPECT_FALSE(menu->boostButtons[0]->GetComponent<Button>()->interactable());
}

TEST_F(StartMenuZonesTest, TheScriptedPlayerTakesTheFarthestZoneOffered) {
  OpenMenuWithZones(3);
  ScriptedPlayer* finger = ScriptedPlayer::Create();
  for (int i = 0; i < 120 && !WorldGenManager::instance->currentBiome; ++i) Step();
  ASSERT_TRUE(WorldGenManager::instance->currentBiome);
  EXPECT_EQ(finger->startTaps, 1);
  EXPECT_EQ(Biome().biomeVisualName, "Stone Peaks");  // biome 3 of the first zone
}

}  // namespace
