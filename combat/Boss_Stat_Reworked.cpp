#include "combat/Boss_Stat_Reworked.h"

#include "core/StorageManager.h"
#include "platform/Log.h"
#include "run/ActionTracker.h"
#include "run/ArcadeGameManager.h"
#include "run/WorldGenManager.h"

void Boss_Stat_Reworked::OnEnable() {
  beaten_ = false;
  Log::Info("Boss_Stat_Reworked: the boss is not built yet; a stand-in that its parts' damage beats");
  if (WorldGenManager* level = WorldGenManager::instance.get()) level->currentBoss = this;
}

void Boss_Stat_Reworked::OnDisable() {
  Ship_Behaviour::OnDisable();
  WorldGenManager* level = WorldGenManager::instance.get();
  if (level && level->currentBoss.get() == this) level->currentBoss = nullptr;
}

void Boss_Stat_Reworked::TakeDamage(float damage, Vector3, bool, float) {
  if (beaten_) return;
  lifePoints -= damage;
  if (lifePoints > 0) return;
  Beaten();
}

void Boss_Stat_Reworked::Beaten() {
  beaten_ = true;
  lifePoints = 0;
  Log::Info("Boss_Stat_Reworked: the boss is beaten");
  if (ActionTracker* tally = ActionTracker::instance.get()) {
    tally->shouldLaunchCheck = true;
    ++tally->killedBoss;
  }
  if (ArcadeGameManager* run = ArcadeGameManager::instance.get()) run->EndGame(false, true, false);
  GameObject* carrier = shipParent ? shipParent.get() : gameObject();
  StorageManager::NewDestroy(carrier, 0);
}

void Boss_Stat_Reworked::CallBossEscape() { Log::Info("Boss_Stat_Reworked.CallBossEscape: the boss's escape is not built yet"); }
void Boss_Stat_Reworked::CallFinalBeam() {
  Log::Info("Boss_Stat_Reworked.CallFinalBeam: the boss's final beam is not built yet");
}
