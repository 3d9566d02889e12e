/*
 * Turns the biome table into plain records and the records into components. Read and ReadZoneNames
 * walk a DataTable that the caller owns and note bad data on it as faults instead of stopping, so
 * the caller has to look at the table's faults afterwards. AddBiomes takes finished records and
 * does no checking of its own.
 */
#include "content/BiomeContent.h"

#include <set>
#include <utility>

#include "platform/GameData.h"
#include "platform/GameObject.h"

namespace {
// The game does not start without this table.
const GameData::Required kBiomeTable(BiomeContent::kFile);
}  // namespace

// An entry that is no object is dropped, but one with a bad field is still returned. The index
// also counts dropped entries, so a fault names the entry's place in the file, from 0.
std::vector<BiomeRecord> BiomeContent::Read(DataTable& t) {
  std::vector<BiomeRecord> biomes;
  std::set<std::pair<int, int>> places;
  const nlohmann::json& list = t.List("biomes");
  int index = 0;
  for (const nlohmann::json& e : list) {
    std::string where = "biome " + std::to_string(index++);
    if (!e.is_object()) {
      t.Fault(where, "it is not an object");
      continue;
    }
    BiomeRecord b;
    b.biomeVisualName = t.Text(e, "biomeVisualName", where, {}, true);
    if (!b.biomeVisualName.empty()) where += " '" + b.biomeVisualName + "'";
    const std::string scene = t.Text(e, "biomeScene", where, {}, true);
    if (!scene.empty() && (!BiomeScript::TryEnumFromName(scene, b.biomeScene) || b.biomeScene == BiomeScript::BiomeEnum::No_Env))
      t.Fault(where, "\"biomeScene\" '" + scene + "' is no environment scene");
    b.zoneNumber = t.Int(e, "zoneNumber", where, 0);
    b.biomeNumber = t.Int(e, "biomeNumber", where, 0);
    b.enemySpawnRate = t.Float(e, "enemySpawnRate", where, 0);
    b.biomeLevel = t.Int(e, "biomeLevel", where, 1);
    b.patternString = t.Text(e, "patternString", where);
    // insert() gives false for a pair already in the set; the later biome is reported and kept.
    if (!places.insert({b.zoneNumber, b.biomeNumber}).second)
      t.Fault(where, "another biome already has zone " + std::to_string(b.zoneNumber) + " and number " +
                         std::to_string(b.biomeNumber));
    biomes.push_back(std::move(b));
  }
  // Also reached when the list has entries but none of them is an object.
  if (biomes.empty() && list.is_array()) t.Fault("\"biomes\"", "there is no biome");
  return biomes;
}

std::vector<std::string> BiomeContent::ReadZoneNames(DataTable& t) {
  std::vector<std::string> names;
  for (const nlohmann::json& n : t.List("zoneNames")) {
    // Names are found by position, so a skipped entry moves the later ones down by one.
    if (!n.is_string()) {
      t.Fault("\"zoneNames\"", "holds something that is not a text");
      continue;
    }
    names.push_back(n.get<std::string>());
  }
  return names;
}

void BiomeContent::AddBiomes(GameObject& levelGenerator, const std::vector<BiomeRecord>& biomes) {
  for (const BiomeRecord& r : biomes) {
    auto* b = levelGenerator.AddComponent<BiomeScript>();
    b->biomeVisualName = r.biomeVisualName;
    b->biomeScene = r.biomeScene;
    b->zoneNumber = r.zoneNumber;
    b->biomeNumber = r.biomeNumber;
    b->enemySpawnRate = r.enemySpawnRate;
    b->biomeLevel = r.biomeLevel;
    b->patternString = r.patternString;
  }
}
