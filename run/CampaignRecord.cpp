/*
 * Collects what happens in a campaign and compares it with the save at the end. NoteStart fixes
 * the baseline; then each run goes through NoteLaunch, NoteRun and NoteHubArrival in that order,
 * because the arrival writes its gain into the newest run. The questions about one mission scan
 * the same list of runs, which stays in playing order. Table prints the totals per mission and
 * ends with the result of Faults.
 */
#include "run/CampaignRecord.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {
constexpr size_t kRecord = 6;  // a talent string's record: 4 characters of code, 2 of level

// The talents the hub gives at each new player level.
std::vector<std::string> GiftsOfLevel(int level) {
  // A level not listed, 5 among them, gives nothing.
  switch (level) {
    case 2: return {"DRQT", "EL03"};
    case 3: return {"TURR", "EL06"};
    case 4: case 6: case 7: return {"TURR"};
    default: return {};
  }
}

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}
}  // namespace

CampaignRecord& CampaignRecord::Get() {
  // Built on the first call and shared by every caller after it.
  static CampaignRecord record;
  return record;
}

// Assigning a fresh record also resets started_ and launchA_, so the next NoteStart sets a new
// baseline.
void CampaignRecord::Clear() { *this = CampaignRecord{}; }

void CampaignRecord::NoteStart(int currencyA, const std::string& talents, long long givenA, long long takenA) {
  // Only the first call counts: a later baseline would already contain purchases that Faults
  // subtracts again.
  if (started_) return;
  started_ = true;
  startA_ = currencyA;
  startTalents_ = talents;
  startGivenA_ = givenA;
  startTakenA_ = takenA;
}

void CampaignRecord::NoteRun(const Run& run) { runs_.push_back(run); }

void CampaignRecord::NoteHubArrival(int currencyA) {
  // A launchA_ of -1 means no launch is open, so a hub visit without one changes no run.
  if (launchA_ < 0 || runs_.empty()) return;
  runs_.back().gainA = currencyA - launchA_;
  // Closing the launch keeps a second arrival from overwriting the gain after money was spent in
  // the hub.
  launchA_ = -1;
}

// Divides the summed gain by the summed time, so long runs weigh more: 100 in 50 s and 20 in 70 s
// give 120 / 120 = 1.
double CampaignRecord::PayPerSecond(const std::string& mission) const {
  double gain = 0, seconds = 0;
  for (const Run& run : runs_)
    if (run.mission == mission) {
      gain += run.gainA;
      seconds += run.seconds;
    }
  return seconds > 0 ? gain / seconds : 0;
}

void CampaignRecord::NotePurchase(const std::string& code, int price) { purchases_.push_back({code, price}); }

int CampaignRecord::LossesInARow(const std::string& mission) const {
  int losses = 0;
  // Goes from the newest run back. Other missions are skipped without ending the streak, so a
  // loss, another mission's win and a loss count as 2.
  for (auto run = runs_.rbegin(); run != runs_.rend(); ++run) {
    if (run->mission != mission) continue;
    if (run->won) break;
    ++losses;
  }
  return losses;
}

int CampaignRecord::RunsSince(const std::string& mission) const {
  // The test comes before the decrement, so index 0 is still visited and the unsigned counter
  // stays in range in the body. With 5 runs and the mission last at index 3 the answer is 1.
  for (size_t k = runs_.size(); k-- > 0;)
    if (runs_[k].mission == mission) return static_cast<int>(runs_.size() - 1 - k);
  return 1 << 20;
}

std::map<std::string, int> CampaignRecord::Levels(const std::string& talents) {
  std::map<std::string, int> levels;
  // "DRQT01EL0312" gives DRQT 1 and EL03 12. An incomplete record at the end is ignored, and a
  // repeated code keeps its last level.
  for (size_t i = 0; i + kRecord <= talents.size(); i += kRecord) {
    const std::string digits = talents.substr(i + 4, 2);
    // Skipping records whose level is not two digits keeps std::stoi from throwing.
    if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
    levels[talents.substr(i, 4)] = std::stoi(digits);
  }
  return levels;
}

std::map<std::string, int> CampaignRecord::SkinLevels(const std::string& colours) {
  std::map<std::string, int> levels;
  // The same walk as Levels with records of 8: 6 characters of code, 2 of level.
  for (size_t i = 0; i + 8 <= colours.size(); i += 8) {
    const std::string digits = colours.substr(i + 6, 2);
    if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
    levels[colours.substr(i, 6)] = std::stoi(digits);
  }
  return levels;
}

