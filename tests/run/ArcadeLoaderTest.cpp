/*
 * Loads the run scene and follows its loader by stepping frames: first the loading screen, then
 * the ship and managers, then the launch. The tests also cover the state that outlives a scene,
 * namely static counters, the chest loot, the save and the screen orientation. Anything the
 * controllers read at their start must be set before Load, and results are read after enough steps
 * for loading to end.
 */
#include <gtest/gtest.h>

#include "combat/BulletBolter.h"
#include "combat/BulletLaser.h"
#include "combat/MouseCursor.h"
#include "combat/Player_Stat.h"
#include "combat/WeaponLaser.h"
#include "combat/SpaceShipManager.h"
#include "core/AudioManager.h"
#include "core/NotBuiltYet.h"
#include "core/SavableManager.h"
#include "core/TreeConverter.h"
#include "platform/Engine.h"
#include "platform/audio/AudioBackend.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/WorldGenManager.h"
#include "platform/GameObject.h"
#include "platform/render/Screen.h"
#include "run/ArcadeGameManager.h"
#include "core/GaugeSprite.h"
#include "run/ArcadeUIManager.h"
#include "run/ArcadeLoader.h"
#include "support/HeadlessFixture.h"

namespace {
// The save is static and would leak from one test into the next, so it is reset on both sides of
// each test.
class ArcadeLoaderTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    SavableManager::ResetForTests();
    SavableManager::LoadData("", "");  // a new record
  }
  void TearDown() override {
    HeadlessTest::TearDown();
    SavableManager::ResetForTests();
  }
};
}  // namespace

TEST_F(ArcadeLoaderTest, RunSceneAssemblesTheShipInRunModeAndItsServices) {
  Load("ArcadeScene");
  auto* loader = GameObject::FindObjectOfType<ArcadeLoader>();
  ASSERT_NE(loader, nullptr);
  // Held from the start so that the same object can be checked both while shown and after it is
  // hidden.
  Ref<GameObject> loading = loader->loadingScreenGO;
  Step();
  EXPECT_TRUE(loading->activeSelf());
  // The ship must be absent after one step and present after the next, which gives the loading
  // screen a frame of its own before the heavier work.
  EXPECT_FALSE(SpaceShipManager::instance);
  Step();
  ASSERT_TRUE(SpaceShipManager::instance);
  EXPECT_FALSE(SpaceShipManager::isIdle);
  EXPECT_TRUE(SpaceShipManager::instance->spaceShipInstance);
  EXPECT_TRUE(AudioManager::instance);
  EXPECT_TRUE(ArcadeGameManager::instance);
  EXPECT_NE(GameObject::Find("EnergyShieldList"), nullptr);
  StepSeconds(1.1f);
  EXPECT_TRUE(loader->loadingFinished());
  EXPECT_FALSE(loading->activeSelf());
}

TEST_F(ArcadeLoaderTest, TheLoaderMakesThePickerAndLevelGeneratorThenLaunchesTheShip) {
  Load("ArcadeScene");
  StepSeconds(1.2f);
  EXPECT_TRUE(MouseCursor::instance);
  EXPECT_TRUE(WorldGenManager::instance);
  // The level generator started in run mode: its holders and the start menu are up.
  EXPECT_TRUE(WorldGenManager::triggersList);
  EXPECT_TRUE(log.Contains("WORLDGEN RECAP: currentScene is [ Arcade Scene ]"));
  EXPECT_TRUE(log.Contains("========Start GAME======="));
  Player_Stat* ship = SpaceShipManager::instance->spaceShipInstance.get();
  EXPECT_EQ(ship->selfrb2d->velocity(), Vector2(2, 0));
  // Exactly one play each: a count of 2 would mean that something was started twice during
  // loading.
  for (const char* sound : {"Wind", "JetEngine", "ShipArrival", "Zone01BGM"})
    EXPECT_EQ(AudioBackend::CountPlays(sound), 1u) << sound;
  // Play starts with the first biome's "StartLevel", once the start menu's button is tapped.
  EXPECT_EQ(ArcadeGameManager::instance->gamePhase, 0);
  // Loading ends with the run waiting: no biome is chosen and the phase is still 0.
  EXPECT_FALSE(WorldGenManager::instance->firstBiomeChosen());
}

TEST(WeaponCounters, AnEngineResetStartsTheWeaponsCountersAfresh) {
  // Values other than zero, so that the zeros below can come from nothing but the reset.
  BulletBolter::bolterCount = 4;
  BulletLaser::laserCount = 2;
  WeaponLaser::itemCount = 3;
  Engine::Reset();
  EXPECT_EQ(BulletBolter::bolterCount, 0);
  EXPECT_EQ(BulletLaser::laserCount, 0);
  EXPECT_EQ(WeaponLaser::itemCount, 0);
}

TEST_F(ArcadeLoaderTest, TheControllersStartValues) {
  SavableManager::SetBonusClover(true);
  SavableManager::SetBonusLifeAmount(1);
  // Stands for loot left by an earlier run. The array is static, so the controller has to set all
  // five slots back to -1 when it starts.
  ArcadeGameManager::chestLootArray = {3, 1, -1, -1, 2};
  Load("ArcadeScene");
  StepSeconds(1.2f);
  ArcadeGameManager* run = ArcadeGameManager::instance.get();
  EXPECT_EQ(ArcadeGameManager::chestLootArray, (std::array<int, 5>{-1, -1, -1, -1, -1}));
  // The expected maximum depends on whether a TreeConverter exists: its specialReload if so,
  // otherwise 60.
  EXPECT_FLOAT_EQ(run->SpecialGaugeMax, TreeConverter::instance ? TreeConverter::instance->specialReload : 60);
  EXPECT_FALSE(run->hasCheckedContinue);
  // The clover and the bonus life show their symbols.
  EXPECT_TRUE(GameObject::Find("CloverSprite"));
  EXPECT_TRUE(GameObject::Find("LifeSprite"));
  EXPECT_FLOAT_EQ(ArcadeGameManager::screenDPIMultiplicator, 2);  // the headless screen's density is unknown
  // A new player flies without drones: the ultra-beam gauge is hidden.
  EXPECT_TRUE(run->playerHasNoDrones);
  EXPECT_FALSE(ArcadeUIManager::instance->ultraBeamGauge->gameObject()->activeInHierarchy());
}

// The run is played with the phone on its side, the hub upright; a window follows the scene.
TEST_F(ArcadeLoaderTest, TheRunAsksForLandscapeAndTheHubForPortrait) {
  Load("ArcadeScene");
  Step();
  EXPECT_EQ(Screen::orientation(), Screen::Orientation::Landscape);
  // Loading the hub after the run shows that the orientation is set again by each scene, not kept
  // from the last one.
  Load("IdleScene");
  Step();
  EXPECT_EQ(Screen::orientation(), Screen::Orientation::Portrait);
}
