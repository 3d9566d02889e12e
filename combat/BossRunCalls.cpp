#include "combat/BossRunCalls.h"

#include "combat/BossPart_Stat.h"
#include "combat/Drone_Stat.h"
#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/CameraScript.h"
#include "core/NotBuiltYet.h"
#include "platform/GameObject.h"
#include "run/RunStandIns.h"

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

void BossRunCalls::SpawnHeart(int amount, Ship_Behaviour* from) {
  NotBuiltYet::Call("SpawnHeart(" + std::to_string(amount) + "," + (from ? from->gameObject()->name() : "") + ")",
                    "ArcadeGameManager.SpawnHeart (health globes)");
}

void BossRunCalls::SetBossKilled() { NotBuiltYet::Call("bossKilled=true", "ArcadeGameManager.bossKilled (end of run)"); }

void BossRunCalls::SpecialBoosterEndGame() {
  NotBuiltYet::Call("SpecialBoosterEndGame", "ArcadeGameManager.SpecialBoosterEndGame (end of run)");
  RunStandIns::EndGame(false, false, true);
}

void BossRunCalls::EndGame(bool shouldDisplayWarning, bool shouldPlayVictory, bool skipBegining) {
  RunStandIns::EndGame(shouldDisplayWarning, shouldPlayVictory, skipBegining);
}
