/*
 * Plays whole runs through the level generator, biome by biome, and checks what each one leaves
 * behind: the chosen biome, the loaded environment scene, the triggers laid out and the backdrop.
 * Start picks a mission and brings up its first biome; EndLevel then moves on to the next. The
 * generator's current biome, scene enum and runDiff are the shared state that the tests read
 * between those calls. Changes to the biome list are made before Start, so that the run is built
 * from them.
 */
#include <gtest/gtest.h>

#include "platform/frontend/ShapeTable.h"
#include "run/LevelTestFixture.h"

namespace {

using BiomeSequenceTest = LevelTest;
using E = BiomeScript::BiomeEnum;

TEST_F(BiomeSequenceTest, ARunPlaysFiveBiomesOfItsZoneAndTheFifthHasTheBoss) {
  Start("ZONE02");  // zone 1 from biome 1, level 20, density 6
  const E scenes[] = {E::EnvScene_HighCity, E::EnvScene_Valley, E::EnvScene_Core, E::EnvScene_Dock, E::EnvScene_Petrol};
  for (int b = 1; b <= 5; ++b) {
    SCOPED_TRACE(b);
    ASSERT_TRUE(level->currentBiome);
    EXPECT_EQ(level->currentBiome->zoneNumber, 1);
    EXPECT_EQ(level->currentBiome->biomeNumber, b);
    EXPECT_EQ(level->currentBiome->biomeLevel, 20);
    EXPECT_FLOAT_EQ(level->currentBiome->enemySpawnRate, 6);
    // runDiff grows by one with each biome of a zone, so here it equals the biome's number.
    EXPECT_EQ(level->runDiff, b);
    EXPECT_EQ(level->currentZoneSceneEnum, scenes[b - 1]);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), BiomeScript::GetSceneNameFromEnum(scenes[b - 1]));
    // A count of 1 in each biome shows that the previous environment was unloaded, not merely
    // covered by the new one.
    EXPECT_EQ(EnvironmentScenesLoaded(), 1);
    EXPECT_EQ(CountTriggers("MissionStart"), b == 1 ? 1 : 0);
    EXPECT_EQ(CountTriggers("EndLevel"), 1);
    // StartWall appears while another biome follows; the fifth gets the Marked, FinalBeam and
    // ObjCheck triggers instead.
    EXPECT_EQ(CountTriggers("StartWall"), b < 5 ? 1 : 0);
    EXPECT_EQ(CountTriggers("Marked"), b == 5 ? 1 : 0);
    EXPECT_EQ(CountTriggers("FinalBeam"), b == 5 ? 1 : 0);
    EXPECT_EQ(CountTriggers("ObjCheck"), b == 5 ? 1 : 0);
    // The loop stops short of ending the fifth biome, so the run is still going afterwards and
    // biomeCrossed is 4, not 5.
    if (b < 5) EndLevel();
  }
  EXPECT_EQ(WorldGenManager::currentZonePlaying, 1);
  EXPECT_EQ(ActionTracker::instance->biomeCrossed, 4);
  EXPECT_NE(ArcadeGameManager::instance->gamePhase, 4);
  // Fired directly because no next biome will follow: this end must finish the run, which shows as
  // phase 4.
  level->TriggerEndLevel();
  EXPECT_EQ(ArcadeGameManager::instance->gamePhase, 4);
  EXPECT_EQ(ArcadeGameManager::instance->endReason, "level-end");
}

TEST_F(BiomeSequenceTest, AZoneWithTooFewBiomesGoesOnWithTheFirstBiome) {
  // Moves zone 2's biomes from number 4 up into zone 9, so that zone 2 runs out after its third.
  for (BiomeScript* b : level->gameObject()->GetComponents<BiomeScript>())
    if (b->zoneNumber == 2 && b->biomeNumber >= 4) b->zoneNumber = 9;
  Start("ZONE03");
  EndLevel();
  EndLevel();
  EXPECT_EQ(level->currentBiome->biomeNumber, 3);
  EndLevel();
  EXPECT_TRUE(log.Contains("WORLDGEN ERROR: No biome found for zone 2 and biome 4"));
  EXPECT_EQ(level->currentBiome.get(), level->listOfAllBiomes.front().get());
  // The fallback biome still counts as the fourth step of the run.
  EXPECT_EQ(level->runDiff, 4);
}

