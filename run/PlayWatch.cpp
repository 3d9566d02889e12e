#include "run/PlayWatch.h"

#include <algorithm>
#include <cstdlib>
#include <type_traits>

#include "combat/CorveitShield_OtherWeapon.h"
#include "combat/Garbage_Stat.h"
#include "combat/OtherShip_ParticleSystem_OnCollide.h"
#include "combat/ParticleSystem_Otherweapon.h"
#include "combat/SpaceShipManager.h"
#include "combat/TargetableWeapon_Stat.h"
#include "combat/TurretProjectile.h"
#include "combat/WeaponFlak.h"
#include "platform/ComponentKinds.h"
#include "platform/GameObject.h"
#include "platform/ScratchLists.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/ActionTracker.h"
#include "run/ArcadeGameManager.h"
#include "run/WorldGenManager.h"

namespace {
// Whether an object holds a shootable weapon or debris (bit 0, bit 1), in one pass over its
// components.
unsigned PlacedKinds(const GameObject& object) {
  unsigned kinds = 0;
  object.ForEachComponent<Component>(
      [&](Component& c) { kinds |= ComponentKinds<TargetableWeapon_Stat, Garbage_Stat>::Of(c); });
  return kinds;
}
}  // namespace

namespace {
// The counters a look may raise every time, named once (a name built at each look would be
// a new string each time).
const std::string kLinkSetFrames = "frames with a link set";
const std::string kGunCollisions = "enemy gun collisions";
const std::string kHeldByAWell = "enemies held by a well";
const std::string kBeamCollisions = "special beam collisions";

// Whether `object` is `ancestor` or below it.
bool Below(const GameObject& object, const GameObject& ancestor) {
  for (const GameObject* at = &object; at; at = at->parent())
    if (at == &ancestor) return true;
  return false;
}

template <class T>
constexpr int PartIndex() {
  if constexpr (std::is_same_v<T, Enemy_Stat>) return 0;
  else if constexpr (std::is_same_v<T, Rigidbody2D>) return 1;
  else if constexpr (std::is_same_v<T, Animator>) return 2;
  else if constexpr (std::is_same_v<T, ParticleSystem_Otherweapon>) return 3;
  else static_assert(std::is_same_v<T, OtherShip_ParticleSystem_OnCollide>);
  return 4;
}
}  // namespace

PlayWatch::Parts& PlayWatch::PartsOf(const GameObject& object) {
  Parts& parts = parts_[KeyOf(object)];
  if (parts.stamp != object.componentsStamp()) parts = Parts{object.componentsStamp()};
  return parts;
}

template <class T>
T* PlayWatch::Part(const GameObject& object) {
  return Part<T>(PartsOf(object), object);
}

template <class T>
T* PlayWatch::Part(Parts& parts, const GameObject& object) {
  constexpr int index = PartIndex<T>();
  if (!(parts.known & 1u << index)) {
    parts.found[index] = object.GetComponent<T>();
    parts.known |= 1u << index;
  }
  return static_cast<T*>(parts.found[index].get());
}

PlayWatch::PlayWatch() : hitsAtStart_(TurretProjectile::Hits()) {}

void PlayWatch::Look() {
  LookAtEnemies();
  LookAtSpawnedObjects();
  LookAtDrones();
  LookAtShields();
  LookAtRunObjects();
  if (!WeaponFlak::linkedEnemies.empty()) ++counters[kLinkSetFrames];
  if (ArcadeGameManager* run = ArcadeGameManager::instance.get(); run && run->gamePhase == 3) escaped = true;
}

void PlayWatch::Finish() {
  ActionTracker* tally = ActionTracker::instance.get();
  if (!tally) return;
  counters["clickedHeart"] = tally->clickedHeart;
  counters["gatheredOre"] = tally->gatheredOre;
  counters["killedBoss"] = tally->killedBoss;
  counters["escapes"] = escaped && tally->killedBoss == 0 ? 1 : 0;
  if (ArcadeGameManager* run = ArcadeGameManager::instance.get())
    counters["final beam ends"] = run->endReason == "final-beam" ? 1 : 0;
  for (const auto& [enemy, seen] : elites) {
    if (seen.kind == Enemy_Stat::EnemyTypeList::EliteDrone_Add) {
      counters["escorts that fired"] += seen.acted;
      continue;
    }
    counters["elites that fired"] += seen.acted;
    counters["elites gone unkilled"] += seen.gone && !seen.killed;
  }
  counters["enemies hurt"] = static_cast<int>(hurt.size());
  // The turret weapons' hits in this run, by weapon.
  for (const auto& [weapon, hits] : TurretProjectile::Hits()) {
    const auto before = hitsAtStart_.find(weapon);
    const long long made = hits - (before == hitsAtStart_.end() ? 0 : before->second);
    if (made > 0) counters["hits by " + weapon] = made > 1 << 30 ? 1 << 30 : static_cast<int>(made);
  }
  FinishRunObjects();
  if (!tally->shouldLaunchCheck || !tally->currentGameObj) return;
  const std::vector<bool> passes = tally->PreviewChecks();
  for (size_t i = 0; i < passes.size() && i < tally->currentGameObj->size(); ++i)
    counters[(*tally->currentGameObj)[i].objName + " met"] = passes[i];
}

