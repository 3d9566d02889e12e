#include "run/RunStandIns.h"

#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "core/NotBuiltYet.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "run/ArcadeGameManager.h"

namespace {
const bool kResets = [] {
  Engine::AddResetHook([] { RunStandIns::boosting = false; });
  return true;
}();
const char* Bool(bool b) { return b ? "true" : "false"; }
}  // namespace

void RunStandIns::Record(const std::string& call, const char* part) { NotBuiltYet::Call(call, part); }
int RunStandIns::Count(const std::string& prefix) { return NotBuiltYet::Count(prefix); }

bool RunStandIns::IsBoosting() { return boosting; }
bool RunStandIns::IsSpecialBoosting() { return false; }

void RunStandIns::BoostEffect(bool state) {
  Record(std::string("BoostEffect(") + Bool(state) + ")", "ArcadeGameManager.BoostEffect (end of run)");
}

void RunStandIns::EndGame(bool playerDied, bool bossKilled, bool specialBoost) {
  Record(std::string("EndGame(") + Bool(playerDied) + "," + Bool(bossKilled) + "," + Bool(specialBoost) + ")",
         "ArcadeGameManager.EndGame (end of run)");
  Log::Warn("The run reached its end; the end of the run is not built yet, so it stops here");
  if (ArcadeGameManager* run = ArcadeGameManager::instance.get()) run->gamePhase = 4;
  Player_Stat* ship = SpaceShipManager::instance ? SpaceShipManager::instance->spaceShipInstance.get() : nullptr;
  if (ship) ship->ChangeVelocity(Vector2(0, 0));
}

void RunStandIns::CallDistanceUpdate() { Record("CallDistanceUpdate", "ArcadeGameManager.CallDistanceUpdate (score)"); }

void RunStandIns::CallGaugeRecharge(bool state) {
  Record(std::string("CallGaugeRecharge(") + Bool(state) + ")", "ArcadeGameManager.CallGaugeRecharge (score)");
}

void RunStandIns::Display(const std::string& call) { Record(call, "ArcadeUIManager (run display)"); }
