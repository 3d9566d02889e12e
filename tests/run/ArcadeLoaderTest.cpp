#include <gtest/gtest.h>

#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/AudioManager.h"
#include "core/SavableManager.h"
#include "platform/GameObject.h"
#include "run/ArcadeGameManager.h"
#include "run/ArcadeLoader.h"
#include "support/HeadlessFixture.h"

namespace {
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
  Ref<GameObject> loading = loader->loadingScreenGO;
  Step();
  EXPECT_TRUE(loading->activeSelf());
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
