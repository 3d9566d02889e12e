// The mission bosses' bodies and parts, read from data/bosses.json: per boss its animation
// variant, how many parts kill it, and per part its attack, timing and place on the hull.
#pragma once
#include <string>
#include <vector>

#include "content/DataTable.h"

class GameObject;

struct BossPartRecord {
  std::string actionType;
  float timerMainAction = 3;
  float internalDelay = 0;
  float x = -1;
  float y = 0;
};

struct BossRecord {
  std::string name;
  int animationNumber = 0;
  int numberOfPartsToDestroyBoss = 1;
  std::vector<BossPartRecord> parts;
};

namespace BossContent {

constexpr const char* kFile = "bosses.json";
constexpr const char* kController = "Boss";

std::vector<BossRecord> Read(DataTable& table);
// The boss `name` on the carrier `carrier` (the enemies' shape): its Boss_Stat_Reworked with
// life, damage and spawn distance, and its parts from the table. A boss missing from the table
// gets no parts (diagnostic).
void Dress(GameObject* carrier, const std::string& name, float life, int damage, float spawnDistance);

}  // namespace BossContent