void PlayWatch::LookAtEnemies() {
  GameObject* holder = WorldGenManager::enemyList.get();
  for (auto& [enemy, seen] : elites) seen.active = false;
  for (size_t i = 0; holder && i < holder->childCount(); ++i) {
    GameObject* carrier = holder->GetChild(i);
    GameObject* ship = carrier->activeInHierarchy() && carrier->childCount() > 0 ? carrier->GetChild(0) : nullptr;
    Parts* parts = ship ? &PartsOf(*ship) : nullptr;
    auto* enemy = parts ? Part<Enemy_Stat>(*parts, *ship) : nullptr;
    if (!enemy) continue;
    if (enemy->lifePoints < enemy->maxLifePoints || enemy->isExploding) hurt.insert(KeyOf(*enemy));
    // The enemy's own object: its parts are the ship's.
    auto* body = Part<Rigidbody2D>(*parts, *ship);
    auto* animator = Part<Animator>(*parts, *ship);
    if (body && animator && !body->isKinematic() && !animator->enabled()) held.insert(KeyOf(*enemy));
    GameObject* weapon = !enemy->aux_Objects.empty() ? enemy->aux_Objects[0].get() : nullptr;
    if (auto* battery = weapon ? Part<ParticleSystem_Otherweapon>(*weapon) : nullptr)
      for (const Ref<ParticleSystem>& gun : battery->gunList)
        if (auto* hits = gun ? Part<OtherShip_ParticleSystem_OnCollide>(*gun->gameObject()) : nullptr)
          if (hits->numberOfCollision > 0) ++counters[kGunCollisions];
    const auto k = enemy->EnemyType;
    if (k < Enemy_Stat::EnemyTypeList::EliteBomb || k > Enemy_Stat::EnemyTypeList::EliteDPSMetter) continue;
    Elite& seen = elites.try_emplace(KeyOf(*enemy), Elite{k}).first->second;
    seen.active = true;
    seen.acted = seen.acted || enemy->isActionning;
    seen.killed = seen.killed || enemy->isExploding;
  }
  for (auto& [enemy, seen] : elites) seen.gone = seen.gone || !seen.active;
  counters[kHeldByAWell] = static_cast<int>(held.size());
}

// Pooled weapon copies under the run's holder, counted each time one is taken out.
void PlayWatch::LookAtSpawnedObjects() {
  // Each copy with the last look that saw it out: one taken out since the look before counts.
  // A look allocates nothing once every copy of the pool has been seen.
  ++look_;
  // The holder's children read in place: a look changes nothing, and runs in no object's
  // destruction, so no child it meets is one being destroyed.
  const GameObject* holder = WorldGenManager::TMPObjects();
  for (size_t i = 0; i < holder->childCount(); ++i) {
    const GameObject* child = holder->GetChild(i);
    if (!child->activeSelf()) continue;
    uint64_t& seen = lastSeenOut_[KeyOf(*child)];
    if (seen + 1 != look_) ++counters[child->name()];
    seen = look_;
  }
}

void PlayWatch::LookAtDrones() {
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  if (!ships) return;
  for (const auto* list : {&ships->droneAttackList, &ships->droneShieldList})
    for (const Ref<GameObject>& drone : *list) {
      for (size_t i = 0; drone && i < drone->childCount(); ++i) {
        GameObject* child = drone->GetChild(i);
        if (!child->activeInHierarchy()) continue;
        if (child->name().rfind(kUltraBeam, 0) == 0)
          if (auto* battery = Part<ParticleSystem_Otherweapon>(*child))
            for (const Ref<ParticleSystem>& gun : battery->gunList)
              if (auto* hits = gun ? Part<OtherShip_ParticleSystem_OnCollide>(*gun->gameObject()) : nullptr)
                counters[kBeamCollisions] += hits->numberOfCollision;
      }
    }
}

// A raised repair shield that has fewer hits left than a frame before absorbed one.
void PlayWatch::LookAtShields() {
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  if (!ships) return;
  for (const Ref<GameObject>& drone : ships->droneShieldList) {
    if (!drone) continue;
    // The drone's shields on active objects (what a search of its children finds); each
    // shield's count is its own, so their order does not matter.
    for (const Ref<CorveitShield_OtherWeapon>& awake : CorveitShield_OtherWeapon::AwakeShields()) {
      CorveitShield_OtherWeapon* shield = awake.get();
      if (!shield || !shield->gameObject()->activeInHierarchy() || !Below(*shield->gameObject(), *drone)) continue;
      const auto last = shieldHitsLeft.find(KeyOf(*shield));
      if (last != shieldHitsLeft.end() && shield->currentLifePoint < last->second) ++counters["shield hits absorbed"];
      shieldHitsLeft[KeyOf(*shield)] = shield->currentLifePoint;
    }
  }
}

