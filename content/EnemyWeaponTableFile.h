// Reads the numbers of the non-player weapons, mines, shootable weapons and debris
// (data/enemy_weapons.json): per template, named numbers, each checked on reading.
#pragma once
#include <map>
#include <string>

class EnemyWeaponTableFile {
public:
  EnemyWeaponTableFile() = delete;
  static constexpr const char kFile[] = "enemy_weapons.json";

  using Numbers = std::map<std::string, float>;
  // Every template's numbers. An entry without a name is skipped; a value that is not a
  // finite number of 0 or more is dropped; each with a diagnostic naming the source.
  static std::map<std::string, Numbers> Read(const std::string& json, const std::string& source);
  // The number `key` of template `name` in the game's table (read once); 0 with a
  // diagnostic when it is not there.
  static float Number(const std::string& name, const std::string& key);
};
