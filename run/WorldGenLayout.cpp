// The level generator's layout of a biome as terrain triggers, the objectives' terrain hooks
// and the trigger actions that are neither spawns nor walls.
#include <cmath>

#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/SavableManager.h"
#include "core/StorageManager.h"
#include "hub/MissionTracker.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "run/ActionTracker.h"
#include "run/ArcadeGameManager.h"
#include "run/ArcadeUIManager.h"
#include "combat/Boss_Stat.h"
#include "combat/Boss_Stat_Reworked.h"
#include "run/LevelLayout.h"
#include "run/PatternTokens.h"
#include "run/TerrainHooks.h"
#include "run/TerrainTrigger.h"
#include "run/TutorialUIManager.h"
#include "run/WorldGenManager.h"

// Lays a biome out as terrain triggers along the x axis and carries out the actions of many of
// them. EnterNextBiome clears the old triggers and then awaits CreateTriggersArcade, which places
// the fixed, pattern and elite triggers in successive frames, then the run objects and, for
// objective and daily missions, the terrain hooks named by the objectives. The layout reads the
// current biome's level and spawn rate and runDiff, so LaunchNextBiomeroutine has to set them
// first. TriggerEndLevel closes the circle by ending the run or asking for the next biome. The
// tutorial steps at the end drive the panels and hints through the scene's TutorialUIManager.
GAME_OPERATION(WorldGenManager, TriggerTuto00);
GAME_OPERATION(WorldGenManager, TriggerTuto01);

namespace {
Vector3 AtX(float x) { return Vector3(x, 0, 0); }
}  // namespace

void WorldGenManager::CreateTriggers(const std::vector<LayoutTrigger>& triggers) {
  for (const LayoutTrigger& t : triggers) TerrainTrigger::CreateTrigger(t.type, AtX(t.x));
}

// --- the arcade layout -----------------------------------------------------------

Task WorldGenManager::CreateTriggersArcade() {
  const MissionDetails* m = Mission();
  if (!m || !currentBiome) co_return;
  const MissionDetails mission = *m;  // the three steps lay out one mission
  // The density is worked out once, so the counts and the log line below agree on it.
  const float density = LevelLayout::Density(currentBiome->enemySpawnRate);
  CreateTriggers(LevelLayout::FixedTriggers(mission, currentBiome->isFirstBiome, currentMissionType, runDiff));
  co_await NextFrame();

  const LayoutCounts counts = LevelLayout::Counts(mission.actionZone, density);
  std::string pattern = mission.missionPattern;
  // An objective mission brings its own pattern; the other types borrow the pattern of the daily
  // biome. GetBiomeBySceneName falls back to the first listed biome when the name matches none, so
  // the empty string is only for a lookup that gives no biome at all.
  if (currentMissionType != MissionType::Obj) {
    BiomeScript* daily = GetBiomeBySceneName(SavableManager::CurrentDailyPattern());
    pattern = daily ? daily->patternString : std::string();
  }
  CreateTriggers(LevelLayout::PatternTriggers(mission, counts, CallCreateList(pattern)));
  co_await NextFrame();

  CreateTriggers(LevelLayout::EliteTriggers(mission, counts));
  PlaceRunObjects(mission);
  Log::Info("WORLD GEN RECAP: Trigger Creation passed. Mission size: [", mission.totalZoneSize(false), "], Wall size: [",
            mission.wallZone, "], Boss size: [", mission.bossZone, "], Enemy Density: [", density,
            "], is First Biome : [", currentBiome && currentBiome->isFirstBiome ? "True" : "False", "]!");
  // The hooks get the length without the boss part of totalZoneSize's flag, the same false variant
  // the log prints, while several of the hooks themselves measure back from totalZoneSize(true).
  if (currentMissionType == MissionType::Obj || currentMissionType == MissionType::Daily)
    InvokeTerrainMod(static_cast<float>(mission.startpos), static_cast<float>(mission.totalZoneSize(false)));
  // EnterNextBiome awaits this task, so enteringBiome_ stays true for this last frame as well.
  co_await NextFrame();
}

