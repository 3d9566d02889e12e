// The scripted player's own record of a campaign: every run's mission and result, every
// armory purchase with the price the board showed, and at the end a table of the campaign
// per mission with the checks of its currency and talents against that record.
#pragma once
#include <map>
#include <string>
#include <vector>

class CampaignRecord {
public:
  struct Run {
    std::string mission;
    bool won = false;
    int objectivesMet = 0;
    int objectives = 0;
    double lifeLeft = 0;  // the ship's life at the end, a share of its maximum
    double distance = 0;
    bool bossBeaten = false;
    double seconds = 0;   // game seconds from the start to the end
    int gainA = 0;        // currency A from the launch to the next hub's shopping (chests too)
    // What the run showed of the play tests' table, counter by counter (run/PlayWatch).
    std::map<std::string, int> seen = {};
  };
  struct Purchase {
    std::string code;
    int price = 0;
  };

  static CampaignRecord& Get();
  // Forgets everything (a new session; tests).
  void Clear();

  // The save as the first hub showed it: currency A and the talent string, with the game's
  // counts of currency A given and taken until then.
  void NoteStart(int currencyA, const std::string& talents, long long givenA = 0, long long takenA = 0);
  void NoteRun(const Run& run);
  // Currency A at a launch, and when the hub after the run opens its armory: the last run's
  // gain.
  void NoteLaunch(int currencyA) { launchA_ = currencyA; }
  void NoteHubArrival(int currencyA);
  // Currency A a mission's runs gave per game second (0 when never played).
  double PayPerSecond(const std::string& mission) const;
  void NotePurchase(const std::string& code, int price);
  // A launch of a Run mission the star map refused for lack of currency C.
  void NoteRefusedLaunch() { ++refusedLaunches_; }

  const std::vector<Run>& Runs() const { return runs_; }
  const std::vector<Purchase>& Purchases() const { return purchases_; }
  bool Started() const { return started_; }
  int StartCurrencyA() const { return startA_; }
  // Losses of `mission` in a row, counted back from the last run.
  int LossesInARow(const std::string& mission) const;
  // Runs since `mission` was last played (a large number when never).
  int RunsSince(const std::string& mission) const;

  // One mission's line of the table as the hub's registry shows it at the end.
  struct MissionEnd {
    std::string name;
    int objectivesMet = 0;
    int objectives = 0;
  };
  // The player at the end, and the game's own count of currency A given and taken.
  struct PlayerEnd {
    int level = 0;
    int currencyA = 0;
    int currencyC = 0;
    int lives = 0;
    double strength = 0;
    std::string talents;
    std::string colours;  // the skin string (hulls and drone models)
    long long gainsA = 0;
    long long spentA = 0;
  };
  // The campaign table: a line per mission, the player's line, then the checks, each line
  // starting "Campaign:". It holds no time of the machine, so one seed gives it byte for byte.
  std::string Table(const std::vector<MissionEnd>& missions, const PlayerEnd& player) const;
  // What the runs showed of the play tests' table, a line per mission played: "Campaign: seen
  // MISSION: counter=most; counter=most..." with the most a run of it showed of each counter.
  std::string SeenLines(const std::vector<MissionEnd>& missions) const;
  // The checks alone: empty when the record and the save agree, else a line per fault.
  std::vector<std::string> Faults(const PlayerEnd& player) const;

  // The levels of a talent string by code, and of a skin string (6-character codes).
  static std::map<std::string, int> Levels(const std::string& talents);
  static std::map<std::string, int> SkinLevels(const std::string& colours);

private:
  bool started_ = false;
  int startA_ = 0;
  std::string startTalents_;
  long long startGivenA_ = 0, startTakenA_ = 0;
  std::vector<Run> runs_;
  std::vector<Purchase> purchases_;
  int refusedLaunches_ = 0;
  int launchA_ = -1;
};
