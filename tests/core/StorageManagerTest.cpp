/*
 * Spawns and despawns copies of one template through a pool and reads the scene tree to see where
 * each copy went. NewInstantiate hands out a parked copy or makes a new one, and NewDestroy
 * switches a copy off and moves it under a holder, a child of the pool object named after the
 * template with " Storage" added. Both are static and work with the pool in
 * StorageManager::instance, so the fixture makes a pool before any spawn. A delayed despawn waits
 * as a pending park, which the tests follow by stepping the engine and reading PendingParkCount.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/StorageManager.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "support/HeadlessFixture.h"

namespace {

// Counts its activations, so that a reused copy can be told from a new one.
class Marker : public Component {
  GAME_COMPONENT(Marker)
public:
  // A new active copy stands at 1 and each park and reuse adds one, so a count of 2 proves that
  // the same object was switched on twice.
  int enables = 0;
  void OnEnable() override { ++enables; }
};

class StorageManagerTest : public HeadlessTest {
protected:
  // The base fixture goes first because the objects made here need its engine. Adding the
  // StorageManager wakes it at once, so the static calls find a pool without a step in between.
  void SetUp() override {
    HeadlessTest::SetUp();
    poolObject = GameObject::Create("Pool");
    pool = poolObject->AddComponent<StorageManager>();
    holderOfShots = GameObject::Create("TMP");
    bullet = Templates::CreateEmpty("Bullet");
    bullet->AddComponent<Marker>();
  }

  // A null parent stands for holderOfShots, so this helper cannot spawn at the scene root. A test
  // that needs another rotation calls NewInstantiate itself.
  GameObject* Spawn(const Vector3& at = {}, GameObject* parent = nullptr) {
    return StorageManager::NewInstantiate(bullet, at, Quaternion::identity(), parent ? parent : holderOfShots);
  }
  // Looked up anew on every call, because a holder appears with the first despawn and can be
  // destroyed and made again during a test. Null means that there is none at the moment.
  GameObject* Holder(const std::string& poolName) { return poolObject->FindChild(poolName + " Storage"); }

  GameObject* poolObject = nullptr;
  StorageManager* pool = nullptr;
  GameObject* holderOfShots = nullptr;
  GameObject* bullet = nullptr;
};

TEST_F(StorageManagerTest, FirstSpawnIsANewCopyAndItsDespawnMakesTheHolder) {
  GameObject* shot = Spawn({1, 2, 0});
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->name(), "Bullet");
  EXPECT_TRUE(shot->activeInHierarchy());
  EXPECT_EQ(shot->parent(), holderOfShots);
  EXPECT_EQ(Holder("Bullet"), nullptr) << "no holder before the first despawn";

  // With a delay of 0 the copy is parked inside the call, so the checks follow without a step.
  StorageManager::NewDestroy(shot, 0);
  GameObject* holder = Holder("Bullet");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(shot->parent(), holder);
  EXPECT_FALSE(shot->activeSelf());

  GameObject* again = Spawn({5, -3, 0});
  EXPECT_EQ(again, shot);
  EXPECT_TRUE(again->activeInHierarchy());
  EXPECT_EQ(again->parent(), holderOfShots);
  EXPECT_EQ(again->transform().position(), Vector3(5, -3, 0));
  // One activation from the first spawn and one from the reuse.
  EXPECT_EQ(again->GetComponent<Marker>()->enables, 2);
  // Reuse moves the copy out of the holder, which stays behind empty for the next despawn.
  EXPECT_EQ(holder->childCount(), 0u);
}

TEST_F(StorageManagerTest, ReusesParkedCopiesInChildOrderThenMakesNewOnes) {
  GameObject* a = Spawn();
  GameObject* b = Spawn();
  ASSERT_NE(a, b);
  StorageManager::NewDestroy(a, 0);
  StorageManager::NewDestroy(b, 0);

  // The copy parked first is child 0 and goes out first. Once it has left, b has moved up to be
  // child 0 for the next spawn.
  EXPECT_EQ(Spawn(), a);
  EXPECT_EQ(Spawn(), b);
  // Both parked copies are out again, so the empty holder forces a new copy.
  GameObject* c = Spawn();
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  EXPECT_EQ(c->name(), "Bullet");
}

TEST_F(StorageManagerTest, ReusedCopyTakesTheWorldPlaceUnderItsNewParent) {
  GameObject* shot = Spawn();
  StorageManager::NewDestroy(shot, 0);
  GameObject* mover = GameObject::Create("Mover");
  mover->transform().SetPosition({10, 0, 0});
  const Quaternion turned = Quaternion::Euler(0, 0, 90);

  GameObject* again = StorageManager::NewInstantiate(bullet, {12, 1, 0}, turned, mover);
  EXPECT_EQ(again->parent(), mover);
  EXPECT_EQ(again->transform().position(), Vector3(12, 1, 0));
  // The place given to the spawn is a world position: 12 minus the mover's 10 leaves a local x of
  // 2. Had the values been used as local ones, the copy would stand at x = 22.
  EXPECT_EQ(again->transform().localPosition(), Vector3(2, 1, 0));
  // The dot product of two equal unit rotations is 1, and the tolerance takes up rounding.
  EXPECT_NEAR(Quaternion::Dot(again->transform().rotation(), turned), 1.0f, 1e-6f);
}

TEST_F(StorageManagerTest, DespawnDropsCloneFromTheNameAndParksUnderTheTemplatesHolder) {
  // A plain Instantiate goes past the pool, so the copy still carries the "(Clone)" mark that the
  // pool has to remove to find the right holder.
  GameObject* copy = Instantiate(bullet, holderOfShots);
  ASSERT_EQ(copy->name(), "Bullet(Clone)");
  StorageManager::NewDestroy(copy, 0);
  EXPECT_EQ(copy->name(), "Bullet");
  ASSERT_NE(Holder("Bullet"), nullptr);
  EXPECT_EQ(copy->parent(), Holder("Bullet"));
  // The pool goes by name and not by who made the copy, so one made outside it serves the next
  // spawn as well.
  EXPECT_EQ(Spawn(), copy);
}

// PoolName is static and works on the string alone, so this test needs neither the engine nor a
// pool.
TEST(StorageManagerPoolName, RemovesEveryCloneMark) {
  // The mark is removed wherever it stands and however often. One without its closing bracket is
  // left in the name, and a name made of the mark alone becomes empty.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Bullet", "Bullet"},
      {"Bullet(Clone)", "Bullet"},
      {"Bullet(Clone)(Clone)", "Bullet"},
      {"(Clone)Bul(Clone)let", "Bullet"},
      {"(Clone)", ""},
      {"Bullet(Clone", "Bullet(Clone"},
      {"", ""},
  };
  for (const auto& [name, poolName] : cases) EXPECT_EQ(StorageManager::PoolName(name), poolName) << name;
}

TEST_F(StorageManagerTest, DelayedParkCountsRealTimeAtAnyTimeScale) {
  GameObject* shot = Spawn({3, 0, 0});
  Time::SetTimeScaleAndStep(0.2f, 0.01f);
  StorageManager::NewDestroy(shot, 0.5f);
  EXPECT_EQ(pool->PendingParkCount(), 1u);

  StepSeconds(0.45f);
  EXPECT_TRUE(shot->activeInHierarchy()) << "stays active and in place while it waits";
  EXPECT_EQ(shot->parent(), holderOfShots);
  EXPECT_EQ(shot->transform().position(), Vector3(3, 0, 0));

  StepSeconds(0.1f);
  EXPECT_FALSE(shot->activeSelf());
  EXPECT_EQ(shot->parent(), Holder("Bullet"));
  // About 0.55 s of real time have passed, which is 0.11 s of game time at a scale of 0.2. A timer
  // on game time would still be far from its 0.5 s.
  EXPECT_LT(Time::time(), 0.2f) << "game time ran at a fifth of real time";
  EXPECT_EQ(pool->PendingParkCount(), 0u);
}

TEST_F(StorageManagerTest, DelayedParkWaitsAlsoWhileTimeIsFrozen) {
  GameObject* shot = Spawn();
  // At scale 0 game time stands still, so the park can come due by real time alone.
  Time::SetTimeScaleAndStep(0, 0);
  StorageManager::NewDestroy(shot, 0.25f);
  StepSeconds(0.3f);
  EXPECT_EQ(shot->parent(), Holder("Bullet"));
}

// A timer still waiting must not park a copy that has been parked by another call and
// handed out again since: it would pull a live rocket out of the fight.
TEST_F(StorageManagerTest, StaleDelayedParkLeavesAReusedCopyAlone) {
  GameObject* rocket = Spawn();
  StorageManager::NewDestroy(rocket, 0.5f);  // its timeout
  StepSeconds(0.1f);
  StorageManager::NewDestroy(rocket, 0);  // it hit something first
  // The immediate park also drops the timer that was waiting for the same copy. Otherwise that
  // timer would meet the copy again after its reuse.
  EXPECT_EQ(pool->PendingParkCount(), 0u);
  GameObject* next = Spawn({7, 0, 0});
  ASSERT_EQ(next, rocket);

  // Runs well past the 0.5 s at which the first request would have come due.
  StepSeconds(1.0f);
  EXPECT_TRUE(rocket->activeInHierarchy());
  EXPECT_EQ(rocket->parent(), holderOfShots);
  EXPECT_EQ(rocket->transform().position(), Vector3(7, 0, 0));
}

// A rocket's blast asks for its despawn again and again: the earliest deadline stands,
// whichever request made it.
TEST_F(StorageManagerTest, OfTwoDelayedParksTheEarlierDeadlineStands) {
  struct Case {
    float firstDelay;   // asked at 0 s
    float secondDelay;  // asked at 0.1 s
    float parkedAt;     // seconds after the first request
  };
  // The second deadline is 0.1 s plus its delay. The cases therefore compare 0.5 with 1.0, 1.0
  // with 0.4, and 0.5 with 0.5, which covers a later, an earlier and an equal second deadline.
  for (const Case& c : {Case{0.5f, 0.9f, 0.5f}, Case{1.0f, 0.3f, 0.4f}, Case{0.5f, 0.4f, 0.5f}}) {
    SCOPED_TRACE(testing::Message() << c.firstDelay << " then " << c.secondDelay);
    GameObject* shot = Spawn();
    StorageManager::NewDestroy(shot, c.firstDelay);
    StepSeconds(0.1f);
    StorageManager::NewDestroy(shot, c.secondDelay);
    // A repeated request shares the entry of the first one instead of adding a second timer for
    // the same copy.
    EXPECT_EQ(pool->PendingParkCount(), 1u);

    // The first 0.1 s has already run, so this stops 0.05 s before the deadline, and the next step
    // of 0.1 s ends 0.05 s after it. For a deadline of 0.5 s the checks fall at 0.45 s and 0.55 s.
    StepSeconds(c.parkedAt - 0.1f - 0.05f);
    EXPECT_TRUE(shot->activeInHierarchy()) << "parked too early";
    StepSeconds(0.1f);
    EXPECT_EQ(shot->parent(), Holder("Bullet")) << "the earliest deadline was pushed back";
    EXPECT_EQ(pool->PendingParkCount(), 0u);
  }
}

TEST_F(StorageManagerTest, DelayedParkOfADestroyedObjectDoesNothing) {
  GameObject* shot = Spawn();
  // A Ref turns empty when its object is destroyed, so the test can ask about the object without
  // using a dangling pointer.
  Ref<GameObject> ref = shot;
  StorageManager::NewDestroy(shot, 0.2f);
  Destroy(shot);
  // Destroy takes effect during a step, so the copy is gone well before its 0.2 s are over.
  Step();
  EXPECT_FALSE(ref);
  StepSeconds(0.3f);
  EXPECT_EQ(Holder("Bullet")->childCount(), 0u);
  EXPECT_EQ(pool->PendingParkCount(), 0u);
}

TEST_F(StorageManagerTest, DelayedParkOfAnObjectAlreadyInItsHolderLeavesItThere) {
  GameObject* a = Spawn();
  GameObject* b = Spawn();
  StorageManager::NewDestroy(a, 0);
  StorageManager::NewDestroy(b, 0);
  StorageManager::NewDestroy(a, 0.1f);
  StepSeconds(0.2f);
  GameObject* holder = Holder("Bullet");
  ASSERT_EQ(holder->childCount(), 2u);
  // Putting a under the holder again would make it the last child and change the order in which
  // copies are handed out.
  EXPECT_EQ(holder->GetChild(0), a) << "not moved behind b";
}

TEST_F(StorageManagerTest, HolderDestroyedBehindThePoolsBackIsMadeAgain) {
  GameObject* shot = Spawn();
  StorageManager::NewDestroy(shot, 0);
  Destroy(Holder("Bullet"));
  Step();
  // The dictionary still has the name, as at() would throw without it, but the reference stored
  // there is empty. The pool therefore has to test the reference and not just the key.
  EXPECT_FALSE(pool->storageDict.at("Bullet"));

  // The parked copy went away together with its holder, so this spawn makes a new one.
  GameObject* other = Spawn();
  StorageManager::NewDestroy(other, 0);
  ASSERT_NE(Holder("Bullet"), nullptr);
  EXPECT_EQ(other->parent(), Holder("Bullet"));
}

TEST_F(StorageManagerTest, RemoveStorageDestroysTheParkedCopiesAndForgetsTheName) {
  GameObject* shot = Spawn();
  Ref<GameObject> parked = shot;
  StorageManager::NewDestroy(shot, 0);
  Ref<GameObject> holder = Holder("Bullet");

  GameObject* liveCopy = Instantiate(bullet);  // "Bullet(Clone)" names the same pool
  StorageManager::RemoveStorage(liveCopy);
  // The name is forgotten during the call, while the holder and its parked copies disappear in the
  // step that follows.
  EXPECT_EQ(pool->storageDict.count("Bullet"), 0u);
  Step();
  EXPECT_FALSE(holder);
  EXPECT_FALSE(parked);
  // The object passed in serves to find the pool by name; it is neither renamed nor parked.
  EXPECT_EQ(liveCopy->name(), "Bullet(Clone)");

  GameObject* fresh = Spawn();
  EXPECT_TRUE(fresh->activeInHierarchy());
  EXPECT_FALSE(log.Contains("No storage"));
}

TEST_F(StorageManagerTest, RemoveStorageOfAnUnusedNameLogsBothDiagnostics) {
  // Nothing with this name was ever despawned, so the pool has no entry for it.
  GameObject* never = Templates::CreateEmpty("Never");
  StorageManager::RemoveStorage(never);
  EXPECT_TRUE(log.Contains("No storage found for:Never"));
  EXPECT_TRUE(log.Contains("No storage removed"));
}

TEST_F(StorageManagerTest, SecondPoolDestroysItsOwnObject) {
  GameObject* second = GameObject::Create("Pool2");
  Ref<GameObject> secondRef = second;
  second->AddComponent<StorageManager>();
  // The newcomer gives way with its whole object, and the instance stays with the pool that came
  // first.
  Step();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(StorageManager::instance.get(), pool);
}

TEST_F(StorageManagerTest, WithoutAPoolDespawnDestroysAndSpawnCopies) {
  GameObject* shot = Spawn();
  Ref<GameObject> ref = shot;
  Destroy(poolObject);
  Step();
  ASSERT_FALSE(StorageManager::instance);

  // Without a pool the despawn becomes a delayed destruction that keeps its 0.5 s: the object is
  // alive at 0.4 s and gone at 0.6 s.
  StorageManager::NewDestroy(shot, 0.5f);
  StepSeconds(0.4f);
  EXPECT_TRUE(ref);
  StepSeconds(0.2f);
  EXPECT_FALSE(ref);

  GameObject* copy = Spawn({1, 0, 0});
  ASSERT_NE(copy, nullptr);
  // The spawn removes the "(Clone)" mark even when there is no pool, so names look the same to
  // other code either way.
  EXPECT_EQ(copy->name(), "Bullet");
  EXPECT_TRUE(copy->activeInHierarchy());
}

TEST_F(StorageManagerTest, SceneLoadLosesThePoolAndItsHolders) {
  SceneManager::RegisterBuilder("PoolSceneB", [](Scene&) {});
  GameObject* shot = Spawn();
  StorageManager::NewDestroy(shot, 0);
  Ref<GameObject> parked = shot;
  // The pool is an ordinary object of its scene, so the change takes it away along with its
  // holders and everything parked in them.
  Load("PoolSceneB");
  EXPECT_FALSE(StorageManager::instance);
  EXPECT_FALSE(parked);
}

TEST_F(StorageManagerTest, SpawnOfAnInactiveTemplateIsActive) {
  bullet->SetActive(false);
  GameObject* shot = Spawn();
  EXPECT_TRUE(shot->activeInHierarchy());
  // A copy of an inactive template starts switched off, so the single activation counted here is
  // the one made by the spawn.
  EXPECT_EQ(shot->GetComponent<Marker>()->enables, 1);
}

}  // namespace
