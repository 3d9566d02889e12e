// Play coverage: the authored missions played headless by the scripted finger from prepared
// saves, the ship kept alive, and for each behaviour of the table the counter that shows it
// happened in play. One play per mission and save; each row of the table names its
// behaviour, the mission, the save and the counter observed, with its least value.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "combat/CorveitShield_OtherWeapon.h"
#include "combat/Enemy_Stat.h"
#include "combat/Garbage_Stat.h"
#include "combat/TargetableWeapon_Stat.h"
#include "combat/OtherShip_ParticleSystem_OnCollide.h"
#include "combat/ParticleSystem_Otherweapon.h"
#include "combat/WeaponFlak.h"
#include "content/DroneContent.h"
#include "content/EnemyWeaponContent.h"
#include "content/RunObjectContent.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/ActionTracker.h"
#include "run/PlayFixture.h"

namespace {

using Counters = std::map<std::string, int>;

// The saves the table plays with.
enum class SaveKind { Strong, Gunnery, DroneElite, Unarmed, DamageElites, HealElite, Seasoned };

PlayTest::Save SaveOf(SaveKind kind) {
  PlayTest::Save save;
  if (kind == SaveKind::Gunnery) save.weapons = {"Fuser", "Cluster", "Gravity", "Flak"};
  if (kind == SaveKind::DroneElite) save.elites = {4};  // the drone elite: its tether and escorts
  // The damage elite (its beam) and the damage-measuring one; the healer.
  if (kind == SaveKind::DamageElites) save.elites = {3};
  if (kind == SaveKind::HealElite) save.elites = {5};
  // What a player has bought by the time it tries the harder missions: its guns' levels.
  if (kind == SaveKind::Seasoned) save.talents = {{"AUTO", 8}, {"LASE", 8}, {"MISS", 8}, {"GAMM", 8}, {"CRIT", 5}};
  if (kind == SaveKind::Unarmed) {
    save.weapons = {"None"};
    save.attackDrones = save.repairDrones = 0;
  }
  return save;
}

struct Row {
  const char* behaviour;
  const char* mission;
  SaveKind save;
  const char* counter;
  int atLeast;
};

// The table: what must happen in play, where, and what shows it.
const Row kTable[] = {
    {"turret weapons hit (Bolter, Laser, Rocket, Beam)", "ZONE02", SaveKind::Strong, "enemies hurt", 20},
    {"turret weapons hit (Fuser, Cluster)", "ZONE02", SaveKind::Gunnery, "enemies hurt", 20},
    {"gravity wells hold enemies", "ZONE02", SaveKind::Gunnery, "enemies held by a well", 1},
    {"the linker links enemies", "ZONE02", SaveKind::Gunnery, "frames with a link set", 1},
    {"enemy guns fire", "ZONE02", SaveKind::Strong, "enemy gun collisions", 1},
    {"enemy lasers fire", "ZONE03", SaveKind::Strong, EnemyWeaponContent::kLaser, 1},
    {"enemy missiles fire", "ZONE03", SaveKind::Strong, EnemyWeaponContent::kMissile, 1},
    {"enemy beams fire", "ZONE02", SaveKind::DamageElites, EnemyWeaponContent::kBeam, 1},
    {"enemy heals fire", "ZONE02", SaveKind::HealElite, EnemyWeaponContent::kHealCircle, 1},
    {"enemy tethers fire", "ZONE02", SaveKind::DroneElite, EnemyWeaponContent::kTether, 1},
    {"enemy mines are dropped", "ZONE02", SaveKind::Strong, EnemyWeaponContent::kMine, 1},
    {"elites act", "ZONE02", SaveKind::Strong, "elites that fired", 2},
    {"unkilled elites leave", "ZONE02", SaveKind::Strong, "elites gone unkilled", 1},
    {"escorts act", "ZONE02", SaveKind::DroneElite, "escorts that fired", 1},
    {"the special beam strikes", "ZONE02", SaveKind::Strong, "special beam collisions", 1},
    {"repair shields absorb hits", "ZONE02", SaveKind::Strong, "shield hits absorbed", 1},
    {"hearts are collected", "ZONE02", SaveKind::Strong, "clickedHeart", 2},
    {"mission globes are collected", "YIR02", SaveKind::Strong, "gatheredOre", 2},
    {"a boss is beaten by its parts", "YIR06", SaveKind::Strong, "killedBoss", 1},
    {"a boss escapes", "YIR06", SaveKind::Unarmed, "escapes", 1},
    {"a boss ends the run by its final beam", "ZONE01", SaveKind::Unarmed, "final beam ends", 1},
    {"OBJ_FINISH_ZONE", "ZONE01", SaveKind::Strong, "OBJ_FINISH_ZONE met", 1},
    {"OBJ_KILL_ONE_MARKED", "ZONE01", SaveKind::Strong, "OBJ_KILL_ONE_MARKED met", 1},
    {"OBJ_KILL_HALF", "ZONE01", SaveKind::Strong, "OBJ_KILL_HALF met", 1},
    {"OBJ_KILL_MARKED", "YIR01", SaveKind::Strong, "OBJ_KILL_MARKED met", 1},
    {"OBJ_KILL_ENEMIES", "YIR01", SaveKind::Strong, "OBJ_KILL_ENEMIES met", 1},
    {"OBJ_KILL_MARKED (the harder variant)", "YIR01BIS", SaveKind::Seasoned, "OBJ_KILL_MARKED met", 1},
    {"OBJ_COLLECT_ORES", "YIR02", SaveKind::Strong, "OBJ_COLLECT_ORES met", 1},
    {"OBJ_WALL_TURRETS", "YIR03", SaveKind::Strong, "OBJ_WALL_TURRETS met", 1},
    {"OBJ_TURRET_LINES", "YIR03", SaveKind::Strong, "OBJ_TURRET_LINES met", 1},
    {"OBJ_KILL_ALL", "YIR03", SaveKind::Strong, "OBJ_KILL_ALL met", 1},
    {"OBJ_MINIBOSS", "YIR04", SaveKind::Strong, "OBJ_MINIBOSS met", 1},
    {"OBJ_VALIDATED_PHASES", "YIR04", SaveKind::Strong, "OBJ_VALIDATED_PHASES met", 1},
    {"OBJ_RADIOACTIVE", "YIR05", SaveKind::Strong, "OBJ_RADIOACTIVE met", 1},
    {"OBJ_BOSS", "YIR06", SaveKind::Strong, "OBJ_BOSS met", 1},
    {"OBJ_TURRET_FIELD", "YIR06", SaveKind::Strong, "OBJ_TURRET_FIELD met", 1},
    {"OBJ_TURRET_LINES_WIDE", "YIR06", SaveKind::Strong, "OBJ_TURRET_LINES_WIDE met", 1},
    {"OBJ_DISTANCE", "INFINITY", SaveKind::Strong, "OBJ_DISTANCE met", 1},
    {"OBJ_TUTORIAL", "TUTORIAL", SaveKind::Strong, "OBJ_TUTORIAL met", 1},
    // The radioactive mission's drifters, the damage-measuring elite, debris and shootable
    // weapons placed along each biome, and the currency B their debris pays.
    {"radioactive enemies are met", "YIR05", SaveKind::Strong, "radioactive enemies met", 3},
    {"radioactive enemies drift on a random path", "YIR05", SaveKind::Strong, "radioactive enemies drifting", 1},
    {"the damage-measuring elite acts", "ZONE02", SaveKind::DamageElites, "damage-measuring elites that fired", 1},
    {"the damage-measuring elite measures", "ZONE02", SaveKind::DamageElites, "seconds measured by the damage meter", 1},
    {"debris is collected", "YIR05", SaveKind::Strong, "debris touches", 2},
    {"debris is emptied", "YIR05", SaveKind::Strong, "debris emptied", 2},
    {"shootable weapons are shot", "YIR05", SaveKind::Strong, "shootable weapons hit", 1},
    {"shootable weapons are shot down", "YIR05", SaveKind::Strong, "shootable weapons shot down", 1},
    {"currency B is earned", "YIR05", SaveKind::Strong, "resourcesB in the results line", 1},
};

struct PlaySpec {
  const char* mission;
  SaveKind save;
};

void PrintTo(const PlaySpec& p, std::ostream* out) { *out << p.mission << " save " << static_cast<int>(p.save); }

std::vector<PlaySpec> Plays() {
  std::vector<PlaySpec> plays;
  for (const Row& r : kTable) {
    bool known = false;
    for (const PlaySpec& p : plays) known = known || (std::string(p.mission) == r.mission && p.save == r.save);
    if (!known) plays.push_back({r.mission, r.save});
  }
  return plays;
}

// Watches a run frame by frame and keeps the table's counters.
class CoverageWatch {
public:
  void Look() {
    LookAtEnemies();
    LookAtSpawnedObjects();
    LookAtDrones();
    LookAtShields();
    LookAtRunObjects();
    if (!WeaponFlak::linkedEnemies.empty()) ++counters["frames with a link set"];
    if (ArcadeGameManager* run = ArcadeGameManager::instance.get(); run && run->gamePhase == 3) escaped = true;
  }

