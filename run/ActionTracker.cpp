#include "run/ActionTracker.h"

#include "core/NotBuiltYet.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Singleton.h"

void ActionTracker::Awake() {
  if (!ClaimSingleton(instance, this)) return;
  Log::Info("ActionTracker: the objective checks and result texts are not built yet");
}

const GameObjectives* ActionTracker::GetObjByName(const std::string& objName) const {
  for (const GameObjectives& o : objectivesArray)
    if (o.objName == objName) return &o;
  return nullptr;
}

void ActionTracker::SetCurrentObj(const std::vector<std::string>& objName) {
  std::vector<GameObjectives> current;
  for (const std::string& name : objName) {
    const GameObjectives* found = GetObjByName(name);
    current.push_back(found ? *found : GameObjectives{});
    Log::Info("ACTION TRACKER: new obj set:[ ", name, " ]");
  }
  currentGameObj = std::move(current);
}

namespace {
constexpr const char* kKillsWhat = "ActionTracker's kill counters (run tally)";
const bool kResets = [] {
  Engine::AddResetHook([] { ActionTracker::killedEnemiesPhase = 0; });
  return true;
}();
}  // namespace

void ActionTracker::IncreaseKilledEnemies() { NotBuiltYet::Call("IncreaseKilledEnemies", kKillsWhat); }
void ActionTracker::IncreaseKilledElites() { NotBuiltYet::Call("IncreaseKilledElites", kKillsWhat); }
void ActionTracker::IncreasKilledMarked() { NotBuiltYet::Call("IncreasKilledMarked", kKillsWhat); }
void ActionTracker::IncreaseKilledTurret() { NotBuiltYet::Call("IncreaseKilledTurret", kKillsWhat); }
void ActionTracker::ResetKillPhaseCount(bool resetCombo) {
  NotBuiltYet::Call(resetCombo ? "ResetKillPhaseCount(true)" : "ResetKillPhaseCount(false)", kKillsWhat);
}
