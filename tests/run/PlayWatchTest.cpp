// The play watch's memo of the components it reads on enemies, and its kept list of the debris and shootable weapons placed in a run: objects
// placed between two looks join it, and what an object holds is read again once its
// components change (one taken away, another given), never from what the list first saw.
#include <gtest/gtest.h>

#include "combat/CorveitShield_OtherWeapon.h"
#include "combat/Enemy_Stat.h"
#include "combat/Garbage_Stat.h"
#include "combat/SpaceShipManager.h"
#include "combat/TargetableWeapon_Stat.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/ActionTracker.h"
#include "run/PlayWatch.h"
#include "run/WorldGenManager.h"
#include "support/HeadlessFixture.h"

namespace {
class PlayWatchTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    GameObject::Create("ActionTracker")->AddComponent<ActionTracker>();
    holder = GameObject::Create("TMPObjects");  // where the biome places its objects
  }
  TargetableWeapon_Stat* PlaceWeapon(const char* name) {
    auto* weapon = GameObject::Create(name, holder)->AddComponent<TargetableWeapon_Stat>();
    weapon->SetMaxLifePoints(10);
    weapon->SetLifePoints(10);
    return weapon;
  }
  Garbage_Stat* PlaceDebris(GameObject* object, int value) {
    auto* debris = object->AddComponent<Garbage_Stat>();
    debris->GarbageValue = value;
    return debris;
  }
  GameObject* holder = nullptr;
};
}  // namespace

TEST_F(PlayWatchTest, ObjectsPlacedBetweenLooksAndTheirChangedComponentsAreCounted) {
  PlayWatch watch;
  watch.Look();
  // Placed after the first look: a weapon hit, a weapon shot down, debris emptied.
  TargetableWeapon_Stat* hit = PlaceWeapon("Hit");
  TargetableWeapon_Stat* downed = PlaceWeapon("Downed");
  GameObject* rock = GameObject::Create("Rock", holder);
  Garbage_Stat* debris = PlaceDebris(rock, 5);
  watch.Look();
  hit->SetLifePoints(4);
  downed->isExploding = true;
  downed->gameObject()->SetActive(false);
  watch.Look();

  // The rock's debris taken away: the list must not read the one it saw (ASan would see it).
  Destroy(debris);
  Step();
  rock->SetActive(false);
  watch.Look();
  // Debris given again, empty: read anew.
  rock->SetActive(true);
  PlaceDebris(rock, 0);
  rock->SetActive(false);
  watch.Look();
  // A weapon destroyed while in the list is passed over.
  TargetableWeapon_Stat* gone = PlaceWeapon("Gone");
  watch.Look();
  Destroy(gone->gameObject());
  Step();
  watch.Look();

  watch.Finish();
  EXPECT_EQ(watch.counters["shootable weapons hit"], 2);  // the hit one and the one shot down
  EXPECT_EQ(watch.counters["shootable weapons shot down"], 1);
  EXPECT_EQ(watch.counters["debris emptied"], 1);
}

TEST_F(PlayWatchTest, AnEnemysComponentsAreReadAgainOnceTheyChange) {
  // An enemy in its carrier under the run's holder: held by a well when its body moves freely
  // and its animator is stopped.
  GameObject* enemies = GameObject::Create("Enemies");
  WorldGenManager::enemyList = enemies;
  GameObject* ship = GameObject::Create("Ship", GameObject::Create("Carrier", enemies));
  ship->AddComponent<Rigidbody2D>();
  ship->AddComponent<Animator>();
  ship->AddComponent<Enemy_Stat>();
  PlayWatch watch;
  watch.Look();
  EXPECT_EQ(watch.counters["enemies held by a well"], 0);
  // Its animator taken away: the memo must not read the one it saw (ASan would see it).
  Destroy(ship->GetComponent<Animator>());
  Step();
  watch.Look();
  EXPECT_EQ(watch.counters["enemies held by a well"], 0);
  // Another given, stopped: read anew.
  ship->AddComponent<Animator>()->SetEnabled(false);
  watch.Look();
  EXPECT_EQ(watch.counters["enemies held by a well"], 1);
  WorldGenManager::enemyList = nullptr;
}