  void Finish() {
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
    FinishRunObjects();
    if (!tally->shouldLaunchCheck || !tally->currentGameObj) return;
    const std::vector<bool> passes = tally->PreviewChecks();
    for (size_t i = 0; i < passes.size() && i < tally->currentGameObj->size(); ++i)
      counters[(*tally->currentGameObj)[i].objName + " met"] = passes[i];
  }

  Counters counters;

private:
  struct Elite {
    Enemy_Stat::EnemyTypeList kind;
    bool acted = false, killed = false, gone = false, active = false;
  };

  void LookAtEnemies() {
    GameObject* holder = WorldGenManager::enemyList.get();
    for (auto& [enemy, seen] : elites) seen.active = false;
    for (size_t i = 0; holder && i < holder->childCount(); ++i) {
      GameObject* carrier = holder->GetChild(i);
      auto* enemy = carrier->activeInHierarchy() && carrier->childCount() > 0 ? carrier->GetChild(0)->GetComponent<Enemy_Stat>() : nullptr;
      if (!enemy) continue;
      if (enemy->lifePoints < enemy->maxLifePoints || enemy->isExploding) hurt.insert(enemy);
      auto* body = enemy->GetComponent<Rigidbody2D>();
      auto* animator = enemy->GetComponent<Animator>();
      if (body && animator && !body->isKinematic() && !animator->enabled()) held.insert(enemy);
      GameObject* weapon = !enemy->aux_Objects.empty() ? enemy->aux_Objects[0].get() : nullptr;
      if (auto* battery = weapon ? weapon->GetComponent<ParticleSystem_Otherweapon>() : nullptr)
        for (const Ref<ParticleSystem>& gun : battery->gunList)
          if (auto* hits = gun ? gun->GetComponent<OtherShip_ParticleSystem_OnCollide>() : nullptr)
            if (hits->numberOfCollision > 0) ++counters["enemy gun collisions"];
      const auto k = enemy->EnemyType;
      if (k < Enemy_Stat::EnemyTypeList::EliteBomb || k > Enemy_Stat::EnemyTypeList::EliteDPSMetter) continue;
      Elite& seen = elites.try_emplace(enemy, Elite{k}).first->second;
      seen.active = true;
      seen.acted = seen.acted || enemy->isActionning;
      seen.killed = seen.killed || enemy->isExploding;
    }
    for (auto& [enemy, seen] : elites) seen.gone = seen.gone || !seen.active;
    counters["enemies held by a well"] = static_cast<int>(held.size());
  }

