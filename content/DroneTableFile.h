// Reads the companion drones' numbers (data/drones.json): per drone template its radius, pause
// after an action, orbit pull and drag; and the ship manager's four rest tables. Checked on
// reading: every fault is recorded and logged, and what cannot be used is left out.
#pragma once
#include <string>
#include <vector>

#include "platform/Vector2.h"

class DataTable;

struct DroneNumbers {
  std::string name;
  float radius = 1;
  float timerMainAction = 1;
  float magnetismPower = 0;
  float drag = 0;
};

class DroneTableFile {
public:
  DroneTableFile() = delete;

  // Every rest table has a place for each drone the talents can allow.
  static constexpr size_t kMinRestEntries = 12;

  struct Table {
    std::vector<DroneNumbers> drones;
    std::vector<Vector2> DroneAttackPosition, DroneShieldPosition, DroneAttackPositionIdle, DroneShieldPositionIdle;
  };

  // The table's drones and rest tables. A drone without a name, or whose radius or pause is
  // not above 0, or whose pull or drag is below 0, is left out; a rest entry that is not two
  // numbers is left out; a rest table shorter than kMinRestEntries is a fault (drones past its
  // end rest at the ship). Each fault goes to `table`'s faults.
  static Table Read(DataTable& table);
  // The game's table, read once; its faults are logged.
  static const Table& Default();
  // The drone named `name` in the game's table, or the defaults with a diagnostic.
  static DroneNumbers Find(const std::string& name);
};
