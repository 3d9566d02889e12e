/*
 * Translates biome values to scene names and enum names and back, and chooses a biome's enemy
 * models from its scene. The name lookups share one table indexed by the enum value. CallInitModel
 * reduces the scene to a model group and passes it to InitEnemyModelList, which fills the lists
 * from the level generator.
 */
#include "run/BiomeScript.h"

#include "run/WorldGenManager.h"

namespace {
// The position is the enum value, so a value added to BiomeEnum needs its name at the same index
// here.
constexpr const char* kEnumNames[BiomeScript::kBiomeEnumCount] = {
    "No_Env",           "EnvScene_Campaign", "EnvScene_Plain", "EnvScene_Mountain",
    "EnvScene_Town",    "EnvScene_BrokenCity", "EnvScene_HighCity", "EnvScene_Valley",
    "EnvScene_Core",    "EnvScene_Dock",     "EnvScene_Petrol", "EnvScene_Glacier",
    "EnvScene_Arcane",  "EnvScene_WhiteWorld", "EnvScene_Asteroid", "EnvScene_Corridor"};

bool InTable(BiomeScript::BiomeEnum value) {
  const int i = static_cast<int>(value);
  return i >= 0 && i < BiomeScript::kBiomeEnumCount;
}
}  // namespace

std::string BiomeScript::GetSceneNameFromEnum(BiomeEnum value) {
  if (!InTable(value) || value == BiomeEnum::No_Env) return "EnvScene_Campaign";
  if (value == BiomeEnum::EnvScene_Asteroid) return "EnvScene_Space";
  return kEnumNames[static_cast<int>(value)];
}

BiomeScript::BiomeEnum BiomeScript::GetEnumSceneFromstring(const std::string& sceneName) {
  if (sceneName == "EnvScene_Space") return BiomeEnum::EnvScene_Asteroid;
  // Starting at 1 and passing over EnvScene_Asteroid leaves both enum names to the Campaign
  // fallback, since neither is a scene name.
  for (int i = 1; i < kBiomeEnumCount; ++i)
    if (i != static_cast<int>(BiomeEnum::EnvScene_Asteroid) && sceneName == kEnumNames[i])
      return static_cast<BiomeEnum>(i);
  return BiomeEnum::EnvScene_Campaign;
}

std::string BiomeScript::EnumName(BiomeEnum value) {
  return InTable(value) ? kEnumNames[static_cast<int>(value)] : "No_Env";
}

// `out` keeps its old value when the name is not found.
bool BiomeScript::TryEnumFromName(const std::string& name, BiomeEnum& out) {
  for (int i = 0; i < kBiomeEnumCount; ++i)
    if (name == kEnumNames[i]) {
      out = static_cast<BiomeEnum>(i);
      return true;
    }
  return false;
}

int BiomeScript::ModelGroup(BiomeEnum value) {
  const int i = static_cast<int>(value);
  if (i < 0 || i >= kBiomeEnumCount) return 0;
  // No_Env falls in group 1, so a biome without a scene still gets models.
  return i <= 5 ? 1 : i <= 10 ? 2 : 3;
}

void BiomeScript::CallInitModel() {
  if (!WorldGenManager::instance) return;
  const int group = ModelGroup(biomeScene);
  if (group == 0) return;
  // Groups count from 1, planets from 0: EnvScene_Glacier (11) is group 3, hence planet 2 and
  // hunterModelPlanet_03.
  InitEnemyModelList(group - 1);
}

void BiomeScript::InitEnemyModelList(int planetNumber) {
  WorldGenManager* gen = WorldGenManager::instance.get();
  if (!gen) return;
  hunterEnemyList = planetNumber == 0   ? gen->hunterModelPlanet_01
                    : planetNumber == 1 ? gen->hunterModelPlanet_02
                                        : gen->hunterModelPlanet_03;
  hammerEnemyList = gen->hammerModels;
  turretEnemy = gen->turretModel;
}
