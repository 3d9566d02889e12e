// Reads the turret weapons' numbers (data/weapons.json): for each stream template its particles
// per second, speed, lifetime, size and cone angle; for each shot template its body's mass and
// turning inertia and its trigger's radius; each checked on reading.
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

struct WeaponShot {
  std::string name;
  float mass = 1;
  float radius = 0.25f;
  float inertia = 0;  // 0: from the shape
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

  // The file's shots, by the same rules (the inertia may be 0).
  static std::vector<WeaponShot> ReadShots(const std::string& json, const std::string& source);
  // The shot named `name` in the default file (read once), or the defaults with a diagnostic.
  static WeaponShot FindShot(const std::string& name);
};