std::vector<std::string> CampaignRecord::Faults(const PlayerEnd& player) const {
  std::vector<std::string> faults;
  long long prices = 0;
  for (const Purchase& p : purchases_) prices += p.price;
  // The game's counters may already stand above zero at the first hub, so only their growth since
  // then is compared.
  const long long gains = player.gainsA - startGivenA_, taken = player.spentA - startTakenA_;
  // A start of 300, gains of 500 and prices of 200 must leave 600.
  const long long expectedA = startA_ + gains - prices;
  if (expectedA != player.currencyA)
    faults.push_back("currency A is " + std::to_string(player.currencyA) + ", the start " + std::to_string(startA_) +
                     " + gains " + std::to_string(gains) + " - prices " + std::to_string(prices) + " = " +
                     std::to_string(expectedA));
  // Checks the game's own count of what it took, which the balance above does not use.
  if (taken != prices)
    faults.push_back("the game took " + std::to_string(taken) + " of currency A, the purchases' prices are " +
                     std::to_string(prices));
  // The talents: those of the start, one level a purchase, the gifts of each level reached
  // (a level never passes the entry's maximum, the end's own level where one is above it).
  std::map<std::string, int> expected = Levels(startTalents_);
  // Skin purchases drop out here, as their 6-character codes never match a 4-character talent key.
  for (const Purchase& p : purchases_)
    if (expected.count(p.code)) ++expected[p.code];
  const std::map<std::string, int> start = Levels(startTalents_);
  // Gifts add up over the levels: a player at level 4 has been given TURR twice, at 3 and at 4.
  for (int level = 2; level <= player.level; ++level)
    for (const std::string& code : GiftsOfLevel(level))
      if (expected.count(code)) ++expected[code];
  for (const auto& [code, level] : Levels(player.talents)) {
    const auto want = expected.find(code);
    // A code the start string lacks is wanted at 0, so any level above 0 is a fault.
    const int wanted = want == expected.end() ? 0 : want->second;
    // A gift to an entry already at its maximum is lost: the end may stand below the count,
    // never above it, and never below what the purchases alone made.
    int bought = start.count(code) ? start.at(code) : 0;
    for (const Purchase& p : purchases_) bought += p.code == code;
    // With TURR at 1 at the start, two purchases and player level 4, bought is 3 and wanted is 5,
    // so levels 3 to 5 pass.
    if (level > wanted || level < bought)
      faults.push_back("talent " + code + " is at level " + std::to_string(level) + ", the record makes it " +
                       std::to_string(bought) + " bought, " + std::to_string(wanted) + " with the gifts");
  }
  // A skin bought (a hull) is owned at the end.
  const std::map<std::string, int> skins = SkinLevels(player.colours);
  // The code's length of 6 tells a skin from a talent.
  for (const Purchase& p : purchases_)
    if (p.code.size() == 6 && (!skins.count(p.code) || skins.at(p.code) < 1))
      faults.push_back("skin " + p.code + " was bought but is not owned");
  return faults;
}

std::string CampaignRecord::Table(const std::vector<MissionEnd>& missions, const PlayerEnd& player) const {
  std::ostringstream out;
  out << "Campaign: mission   played won lost first objectives first-cleared life-of-wins best-distance\n";
  for (const MissionEnd& m : missions) {
    int played = 0, won = 0, firstCleared = 0;
    double best = 0;
    std::vector<double> lifeOfWins;
    const char* first = "-";
    for (size_t k = 0; k < runs_.size(); ++k) {
      const Run& run = runs_[k];
      if (run.mission != m.name) continue;
      // Must run before the count goes up, since a count of zero marks the mission's first run.
      if (!played) first = run.won ? "won" : "lost";
      ++played;
      won += run.won;
      best = std::max(best, run.distance);
      if (run.won) lifeOfWins.push_back(run.lifeLeft);
      // The position among the runs of all missions, counted from 1 so that 0 can mean never
      // cleared.
      if (run.won && !firstCleared) firstCleared = static_cast<int>(k) + 1;
    }
    // The median life left at the end of the mission's won runs, in percent.
    std::string life = "-";
    if (!lifeOfWins.empty()) {
      std::sort(lifeOfWins.begin(), lifeOfWins.end());
      const size_t n = lifeOfWins.size();
      // An even count averages the middle two: 0.2, 0.4, 0.6 and 0.9 give 0.5, printed as 50%.
      life = Fixed(100 * (n % 2 ? lifeOfWins[n / 2] : (lifeOfWins[n / 2 - 1] + lifeOfWins[n / 2]) / 2), 0) + "%";
    }
    const std::string cleared = firstCleared ? "run " + std::to_string(firstCleared) : "-";
    char line[200];
    std::snprintf(line, sizeof line, "Campaign: %-9s %6d %3d %4d %5s %6d/%-3d %-13s %12s %13s\n", m.name.c_str(), played,
                  won, played - won, first, m.objectivesMet, m.objectives, cleared.c_str(), life.c_str(),
                  Fixed(best, 0).c_str());
    out << line;
  }
  out << "Campaign: runs=" << runs_.size() << " level=" << player.level << " currencyA=" << player.currencyA
      << " currencyC=" << player.currencyC << " lives=" << player.lives << " strength=" << Fixed(player.strength, 3)
      << " purchases=" << purchases_.size() << " refused-launches=" << refusedLaunches_ << "\n";
  const std::vector<std::string> faults = Faults(player);
  out << "Campaign: checks " << (faults.empty() ? "pass" : "FAIL") << "\n";
  for (const std::string& f : faults) out << "Campaign: fault: " << f << "\n";
  return out.str();
}

std::string CampaignRecord::SeenLines(const std::vector<MissionEnd>& missions) const {
  std::string lines;
  for (const MissionEnd& m : missions) {
    // The map keeps counters sorted by name, so their order in the line does not depend on the
    // runs.
    std::map<std::string, int> most;
    bool played = false;
    for (const Run& run : runs_) {
      if (run.mission != m.name) continue;
      played = true;
      for (const auto& [counter, value] : run.seen) most[counter] = std::max(most[counter], value);
    }
    if (!played) continue;
    lines += "Campaign: seen " + m.name + ":";
    const char* separator = " ";
    for (const auto& [counter, value] : most) {
      // A played mission whose counters are all zero still gets its line, with nothing after the
      // colon.
      if (value <= 0) continue;
      lines += separator + counter + "=" + std::to_string(value);
      separator = "; ";
    }
    lines += "\n";
  }
  return lines;
}