  // Pooled weapon copies under the run's holder, counted each time one is taken out.
  void LookAtSpawnedObjects() {
    std::set<GameObject*> now;
    for (GameObject* child : WorldGenManager::TMPObjects()->Children())
      if (child->activeSelf()) now.insert(child);
    for (GameObject* object : now)
      if (!active.count(object)) ++counters[object->name()];
    active = std::move(now);
  }

  void LookAtDrones() {
    SpaceShipManager* ships = SpaceShipManager::instance.get();
    if (!ships) return;
    for (const auto* list : {&ships->droneAttackList, &ships->droneShieldList})
      for (const Ref<GameObject>& drone : *list) {
        for (size_t i = 0; drone && i < drone->childCount(); ++i) {
          GameObject* child = drone->GetChild(i);
          if (!child->activeInHierarchy()) continue;
          if (child->name().rfind(DroneContent::kBeam, 0) == 0)
            if (auto* battery = child->GetComponent<ParticleSystem_Otherweapon>())
              for (const Ref<ParticleSystem>& gun : battery->gunList)
                if (auto* hits = gun ? gun->GetComponent<OtherShip_ParticleSystem_OnCollide>() : nullptr)
                  counters["special beam collisions"] += hits->numberOfCollision;
        }
      }
  }

  // A raised repair shield that has fewer hits left than a frame before absorbed one.
  void LookAtShields() {
    SpaceShipManager* ships = SpaceShipManager::instance.get();
    if (!ships) return;
    for (const Ref<GameObject>& drone : ships->droneShieldList) {
      if (!drone) continue;
      for (CorveitShield_OtherWeapon* shield : drone->GetComponentsInChildren<CorveitShield_OtherWeapon>()) {
        const auto last = shieldHitsLeft.find(shield);
        if (last != shieldHitsLeft.end() && shield->currentLifePoint < last->second) ++counters["shield hits absorbed"];
        shieldHitsLeft[shield] = shield->currentLifePoint;
      }
    }
  }

