/*
 * Checks how scenes are loaded and unloaded over frames, what a failed load leaves behind, and how
 * a delayed destroy counts its time. The fixture registers two small scenes, each marked by one
 * named object, so finding that object tells whether its scene is in. Operations are polled, and
 * change state only when a frame is stepped.
 */
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "support/HeadlessFixture.h"

namespace {
class SceneTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // SetUp runs before each test, but the static makes the builders register once per process.
    static const bool registered = [] {
      SceneManager::RegisterBuilder("SceneTestMain", [](Scene&) { GameObject::Create("main"); });
      SceneManager::RegisterBuilder("EnvScene_Test", [](Scene&) { GameObject::Create("env"); });
      return true;
    }();
    (void)registered;
  }
};
}  // namespace

TEST_F(SceneTest, AdditiveLoadAndUnloadCompleteOverFramesAndArePolled) {
  Load("SceneTestMain");
  AsyncOperation load = SceneManager::LoadSceneAsync("EnvScene_Test");
  EXPECT_FALSE(load.isDone());
  EXPECT_EQ(GameObject::Find("env"), nullptr);
  Step();  // asked for between frames: complete at the end of the next one
  EXPECT_TRUE(load.isDone());
  EXPECT_NE(GameObject::Find("env"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "SceneTestMain");  // an added scene doesn't become active
  GameObject* made = GameObject::Create("made later");
  EXPECT_EQ(made->scene()->name(), "SceneTestMain");

  AsyncOperation unload = SceneManager::UnloadSceneAsync("EnvScene_Test");
  EXPECT_FALSE(unload.isDone());
  Step();
  EXPECT_TRUE(unload.isDone());
  EXPECT_EQ(GameObject::Find("env"), nullptr);
  EXPECT_NE(GameObject::Find("main"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsADiagnosticNotACrash) {
  EXPECT_EQ(SceneManager::LoadSceneNow("NoSuchScene"), nullptr);
  EXPECT_TRUE(log.Contains("scene 'NoSuchScene' couldn't be loaded"));
}

TEST_F(SceneTest, DelayedDestroyWaitsForScaledTime) {
  Ref<GameObject> go = GameObject::Create("doomed");
  Destroy(go.get(), 0.5f);
  StepSeconds(0.4f);
  EXPECT_TRUE(go);
  Time::SetTimeScale(0);
  StepSeconds(1.0f);
  EXPECT_TRUE(go);  // frozen with the game
  Time::SetTimeScale(1);
  // Game time is now 0.4 + 0 + 0.2 = 0.6 s, past the 0.5 s delay.
  StepSeconds(0.2f);
  EXPECT_FALSE(go);
}