TEST_F(PlayWatchTest, AnObjectThatHeldNeitherIsWatchedOnceItIsGivenDebrisOrAWeapon) {
  PlayWatch watch;
  GameObject* rock = GameObject::Create("Rock", holder);
  GameObject* turret = GameObject::Create("Turret", holder);
  watch.Look();
  watch.Look();  // both seen holding neither, twice
  PlaceDebris(rock, 0);
  auto* weapon = turret->AddComponent<TargetableWeapon_Stat>();
  weapon->SetMaxLifePoints(10);
  weapon->SetLifePoints(3);
  watch.Look();
  rock->SetActive(false);
  watch.Look();
  watch.Finish();
  EXPECT_EQ(watch.counters["debris emptied"], 1);
  EXPECT_EQ(watch.counters["shootable weapons hit"], 1);
}

TEST_F(PlayWatchTest, AShieldDronesShieldsAreWatchedAsTheyComeAndGo) {
  // Hits are counted on a listed shield drone's shields on active objects only: not on a
  // switched-off one, not on another drone's, and a shield destroyed and made again is read
  // anew (its first look only notes its count).
  auto* ships = GameObject::Create("SpaceShipManager")->AddComponent<SpaceShipManager>();
  GameObject* drone = GameObject::Create("repair drone");
  GameObject* other = GameObject::Create("attack drone");
  ships->droneShieldList = {drone};
  auto shield = [](GameObject* parent, const char* name) {
    auto* s = GameObject::Create(name, parent)->AddComponent<CorveitShield_OtherWeapon>();
    s->currentLifePoint = 2;
    return s;
  };
  CorveitShield_OtherWeapon* main = shield(drone, "main shield");
  CorveitShield_OtherWeapon* sleeping = shield(GameObject::Create("holder", drone), "sleeping shield");
  sleeping->gameObject()->parent()->SetActive(false);
  CorveitShield_OtherWeapon* elsewhere = shield(other, "other shield");
  PlayWatch watch;
  watch.Look();
  main->currentLifePoint = 1;
  sleeping->currentLifePoint = 1;
  elsewhere->currentLifePoint = 1;
  watch.Look();  // one hit
  Destroy(main->gameObject());
  Step();
  CorveitShield_OtherWeapon* again = shield(drone, "new shield");
  watch.Look();  // first seen
  again->currentLifePoint = 0;
  sleeping->gameObject()->parent()->SetActive(true);
  watch.Look();  // a hit on the new one; the woken one only noted
  sleeping->currentLifePoint = 0;
  watch.Look();  // and one on it
  EXPECT_EQ(watch.counters["shield hits absorbed"], 3);
}

TEST_F(PlayWatchTest, APooledCopyCountsEachTimeItIsTakenOutBetweenLooks) {
  // Copies under the run's holder: out at the first look, put back and out again, out across
  // several looks (once), put back and out again between two looks (unseen back: once).
  PlayWatch watch;
  GameObject* bolt = GameObject::Create("Bolt", holder);
  GameObject* mine = GameObject::Create("Mine", holder);
  mine->SetActive(false);
  watch.Look();
  watch.Look();
  bolt->SetActive(false);
  mine->SetActive(true);
  watch.Look();
  bolt->SetActive(true);
  watch.Look();
  mine->SetActive(false);
  mine->SetActive(true);
  watch.Look();
  GameObject* late = GameObject::Create("Bolt", holder);
  watch.Look();
  late->SetActive(false);
  watch.Look();
  watch.Look();
  late->SetActive(true);
  watch.Look();
  EXPECT_EQ(watch.counters["Bolt"], 4);
  EXPECT_EQ(watch.counters["Mine"], 1);
}