void WorldGenManager::PlaceRunObjects(const MissionDetails& mission) {
  // What the previous biome left active is destroyed; objects that are already inactive are only
  // dropped from the list.
  for (const Ref<GameObject>& placed : placedRunObjects)
    if (placed && placed->activeSelf()) StorageManager::NewDestroy(placed.get(), 0);
  placedRunObjects.clear();
  // There is one entry per kind, even for a kind without a model, because spot.kind indexes
  // runObjectsPerBiome directly. Kinds asking for 2, 3 and 1 objects, the second without a model,
  // give 2, 0, 1; leaving the second out would shift the third onto the wrong model.
  std::vector<int> perKind;
  for (const RunObjectKind& kind : runObjectsPerBiome) perKind.push_back(kind.model ? kind.perBiome : 0);
  for (const LayoutSpot& spot : LevelLayout::RunObjectSpots(mission, perKind))
    if (GameObject* made = StorageManager::NewInstantiate(runObjectsPerBiome[spot.kind].model.get(), Vector3(spot.x, spot.y, 0),
                                                          Quaternion::identity(), TMPObjects()))
      placedRunObjects.push_back(made);
}

// The tutorial has a fixed layout that reads neither mission nor density. Only x decides where a
// trigger stands, not its place in the list: the clouds are hidden from -8 and shown again at 116,
// shortly before the end at 120.
void WorldGenManager::CreateTriggersTuto() {
  CreateTriggers({{"EndLevel", 120}, {"Tuto02_Single", 0}, {"Tuto03_SwipeExplanation", 1}, {"HideClouds", -8},
                  {"DisplayClouds", 116}});
}

// The expansion depends on the current biome's level (1 without a biome), so the same pattern
// string can give different tokens once LaunchNextBiomeroutine has changed that level.
std::vector<std::string> WorldGenManager::CallCreateList(const std::string& stringToExplode) const {
  return PatternTokens::Expand(stringToExplode, BiomeLevel());
}

std::string WorldGenManager::CallCreateTriggersFromList(const std::vector<std::string>& stringToCheck, int iteration) {
  return PatternTokens::TokenAt(stringToCheck, iteration);
}

// --- terrain hooks -----------------------------------------------------------------

void WorldGenManager::InvokeTerrainMod(float _startPos, float levelDistance) {
  // The check stands one unit before the end of the level: a start of 20 and a distance of 200 put
  // it at 219.
  TerrainTrigger::CreateTrigger("ObjCheck", AtX(_startPos + levelDistance - 1));
  // No tally or no objectives (the hub's first entry has neither): only the check.
  ActionTracker* tally = ActionTracker::instance.get();
  if (!tally || !tally->currentGameObj) return;
  // The loop runs over a copy, so a hook that touches the tally's objectives cannot upset the
  // iteration.
  const std::vector<GameObjectives> objectives = *tally->currentGameObj;
  for (const GameObjectives& o : objectives)
    if (!o.terrainMethod.method.empty()) RunTerrainHook(o.terrainMethod);
}

void WorldGenManager::RunTerrainHook(const TerrainHookBinding& hook) {
  const std::vector<float>& a = hook.arguments;
  // This count is what makes the a[k] accesses below valid; a new hook needs its number of
  // arguments known to TerrainHooks as well as a branch here.
  if (TerrainHooks::ArgumentCount(hook.method) != static_cast<int>(a.size())) {
    Log::Error("WorldGenManager: the terrain hook '", hook.method, "' with ", a.size(), " arguments does not exist");
    return;
  }
  // The cast drops the fraction, so 12.9 becomes 12. The three wall turret hooks take a[0] as it
  // is and keep theirs.
  auto i = [&](size_t k) { return static_cast<int>(a[k]); };
  const std::string& n = hook.method;
  if (n == "SetUp_SpecialEnemySpawnMission") SetUp_SpecialEnemySpawnMission(i(0));
  else if (n == "SetUp_ValidatedPhaseMission") SetUp_ValidatedPhaseMission(i(0));
  else if (n == "SetUp_MiniBossMission") SetUp_MiniBossMission();
  else if (n == "SetUp_BossMission") SetUp_BossMission();
  else if (n == "SetUp_RadioactiveMission") SetUp_RadioactiveMission(i(0));
  else if (n == "SetUp_WallTurretsRegular") SetUp_WallTurretsRegular(a[0]);
  else if (n == "SetUp_WallTurretsLines0") SetUp_WallTurretsLines0(a[0]);
  else if (n == "SetUp_WallTurretsLines1") SetUp_WallTurretsLines1(a[0]);
  else if (n == "SetUp_CollectMission") SetUp_CollectMission(i(0));
  else if (n == "CreateAdditionalTriggers_TurretsMini") CreateAdditionalTriggers_TurretsMini(i(0), i(1), i(2));
  else if (n == "CreateAdditionalTriggers_TurretSquare") CreateAdditionalTriggers_TurretSquare(i(0), i(1), i(2));
}

