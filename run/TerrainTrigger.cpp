/*
 * Turns a trigger's text key into a call on the level generator or the formation manager.
 * CreateTrigger copies the generator's template and gives the copy its key; when the ship enters
 * it, OnTriggerEnter2D passes the key to RunAction and then removes the trigger. RunAction tries
 * the fixed table first and the formation names second, so a key must be spelled exactly as in
 * FixedActions or TriggerTypes::kAll.
 */
#include "run/TerrainTrigger.h"

#include <map>

#include "combat/Player_Stat.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Collider2D.h"
#include "run/PatternManager.h"
#include "run/TriggerTypes.h"
#include "run/WorldGenManager.h"

namespace {

using Action = void (*)(WorldGenManager&);

// The 28 fixed types; the 36 formation types start their formation.
const std::map<std::string, Action>& FixedActions() {
  // Built on the first call and then kept. The lambdas capture nothing, which is what lets them
  // convert to the plain function pointer Action; per-type values, such as 4 and 1 for
  // WallTurretsLines_0, are therefore written inside the lambda.
  static const std::map<std::string, Action> actions = {
      {"Single", [](WorldGenManager& w) { w.TriggerEnemySpawn(); }},
      {"Pattern", [](WorldGenManager& w) { w.TriggerPatternSpawn(); }},
      {"Elite", [](WorldGenManager& w) { w.TriggerEliteSpawn(); }},
      {"Marked", [](WorldGenManager& w) { w.TriggerMarkedSpawn(); }},
      {"StartWall", [](WorldGenManager& w) { w.TriggerWall(); }},
      {"WallTurretsRegular", [](WorldGenManager& w) { w.TriggerWallTurretsRegular(); }},
      {"WallTurretsLines_0", [](WorldGenManager& w) { w.TriggerWallTurretsLines(4, 1); }},
      {"WallTurretsLines_1", [](WorldGenManager& w) { w.TriggerWallTurretsLines(6, 2); }},
      {"ObjCheck", [](WorldGenManager& w) { w.TriggerCheckObj(); }},
      {"EndLevel", [](WorldGenManager& w) { w.TriggerEndLevel(); }},
      {"StopWall", [](WorldGenManager& w) { w.TriggerStopWall(); }},
      {"StartLevel", [](WorldGenManager& w) { w.TriggerStartLevel(); }},
      {"DisplayBoost", [](WorldGenManager& w) { w.TriggerDisplayBoost(); }},
      {"StopBoost", [](WorldGenManager& w) { w.TriggerStopBoost(); }},
      {"LeaveBoss", [](WorldGenManager& w) { w.TriggerLeaveBoss(); }},
      {"FinalBeam", [](WorldGenManager& w) { w.TriggerFinalBeam(); }},
      {"MissionStart", [](WorldGenManager& w) { w.TriggerStartMission(); }},
      {"DisplayClouds", [](WorldGenManager& w) { w.TriggerCallClouds(); }},
      {"HideClouds", [](WorldGenManager& w) { w.TriggerStopClouds(); }},
      {"Tuto02_Single", [](WorldGenManager& w) { w.TriggerTuto02(); }},
      {"Tuto03_SwipeExplanation", [](WorldGenManager& w) { w.TriggerTuto03(); }},
      {"Tuto04_Pattern", [](WorldGenManager& w) { w.TriggerTuto04(); }},
      {"Tuto04_Pattern_Text", [](WorldGenManager& w) { w.TriggerTuto04text(); }},
      {"Tuto05_Elite", [](WorldGenManager& w) { w.TriggerTuto05(); }},
      {"Tuto07_Elite_Bonus", [](WorldGenManager& w) { w.TriggerTuto07(); }},
      {"Tuto08_GG", [](WorldGenManager& w) { w.TriggerTuto08(); }},
      {"Tuto09_Drones", [](WorldGenManager& w) { w.TriggerTuto09(); }},
      {"Tuto10_SpecialBeam", [](WorldGenManager& w) { w.TriggerTuto10(); }},
  };
  return actions;
}

}  // namespace

void TerrainTrigger::CreateTrigger(const std::string& newType, const Vector3& position) {
  WorldGenManager* level = WorldGenManager::instance.get();
  if (!level) {
    Log::Warn("No worldGenManager to create trigger");
    return;
  }
  if (!level->triggerTemplate) {
    Log::Warn("The level generator has no trigger template; the trigger ", newType, " is not created");
    return;
  }
  GameObject* made = Instantiate(level->triggerTemplate.get(), position, Quaternion::identity(),
                                 WorldGenManager::triggersList.get());
  if (!made) return;
  made->SetName("Trigger_" + newType);
  // The key is set on the copy alone, so the template keeps its own. Until this line runs the copy
  // carries the template's key.
  if (TerrainTrigger* t = made->GetComponent<TerrainTrigger>()) t->triggerType = newType;
}

bool TerrainTrigger::RunAction(WorldGenManager& level, const std::string& type) {
  const auto fixed = FixedActions().find(type);
  // Both calls return a reference to the same static map, so the iterator and end() may be
  // compared; a map returned by value would break this.
  if (fixed != FixedActions().end()) {
    fixed->second(level);
    return true;
  }
  std::string formation;
  int difficulty = 0;
  // Hunter07_1, for example, comes back as formation Hunter_07 with difficulty 1.
  if (TriggerTypes::FormationOf(type, formation, difficulty)) {
    if (PatternManager* patterns = PatternManager::instance.get())
      patterns->CallCreatePattern(formation, difficulty);
    else
      Log::Warn("TerrainTrigger: there is no formation manager in this scene; formation ", formation, " is skipped");
    // True means that the type is known, not that a formation was started: the case without a
    // formation manager ends here too, after its warning.
    return true;
  }
  Log::Warn("No trigger action corresponding for triggerType: ", type);
  return false;
}

void TerrainTrigger::OnTriggerEnter2D(Collider2D& other) {
  // An object without Player_Stat leaves the trigger in place, still waiting for the ship.
  if (!other.gameObject()->GetComponent<Player_Stat>()) return;
  Log::Info(triggerType);
  // Without a level generator the trigger is still used up: the warning is logged and the removal
  // below runs all the same.
  if (WorldGenManager* level = WorldGenManager::instance.get())
    RunAction(*level, triggerType);
  else
    Log::Warn("No trigger action corresponding for triggerType: ", triggerType);
  // Triggers are made as plain copies, never taken from the pool: parking them there would
  // only pile up copies that no layout takes back. It goes out at once and is destroyed, as
  // the next biome destroys the ones not met.
  gameObject()->SetActive(false);
  Destroy(gameObject());
}
