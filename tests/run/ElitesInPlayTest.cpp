// Elites, their escorts and marked enemies in an autoplayed run: they fire at the ship and,
// when not killed, fly off and go back to the pool.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "combat/Enemy_Stat.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "run/PlayFixture.h"

namespace {

using Kind = Enemy_Stat::EnemyTypeList;

// The range test leans on the declaration order of EnemyTypeList: a kind placed between EliteBomb
// and EliteDPSMetter is watched too. Marked is tested apart, and the drone test needs
// EliteDrone_Add to pass here.
bool IsEliteOrEscort(Kind k) {
  return (k >= Kind::EliteBomb && k <= Kind::EliteDPSMetter) || k == Kind::Marked;
}

// What became of every elite, escort and marked enemy seen in a run.
struct EliteWatch {
  struct Seen {
    Ref<Enemy_Stat> enemy;
    Kind kind = Kind::Normal;
    double since = 0;
    bool acted = false;
    bool gone = false;
    bool killed = false;
    double stayed = 0;
  };
  // Keyed by the pooled object's address. An entry is erased when its enemy goes inactive, so a
  // copy that comes out of the pool again starts a new record instead of adding to the old one.
  std::map<Enemy_Stat*, Seen> current;  // the pooled copies active now
  std::vector<Seen> done;

  // Works in two passes: the first updates a record for each watched enemy that is active, the
  // second moves the records of those no longer active from current to done.
  void Look() {
    GameObject* holder = WorldGenManager::enemyList.get();
    std::set<Enemy_Stat*> active;
    for (size_t i = 0; holder && i < holder->childCount(); ++i) {
      GameObject* carrier = holder->GetChild(i);
      if (!carrier->activeInHierarchy() || carrier->childCount() == 0) continue;
      auto* enemy = carrier->GetChild(0)->GetComponent<Enemy_Stat>();
      if (!enemy || !IsEliteOrEscort(enemy->EnemyType)) continue;
      active.insert(enemy);
      // The lookup creates an empty record for a newcomer, and its null enemy marks the first
      // sight, when kind and start time are taken once.
      Seen& s = current[enemy];
      if (!s.enemy) {
        s.enemy = enemy;
        s.kind = enemy->EnemyType;
        s.since = Time::timePrecise();
      }
      // Both flags are latched, since a later look may find them lowered again.
      s.acted = s.acted || enemy->isActionning;
      s.killed = s.killed || enemy->isExploding;
    }
    for (auto it = current.begin(); it != current.end();) {
      if (active.count(it->first)) {
        ++it;
        continue;
      }
      it->second.gone = true;
      it->second.stayed = Time::timePrecise() - it->second.since;
      done.push_back(it->second);
      it = current.erase(it);
    }
  }
};

class ElitesInPlayTest : public PlayTest {
protected:
  // Plays `mission` for `seconds`: what each elite, escort or marked enemy did, by kind.
  EliteWatch PlayAndWatch(const std::string& mission, double seconds, std::vector<int> elites = {0, 1, 2, 3, 4, 5, 6}) {
    Save save;
    save.elites = std::move(elites);
    PrepareSave(save);
    EliteWatch watch;
    if (!Start(mission)) {
      // The failure is recorded without leaving the test, and the empty watch returned then fails
      // the callers' minimum counts as well.
      ADD_FAILURE() << mission << " did not start";
      return watch;
    }
    Play(seconds, [&] { watch.Look(); });
    return watch;
  }
};

TEST_F(ElitesInPlayTest, ElitesFireAndLeaveWhenNotKilled) {
  const EliteWatch watch = PlayAndWatch("ZONE02", 150);
  int elites = 0, acted = 0, leftAlive = 0;
  for (const EliteWatch::Seen& s : watch.done) {
    EXPECT_LT(s.stayed, 20) << "an enemy of kind " << static_cast<int>(s.kind) << " stayed " << s.stayed << " s";
    // Escorts are held to the time limit above but stay out of the elite counts; the next test
    // counts them.
    if (s.kind == Kind::EliteDrone_Add) continue;
    ++elites;
    acted += s.acted;
    leftAlive += !s.killed;
  }
  // Enemies still active at the end never reached done, so their time so far is checked here.
  for (const auto& [enemy, s] : watch.current)
    EXPECT_LT(Time::timePrecise() - s.since, 20) << "an enemy of kind " << static_cast<int>(s.kind) << " still hovers";
  EXPECT_GE(elites, 2);
  EXPECT_EQ(acted, elites) << "every elite fired";
  EXPECT_GE(leftAlive, 1) << "an unkilled elite flew off";
}

TEST_F(ElitesInPlayTest, TheDroneElitesEscortsFireAndLeaveWhenNotKilled) {
  // With one elite kind in the save, the escorts that the default list would mix with other elites
  // come often enough to count.
  const EliteWatch watch = PlayAndWatch("ZONE02", 150, {4});  // the drone elite only
  int escorts = 0, acted = 0;
  for (const EliteWatch::Seen& s : watch.done) {
    if (s.kind != Kind::EliteDrone_Add) continue;
    ++escorts;
    acted += s.acted;
    EXPECT_LT(s.stayed, 20);
  }
  for (const auto& [enemy, s] : watch.current) EXPECT_LT(Time::timePrecise() - s.since, 20);
  EXPECT_GE(escorts, 4) << "a drone elite comes with four escorts";
  EXPECT_EQ(acted, escorts) << "every escort fired";
}

TEST_F(ElitesInPlayTest, TheMarkedEnemyFiresAndLeavesWhenNotKilled) {
  const EliteWatch watch = PlayAndWatch("YIR01", 250);
  int marked = 0, acted = 0;
  for (const EliteWatch::Seen& s : watch.done)
    if (s.kind == Kind::Marked) {
      ++marked;
      acted += s.acted;
      EXPECT_LT(s.stayed, 31);
    }
  for (const auto& [enemy, s] : watch.current) EXPECT_LT(Time::timePrecise() - s.since, 31);
  EXPECT_GE(marked, 1);
  EXPECT_EQ(acted, marked);
}

}  // namespace
