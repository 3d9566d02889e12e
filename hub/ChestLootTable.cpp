/*
 * Draws the five codes of each reward chest. A percentage picks a tier from the chest rarity's
 * weights, an index picks a code inside that tier, and a chain of substitutions then replaces
 * codes the save makes useless. The shorter overloads all lead to the ProvideLootStrings that
 * takes a random source, which reads the save once and carries one clover flag through the slots
 * and chests. Chests opened together must therefore go through one call, since separate calls
 * don't see each other's "CLOB". The save is only read here, so granting the loot is up to the
 * caller.
 */
#include "hub/ChestLootTable.h"

#include <algorithm>
#include <cmath>

#include "core/SavableManager.h"
#include "hub/PlayerLevelTable.h"
#include "hub/TalentOrganiser.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace {

std::vector<std::string> Repeat(const std::string& code, int times) { return std::vector<std::string>(times, code); }

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Rows are chest rarities 0 to 3, columns the tiers from High to Legendary. Each row must add up
// to 100, because TierOf gives whatever the first three columns leave over to Legendary.
constexpr int kWeights[4][4] = {
    {90, 9, 1, 0},
    {0, 90, 9, 1},
    {0, 0, 90, 10},
    {0, 0, 10, 90},
};

bool In(const std::vector<std::string>& list, const std::string& code) {
  return std::find(list.begin(), list.end(), code) != list.end();
}

// The catalogue's currency packs by size.
constexpr const char* kSizes[] = {"S", "M", "L", "XL"};

// Compares the whole code and keeps the size: from "CURA_" to "CURC_", "CURA_XL" becomes
// "CURC_XL", while "LIFB" matches no size and comes back unchanged.
std::string SwapPack(const std::string& code, const std::string& from, const std::string& to) {
  for (const char* size : kSizes)
    if (code == from + size) return to + size;
  return code;
}

// The player level from the talent-level sum, read at every draw: a hub controller's stored
// level is 0 until the hub's loading first computes it, and there is none outside the hub.
int PlayerLevel() {
  float fraction = 0;
  return PlayerLevelTable::LevelForSum(TalentOrganiser::TotalTalentLevelsSum(), fraction);
}

// What the substitutions read from the save, taken once per draw.
struct Holdings {
  bool lifeCapped = false;
  bool currencyACapped = false;
  bool currencyCBlocked = false;
  bool infiniteClover = false;
};

Holdings ReadHoldings() {
  Holdings h;
  // At 98 a life can still be drawn; at 99 it is replaced.
  h.lifeCapped = SavableManager::BonusLifeAmount() > 98;
  h.currencyACapped = SavableManager::CurrencyA() > 99999998;
  // One of the three conditions is enough to block currency C, so a player below level 3 gets none
  // however little is held.
  h.currencyCBlocked = SavableManager::CurrencyC() >= 100.0f || PlayerLevel() < 3 || SavableManager::InfiniteGraviton();
  h.infiniteClover = SavableManager::InfiniteClover();
  return h;
}

// The substitutions, each on the result of the one before; `cloverHeld` says whether an
// earlier slot of this chest or an earlier chest of the set already holds "CLOB".
std::string Substitute(std::string code, const Holdings& h, bool cloverHeld) {
  // This goes first so that its "CURA_L" still passes through the currency swaps below.
  if (code == "LIFB" && h.lifeCapped) code = "CURA_L";
  if (h.currencyACapped) code = SwapPack(code, "CURA_", "CURC_");
  // It follows the opposite swap, so currency A is the last resort: with A capped and C blocked,
  // "CURA_S" turns into "CURC_S" and back into "CURA_S".
  if (h.currencyCBlocked) code = SwapPack(code, "CURC_", "CURA_");
  // Tested before cloverHeld, so an infinite clover yields the large pack even when both
  // conditions hold.
  if (code == "CLOB" && h.infiniteClover) code = "CURA_L";
  if (code == "CLOB" && cloverHeld) code = "CURA_M";
  return ChestLootTable::CheckDoubleLoot(code);
}

const std::vector<std::string>& Tier(int tier) {
  switch (tier) {
    case 0: return ChestLootTable::HighChanceTab;
    case 1: return ChestLootTable::MediumChanceTab;
    case 2: return ChestLootTable::LowChanceTab;
    default: return ChestLootTable::LegendaryTab;
  }
}

}  // namespace

