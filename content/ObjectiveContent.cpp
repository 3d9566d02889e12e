#include "content/ObjectiveContent.h"

#include <set>

#include "content/KeepAcrossScenes.h"
#include "platform/GameData.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "run/ActionTracker.h"
#include "run/TerrainHooks.h"

namespace {
// The game does not start without this table.
const GameData::Required kObjectiveTable(ObjectiveContent::kFile);
}  // namespace

std::vector<GameObjectives> ObjectiveContent::Read(DataTable& t) {
  std::vector<GameObjectives> out;
  std::set<std::string> names;
  int index = 0;
  for (const nlohmann::json& e : t.List("objectives")) {
    std::string where = "objective " + std::to_string(index++);
    if (!e.is_object()) {
      t.Fault(where, "it is not an object");
      continue;
    }
    GameObjectives o;
    o.objName = t.Text(e, "objName", where, {}, true);
    if (o.objName.empty()) continue;
    where += " '" + o.objName + "'";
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
