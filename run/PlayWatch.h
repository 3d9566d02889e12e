// What happened in a run, watched frame by frame from outside the game's rules: enemies hurt
// and held by wells, link sets, enemy weapons fired (the pooled copies taken out, by name),
// elites and escorts acting or leaving, the drones' ultra beam striking, repair shields
// absorbing hits, radioactive drifters, debris, shootable weapons, the turret weapons' hits by
// weapon, and at the end the run's tally (hearts, globes, bosses, objectives met). The play
// tests and the scripted player's campaign read the same counters by name.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "combat/Enemy_Stat.h"
#include "platform/Object.h"
#include "platform/Ref.h"

class CorveitShield_OtherWeapon;
class Garbage_Stat;
class TargetableWeapon_Stat;
class GameObject;

class PlayWatch {
public:
  using Counters = std::map<std::string, int>;
  // The pooled objects the watch knows by name: the drones' ultra beam (a prefix of its
  // copies' names) and the beam that empties debris.
  static constexpr const char kUltraBeam[] = "DroneUltraBeam";
  static constexpr const char kDebrisBeam[] = "AbsorbBeam";

  PlayWatch();
  // Once a frame while the run plays.
  void Look();
  // Once the run is over (or stopped): the tally's counters join the watched ones.
  void Finish();

  Counters counters;

private:
  struct Elite {
    Enemy_Stat::EnemyTypeList kind;
    bool acted = false, killed = false, gone = false, active = false;
  };
  struct Spawn {
    bool counted = false;
  };

  void LookAtEnemies();
  void LookAtSpawnedObjects();
  void LookAtDrones();
  void LookAtShields();
  void LookAtRunObjects();
  void FinishRunObjects();

  // A component of an object (what GetComponent<T> answers), found once and again only once
  // the object's components change (GameObject::componentsStamp): the watch reads the same
  // few on the same objects look after look.
  struct Parts {
    uint64_t stamp = 0;
    unsigned known = 0;  // a bit per class asked
    Ref<Component> found[8] = {};
  };
  template <class T> T* Part(const GameObject& object);
  // The same, for several parts of one object: its entry looked up once.
  Parts& PartsOf(const GameObject& object);
  template <class T> T* Part(Parts& parts, const GameObject& object);

  std::map<std::string, long long> hitsAtStart_;
  // Objects are known by their handle (slot and generation), never by their address: an
  // object made where a destroyed one was is another object, and the counts stay the same
  // from one session to the next whatever the allocator does.
  using Key = uint64_t;
  static Key KeyOf(const Object& object) {
    return static_cast<Key>(object.HandleIndex()) << 32 | object.HandleGeneration();
  }
  std::unordered_map<Key, Parts> parts_;
  std::map<Key, float> shieldHitsLeft;
  std::map<Key, Spawn> spawns;
  std::vector<Key> activeSpecials;  // sorted
  // A placed object with what its components were when its stamp was taken.
  struct Placed {
    Ref<GameObject> object;
    uint64_t stamp = 0;
    Ref<TargetableWeapon_Stat> weapon{};
    Ref<Garbage_Stat> debris{};
  };
  std::vector<Placed> placed;
  // Objects under the run's holder that held neither, with their components' stamp then.
  std::unordered_map<Key, uint64_t> neither_;
  std::set<Key> placedSeen, shot, shotDown, emptied;
  std::map<Key, Elite> elites;
  std::unordered_set<Key> hurt, held;  // only counted
  // Pooled copies under the run's holder: the look that last saw each one out (looks counted
  // from 2, so that a copy never seen reads as out of the pool before).
  std::unordered_map<Key, uint64_t> lastSeenOut_;
  uint64_t look_ = 1;
  // Lists a look fills and empties again, kept to spare their allocations.
  std::vector<Key> scratch_;
  bool escaped = false;
};