// The location is counted back from the end, not from the start: with a total of 300, a location
// of 40 puts the trigger at 260.
void WorldGenManager::SetUp_SpecialEnemySpawnMission(int _enemyLocation) {
  if (const MissionDetails* m = Mission())
    TerrainTrigger::CreateTrigger("Marked", AtX(static_cast<float>(m->totalZoneSize(true) - _enemyLocation)));
}

// Places nothing; it only hands the cap to the tally, and without a tally the call has no effect.
void WorldGenManager::SetUp_ValidatedPhaseMission(int _numberCap) {
  if (ActionTracker* tally = ActionTracker::instance.get()) tally->currentNumberCapForPhase = _numberCap;
}

void WorldGenManager::SetUp_MiniBossMission() {
  const MissionDetails* m = Mission();
  if (!m) return;
  if (m->bossZone < 12) {
    Log::Warn("WORLDGEN : current Mission boss Zone is too small ( ", m->bossZone, " ), can't spawn a miniBoss");
    return;
  }
  // The first trigger stands where the wall zone ends: startpos 20, an action zone of 100 and a
  // wall zone of 30 give 150. The second is measured back from the full length, 8 units before it.
  TerrainTrigger::CreateTrigger("Marked", AtX(static_cast<float>(m->startpos + m->actionZone + m->wallZone)));
  TerrainTrigger::CreateTrigger("LeaveBoss", AtX(static_cast<float>(m->totalZoneSize(true) - 8)));
}

void WorldGenManager::SetUp_BossMission() {
  const MissionDetails* m = Mission();
  if (!m) return;
  // This x is absolute and does not follow startpos, unlike the trigger of the mini boss.
  TerrainTrigger::CreateTrigger("Marked", AtX(20));
  TerrainTrigger::CreateTrigger("FinalBeam", AtX(static_cast<float>(m->totalZoneSize(true) - 9)));
}

void WorldGenManager::SetUp_RadioactiveMission(int _numberOfSpawn) {
  const MissionDetails* m = Mission();
  // No spawn asked for: nothing to place (and nothing to divide by).
  if (!m || _numberOfSpawn <= 0) return;
  // The division is between integers and drops the remainder. A length of 260 with 3 spawns gives
  // 200 / 3 = 66, so the triggers stand 20, 86 and 152 units after startpos, which leaves free
  // ground before the end.
  const int step = (m->totalZoneSize(false) - 60) / _numberOfSpawn;
  for (int i = 0; i < _numberOfSpawn; ++i)
    TerrainTrigger::CreateTrigger("Marked", AtX(static_cast<float>(m->startpos + 20 + step * i)));
}

// The distance counts from the mission's startpos, as in the two line variants below, which differ
// from this one only in the trigger they place.
void WorldGenManager::SetUp_WallTurretsRegular(float _distanceOfSpawn) {
  if (const MissionDetails* m = Mission())
    TerrainTrigger::CreateTrigger("Turret01_0", AtX(static_cast<float>(m->startpos) + _distanceOfSpawn));
}

void WorldGenManager::SetUp_WallTurretsLines0(float _distanceOfSpawn) {
  if (const MissionDetails* m = Mission())
    TerrainTrigger::CreateTrigger("Turret02_0", AtX(static_cast<float>(m->startpos) + _distanceOfSpawn));
}

void WorldGenManager::SetUp_WallTurretsLines1(float _distanceOfSpawn) {
  if (const MissionDetails* m = Mission())
    TerrainTrigger::CreateTrigger("Turret02_1", AtX(static_cast<float>(m->startpos) + _distanceOfSpawn));
}

void WorldGenManager::SetUp_CollectMission(int _numberOfOres) {
  ActionTracker* tally = ActionTracker::instance.get();
  const MissionDetails* m = Mission();
  if (!tally || !tally->currentGameObj || !m) return;
  // The tally gets the number asked for, set before the ores are made and not adjusted to what
  // NewInstantiate returns.
  tally->totalOresSpawned = _numberOfOres;
  for (int i = 0; i < _numberOfOres; ++i) {
    // The ores share the action zone after its first 20 units, in float arithmetic so no remainder
    // is lost. With startpos 0, an action zone of 120 and 4 ores, x is 20, 45, 70 and 95. With 0
    // ores the loop does not run, so the division is not reached.
    const float x = static_cast<float>(m->startpos + 20) +
                    static_cast<float>(i) * static_cast<float>(m->actionZone - 20) / static_cast<float>(_numberOfOres);
    StorageManager::NewInstantiate(clickableChestObjGO.get(), Vector3(x, Random::Range(-5.0f, 5.0f), 0),
                                   Quaternion::identity(), TMPObjects());
  }
}