TEST_F(BiomeSequenceTest, InfinityLevelsRiseByThreeAndNeverEnd) {
  Start("INFINITY");
  EXPECT_EQ(WorldGenManager::currentZonePlaying, 3);
  std::vector<int> levels;
  for (int i = 0; i < 10; ++i) {
    // Read before EndLevel, so entry i is 75 + 3 x i: 75, 78, and for the tenth 75 + 27 = 102.
    levels.push_back(level->currentBiome->biomeLevel);
    EXPECT_FLOAT_EQ(level->currentBiome->enemySpawnRate, 7);
    EndLevel();
  }
  EXPECT_EQ(levels.front(), 75);
  EXPECT_EQ(levels[1], 78);
  EXPECT_EQ(levels.back(), 102);
  EXPECT_NE(ArcadeGameManager::instance->gamePhase, 4);
  // Unlike in a zone run, runDiff does not climb here, even after ten biomes.
  EXPECT_EQ(level->runDiff, 0);
}

TEST_F(BiomeSequenceTest, TheSameEnvironmentTwiceLoadsNothingAndIsStillLaidOut) {
  // With one scene for all biomes, going from the first to the second needs no scene change.
  for (BiomeScript* b : level->gameObject()->GetComponents<BiomeScript>()) b->biomeScene = E::EnvScene_Campaign;
  Start("ZONE01");
  EXPECT_EQ(EnvironmentScenesLoaded(), 1);
  // Kept to compare by address: the same pointer after EndLevel means the scene was not unloaded
  // and loaded again.
  Scene* first = SceneManager::GetSceneByName("EnvScene_Campaign");
  // Renaming the old triggers tells them from new ones; otherwise a leftover EndLevel trigger
  // could pass for the second biome's.
  for (TerrainTrigger* t : Triggers()) t->triggerType = "Spent";  // the first biome's
  EndLevel();
  EXPECT_EQ(SceneManager::GetSceneByName("EnvScene_Campaign"), first);
  EXPECT_EQ(EnvironmentScenesLoaded(), 1);
  EXPECT_EQ(CountTriggers("Spent"), 0);  // the old layout is gone
  EXPECT_EQ(CountTriggers("EndLevel"), 1);
  EXPECT_EQ(level->currentBiome->biomeNumber, 2);
}

TEST_F(BiomeSequenceTest, AnEnvironmentThatDoesNotLoadKeepsTheCurrentOneAndTheBiomeIsLaidOut) {
  Start("ZONE01");
  ASSERT_EQ(level->currentZoneSceneEnum, E::EnvScene_Campaign);
  // Swaps the name lookup so that the plain biome points to a scene that cannot be loaded, while
  // other biomes keep their real names.
  level->environmentSceneName = [](E e) {
    return e == E::EnvScene_Plain ? std::string("EnvScene_Nowhere") : BiomeScript::GetSceneNameFromEnum(e);
  };
  EndLevel();
  EXPECT_TRUE(log.Contains("the environment scene 'EnvScene_Nowhere' did not load; the current one stays"));
  // The enum must keep naming the scene that is really loaded, although the biome itself has moved
  // on to number 2.
  EXPECT_EQ(level->currentZoneSceneEnum, E::EnvScene_Campaign);
  EXPECT_NE(SceneManager::GetSceneByName("EnvScene_Campaign"), nullptr);
  EXPECT_EQ(level->currentBiome->biomeNumber, 2);
  EXPECT_EQ(CountTriggers("EndLevel"), 1);
}

TEST_F(BiomeSequenceTest, ASecondRequestForTheFirstBiomeIsIgnored) {
  Start("ZONE01");
  level->CallBiomeSelectorBoost(-1);  // a second tap, or a second finger
  // Gives a second layout time to appear, so that the single triggers below prove that none was
  // started.
  WaitForLayout();
  EXPECT_EQ(level->runDiff, 1);
  EXPECT_EQ(CountTriggers("EndLevel"), 1);
  EXPECT_EQ(CountTriggers("MissionStart"), 1);
  EXPECT_TRUE(log.Contains("the run's first biome is already chosen"));
}

