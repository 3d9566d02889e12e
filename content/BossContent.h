// The mission bosses' bodies and parts, read from data/bosses.json: per boss its animation
// variant (or phased variant), how many parts kill it, and per part its attack, timing, place
// on the hull, and for a phased boss its phase and life.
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
  // Phased bosses: the part's phase (1 to 3, 0 outside the phases) and its own life.
  int phase = 0;
  float initLife = 0;
};

struct BossRecord {
  std::string name;
  // Phased bosses: "Boss01", "Boss02" or "Boss03"; empty for a part-driven boss.
  std::string bossType;
  int animationNumber = 0;
  int numberOfPartsToDestroyBoss = 1;
  std::vector<BossPartRecord> parts;
};

namespace BossContent {

constexpr const char* kFile = "bosses.json";
constexpr const char* kController = "Boss";
constexpr const char* kPhasedController = "PhasedBoss";
constexpr const char* kPhasedController02 = "PhasedBoss02";  // the second: its own third phase
constexpr const char* kPhasedController03 = "PhasedBoss03";  // the third variant's own order
constexpr const char* kPartFlames = "BossPartFlames";  // left burning where a part fell

// The part-driven bosses ("bosses") and the phased ones ("phasedBosses").
std::vector<BossRecord> Read(DataTable& table);
// The boss `name` on the carrier `carrier` (the enemies' shape): its Boss_Stat_Reworked with
// life, damage and spawn distance, and its parts from the table. A boss missing from the table
// gets no parts (diagnostic).
void Dress(GameObject* carrier, const std::string& name, float life, int damage, float spawnDistance);
// The phased boss `name` on `carrier`: its Boss_Stat of that variant with its life, and its
// parts by phase.
void DressPhased(GameObject* carrier, const std::string& name, float life);

}  // namespace BossContent