// Seven of nine entries are currency A, so a slot of a rarity 0 chest gives "CURA_S" with 90% x
// 7/9 = 70% before substitutions.
const std::vector<std::string> ChestLootTable::HighChanceTab = Join({Repeat("CURA_S", 7), Repeat("CURC_S", 2)});
const std::vector<std::string> ChestLootTable::MediumChanceTab = Join({Repeat("CURA_M", 7), Repeat("CURC_M", 2)});
const std::vector<std::string> ChestLootTable::LowChanceTab = Join({Repeat("CURA_L", 7), {"CURC_L", "LIFB", "CURC_L"}});
// One entry in nine is "CLOB", so a slot of a rarity 3 chest draws it with 90% x 1/9 = 10% before
// substitutions.
const std::vector<std::string> ChestLootTable::LegendaryTab =
    Join({Repeat("CURA_XL", 5), {"CURC_XL", "CLOB", "LIFB", "CURC_XL"}});

// For example, 0x80000000 shifts down to 8388608, half of 16777216, and gives 50.
float ChestLootTable::PercentFromBits(uint32_t bits) {
  // 24 bits make a fraction below 1 that a float holds exactly; the product is rounded, so
  // the top of the range is held below 100 explicitly.
  const float r = static_cast<float>(bits >> 8) * (100.0f / 16777216.0f);
  return std::min(r, std::nextafter(100.0f, 0.0f));
}

ChestLootTable::LootRandom ChestLootTable::GameRandom() {
  return {[] { return PercentFromBits(Random::NextUInt()); }, [](int count) { return Random::Range(0, count); }};
}

std::array<int, 4> ChestLootTable::TierWeights(int chestRarity) {
  // Keeps the row index inside kWeights: -1 reads row 0 and 7 reads row 3.
  const int rarity = std::clamp(chestRarity, 0, 3);
  if (rarity != chestRarity)
    Log::Warn("ChestLootTable: chest rarity ", chestRarity, " is outside 0 to 3, drawn as rarity ", rarity);
  return {kWeights[rarity][0], kWeights[rarity][1], kWeights[rarity][2], kWeights[rarity][3]};
}

// Walks the running sum of the weights with a strict comparison, so a tier of weight 0 is never
// picked. With {0, 90, 9, 1}, r = 0 fails against 0 and gives Medium, r = 95 passes 90 but not 99
// and gives Low, and r = 99.5 gives Legendary. With {90, 9, 1, 0}, Legendary stays out of reach
// only because r is below 100.
int ChestLootTable::TierOf(float r, const std::array<int, 4>& weights) {
  float sum = 0;
  for (int tier = 0; tier < 3; ++tier) {
    sum += static_cast<float>(weights[tier]);
    if (r < sum) return tier;
  }
  return 3;
}

ChestLootTable::Loot ChestLootTable::ProvideLootString(int chestRarity) { return ProvideLootString(chestRarity, GameRandom()); }

ChestLootTable::Loot ChestLootTable::ProvideLootString(int chestRarity, const LootRandom& random) {
  return ProvideLootStrings({chestRarity}, random).front();
}

std::vector<ChestLootTable::Loot> ChestLootTable::ProvideLootStrings(const std::vector<int>& chestRarities) {
  return ProvideLootStrings(chestRarities, GameRandom());
}

std::vector<ChestLootTable::Loot> ChestLootTable::ProvideLootStrings(const std::vector<int>& chestRarities, const LootRandom& random) {
  // One snapshot serves the whole set, so packs drawn in earlier slots don't move the caps for
  // later ones.
  const Holdings holdings = ReadHoldings();
  bool cloverHeld = false;
  std::vector<Loot> chests;
  chests.reserve(chestRarities.size());
  for (int rarity : chestRarities) {
    const std::array<int, 4> weights = TierWeights(rarity);
    Loot loot;
    for (std::string& slot : loot) {
      // Each slot asks for a percentage first and an index second; a scripted random source has to
      // supply its values in that order.
      const std::vector<std::string>& tier = Tier(TierOf(random.percent(), weights));
      // A supplied source may return an index outside the list, so it is clamped; the tiers are
      // never empty, which keeps the upper bound valid.
      const int pick = std::clamp(random.index(static_cast<int>(tier.size())), 0, static_cast<int>(tier.size()) - 1);
      slot = Substitute(tier[pick], holdings, cloverHeld);
      // Looks at the code after substitution, so a "CLOB" that was replaced doesn't count as held.
      // At most one "CLOB" survives per call.
      cloverHeld = cloverHeld || slot == "CLOB";
    }
    chests.push_back(loot);
  }
  return chests;
}

std::string ChestLootTable::CheckDoubleLoot(const std::string& lootToCheck) {
  if (lootToCheck == "CLOB" && SavableManager::BonusClover()) return "CURA_M";
  return lootToCheck;
}

// Searches from the commonest tier up, so "LIFB", listed in both Low and Legendary, gives 2
// whichever tier it was drawn from. An unknown code gives 3, like "CLOB".
int ChestLootTable::ProvideRarity(const std::string& lootName) {
  if (In(HighChanceTab, lootName)) return 0;
  if (In(MediumChanceTab, lootName)) return 1;
  if (In(LowChanceTab, lootName)) return 2;
  return 3;
}
