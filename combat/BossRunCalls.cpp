/*
 * Wraps the few calls bosses make to the rest of the run, so that each caller is spared the null
 * checks. Singletons are looked up anew at each call. Ship, camera and drone helpers quietly do
 * nothing when their target is absent, while calls to the run controller go through Run, which
 * records the call's text in a shared list when no controller exists. That list lives until
 * ClearSkipped or an engine reset empties it.
 */
#include "combat/BossRunCalls.h"

#include <algorithm>

#include "combat/BossPart_Stat.h"
#include "combat/Drone_Stat.h"
#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/CameraScript.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "run/ArcadeGameManager.h"

namespace {
std::vector<Drone_Stat*> AttackDrones() {
  std::vector<Drone_Stat*> out;
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  if (!ships) return out;
  for (const Ref<GameObject>& drone : ships->droneAttackList)
    if (Drone_Stat* d = drone ? drone->GetComponent<Drone_Stat>() : nullptr) out.push_back(d);
  return out;
}
}  // namespace

Player_Stat* BossRunCalls::PlayerShip() {
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  return ships ? ships->spaceShipInstance.get() : nullptr;
}

void BossRunCalls::CameraTrigger(const std::string& trigger) {
  GameObject* camera = GameObject::MainCamera();
  if (auto* script = camera ? camera->GetComponent<CameraScript>() : nullptr) script->AnimCallTrigger(trigger);
}

int BossRunCalls::DealDrones(const std::vector<BossPart_Stat*>& parts) {
  std::vector<BossPart_Stat*> alive;
  for (BossPart_Stat* p : parts)
    if (p && p->lifePoints > 0) alive.push_back(p);
  // Returning here also keeps the modulo below from dividing by zero.
  if (alive.empty()) return 0;
  const std::vector<Drone_Stat*> drones = AttackDrones();
  // With 5 drones and living parts A and B, the drones get A, B, A, B, A. Dead and null parts were
  // dropped first, so they take no turn.
  for (size_t i = 0; i < drones.size(); ++i) {
    drones[i]->HardSwitchTarget(alive[i % alive.size()]);
  }
  return static_cast<int>(alive.size());
}

void BossRunCalls::ReleaseDrones() {
  // Each takes a new target at its next physics step.
  for (Drone_Stat* d : AttackDrones()) d->currentTarget = nullptr;
}

namespace {
std::vector<std::string>& Skipped() {
  // A function-local static is built on first use, so the list exists whenever the reset hook or a
  // caller reaches it, whatever the order of static initialization.
  static std::vector<std::string> calls;
  return calls;
}
const bool kResetRegistered = [] {
  Engine::AddResetHook([] { Skipped().clear(); });
  return true;
}();

// The run controller; a boss met outside a run (a test's, the hub's) has its call written
// down and skipped, with a diagnostic the first time.
ArcadeGameManager* Run(const std::string& call) {
  ArcadeGameManager* run = ArcadeGameManager::instance.get();
  if (!run) {
    // The empty list stands for "not yet reported", so the message can appear again after the list
    // is cleared.
    if (Skipped().empty()) Log::Info("Boss: no run controller, so the boss's calls to the run are skipped (", call, ")");
    Skipped().push_back(call);
  }
  return run;
}
const char* Flag(bool b) { return b ? "true" : "false"; }
}  // namespace

void BossRunCalls::SpawnHeart(int amount, Ship_Behaviour* from) {
  // The text is built even when a run exists, since Run needs it before it knows. An amount of 1
  // without a source gives "SpawnHeart(1,)".
  const std::string call = "SpawnHeart(" + std::to_string(amount) + "," + (from ? from->gameObject()->name() : "") + ")";
  if (ArcadeGameManager* run = Run(call)) run->SpawnHeart(amount, from ? from->gameObject() : nullptr);
}

void BossRunCalls::SetBossKilled() {
  if (ArcadeGameManager* run = Run("bossKilled=true")) run->bossKilled = true;
}

void BossRunCalls::SpecialBoosterEndGame() {
  if (ArcadeGameManager* run = Run("SpecialBoosterEndGame")) run->SpecialBoosterEndGame();
}

void BossRunCalls::EndGame(bool shouldDisplayWarning, bool shouldPlayVictory, bool skipBegining) {
  const std::string call = std::string("EndGame(") + Flag(shouldDisplayWarning) + "," + Flag(shouldPlayVictory) + "," +
                           Flag(skipBegining) + ")";
  if (ArcadeGameManager* run = Run(call)) run->EndGame(shouldDisplayWarning, shouldPlayVictory, skipBegining);
}

void BossRunCalls::FinalBeamEndGame() {
  // The reason is noted before the end is requested. Without a run only the EndGame call is
  // written down, as "EndGame(true,false,false)".
  if (ArcadeGameManager* run = ArcadeGameManager::instance.get()) run->NoteEndReason("final-beam");
  EndGame(true, false, false);
}

const std::vector<std::string>& BossRunCalls::SkippedCalls() { return Skipped(); }

int BossRunCalls::CountSkipped(const std::string& prefix) {
  return static_cast<int>(std::count_if(Skipped().begin(), Skipped().end(), [&](const std::string& call) {
    // The match is on leading text: "EndGame(" counts that call with any flags, and an empty
    // prefix counts every entry.
    return call.compare(0, prefix.size(), prefix) == 0;
  }));
}

void BossRunCalls::ClearSkipped() { Skipped().clear(); }
