// What a reward chest holds: five item codes drawn from four weighted tiers by the chest's
// rarity, then changed so the player is kept away from caps and from what can't be used yet.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"

class ChestLootTable : public Component {
  GAME_COMPONENT(ChestLootTable)
public:
  using Loot = std::array<std::string, 5>;

  // The tiers; a code listed k times is k times as likely as one listed once.
  static const std::vector<std::string> HighChanceTab;
  static const std::vector<std::string> MediumChanceTab;
  static const std::vector<std::string> LowChanceTab;
  static const std::vector<std::string> LegendaryTab;

  // Where a draw takes its chances: `percent` in [0, 100) picks the tier, `index(count)` in
  // [0, count) the entry. The default draws from the game's random generator.
  struct LootRandom {
    std::function<float()> percent;
    std::function<int(int count)> index;
  };
  static LootRandom GameRandom();
  // The default tier draw from 32 random bits: always below 100.
  static float PercentFromBits(uint32_t bits);

  // The loot of one chest of rarity 0 to 3.
  static Loot ProvideLootString(int chestRarity);
  static Loot ProvideLootString(int chestRarity, const LootRandom& random);
  // The loot of a set of chests opened together (a run's chests, the present's five), in
  // order: the clover bonus is one flag, so a "CLOB" drawn in an earlier chest of the set
  // counts as already held for the later ones.
  static std::vector<Loot> ProvideLootStrings(const std::vector<int>& chestRarities);
  static std::vector<Loot> ProvideLootStrings(const std::vector<int>& chestRarities, const LootRandom& random);

  // "CLOB" becomes "CURA_M" when the clover bonus is already owned.
  static std::string CheckDoubleLoot(const std::string& lootToCheck);
  // 0 for a High code, 1 Medium, 2 Low, 3 for any other.
  static int ProvideRarity(const std::string& lootName);

  // The tier weights in percent (High, Medium, Low, Legendary) of a rarity; a rarity outside
  // 0 to 3 is read as the nearest one, with a diagnostic.
  static std::array<int, 4> TierWeights(int chestRarity);
  // The tier a draw r in [0, 100) falls in, by the rarity's weights: 0 High to 3 Legendary.
  static int TierOf(float r, const std::array<int, 4>& weights);
};
