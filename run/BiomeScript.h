// One biome of the level generator: its zone and place in the zone, its environment scene,
// the level and spawn rate of its enemies, its formation pattern and its enemy models.
#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class BiomeScript : public Component {
  GAME_COMPONENT(BiomeScript)
public:
  // The environment scenes. The value also picks the biome's enemy model group.
  enum class BiomeEnum {
    No_Env = 0,
    EnvScene_Campaign = 1,
    EnvScene_Plain = 2,
    EnvScene_Mountain = 3,
    EnvScene_Town = 4,
    EnvScene_BrokenCity = 5,
    EnvScene_HighCity = 6,
    EnvScene_Valley = 7,
    EnvScene_Core = 8,
    EnvScene_Dock = 9,
    EnvScene_Petrol = 10,
    EnvScene_Glacier = 11,
    EnvScene_Arcane = 12,
    EnvScene_WhiteWorld = 13,
    EnvScene_Asteroid = 14,
    EnvScene_Corridor = 15,
  };
  static constexpr int kBiomeEnumCount = 16;

  std::string biomeVisualName;
  BiomeEnum biomeScene = BiomeEnum::No_Env;
  int zoneNumber = 0;
  int biomeNumber = 0;
  // True for the first biome of a run; set on each entry.
  bool isFirstBiome = false;
  // The layout's density; overwritten on entry by the mission.
  float enemySpawnRate = 0;
  // Not read.
  float biomeLevelSize = 1;
  bool lastLevel = false;
  // The biome's enemy models, filled from the level generator's model group.
  std::vector<Ref<GameObject>> hunterEnemyList;
  std::vector<Ref<GameObject>> hammerEnemyList;
  Ref<GameObject> turretEnemy;
  // The level of the biome's enemies; overwritten on entry by the mission.
  int biomeLevel = 1;
  // Formation tokens joined by "|".
  std::string patternString;
  // Made empty when the game starts; not used further.
  static inline std::vector<Ref<GameObject>> eliteEnemyList;

  // The environment scene of a value ("EnvScene_Space" for EnvScene_Asteroid); No_Env and
  // values out of range give "EnvScene_Campaign".
  static std::string GetSceneNameFromEnum(BiomeEnum value);
  // The value whose scene is `sceneName`; any other text gives EnvScene_Campaign.
  static BiomeEnum GetEnumSceneFromstring(const std::string& sceneName);
  // The enum's own name ("EnvScene_Asteroid"), as the data tables write it.
  static std::string EnumName(BiomeEnum value);
  // The value of an enum name; false for any other text.
  static bool TryEnumFromName(const std::string& name, BiomeEnum& out);
  // The enemy model group of a value: 1 for 0 to 5, 2 for 6 to 10, 3 for 11 to 15, 0 outside.
  static int ModelGroup(BiomeEnum value);

  // Fills the model lists from the level generator's group for this biome's scene; nothing
  // without a level generator or for a scene value outside the table.
  void CallInitModel();
  // Hunters of group 0, 1 or (any other number) 2; every hammer model; the turret model.
  void InitEnemyModelList(int planetNumber);
};