void WorldGenManager::CreateAdditionalTriggers_TurretsMini(int terrainSize, int NbOfTurrets, int additionalX) {
  if (NbOfTurrets <= 0) return;
  for (int i = 0; i < NbOfTurrets; ++i) {
    // The spacing is an integer division, and each turret stands for three triggers 3 units apart.
    // A size of 100, 3 turrets and an additionalX of 10 give groups starting at 10, 43 and 76, the
    // first being 10, 13 and 16.
    const int b = additionalX + i * (terrainSize / NbOfTurrets);
    for (int dx : {0, 3, 6}) TerrainTrigger::CreateTrigger("Additional_Turret02", AtX(static_cast<float>(b + dx)));
  }
}

// Uses the spacing of the mini turrets but places a single trigger per square: size 100, 3 squares
// and an additionalX of 10 give 10, 43 and 76.
void WorldGenManager::CreateAdditionalTriggers_TurretSquare(int terrainSize, int NbOfSquares, int additionalX) {
  if (NbOfSquares <= 0) return;
  for (int i = 0; i < NbOfSquares; ++i)
    TerrainTrigger::CreateTrigger("Additional_Turret01", AtX(static_cast<float>(additionalX + i * (terrainSize / NbOfSquares))));
}

// --- trigger actions -----------------------------------------------------------------

void WorldGenManager::TriggerStartLevel() {
  ArcadeGameManager* run = ArcadeGameManager::instance.get();
  // The state is read once, so the whole start treats the level alike. A boost suppresses the
  // biome name, the indicator and the game phase, but the cleaning up and the progress below still
  // happen.
  const bool boosting = IsBoosting();
  if (ArcadeUIManager* display = ArcadeUIManager::instance.get(); run && !boosting && currentBiome && display)
    display->CallDisplayBiomeName(currentBiome->biomeVisualName);
  RemoveOldStorage();
  if (!boosting) {
    if (ArcadeUIManager* display = ArcadeUIManager::instance.get()) display->DisplayIndic(true);
    if (run) run->gamePhase = 1;
  }
  // Wall turrets of the biome just left must go before new ones are listed; those already inactive
  // are only forgotten.
  for (const Ref<GameObject>& turret : wallTurretList)
    if (turret && turret->activeInHierarchy()) StorageManager::NewDestroy(turret.get(), 0);
  wallTurretList.clear();
  if (currentMissionType == MissionType::Run) UpdateBiomeProgress();
}

void WorldGenManager::TriggerStartMission() {
  ArcadeUIManager* display = ArcadeUIManager::instance.get();
  if (display) display->CallDisplayStartMission();
  ArcadeGameManager* run = ArcadeGameManager::instance.get();
  if (run) run->CallDistanceUpdate();
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  // Without a single drone of either kind there is no gauge to show or recharge, and the drone
  // lesson is left for a later mission start.
  if (!ships || ships->droneAttackList.size() + ships->droneShieldList.size() == 0) return;
  if (display) display->DisplayUltraBeamGauge(true);
  if (run) run->CallGaugeRecharge(true);
  // The lesson is placed one unit ahead of the ship's present position. TriggerTuto09 moves the
  // state on to 3, after which this condition no longer holds.
  if (SavableManager::TutorialState() == 2 && ships->spaceShipInstance)
    TerrainTrigger::CreateTrigger("Tuto09_Drones",
                                  AtX(ships->spaceShipInstance->transform().position().x + 1));
}

void WorldGenManager::CallClouds(bool enable) {
  GameObject* clouds = cloudsParticleSystem.get();
  if (!clouds) return;
  if (Animator* animator = clouds->GetComponent<Animator>()) animator->SetTrigger(enable ? "Enable" : "Disable");
  // Disabling goes through the animator alone; the particle effect on the first child is started
  // here on enabling but not stopped on disabling.
  if (!enable || clouds->childCount() == 0) return;
  if (ParticleSystem* effect = clouds->GetChild(0)->GetComponent<ParticleSystem>()) effect->Play();
}

void WorldGenManager::TriggerDisplayBoost() {
  const int n = CheckProgressForBoost();
  Log::Info("Current possible biome skip is ", n);
  if (ArcadeUIManager* display = ArcadeUIManager::instance.get(); n >= 1 && currentMissionType == MissionType::Run && display)
    display->DisplayBoostButton(true, n);
}

