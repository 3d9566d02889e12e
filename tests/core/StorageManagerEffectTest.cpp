/*
 * Checks how StorageManager recycles particle effects in a headless scene. Each test plays the
 * Spark template through Play, advances time and looks at the copy's parent and active flag. A
 * playing copy sits under TMPObjects; when its duration is over it is switched off and moved to a
 * holder under the pool, where the next play picks it up. Without a pool it is destroyed instead.
 */
#include <gtest/gtest.h>

#include "core/StorageManager.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "run/WorldGenManager.h"
#include "support/HeadlessFixture.h"

namespace {

// A scene with a pool, the level's holder of temporary objects and a one-second effect.
class StorageManagerEffectTest : public HeadlessTest {
protected:
  // The one-second, non-looping duration is what the step lengths in the tests are measured
  // against.
  void SetUp() override {
    HeadlessTest::SetUp();
    poolObject = GameObject::Create("Pool");
    poolObject->AddComponent<StorageManager>();
    tmp = GameObject::Create("TMPObjects");
    GameObject* spark = Templates::CreateEmpty("Spark");
    effect = spark->AddComponent<ParticleSystem>();
    effect->main.duration = 1;
    effect->main.loop = false;
  }

  ParticleSystem* Play(float x = 0, float y = 0, float z = 0) {
    return StorageManager::ParticleInstantiate(effect, {x, y}, Quaternion::identity(), true, z);
  }
  // The holder is found by the template's name plus " Storage", and is null until the first copy
  // is made.
  GameObject* Holder() { return poolObject->FindChild("Spark Storage"); }

  GameObject* poolObject = nullptr;
  GameObject* tmp = nullptr;
  ParticleSystem* effect = nullptr;
};

TEST_F(StorageManagerEffectTest, FirstEffectIsParkedInItsNewHolderAfterPlayingAndReused) {
  ParticleSystem* first = Play(2, 3, -1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(Holder(), nullptr) << "the holder is made with the first copy";
  GameObject* object = first->gameObject();
  EXPECT_EQ(object->parent(), tmp);
  EXPECT_EQ(object->transform().position(), Vector3(2, 3, -1));
  EXPECT_TRUE(first->isPlaying());

  // 0.9 s is just short of the effect's second; the next 0.2 s brings it to 1.1 s.
  StepSeconds(0.9f);
  EXPECT_EQ(object->parent(), tmp);
  StepSeconds(0.2f);
  EXPECT_EQ(object->parent(), Holder());
  EXPECT_FALSE(object->activeSelf());

  ParticleSystem* second = Play(-4, 0, 5);
  EXPECT_EQ(second, first);
  EXPECT_TRUE(object->activeInHierarchy());
  EXPECT_EQ(object->parent(), tmp);
  EXPECT_EQ(object->transform().position(), Vector3(-4, 0, 5));
  EXPECT_TRUE(second->isPlaying());
}

TEST_F(StorageManagerEffectTest, EffectTimeIsGameTime) {
  ParticleSystem* spark = Play();
  // At scale 0.2, 2 s of stepping is 0.4 s for the effect, and 5.2 s in total is 1.04 s, just past
  // its end.
  Time::SetTimeScaleAndStep(0.2f, 0.01f);
  StepSeconds(2);
  EXPECT_TRUE(spark->gameObject()->activeSelf()) << "0.4 s of game time";
  StepSeconds(3.2f);
  EXPECT_FALSE(spark->gameObject()->activeSelf());
}

TEST_F(StorageManagerEffectTest, TemplateNamedAsACopyIsRenamedFirst) {
  effect->gameObject()->SetName("Spark(Clone)");
  Play();
  EXPECT_EQ(effect->gameObject()->name(), "Spark");
  EXPECT_NE(Holder(), nullptr);
}

TEST_F(StorageManagerEffectTest, EffectParkedEarlyAndReplayedIsNotCutShortByItsOldTimer) {
  ParticleSystem* spark = Play();
  StepSeconds(0.5f);
  // Parks the copy halfway, while the timer of its first play still has 0.5 s to run.
  StorageManager::NewDestroy(spark->gameObject(), 0);
  ASSERT_EQ(Play(), spark);
  // Now 1.2 s after the first play but only 0.7 s into the second. The next step makes that 1.1 s,
  // and the copy is parked.
  StepSeconds(0.7f);  // the first play's second is over
  EXPECT_TRUE(spark->gameObject()->activeInHierarchy());
  StepSeconds(0.4f);
  EXPECT_FALSE(spark->gameObject()->activeSelf());
}

TEST_F(StorageManagerEffectTest, WithoutAPoolTheEffectPlaysOnceAndGoes) {
  Destroy(poolObject);
  Step();
  ParticleSystem* spark = Play();
  ASSERT_NE(spark, nullptr);
  // The Ref turns false once the object is destroyed, which shows that the copy was not merely
  // parked.
  Ref<GameObject> object = spark->gameObject();
  EXPECT_TRUE(spark->isPlaying());
  StepSeconds(1.1f);
  EXPECT_FALSE(object);
}

}  // namespace
