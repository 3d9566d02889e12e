// How the scripted player judges what to buy in the armory: a strength of the ship from the
// levels, fitted weapons and hull the hub shows, from one small table of weights, and the gain
// in strength per unit of currency A of each item's next level.
#pragma once
#include <map>
#include <string>
#include <vector>

class PurchaseValue {
public:
  // What the armory shows: the level of every catalogue code and the weapon number on each
  // turret mounted (8 for none).
  // A hull's attack, defence and special multipliers, as the hangar's gauges show them (the
  // starter's 0.5 each).
  struct Hull {
    double atk = 0.5, def = 0.5, spec = 0.5;
  };
  struct Loadout {
    std::map<std::string, int> levels;
    std::vector<int> turrets;
    Hull hull;
    int Level(const std::string& code) const;
  };
  // The weights a player gives to each part of the ship's strength.
  struct Weights {
    double guns = 1.0;      // the turrets' fire, on a log scale
    double life = 0.8;      // the ship's life and its shield
    double drones = 0.35;   // the fleet's attack and repair drones
    double crit = 0.25;     // death explosions
    double globes = 0.15;   // the life a health pickup gives
    double special = 0.2;   // a shorter special gauge
    double elites = 0.05;   // each elite bonus unlocked, and their duration
    // The fire of a second turret with the same weapon counts this share (a third its square):
    // a player spreads weapons over the turrets.
    double sameWeaponShare = 0.55;
  };
  static const Weights& DefaultWeights();

  // A weapon's number (0 Bolter ... 7 Beam) by its unlocking code ("AUTO" ... "GAMM"), -1 for
  // another code; and that code by number.
  static int WeaponOfUnlock(const std::string& code);
  static const char* UnlockOf(int weapon);
  // The fire of one weapon at the levels shown (0 while locked).
  static double WeaponPower(const Loadout& loadout, int weapon);
  // The weapon for each turret that a player would fit: each turret in turn takes the owned
  // weapon that adds most, counting the weapons the turrets before it took.
  static std::vector<int> BestFit(const Loadout& loadout, size_t turretCount);
  // The ship's strength with the loadout's levels, its turrets fitted as BestFit says.
  static double Strength(const Loadout& loadout, const Weights& w = DefaultWeights());
  // What a hull adds to the strength against the starter's: its attack multiplies the guns'
  // fire, its defence divides the damage taken, its special the special gauge's charge.
  static double HullStrength(const Hull& hull, const Weights& w = DefaultWeights());
  // The strength one more level of `code` adds (0 for a code that adds nothing).
  static double Gain(const Loadout& loadout, const std::string& code, const Weights& w = DefaultWeights());
  // The same, for a loadout whose Strength is known: the level is raised in place for the
  // measure and put back, so one loadout serves the gains of every item.
  static double GainFrom(Loadout& loadout, const std::string& code, double strength, const Weights& w = DefaultWeights());
};
