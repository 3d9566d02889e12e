/*
 * Turns the objectives table into GameObjectives and builds the run tally's root object with that
 * list on it. Read walks the entries once and reports each fault to the DataTable under a label
 * giving the entry's position and, once known, its name. It then goes on, so one pass can gather
 * faults from several entries. ReadCheck does the same for an entry's check and argument. The
 * registered builder at the end calls Read while it makes the root.
 */
#include "content/ObjectiveContent.h"

#include <cmath>
#include <cstdlib>
#include <set>

#include "content/KeepAcrossScenes.h"
#include "platform/GameData.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "run/ActionTracker.h"
#include "run/ObjectiveOperations.h"
#include "run/TerrainHooks.h"

namespace {
// The game does not start without this table.
const GameData::Required kObjectiveTable(ObjectiveContent::kFile);

// The check and its one argument, of the kind the check takes.
void ReadCheck(DataTable& t, const nlohmann::json& e, const std::string& where, GameObjectives& o) {
  o.checkMethod.method = t.Text(e, "checkMethod", where, {}, true);
  if (o.checkMethod.method.empty()) return;
  const ObjectiveOperations::Check* check = ObjectiveOperations::FindCheck(o.checkMethod.method);
  if (!check) {
    t.Fault(where, "\"checkMethod\" '" + o.checkMethod.method + "' is no objective check");
    return;
  }
  const auto arg = e.find("checkArgument");
  const bool has = arg != e.end();
  switch (check->argument) {
    case OpArgKind::None:
      if (has) t.Fault(where, "\"" + o.checkMethod.method + "\" takes no argument");
      break;
    case OpArgKind::Int:
      // The limit of a billion keeps the cast inside a 32-bit int: 3000000000 is faulted rather
      // than cut down. A value written as 2.0 is faulted too, since the JSON library holds it as a
      // float. `has` must be tested first, because `arg` is the end iterator when the key is
      // absent.
      if (has && arg->is_number_integer() && std::llabs(arg->get<long long>()) <= 1000000000)
        o.checkMethod.argument = static_cast<int>(arg->get<long long>());
      else
        t.Fault(where, "\"" + o.checkMethod.method + "\" takes a whole number as \"checkArgument\"");
      break;
    case OpArgKind::Float:
      // Whole numbers pass here as well, so 5 is stored as 5.0f.
      if (has && arg->is_number() && std::fabs(arg->get<double>()) <= 1e6)
        o.checkMethod.argument = static_cast<float>(arg->get<double>());
      else
        t.Fault(where, "\"" + o.checkMethod.method + "\" takes a number (at most a million either way) as \"checkArgument\"");
      break;
    default:
      break;
  }
}

}  // namespace

std::vector<GameObjectives> ObjectiveContent::Read(DataTable& t) {
  std::vector<GameObjectives> out;
  std::set<std::string> names;
  int index = 0;
  for (const nlohmann::json& e : t.List("objectives")) {
    // Counted before any entry is skipped, so the number stays the entry's place in the list, from
    // 0.
    std::string where = "objective " + std::to_string(index++);
    if (!e.is_object()) {
      t.Fault(where, "it is not an object");
      continue;
    }
    GameObjectives o;
    o.objName = t.Text(e, "objName", where, {}, true);
    if (o.objName.empty()) continue;
    where += " '" + o.objName + "'";
    // The first entry keeps the name even if it has other faults; a later one with that name is
    // dropped.
    if (!names.insert(o.objName).second) {
      t.Fault(where, "an objective of this name is already listed");
      continue;
    }
    o.terrainMethod.method = t.Text(e, "terrainMethod", where);
    const auto args = e.find("terrainArguments");
    if (args != e.end()) {
      if (!args->is_array()) t.Fault(where, "\"terrainArguments\" is not a list");
      else
        for (const nlohmann::json& a : *args) {
          // Only numbers are kept, so a bad item also shortens the count tested below: [1, "a", 3]
          // leaves two arguments, and a hook that takes three gets a second fault.
          if (a.is_number())
            o.terrainMethod.arguments.push_back(a.get<float>());
          else
            t.Fault(where, "\"terrainArguments\" holds something that is not a number");
        }
    }
    if (!o.terrainMethod.method.empty()) {
      const int count = TerrainHooks::ArgumentCount(o.terrainMethod.method);
      if (count < 0)
        t.Fault(where, "\"terrainMethod\" '" + o.terrainMethod.method + "' is no terrain hook");
      else if (count != static_cast<int>(o.terrainMethod.arguments.size()))
        t.Fault(where, "\"" + o.terrainMethod.method + "\" takes " + std::to_string(count) + " arguments, not " +
                           std::to_string(o.terrainMethod.arguments.size()));
    }
    ReadCheck(t, e, where, o);
    o.textResultMethod = t.Text(e, "textResultMethod", where, {}, true);
    if (!o.textResultMethod.empty() && !ObjectiveOperations::IsResultText(o.textResultMethod))
      t.Fault(where, "\"textResultMethod\" '" + o.textResultMethod + "' is no result text");
    o.objDesc = t.Text(e, "objDesc", where, {}, true);
    // The fallback -1 lies outside 0 to 3, so the range test catches it too.
    o.objectiveLineGameOver = t.Int(e, "objectiveLineGameOver", where, -1);
    if (o.objectiveLineGameOver < 0 || o.objectiveLineGameOver > 3)
      t.Fault(where, "\"objectiveLineGameOver\" must be a line from 0 to 3");
    // Faults in the hook, check or texts do not drop the entry.
    out.push_back(std::move(o));
  }
  return out;
}

void ObjectiveContent::AddActionTracker() { KeepAcrossScenes::AddFromTemplate(kTemplate); }

namespace {

const TemplateRegistration kActionTracker(ObjectiveContent::kTemplate, [] {
  GameObject* root = GameObject::Create(ObjectiveContent::kTemplate);
  auto* tally = root->AddComponent<ActionTracker>();
  root->AddComponent<KeepAcrossScenes>();
  DataTable table(ObjectiveContent::kFile);
  tally->objectivesArray = ObjectiveContent::Read(table);
  return root;
});

}  // namespace