void WorldGenManager::TriggerStopBoost() {
  // The corvette is put back only when a boost is really running, while the boost effect below is
  // switched off in either case unless a special boost holds it.
  if (IsBoosting() && SpaceShipManager::instance) SpaceShipManager::instance->ReplaceCorvette();
  ArcadeGameManager* run = ArcadeGameManager::instance.get();
  if (run && !run->IsSpecialBoosting()) run->BoostEffect(false);
}

// The boss can be of either class, and dynamic_cast gives null for the other one as well as for an
// empty currentBoss, so the call does nothing when no boss is there. TriggerFinalBeam relies on
// the same rule.
void WorldGenManager::TriggerLeaveBoss() {
  if (auto* boss = dynamic_cast<Boss_Stat_Reworked*>(currentBoss.get())) boss->CallBossEscape();
  if (auto* phased = dynamic_cast<Boss_Stat*>(currentBoss.get())) phased->CallBossEscape();
}

void WorldGenManager::TriggerFinalBeam() {
  if (auto* boss = dynamic_cast<Boss_Stat_Reworked*>(currentBoss.get())) boss->CallFinalBeam();
  if (auto* phased = dynamic_cast<Boss_Stat*>(currentBoss.get())) phased->CallFinalBeam();
}

void WorldGenManager::TriggerCheckObj() {
  // Only raises the flag; the check itself is left to the tally. The daily below is marked as done
  // on reaching this point, without asking for the check's result.
  if (ActionTracker* tally = ActionTracker::instance.get()) tally->shouldLaunchCheck = true;
  if (currentMissionType == MissionType::Daily) {
    Log::Info("Trigger check Obj, daily done set to 1");
    SavableManager::SetDailyDone(1);
  }
}

void WorldGenManager::TriggerEndLevel() {
  const bool endless = currentMissionType == MissionType::Run || currentMissionType == MissionType::Infinity;
  // Mission types with a fixed length end here. A Run raises runDiff each time it enters a biome
  // with a mission, so it ends with the biome that brought the value to 5; up to 4 it goes on.
  if (!endless || runDiff > 4) {
    if (ArcadeGameManager* run = ArcadeGameManager::instance.get()) run->EndGame(false, false, false);
    return;
  }
  if (ActionTracker* tally = ActionTracker::instance.get()) tally->IncreaseBiomeCrossed();
  // The -1 is not used on this path: for a biome that is not the first, the selector takes the
  // number after the current one, or a random biome in Infinity.
  BiomeSelectorArcade(false, -1);
}

// --- tutorial steps ------------------------------------------------------------------

namespace {
// Null in a scene without a controller; Panel and Hint then do nothing, so the trigger actions can
// call them without a check.
TutorialUIManager* Tutorial() { return TutorialUIManager::instance.get(); }
void Panel(int n) {
  if (TutorialUIManager* t = Tutorial()) t->CallPanel(n);
}
void Hint(int n) {
  if (TutorialUIManager* t = Tutorial()) t->ReplaceAnimOnEnemy(n);
}
}  // namespace

void WorldGenManager::TriggerTuto00() {
  // The state is set before the panel is asked for, so the tutorial advances even when no panel
  // can be shown. TriggerTuto09 and TriggerTuto10 keep the same order.
  SavableManager::SetTutorialState(1);
  Panel(5);
}

void WorldGenManager::TriggerTuto01() {
  Panel(0);
  if (ArcadeUIManager* display = ArcadeUIManager::instance.get()) display->DisplayIndic(true);
}

// The spawn runs as a task of its own, so the trigger returns without waiting for the enemies.
void WorldGenManager::TriggerTuto02() { StartTask(EnemySpawnEnum("TutoSingle", false)); }

void WorldGenManager::TriggerTuto03() {
  Panel(0);
  Hint(0);
  // The game phase is selected whether or not a tutorial controller was there to show the panel
  // and the hint.
  if (ArcadeGameManager* run = ArcadeGameManager::instance.get()) run->GamePhaseSelect(1);
}

void WorldGenManager::TriggerTuto04() { StartTask(EnemySpawnEnum("TutoPattern", false)); }

void WorldGenManager::TriggerTuto04text() {
  Panel(1);
  Hint(1);
}

void WorldGenManager::TriggerTuto05() { StartTask(EnemySpawnEnum("TutoElite", false)); }
void WorldGenManager::TriggerTuto07() { Panel(2); }
void WorldGenManager::TriggerTuto08() { Panel(3); }

void WorldGenManager::TriggerTuto09() {
  SavableManager::SetTutorialState(3);
  Panel(5);
}

void WorldGenManager::TriggerTuto10() {
  SavableManager::SetTutorialState(4);
  Panel(6);
}