// The radioactive drifters and the damage-measuring elites, counted per spawn (the pool
// hands the same ship out again), and the debris and shootable weapons placed in the biome.
void PlayWatch::LookAtRunObjects() {
  std::vector<Key>& now = scratch_;
  now.clear();
  // The drones move the enemy they take under their own holder.
  static ScratchLists<GameObject*> carrierLists;
  ScratchLists<GameObject*>::Lease lease(carrierLists);
  std::vector<GameObject*>& carriers = lease.list();
  for (GameObject* holder : {WorldGenManager::enemyList.get(), WorldGenManager::markedEnemyList.get()})
    for (size_t i = 0; holder && i < holder->childCount(); ++i) carriers.push_back(holder->GetChild(i));
  for (GameObject* carrier : carriers) {
    auto* enemy = carrier->activeInHierarchy() && carrier->childCount() > 0 ? Part<Enemy_Stat>(*carrier->GetChild(0)) : nullptr;
    if (!enemy) continue;
    const bool radioactive = enemy->EnemyType == Enemy_Stat::EnemyTypeList::Radioactive;
    const bool meter = enemy->EnemyType == Enemy_Stat::EnemyTypeList::EliteDPSMetter;
    if (!radioactive && !meter) continue;
    now.push_back(KeyOf(*enemy));
    Spawn& spawn = spawns[KeyOf(*enemy)];
    if (!std::binary_search(activeSpecials.begin(), activeSpecials.end(), KeyOf(*enemy))) spawn = Spawn{}, ++counters[radioactive ? "radioactive enemies met" : "damage-measuring elites met"];
    auto* animator = Part<Animator>(*enemy->gameObject());
    if (radioactive && !spawn.counted && animator && animator->GetCurrentStateName().rfind("Drift_", 0) == 0) {
      spawn.counted = true;
      ++counters["radioactive enemies drifting"];
    }
    if (meter && !spawn.counted && enemy->isActionning) {
      spawn.counted = true;
      ++counters["damage-measuring elites that fired"];
    }
  }
  // An enemy's carrier is under one holder only, so no key comes twice.
  std::sort(now.begin(), now.end());
  activeSpecials.swap(now);
  const GameObject* objects = WorldGenManager::TMPObjects();
  for (size_t i = 0; i < objects->childCount(); ++i) {
    GameObject* child = objects->GetChild(i);
    if (!child->activeSelf()) continue;
    // Most pooled copies are neither: each is looked over again only once its components change.
    const Key key = KeyOf(*child);
    uint64_t& neitherAt = neither_[key];
    if (neitherAt == child->componentsStamp() || placedSeen.count(key)) continue;
    if (PlacedKinds(*child) == 0) {
      neitherAt = child->componentsStamp();
      continue;
    }
    placedSeen.insert(key);
    placed.push_back(Placed{child});
  }
  for (Placed& p : placed) {
    GameObject* object = p.object.get();
    if (!object) continue;
    // Its components, looked up again only once they have changed.
    if (p.stamp != object->componentsStamp()) {
      p.stamp = object->componentsStamp();
      p.weapon = object->GetComponent<TargetableWeapon_Stat>();
      p.debris = object->GetComponent<Garbage_Stat>();
    }
    if (const TargetableWeapon_Stat* weapon = p.weapon.get()) {
      if (weapon->lifePoints < weapon->maxLifePoints || weapon->isExploding) shot.insert(KeyOf(*object));
      if (!object->activeSelf() && weapon->isExploding) shotDown.insert(KeyOf(*object));
    }
    if (const Garbage_Stat* debris = p.debris.get(); debris && !object->activeSelf() && debris->GarbageValue <= 0)
      emptied.insert(KeyOf(*object));
  }
}

void PlayWatch::FinishRunObjects() {
  counters["seconds measured by the damage meter"] = Enemy_Stat::averageSharedDPS > 0 ? Enemy_Stat::secondToDPS : 0;
  counters["debris touches"] = counters[kDebrisBeam];
  counters["debris emptied"] = static_cast<int>(emptied.size());
  counters["shootable weapons hit"] = static_cast<int>(shot.size());
  counters["shootable weapons shot down"] = static_cast<int>(shotDown.size());
  if (ArcadeGameManager* run = ArcadeGameManager::instance.get()) {
    const std::string line = run->ResultsLine();
    const size_t at = line.find(" resourcesB=");
    if (at != std::string::npos) counters["resourcesB in the results line"] = std::atoi(line.c_str() + at + 12);
  }
}
