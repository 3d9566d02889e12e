#include "run/PurchaseValue.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Calc_Helper.h"

namespace {
constexpr int kWeapons = 8;
constexpr int kNoWeapon = 8;
const char* const kUnlocks[kWeapons] = {"AUTO", "PLSM", "LASE", "MISS", "GRAV", "CLUS", "LINK", "GAMM"};
// A player's idea of each weapon at its first level, the Bolter 1 (Gravity holds more than
// it kills, the Cluster and Fuser hit hardest).
const double kWeaponBase[kWeapons] = {1.0, 1.25, 1.15, 1.2, 0.9, 1.3, 1.05, 1.2};
// What a level of the weapon's own talent adds, and one of its other talents.
constexpr double kPerLevel = 1.21;
constexpr double kPerWeaponTalent = 0.08;

// Shares of the fleet's places that go to attack drones; the rest repair.
constexpr double kAttackShare = 0.6;
const int kDronePlaces[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};
const int kTurretsByLevel[] = {1, 2, 3, 4, 5, 6};

template <size_t N>
int ByLevel(const int (&table)[N], int level) {
  if (level < 0) return table[0];
  return table[static_cast<size_t>(level) < N ? static_cast<size_t>(level) : N - 1];
}
}  // namespace

int PurchaseValue::Loadout::Level(const std::string& code) const {
  const auto it = levels.find(code);
  return it == levels.end() ? 0 : it->second;
}

const PurchaseValue::Weights& PurchaseValue::DefaultWeights() {
  static const Weights weights;
  return weights;
}

int PurchaseValue::WeaponOfUnlock(const std::string& code) {
  for (int n = 0; n < kWeapons; ++n)
    if (code == kUnlocks[n]) return n;
  return -1;
}

const char* PurchaseValue::UnlockOf(int weapon) { return weapon >= 0 && weapon < kWeapons ? kUnlocks[weapon] : ""; }

namespace {
// Each weapon's talent codes other than its unlocking code, read once from the weapon table.
const std::vector<std::string>& OtherTalents(int weapon) {
  static const auto table = [] {
    std::array<std::vector<std::string>, kWeapons> codes;
    for (int n = 0; n < kWeapons; ++n)
      for (const std::string& code : Calc_Helper::GetWeaponTalentName(Calc_Helper::GetWeaponName(n)))
        if (code != kUnlocks[n]) codes[static_cast<size_t>(n)].push_back(code);
    return codes;
  }();
  return table[static_cast<size_t>(weapon)];
}

// Every weapon's fire at the loadout's levels, worked out once for a fit.
using Powers = std::array<double, kWeapons>;
Powers PowersOf(const PurchaseValue::Loadout& loadout) {
  Powers powers{};
  for (int n = 0; n < kWeapons; ++n) powers[static_cast<size_t>(n)] = PurchaseValue::WeaponPower(loadout, n);
  return powers;
}

std::vector<int> FitWith(const Powers& powers, size_t turretCount, const PurchaseValue::Weights& w) {
  std::vector<int> fit;
  int uses[kWeapons] = {};
  for (size_t t = 0; t < turretCount; ++t) {
    int best = kNoWeapon;
    double bestAdds = 0;
    for (int n = 0; n < kWeapons; ++n) {
      const double adds = powers[static_cast<size_t>(n)] * std::pow(w.sameWeaponShare, uses[n]);
      // Ties keep the lower number, so the choice never depends on anything but the levels.
      if (adds > bestAdds + 1e-12) {
        best = n;
        bestAdds = adds;
      }
    }
    if (best != kNoWeapon) ++uses[best];
    fit.push_back(best);
  }
  return fit;
}
}  // namespace

double PurchaseValue::WeaponPower(const Loadout& loadout, int weapon) {
  if (weapon < 0 || weapon >= kWeapons) return 0;
  const int level = loadout.Level(kUnlocks[weapon]);
  if (level <= 0) return 0;
  double talents = 0;
  for (const std::string& code : OtherTalents(weapon)) talents += loadout.Level(code);
  return kWeaponBase[weapon] * std::pow(kPerLevel, level - 1) * (1 + kPerWeaponTalent * talents);
}

std::vector<int> PurchaseValue::BestFit(const Loadout& loadout, size_t turretCount) {
  return FitWith(PowersOf(loadout), turretCount, DefaultWeights());
}

double PurchaseValue::Strength(const Loadout& loadout, const Weights& w) {
  const size_t turrets = static_cast<size_t>(ByLevel(kTurretsByLevel, loadout.Level("TURR")));
  double guns = 0;
  int uses[kWeapons] = {};
  const Powers powers = PowersOf(loadout);
  for (int n : FitWith(powers, turrets, DefaultWeights())) {
    if (n == kNoWeapon) continue;
    guns += powers[static_cast<size_t>(n)] * std::pow(w.sameWeaponShare, uses[n]++);
  }
  const int shieldLevel = loadout.Level("ENSH");
  const double shieldPeriod = shieldLevel <= 0 ? 0 : 10 * std::pow(0.976, shieldLevel - 1);
  const double life = 2000 * std::pow(1.139, loadout.Level("MAXH")) * (1 + (shieldPeriod > 0 ? 2 / shieldPeriod : 0));
  const int places = ByLevel(kDronePlaces, loadout.Level("DRQT"));
  const double attack = std::floor(places * kAttackShare + 0.5);
  const double drones =
      attack * std::pow(1.148, loadout.Level("DRAT")) + (places - attack) / std::pow(0.948, loadout.Level("DRPR"));
  const int critLevel = loadout.Level("CRIT");
  const double crit = critLevel <= 0 ? 0 : 3 + 0.4 * critLevel;
  int eliteBonuses = 0;
  for (const auto& [code, level] : loadout.levels)
    if (code.size() == 4 && code.rfind("EL0", 0) == 0 && level > 0) ++eliteBonuses;
  return w.guns * std::log(1 + guns) + w.life * std::log(life / 2000) + w.drones * std::log(1 + drones) +
         w.crit * std::log(1 + crit / 10) + w.globes * std::log(std::pow(1.151, loadout.Level("GLOB"))) +
         w.special * std::log(60.0 / (60 - std::min(loadout.Level("SPEC"), 59))) +
         w.elites * (eliteBonuses + 0.2 * loadout.Level("ELTI")) + HullStrength(loadout.hull, w);
}

double PurchaseValue::HullStrength(const Hull& hull, const Weights& w) {
  // The game deals 2 x atk of the damage, takes 2 - 2 x def of it and charges the special
  // in proportion to spec; each stat's gauge runs from 0.4 to 0.8.
  const double atk = std::clamp(hull.atk, 0.1, 1.0), def = std::clamp(hull.def, 0.0, 0.9),
               spec = std::clamp(hull.spec, 0.1, 1.0);
  return w.guns * std::log(2 * atk) - w.life * std::log(2 - 2 * def) + w.special * std::log(2 * spec);
}

double PurchaseValue::Gain(const Loadout& loadout, const std::string& code, const Weights& w) {
  Loadout after = loadout;
  return GainFrom(after, code, Strength(loadout, w), w);
}

double PurchaseValue::GainFrom(Loadout& loadout, const std::string& code, double strength, const Weights& w) {
  const auto [level, added] = loadout.levels.try_emplace(code, 0);
  ++level->second;
  const double gain = Strength(loadout, w) - strength;
  if (added) loadout.levels.erase(level);
  else --level->second;
  return gain > 1e-9 ? gain : 0;
}
