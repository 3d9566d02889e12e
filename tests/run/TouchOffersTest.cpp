/*
 * The lists of touchable things that TouchOffers keeps up to date are compared with a fresh walk
 * of the loaded scenes, after each of a series of changes to the object tree. Both sides fill a
 * Found, and its three vectors must hold the same pointers in the same order. The changes build on
 * one another within a single scene, which is then loaded again twice to show that offers of the
 * replaced scenes are dropped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/Garbage_Stat.h"
#include "combat/MouseColliderEnemyScript.h"
#include "platform/ComponentCast.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "run/IngameLoots.h"
#include "run/TouchOffers.h"
#include "support/HeadlessFixture.h"

namespace {
// What a walk of every loaded scene's active objects finds, as the scripted player once
// searched: the order the kept lists must give.
TouchOffers::Found Walked() {
  TouchOffers::Found found;
  // Roots are taken in scene order and each is walked through its children, so the sequence of
  // results is part of what the kept lists must match.
  for (GameObject* root : AllLoadedRootObjects())
    root->ForEachComponentInChildren([&](Component& c) {
      if (auto* loot = ComponentCast<IngameLoots>(&c)) found.loots.push_back(loot);
      if (auto* debris = ComponentCast<Garbage_Stat>(&c)) found.debris.push_back(debris);
      if (auto* touch = ComponentCast<MouseColliderEnemyScript>(&c)) found.touches.push_back(touch);
    });
  return found;
}

class TouchOffersTest : public HeadlessTest {
protected:
  // Checks the kept lists against a walk, and that they hold something to compare.
  void ExpectAsWalked(const std::string& after) {
    // The trace adds the name of the change to a failure, as the same three comparisons run for
    // all of them.
    SCOPED_TRACE(after);
    TouchOffers::Found kept;
    TouchOffers::Collect(kept);
    const TouchOffers::Found walked = Walked();
    EXPECT_EQ(kept.loots, walked.loots);
    EXPECT_EQ(kept.debris, walked.debris);
    EXPECT_EQ(kept.touches, walked.touches);
  }
  static GameObject* Enemy(const std::string& name, GameObject* parent) {
    GameObject* carrier = GameObject::Create(name, parent);
    // The touch sits on a child and not on the carrier, so GetChild(0) of an enemy is its touch
    // object; the changes below rely on that.
    GameObject::Create(name + " touch", carrier)->AddComponent<MouseColliderEnemyScript>();
    return carrier;
  }
};
}  // namespace

TEST_F(TouchOffersTest, TheKeptOffersAreThoseAWalkFindsInItsOrderThroughEveryChange) {
  GameObject* holder = nullptr;
  GameObject* pool = nullptr;
  // The builder runs at each load and writes to the test's own locals, so holder and pool point
  // into the newest scene.
  SceneManager::RegisterBuilder("OffersScene", [&](Scene&) {
    holder = GameObject::Create("enemies");
    for (int i = 0; i < 4; ++i) Enemy("enemy " + std::to_string(i), holder);
    pool = GameObject::Create("pool");
    // The pool is switched off before anything is put in it, so its offers have never been awake
    // until a later change switches it on.
    pool->SetActive(false);
    GameObject::Create("pooled debris", pool)->AddComponent<Garbage_Stat>();
    Enemy("pooled enemy", pool);
    GameObject* loot = GameObject::Create("globe");
    loot->AddComponent<IngameLoots>();
    // A loot below another loot checks that the parent is listed before its child.
    GameObject::Create("globe's child", loot)->AddComponent<IngameLoots>();
  });
  Load("OffersScene");
  GameObject* kept = GameObject::Create("kept across loads");
  DontDestroyOnLoad(kept);
  kept->AddComponent<Garbage_Stat>();
  ExpectAsWalked("the scene's load");

  struct Change {
    const char* what;
    void (*apply)(GameObject* holder, GameObject* pool);
  };
  // Child indexes depend on the changes before them. Moving the fourth enemy first gives 3, 0, 1,
  // 2, so the next change switches off enemy 0; once the pooled enemy is put in front, index 2 is
  // enemy 0 again, and that one becomes a root.
  const Change changes[] = {
      {"an enemy moved first among its siblings", [](GameObject* h, GameObject*) { h->GetChild(3)->SetAsFirstSibling(); }},
      {"an enemy switched off", [](GameObject* h, GameObject*) { h->GetChild(1)->SetActive(false); }},
      {"the pool switched on (its offers wake)", [](GameObject*, GameObject* p) { p->SetActive(true); }},
      {"a pooled enemy moved under the holder, first",
       [](GameObject* h, GameObject* p) {
         // Index 0 in the pool is the debris, index 1 the enemy.
         GameObject* e = p->GetChild(1);
         e->SetParent(h);
         e->SetAsFirstSibling();
       }},
      {"an enemy made a root", [](GameObject* h, GameObject*) { h->GetChild(2)->SetParent(nullptr); }},
      {"two offers on one object, and one on its parent",
       [](GameObject* h, GameObject*) {
         GameObject* e = h->GetChild(0);
         e->AddComponent<Garbage_Stat>();
         e->GetChild(0)->AddComponent<IngameLoots>();
         // The touch object now carries a touch, a loot and a debris, while its parent holds
         // another debris that has to be listed before the child's.
         e->GetChild(0)->AddComponent<Garbage_Stat>();
       }},
      {"a copy of the holder", [](GameObject* h, GameObject*) { Instantiate(h); }},
      {"an enemy destroyed", [](GameObject* h, GameObject*) { Destroy(h->GetChild(1)); }},
      {"an enemy's touch destroyed alone", [](GameObject* h, GameObject*) {
         // Only the component goes: the object stays, and its loot and debris must still be
         // listed.
         Destroy(h->GetChild(0)->GetChild(0)->GetComponent<MouseColliderEnemyScript>());
       }},
      {"an enemy made and destroyed in one frame",
       [](GameObject* h, GameObject*) { Destroy(Enemy("short-lived", h)); }},
      {"the pool switched off again", [](GameObject*, GameObject* p) { p->SetActive(false); }},
  };
  for (const Change& change : changes) {
    change.apply(holder, pool);
    // Checking before and after a frame catches lists that are right only once a frame has passed,
    // or only until then.
    ExpectAsWalked(std::string(change.what) + ", at once");
    Step();
    ExpectAsWalked(std::string(change.what) + ", a frame later");
  }
  // Two empty lists would also agree, so there must still be touches left to compare.
  EXPECT_FALSE(Walked().touches.empty());

  // The scene loaded again, twice: only the new scene's offers and the kept one are listed, and
  // the destroyed ones are no longer kept.
  for (int load = 0; load < 2; ++load) {
    Load("OffersScene");
    Step();
    ExpectAsWalked("the scene loaded again");
  }
  TouchOffers::Found now;
  TouchOffers::Collect(now);
  EXPECT_EQ(now.debris.size(), 1u);  // the kept one; the pool's sleeps
  // Offers that never woke, such as the pool's debris and enemy in the new scene, are not counted
  // among the kept.
  EXPECT_EQ(TouchOffers::KeptCount(), 4u + 2u + 1u);  // the enemies, the globes, the kept debris
}
