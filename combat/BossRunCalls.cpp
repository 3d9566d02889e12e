#include "combat/BossRunCalls.h"

#include "combat/BossPart_Stat.h"
#include "combat/Drone_Stat.h"
#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/CameraScript.h"
#include "core/NotBuiltYet.h"
#include "platform/GameObject.h"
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
  if (alive.empty()) return 0;
  const std::vector<Drone_Stat*> drones = AttackDrones();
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
// The run controller; a boss met outside a run (a test's, the hub's) has its call written
// down and skipped.
ArcadeGameManager* Run(const std::string& call) {
  ArcadeGameManager* run = ArcadeGameManager::instance.get();
  if (!run) NotBuiltYet::Call(call, "a run controller (the boss is outside a run)");
  return run;
}
const char* Flag(bool b) { return b ? "true" : "false"; }
}  // namespace

void BossRunCalls::SpawnHeart(int amount, Ship_Behaviour* from) {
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
