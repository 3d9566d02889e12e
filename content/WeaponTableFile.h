// Reads the turret weapons' stream numbers (data/weapons.json): for each projectile template,
// its particles per second, speed, lifetime, size and cone angle, each checked on reading.
#pragma once
#include <string>
#include <vector>

struct WeaponStream {
  std::string name;
  float rate = 0;
  float speed = 0;
  float lifetime = 0;
  float size = 0;
  float angle = 0;
};

class WeaponTableFile {
public:
  WeaponTableFile() = delete;

  static std::string DefaultPath();
  // The file's streams; none (with a diagnostic) when it is missing or unusable. An entry
  // without a name, or with a number that is missing, not positive (the angle: negative) or
  // not a number, is skipped with a diagnostic.
  static std::vector<WeaponStream> Load(const std::string& path);
  static std::vector<WeaponStream> Read(const std::string& json, const std::string& source);
  // The stream named `name` in the default file (read once), or a silent stream of rate 0
  // with a diagnostic.
  static WeaponStream Find(const std::string& name);
};
