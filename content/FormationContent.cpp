/*
 * Reads the formation records, checks them and hands the usable ones to a new PatternManager. Read
 * gathers every fault of a record in the table it is given before deciding whether to keep the
 * record, so one pass reports them together. AddPatternManager runs Read on the game's own file,
 * logs the faults and sorts the records by enemy model. The fixed name list decides which
 * formation names are accepted and is also what FormationNames returns.
 */
#include "content/FormationContent.h"

#include <set>
#include <string>

#include "platform/GameData.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/animation/AnimationLibrary.h"
#include "run/PatternManager.h"

namespace {

// The game does not start without this table.
const GameData::Required kFormationTable(FormationContent::kFile);

// A record under a name not listed here is dropped by Read, so a new formation has to be added
// here as well as in the data.
constexpr const char* kNames[] = {"Hunter_01", "Hunter_02", "Hunter_03", "Hunter_04", "Hunter_05", "Hunter_06", "Hunter_07",
                                  "Hunter_08", "Hunter_09", "Hunter_10", "Hunter_11", "Hunter_12", "Hammer_01", "Hammer_02",
                                  "Hammer_03", "Hammer_04", "Turret_01", "Turret_02", "Wall_01",   "Wall_02"};

bool KnownName(const std::string& name) {
  for (const char* n : kNames)
    if (name == n) return true;
  return false;
}

// Writes `model` only on an exact, case-sensitive match; otherwise the caller's value stays as it
// was.
bool ModelFromName(const std::string& text, Pattern::EnemyModel& model) {
  static constexpr std::pair<const char*, Pattern::EnemyModel> kModels[] = {{"Hunter", Pattern::EnemyModel::Hunter},
                                                                            {"Hammer", Pattern::EnemyModel::Hammer},
                                                                            {"Turret", Pattern::EnemyModel::Turret},
                                                                            {"Wall", Pattern::EnemyModel::Wall}};
  for (const auto& [name, value] : kModels)
    if (text == name) {
      model = value;
      return true;
    }
  return false;
}

}  // namespace

std::vector<Pattern> FormationContent::Read(DataTable& t) {
  std::vector<Pattern> records;
  std::set<std::string> seen;
  int index = 0;
  for (const nlohmann::json& e : t.List("formations")) {
    // The index counts entries that are not objects too, so it is the position in the file's list:
    // after one bad entry, the next is still "formation 1".
    std::string where = "formation " + std::to_string(index++);
    if (!e.is_object()) {
      t.Fault(where, "it is not an object");
      continue;
    }
    Pattern p;
    p.patternName = t.Text(e, "patternName", where, {}, true);
    where += " '" + p.patternName + "'";
    bool usable = !p.patternName.empty();
    if (usable && !KnownName(p.patternName)) {
      t.Fault(where, "there is no formation of that name");
      usable = false;
    }
    // The name is taken here, before the model and controllers are checked, so a second record of
    // that name is refused even if the first is later dropped.
    if (usable && !seen.insert(p.patternName).second) {
      t.Fault(where, "another record already has that name");
      usable = false;
    }
    const std::string model = t.Text(e, "enemyModel", where, {}, true);
    if (!model.empty() && !ModelFromName(model, p.enemyModelSelected)) {
      t.Fault(where, "\"enemyModel\" '" + model + "' is none of Hunter, Hammer, Turret, Wall");
      usable = false;
    }
    p.patternAnimator = t.Text(e, "patternAnimator", where, {}, true);
    p.patternAnimatorMirrored = t.Text(e, "patternAnimatorMirrored", where, {}, true);
    // Both controllers are looked up even when the first is unknown, so both faults are reported.
    // Empty names are left to the test at the end.
    for (const std::string* controller : {&p.patternAnimator, &p.patternAnimatorMirrored})
      if (!controller->empty() && !AnimationLibrary::FindController(*controller)) {
        t.Fault(where, "there is no animation controller '" + *controller + "'");
        usable = false;
      }
    p.inspectorDescription = t.Text(e, "inspectorDescription", where);
    // An empty model or controller does not clear `usable`, so the three are tested again here.
    // This also ensures that a kept record's model was set from its text and is not a default.
    if (usable && !model.empty() && !p.patternAnimator.empty() && !p.patternAnimatorMirrored.empty())
      records.push_back(std::move(p));
  }
  return records;
}

std::vector<std::string> FormationContent::FormationNames() { return {std::begin(kNames), std::end(kNames)}; }

GameObject* FormationContent::AddPatternManager() {
  GameObject* root = GameObject::Create("PatternManager");
  auto* manager = root->AddComponent<PatternManager>();
  DataTable table(kFile);
  const std::vector<Pattern> records = Read(table);
  for (const std::string& fault : table.faults()) Log::Error(fault);
  // Records keep their table order within each list.
  for (const Pattern& p : records) {
    switch (p.enemyModelSelected) {
      case Pattern::EnemyModel::Hunter: manager->patternListHunter.push_back(p); break;
      case Pattern::EnemyModel::Hammer: manager->patternListHammer.push_back(p); break;
      case Pattern::EnemyModel::Turret: manager->patternListTurret.push_back(p); break;
      case Pattern::EnemyModel::Wall: manager->patternListWall.push_back(p); break;
    }
  }
  return root;
}