  std::map<CorveitShield_OtherWeapon*, float> shieldHitsLeft;
  // The radioactive drifters and the damage-measuring elites, counted per spawn (the pool
  // hands the same ship out again), and the debris and shootable weapons placed in the biome.
  void LookAtRunObjects() {
    std::set<Enemy_Stat*> now;
    // The drones move the enemy they take under their own holder.
    std::vector<GameObject*> carriers;
    for (GameObject* holder : {WorldGenManager::enemyList.get(), WorldGenManager::markedEnemyList.get()})
      for (size_t i = 0; holder && i < holder->childCount(); ++i) carriers.push_back(holder->GetChild(i));
    for (GameObject* carrier : carriers) {
      auto* enemy = carrier->activeInHierarchy() && carrier->childCount() > 0 ? carrier->GetChild(0)->GetComponent<Enemy_Stat>() : nullptr;
      if (!enemy) continue;
      const bool radioactive = enemy->EnemyType == Enemy_Stat::EnemyTypeList::Radioactive;
      const bool meter = enemy->EnemyType == Enemy_Stat::EnemyTypeList::EliteDPSMetter;
      if (!radioactive && !meter) continue;
      now.insert(enemy);
      Spawn& spawn = spawns[enemy];
      if (!activeSpecials.count(enemy)) spawn = Spawn{}, ++counters[radioactive ? "radioactive enemies met" : "damage-measuring elites met"];
      auto* animator = enemy->GetComponent<Animator>();
      if (radioactive && !spawn.counted && animator && animator->GetCurrentStateName().rfind("Drift_", 0) == 0) {
        spawn.counted = true;
        ++counters["radioactive enemies drifting"];
      }
      if (meter && !spawn.counted && enemy->isActionning) {
        spawn.counted = true;
        ++counters["damage-measuring elites that fired"];
      }
    }
    activeSpecials = std::move(now);
    for (GameObject* child : WorldGenManager::TMPObjects()->Children())
      if (child->activeSelf() && (child->GetComponent<TargetableWeapon_Stat>() || child->GetComponent<Garbage_Stat>()))
        if (placedSeen.insert(child).second) placed.push_back(child);
    for (const Ref<GameObject>& object : placed) {
      if (!object) continue;
      if (auto* weapon = object->GetComponent<TargetableWeapon_Stat>()) {
        if (weapon->lifePoints < weapon->maxLifePoints || weapon->isExploding) shot.insert(object.get());
        if (!object->activeSelf() && weapon->isExploding) shotDown.insert(object.get());
      }
      if (auto* debris = object->GetComponent<Garbage_Stat>(); debris && !object->activeSelf() && debris->GarbageValue <= 0)
        emptied.insert(object.get());
    }
  }

