#include "run/ActionTracker.h"

#include "core/NotBuiltYet.h"
#include "platform/Engine.h"

namespace {
constexpr const char* kWhat = "ActionTracker (run tally)";
const bool kResets = [] {
  Engine::AddResetHook([] { ActionTracker::killedEnemiesPhase = 0; });
  return true;
}();
}  // namespace

void ActionTracker::IncreaseKilledEnemies() { NotBuiltYet::Call("IncreaseKilledEnemies", kWhat); }
void ActionTracker::IncreaseKilledElites() { NotBuiltYet::Call("IncreaseKilledElites", kWhat); }
void ActionTracker::IncreasKilledMarked() { NotBuiltYet::Call("IncreasKilledMarked", kWhat); }
void ActionTracker::IncreaseKilledTurret() { NotBuiltYet::Call("IncreaseKilledTurret", kWhat); }
void ActionTracker::ResetKillPhaseCount(bool resetCombo) {
  NotBuiltYet::Call(resetCombo ? "ResetKillPhaseCount(true)" : "ResetKillPhaseCount(false)", kWhat);
}
