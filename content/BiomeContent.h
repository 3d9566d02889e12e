// The biomes of the level generator and the zones' display names, read from
// data/biomes.json: per biome its zone and place, environment scene, level, spawn rate and
// formation pattern.
#pragma once
#include <string>
#include <vector>

#include "content/DataTable.h"
#include "run/BiomeScript.h"

struct BiomeRecord {
  std::string biomeVisualName;
  BiomeScript::BiomeEnum biomeScene = BiomeScript::BiomeEnum::EnvScene_Campaign;
  int zoneNumber = 0;
  int biomeNumber = 0;
  float enemySpawnRate = 0;
  int biomeLevel = 1;
  std::string patternString;
};

namespace BiomeContent {

constexpr const char* kFile = "biomes.json";

// Every biome in order; faults (no biome, a bad scene, two biomes with one zone and
// number, a bad field) go to the table.
std::vector<BiomeRecord> Read(DataTable& table);
// The zones' display names by zone number.
std::vector<std::string> ReadZoneNames(DataTable& table);
// Adds one BiomeScript per record to the object, in order.
void AddBiomes(GameObject& levelGenerator, const std::vector<BiomeRecord>& biomes);

}  // namespace BiomeContent
