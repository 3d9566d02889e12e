#include "run/ActionTracker.h"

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