TEST_F(BiomeSequenceTest, ZoneProgressAndRememberedBiome) {
  Start("ZONE02");
  EndLevel();
  level->TriggerStartLevel();  // biome 2 of zone 1
  // Entering biome 2 stores 2 in the save under the zone's number, here index 1.
  EXPECT_EQ((*SavableManager::ZoneProgress())[1], 2);
  level->currentBiome->zoneNumber = 40;  // outside the save's array: skipped
  level->TriggerStartLevel();
  EXPECT_TRUE(log.Contains("zone 40 has no progress entry in the save"));
  // Back to a valid zone, since the checks below read the save through the current biome.
  level->currentBiome->zoneNumber = 1;
  (*SavableManager::ZoneProgress())[1] = 3;
  WorldGenManager::startSceneEnum = E::EnvScene_HighCity;
  EXPECT_EQ(level->CheckProgressForBoost(), 0);  // the smaller of the progress and 0
  level->RememberCurrentBiome();
  EXPECT_EQ(SavableManager::SavedZoneNumber(), 1);
  // The remembered biome is the one being played, 2, not the progress value of 3 set above.
  EXPECT_EQ(SavableManager::SavedBiomeNumber(), 2);
  EXPECT_EQ(level->GetCurrentPlayingZone(), 1);
}

TEST_F(BiomeSequenceTest, BackdropColoursComeFromTheEnvironmentsMarkers) {
  Start("ZONE03");  // the glacier has all three markers
  GameObject* back = GameObject::Find("GradientBack");
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->GetComponent<SpriteRenderer>()->enabled());
  EXPECT_FLOAT_EQ(back->transform().position().z, 30);
  // The shadow distance follows the markers too: 40 with the glacier's, 0 in the belt.
  EXPECT_EQ(ShadowFollowScript::distanceX, 40);
  for (int i = 0; i < 3; ++i) EndLevel();  // the asteroid belt: water only
  EXPECT_FALSE(GameObject::Find("GradientBack")->GetComponent<SpriteRenderer>()->enabled());
  EXPECT_EQ(ShadowFollowScript::distanceX, 0);
}

// The backdrop's scene behind the gradients is each environment's own picture as the run
// enters its biome.
TEST_F(BiomeSequenceTest, TheBackdropSceneIsTheEnvironmentsOwn) {
  Start("ZONE03");
  // Fetched once and used again after EndLevel: the same object stays and changes its sprite.
  GameObject* scene = GameObject::Find("BackdropScene");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->GetComponent<SpriteRenderer>()->sprite(), "Backdrop_EnvScene_Glacier");
  EndLevel();
  EXPECT_EQ(scene->GetComponent<SpriteRenderer>()->sprite(),
            "Backdrop_" + BiomeScript::GetSceneNameFromEnum(level->currentZoneSceneEnum));
  // Needed beside the check above, which would also pass if the environment had not changed at
  // all.
  EXPECT_NE(scene->GetComponent<SpriteRenderer>()->sprite(), "Backdrop_EnvScene_Glacier");
}

// Each biome's backdrop shows: the gradients are drawn by their own shapes, in the colour of
// the biome's markers, and stay in view as the camera travels along the track.
TEST_F(BiomeSequenceTest, EachBiomesBackdropIsDrawnInItsColoursAndFollowsTheCamera) {
  const ShapeTable shapes = ShapeTable::Load(ShapeTable::DefaultPath());
  Start("ZONE03");  // the glacier, then the arcane halls
  std::vector<Color> colours;
  for (int biome = 0; biome < 2; ++biome) {
    // The first pass looks at the biome that Start brought up; the second moves on before looking.
    if (biome) EndLevel();
    for (const char* name : {"GradientWater", "GradientBack"}) {
      GameObject* gradient = GameObject::Find(name);
      ASSERT_NE(gradient, nullptr) << name;
      auto* sprite = gradient->GetComponent<SpriteRenderer>();
      EXPECT_TRUE(sprite->enabled()) << name;
      EXPECT_EQ(sprite->sprite(), name);
      EXPECT_TRUE(shapes.Find(sprite->sprite()).gradient) << name << " is drawn as a gradient";
    }
    // Copied while the biome is up, because the next one changes the backdrop's colour.
    colours.push_back(GameObject::Find("GradientBack")->GetComponent<SpriteRenderer>()->color());
  }
  EXPECT_NE(colours[0], colours[1]) << "two biomes, one backdrop";
  GameObject* rig = GameObject::Find("CameraParent");
  ASSERT_NE(rig, nullptr);
  GameObject* back = GameObject::Find("GradientBack");
  // The offset is compared rather than the position, so the test does not depend on where the run
  // has got to.
  const float offset = back->transform().position().x - rig->transform().position().x;
  rig->transform().SetPosition(rig->transform().position() + Vector3(300, 0, 0));
  // No frame is stepped after moving the rig, so the gradient has to follow at once. Its depth
  // must stay at 30, as the move was along x alone.
  EXPECT_FLOAT_EQ(back->transform().position().x - rig->transform().position().x, offset);
  EXPECT_FLOAT_EQ(back->transform().position().z, 30);
}

}  // namespace