  void FinishRunObjects() {
    counters["seconds measured by the damage meter"] = Enemy_Stat::averageSharedDPS > 0 ? Enemy_Stat::secondToDPS : 0;
    counters["debris touches"] = counters[RunObjectContent::kAbsorbBeam];
    counters["debris emptied"] = static_cast<int>(emptied.size());
    counters["shootable weapons hit"] = static_cast<int>(shot.size());
    counters["shootable weapons shot down"] = static_cast<int>(shotDown.size());
    if (ArcadeGameManager* run = ArcadeGameManager::instance.get()) {
      const std::string line = run->ResultsLine();
      const size_t at = line.find(" resourcesB=");
      if (at != std::string::npos) counters["resourcesB in the results line"] = std::atoi(line.c_str() + at + 12);
    }
  }

  struct Spawn {
    bool counted = false;
  };
  std::map<Enemy_Stat*, Spawn> spawns;
  std::set<Enemy_Stat*> activeSpecials;
  std::vector<Ref<GameObject>> placed;
  std::set<GameObject*> placedSeen, shot, shotDown, emptied;

  std::map<Enemy_Stat*, Elite> elites;
  std::set<Enemy_Stat*> hurt, held;
  std::set<GameObject*> active;
  bool escaped = false;
};

class PlayCoverageTest : public PlayTest, public ::testing::WithParamInterface<PlaySpec> {};

TEST_P(PlayCoverageTest, EveryBehaviourOfTheTableHappensInPlay) {
  const PlaySpec& play = GetParam();
  PrepareSave(SaveOf(play.save));
  ASSERT_TRUE(Start(play.mission));
  // The endless run starts at level 75, whose enemies take more than half the ship's life in
  // one hit: its ship gets the life to be kept alive between frames.
  if (std::string(play.mission) == "INFINITY")
    if (Player_Stat* ship = Ship()) ship->maxLifePoints = ship->lifePoints = 1e8f;
  CoverageWatch watch;
  // The longer Run missions' first biomes hold what their rows ask for, the endless run's
  // first objective check comes at the end of its first biome; the others play out.
  const std::string mission = play.mission;
  const bool endless = mission == "INFINITY";
  Play(mission == "ZONE02" || mission == "ZONE03" ? 200 : 600, [&] {
    watch.Look();
    if (endless && ActionTracker::instance && ActionTracker::instance->shouldLaunchCheck) stopPlaying = true;
  });
  watch.Finish();
  for (const Row& r : kTable) {
    if (std::string(r.mission) != play.mission || r.save != play.save) continue;
    SCOPED_TRACE(r.behaviour);
    const auto it = watch.counters.find(r.counter);
    EXPECT_GE(it == watch.counters.end() ? 0 : it->second, r.atLeast) << r.behaviour << ": " << r.counter;
  }
}

std::string PlayName(const ::testing::TestParamInfo<PlaySpec>& info) {
  static const char* kSaves[] = {"Strong", "Gunnery", "DroneElite", "Unarmed", "DamageElites", "HealElite", "Seasoned"};
  return std::string(info.param.mission) + "_" + kSaves[static_cast<int>(info.param.save)];
}

INSTANTIATE_TEST_SUITE_P(Table, PlayCoverageTest, ::testing::ValuesIn(Plays()), PlayName);

}  // namespace
