// The hub controller in the hub: its clock readings on the web service's time, the idle
// income per level, the present and daily checks with the daily renewal, the spawner and
// the raids of a save with drones, and the player level.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "combat/SpaceShipManager.h"
#include "content/MissionContent.h"
#include "core/SavableManager.h"
#include "hub/IdleGameManager.h"
#include "hub/Loader.h"
#include "hub/MissionTracker.h"
#include "hub/WebService.h"
#include "hub_ui/MapButtonScript.h"
#include "hub_ui/StarMap_MenuScript.h"
#include "hub_ui/UIManager.h"
#include "run/LevelBounds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "run/WorldGenManager.h"
#include "tests/hub/LoaderTestFixture.h"

namespace {
using SM = SavableManager;
constexpr int kNow = static_cast<int>(LocalService::kEpoch);
// Talent levels 90 (player level 5) with "DRQT" at 5: six drones.
const std::string kLevelFiveTalents = "AUTO10PLSM10LASE10MISS10GRAV10CLUS10LINK10GAMM10DRQT05CRIT05TURR03";

class IdleGameManagerTest : public HubLoadingTest {
protected:
  // The calls into the hub interface since the last Forget() that had nobody to take them
  // (no interface, or no star map): each says it is not done.
  int Told(const std::string& call) const {
    int n = 0;
    const auto& lines = log.Lines();
    for (size_t i = forgotten_; i < lines.size(); ++i)
      n += lines[i].text.find(call) != std::string::npos && lines[i].text.find(" is not done") != std::string::npos;
    return n;
  }
  void Forget() { forgotten_ = log.Lines().size(); }
  size_t forgotten_ = 0;
  // A save on disk, read by the hub's loading as in play.
  void PrepareSave(int timerToServer, float currencyC, const std::string& talents = kLevelFiveTalents) {
    UseRecord(1000, talents);
    SM::PlayerData->timerToServer = timerToServer;
    SM::PlayerData->timerToChest = timerToServer;
    SM::PlayerData->lastMissionTimer = timerToServer;
    SM::PlayerData->amountCurrencyC = currencyC;
    SM::PlayerData->numberCorvetteAttack = 3;
    SM::PlayerData->numberCorvetteRepair = 3;
    ASSERT_FALSE(SM::SaveData().empty());
    ResetProcessState();
  }
  // The same with the present's and the daily mission's times of their own.
  void PrepareTimers(int timerToServer, int timerToChest, int lastMissionTimer, int dailyDiff = 1, int dailyDone = 0) {
    UseRecord(1000, kLevelFiveTalents);
    SM::PlayerData->timerToServer = timerToServer;
    SM::PlayerData->timerToChest = timerToChest;
    SM::PlayerData->lastMissionTimer = lastMissionTimer;
    SM::PlayerData->amountCurrencyC = 10.0f;
    SM::PlayerData->currentDailyDiff = dailyDiff;
    SM::PlayerData->dailyDone = dailyDone;
    ASSERT_FALSE(SM::SaveData().empty());
    ResetProcessState();
  }
  bool LoadToTheEnd() {
    Loader* loader = LoadHub();
    TraceLoading(loader);
    return loader->loadingFinished();
  }
  // A controller on its own, with a record in memory.
  IdleGameManager* Controller(const std::string& talents = kLevelFiveTalents) {
    UseRecord(0, talents);
    return GameObject::Create("IdleGameManager")->AddComponent<IdleGameManager>();
  }
  static int Alive() {
    size_t alive = 0;
    if (GameObject* l = WorldGenManager::enemyList.get()) alive += l->childCount();
    if (GameObject* l = WorldGenManager::markedEnemyList.get()) alive += l->childCount();
    return static_cast<int>(alive);
  }
};

TEST_F(IdleGameManagerTest, IncomePerLevel) {
  // (int)(dt x L x 0.0011) in double precision; C is dt x 0.0011 in single precision.
  const int perHour[12] = {0, 3, 7, 11, 15, 19, 23, 27, 31, 35, 39, 43};
  for (int level = 0; level <= 11; ++level) {
    EXPECT_EQ(IdleGameManager::IdleGainA(3600, level), perHour[level]) << level;
    EXPECT_EQ(IdleGameManager::IdleGainA(10, level), 0) << level;  // a poll adds nothing
  }
  EXPECT_FLOAT_EQ(IdleGameManager::IdleGainC(3600), 3.96f);
  EXPECT_EQ(IdleGameManager::IdleGainA(0, 5), 0);
  EXPECT_EQ(IdleGameManager::IdleGainA(-3600, 5), 0);
  EXPECT_EQ(IdleGameManager::IdleGainC(-3600), 0.0f);
  EXPECT_EQ(IdleGameManager::IdleGainA(int64_t{1} << 40, 11), INT_MAX);  // saturates
}

TEST_F(IdleGameManagerTest, PlayerLevelFromTheTalentLevels) {
  struct Case {
    const char* talents;
    int level;
    float fraction;
    int missing;
  };
  const Case cases[] = {
      {"", 0, 0.0f, 1},
      {"AUTO01", 1, 0.0f, 6},
      {"AUTO06", 1, 5.0f / 6.0f, 1},
      {"AUTO07", 2, 0.0f, 15},
      {"AUTO07TURR09ELIT09EL0009EL0609", 2, 0.0f, 15},  // the turrets and elites don't count
      {"AUTO99AUTO99AUTO99AUTO99AUTO77", 10, 91.0f / 92.0f, 1},  // 473
      {"AUTO99AUTO99AUTO99AUTO99AUTO78", 11, 0.0f, 0},           // 474
      {"AUTO99AUTO99AUTO99AUTO99AUTO99", 11, 0.0f, -21},
  };
  for (const Case& c : cases) {
    IdleGameManager* hub = Controller(c.talents);
    int level = -1;
    float fraction = -1;
    hub->CurrentGameLevelCalculation(level, fraction);
    EXPECT_EQ(level, c.level) << c.talents;
    EXPECT_FLOAT_EQ(fraction, c.fraction) << c.talents;
    EXPECT_EQ(hub->playerCurrentLevel, c.level);
    EXPECT_EQ(IdleGameManager::playerStatticLevel, c.level);
    EXPECT_EQ(hub->CurrentTalentNeeded(), c.missing) << c.talents;
    Destroy(hub->gameObject());
    Step();
  }
}

// Away for 4,000 s at level 5 with currency C below 96: the first reading pays
// (int)(4000 x 5 x 0.0011) = 22 A at once and 4.4 C; the 10 s polls add nothing.
TEST_F(IdleGameManagerTest, BackInTheHubTheTimeAwayIsPaidAtTheFirstReading) {
  PrepareSave(kNow, 50.0f);
  service_->Advance(4000);
  ASSERT_TRUE(LoadToTheEnd());
  EXPECT_EQ(SM::CurrencyA(), 1022);
  EXPECT_FLOAT_EQ(SM::CurrencyC(), 50.0f + 4000 * 0.0011f);
  EXPECT_EQ(SM::TimerToServer(), kNow + 4000);
  EXPECT_TRUE(log.Contains("Timer to server is 1700004000and timer to chest was 1700000000"));
  // The present (claimed 4,000 s ago) is due; the daily mission (renewed then) is not.
  ASSERT_TRUE(UIManager::instance && UIManager::instance->presentButton);
  EXPECT_EQ(UIManager::instance->presentTextCountDown->text(), "BONUS!");
  EXPECT_TRUE(UIManager::instance->presentButton->IsInteractable());
  EXPECT_EQ(Told("SetDailyMissionAvaible"), 0);
  for (int poll = 0; poll < 3; ++poll) {
    service_->Advance(10);
    StepSeconds(10.0f);
  }
  EXPECT_EQ(IdleGameManager::instance->currentAwaiting, 0);
  EXPECT_EQ(SM::CurrencyA(), 1022);
  EXPECT_EQ(SM::TimerToServer(), kNow + 4030);
  EXPECT_GT(SM::CurrencyC(), 50.0f + 4000 * 0.0011f);
}

TEST_F(IdleGameManagerTest, FailedOrNonNumericReadingsChangeNoTimerAndTheNextGoodOnePaysTheGap) {
  PrepareSave(kNow, 10.0f);
  const char* bad[] = {"", "12abc", "-5", "0", "4294967296", "<html>busy</html>"};
  GameService::Faults failing;
  failing.command = "get_ServerTime";
  failing.status = 500;
  service_->SetFaults(failing);
  ASSERT_TRUE(LoadToTheEnd());
  EXPECT_TRUE(log.Contains("Bug with urlData for serverTIme"));
  // The present's notice is off: its button shows the time left and cannot be pressed.
  ASSERT_TRUE(UIManager::instance && UIManager::instance->presentButton);
  EXPECT_FALSE(UIManager::instance->presentButton->IsInteractable());
  EXPECT_EQ(UIManager::instance->presentTextCountDown->text(), "1:01");
  for (const char* reply : bad) {
    GameService::Faults garbage;
    garbage.command = "get_ServerTime";
    garbage.garbage = reply;
    garbage.garbageSet = true;
    service_->SetFaults(garbage);
    service_->Advance(600);
    StepSeconds(10.0f);
    EXPECT_EQ(SM::TimerToServer(), kNow) << reply;
  }
  EXPECT_EQ(log.Count("Bug with urlData for serverTIme"), 7u);
  EXPECT_EQ(SM::CurrencyA(), 1000);
  // The clock answers again, 3,600 s after the last good reading: the poll puts the whole
  // gap's A into the pool (19 at level 5) and its C into the balance.
  service_->SetFaults({});
  StepSeconds(10.0f);
  EXPECT_EQ(SM::TimerToServer(), kNow + 3600);
  EXPECT_EQ(IdleGameManager::instance->currentAwaiting, 19);
  EXPECT_FLOAT_EQ(SM::CurrencyC(), 10.0f + 3.96f);
  // A pause pays the pool before it saves.
  Engine::SetPaused(true);
  EXPECT_EQ(SM::CurrencyA(), 1019);
  EXPECT_EQ(IdleGameManager::instance->currentAwaiting, 0);
}

TEST_F(IdleGameManagerTest, TheClockNeverMovesBack) {
  PrepareSave(kNow + 500, 10.0f);  // the last reading was later than the service's clock now
  ASSERT_TRUE(LoadToTheEnd());
  EXPECT_EQ(SM::TimerToServer(), kNow + 500);
  EXPECT_EQ(SM::CurrencyA(), 1000);
  EXPECT_FLOAT_EQ(SM::CurrencyC(), 10.0f);
  service_->Advance(510);  // 10 s after the stored reading
  StepSeconds(10.0f);
  EXPECT_EQ(SM::TimerToServer(), kNow + 510);
  EXPECT_FLOAT_EQ(SM::CurrencyC(), 10.0f + 10 * 0.0011f);
}

// A reply within two days of the 32-bit range is a bad reply: kept, it would stop the hub's
// clock until then (the stored time never moves back).
TEST_F(IdleGameManagerTest, AReadingNearTheEndOfThe32BitClockIsABadReply) {
  for (const auto& [reply, read] : std::vector<std::pair<std::string, bool>>{
           {std::to_string(WebService::kLatestClock), true},
           {std::to_string(WebService::kLatestClock + 1), false},
           {std::to_string(INT_MAX), false},
           {"1", true},
           {"0", false}}) {
    int seconds = -1;
    EXPECT_EQ(WebService::ReadClock(reply, seconds), read) << reply;
  }
  PrepareSave(kNow, 10.0f);
  service_->Advance(INT_MAX - 100 - kNow);
  ASSERT_TRUE(LoadToTheEnd());
  EXPECT_TRUE(log.Contains("Bug with urlData for serverTIme"));
  EXPECT_EQ(SM::TimerToServer(), kNow);
  // The service's clock is right again an hour after the last reading: the poll pays the hour.
  service_->clock().SetOffset(3600);
  StepSeconds(10.0f);
  EXPECT_EQ(SM::TimerToServer(), kNow + 3600);
  EXPECT_EQ(IdleGameManager::instance->currentAwaiting, 19);
}

// A save that took such a reading before: the next sane reading, more than a day behind it,
// starts the timers again from itself, paying nothing, and the hub's clock goes on.
TEST_F(IdleGameManagerTest, ASaveHoldingATimeBeyondTheClockRecoversAtTheNextSaneReading) {
  constexpr int kBad = INT_MAX - 100;
  PrepareTimers(kBad, kBad, kBad);
  ASSERT_TRUE(LoadToTheEnd());
  EXPECT_TRUE(log.Contains("is more than a day ahead of the server's"));
  EXPECT_EQ(SM::TimerToServer(), kNow);
  EXPECT_EQ(SM::TimerToChest(), kNow);
  EXPECT_EQ(SM::LastMissionTimer(), kNow);
  EXPECT_EQ(SM::CurrencyA(), 1000);
  EXPECT_FLOAT_EQ(SM::CurrencyC(), 10.0f);
  // An hour on: the income is paid into the pool and the present is due.
  service_->Advance(3601);
  StepSeconds(10.0f);
  EXPECT_EQ(SM::TimerToServer(), kNow + 3601);
  EXPECT_EQ(IdleGameManager::instance->currentAwaiting, 19);
  EXPECT_EQ(UIManager::instance->presentTextCountDown->text(), "BONUS!");
  // A day on: the daily mission is renewed and its button says so.
  service_->Advance(86400);
  StepSeconds(10.0f);
  EXPECT_TRUE(UIManager::instance->starMapScript->dailyMissionButton->isAvailable);
  Step();
  EXPECT_EQ(SM::LastMissionTimer(), kNow + 86400);  // on its grid
}

TEST_F(IdleGameManagerTest, AReadingUpToADayBehindTheStoredOneChangesNothing) {
  struct Case {
    int ahead;
    bool mended;
  };
  for (const Case& c : {Case{500, false}, Case{86400, false}, Case{86401, true}}) {
    IdleGameManager* hub = Controller();
    SM::SetTimerToServer(kNow + c.ahead);
    SM::SetTimerToChest(kNow + c.ahead);
    SM::SetLastMissionTimer(kNow - 10);  // behind the reading: kept
    EXPECT_EQ(hub->MendStoredTimers(kNow), c.mended) << c.ahead;
    EXPECT_EQ(SM::TimerToServer(), c.mended ? kNow : kNow + c.ahead);
    EXPECT_EQ(SM::TimerToChest(), c.mended ? kNow : kNow + c.ahead);
    EXPECT_EQ(SM::LastMissionTimer(), kNow - 10);
    Destroy(hub->gameObject());
    Step();
  }
}

// The daily countdown of times far apart (a damaged save) stays within the int range.
TEST_F(IdleGameManagerTest, TheDailyCountdownOfTimesFarApartDoesNotOverflow) {
  PrepareTimers(kNow, kNow, INT_MAX - 100);
  ASSERT_TRUE(LoadToTheEnd());
  StarMap_MenuScript& map = *UIManager::instance->starMapScript;
  map.SetDailyMissionAvaible(false);
  EXPECT_EQ(map.dailyMissionText->text(), UIManager::GetTimerText(86400 + (INT_MAX - 100 - kNow)));
  SM::SetLastMissionTimer(INT_MIN + 100);
  SM::SetTimerToServer(INT_MAX - 100);
  map.SetDailyMissionAvaible(false);
  EXPECT_EQ(map.dailyMissionText->text(), UIManager::GetTimerText(0));
}

// A damaged save's daily difficulty at either end of the int range: the renewal holds it
// within the levels a run can have.
TEST_F(IdleGameManagerTest, TheDailyRenewalHoldsADamagedDifficulty) {
  struct Case {
    int stored;
    int done;
    int expected;
  };
  for (const Case& c : {Case{INT_MAX, 1, LevelBounds::kMaxLevel}, Case{INT_MIN, 0, 1}, Case{INT_MAX, 0, LevelBounds::kMaxLevel - 1}}) {
    PrepareTimers(kNow, kNow, kNow - 2 * 86400, c.stored, c.done);
    ASSERT_TRUE(LoadToTheEnd());
    EXPECT_TRUE(log.Contains("Daily Check Called"));
    EXPECT_EQ(SM::CurrentDailyDiff(), c.expected) << c.stored << " " << c.done;
    EXPECT_EQ(SM::DailyDone(), 0);
    Engine::Reset();
  }
}

TEST_F(IdleGameManagerTest, PresentCheck) {
  IdleGameManager* hub = Controller();
  struct Case {
    int timerToChest;
    bool due;
  };
  const Case cases[] = {{kNow - 3601, true}, {kNow - 3600, false}, {kNow, false}, {INT_MIN, true}};
  for (const Case& c : cases) {
    Forget();
    hub->CheckChestAvailable(kNow, c.timerToChest);
    EXPECT_EQ(Told(c.due ? "AdaptPresentNotification(true)" : "AdaptPresentNotification(false)"), 1)
        << c.timerToChest;
  }
}

TEST_F(IdleGameManagerTest, AClaimedPresentIsNotDueAgainWhileItsReadingWaits) {
  IdleGameManager* hub = Controller();
  SM::SetTimerToServer(kNow - 100);
  SM::SetTimerToChest(kNow - 7200);
  hub->RefreshChestTimer();
  Forget();
  hub->CheckChestAvailable(kNow, SM::TimerToChest());  // a poll's reading lands first
  EXPECT_EQ(Told("AdaptPresentNotification(true)"), 0);
  Step();
  EXPECT_EQ(SM::TimerToChest(), kNow);
  EXPECT_EQ(Told("AdaptPresentNotification(false)"), 1);

  // A failed claim makes the present due 5,400 s after the last reading.
  GameService::Faults failing;
  failing.command = "get_ServerTime";
  failing.status = 500;
  service_->SetFaults(failing);
  hub->RefreshChestTimer();
  Step();
  EXPECT_EQ(SM::TimerToChest(), kNow - 100 + 1800);
  EXPECT_TRUE(log.Contains("Bug with urlData for serverTime and HTTP/1.1 500"));
  EXPECT_TRUE(log.Contains("Timer Chest is now : 1700001700 and Timer Server is : 1699999900"));
  GameService::Faults garbage;
  garbage.command = "get_ServerTime";
  garbage.garbage = "soon";
  garbage.garbageSet = true;
  service_->SetFaults(garbage);
  SM::SetTimerToChest(0);
  hub->RefreshChestTimer();
  Step();
  EXPECT_EQ(SM::TimerToChest(), kNow - 100 + 1800);
  EXPECT_TRUE(log.Contains("Refresh Timer, can't parse the feedback from server :/"));
}

TEST_F(IdleGameManagerTest, DailyRenewalStaysOnItsGridAndSetsTheDifficulty) {
  MissionContent::AddMissionTracker();
  ASSERT_TRUE(MissionTracker::instance);
  struct Case {
    int done;
    int difficulty;
    int expected;
    const char* logged;
  };
  const Case cases[] = {
      {1, 99, 100, "Daily done, maxdiff, new diff +1"},
      {1, 3, MissionTracker::instance->GetHighestDifficulty(), "Daily done, not max diff, set to highest"},
      {0, 3, 2, "Daily not done, diff -1 "},
      {0, 1, 1, "Daily not done, diff -1 "},
      {2, 4, 4, nullptr},
  };
  for (const Case& c : cases) {
    IdleGameManager* hub = Controller();
    SM::SetDailyDone(c.done);
    SM::SetCurrentDailyDiff(c.difficulty);
    SM::SetLastMissionTimer(kNow - (2 * 86400 + 500));
    Forget();
    LogCapture cap;
    hub->CheckDailyAvailable(kNow, SM::LastMissionTimer());
    hub->CheckDailyAvailable(kNow, SM::LastMissionTimer());  // waiting for its reading: skipped
    EXPECT_EQ(SM::CurrentDailyDiff(), c.expected) << c.done << " " << c.difficulty;
    if (c.logged) {
      EXPECT_TRUE(cap.Contains(c.logged));
    }
    EXPECT_EQ(SM::DailyDone(), 0);
    EXPECT_FALSE(SM::CurrentDailyBiome().empty());
    EXPECT_FALSE(SM::CurrentDailyPattern().empty());
    EXPECT_EQ(cap.Count("SetDailyMissionAvaible(true) is not done"), 1u);  // no interface here
    Step();
    EXPECT_EQ(SM::LastMissionTimer(), kNow - 500);  // on the 86,400 s grid
    Destroy(hub->gameObject());
    Step();
  }
  // Not yet due: exactly 86,400 s after the last renewal.
  IdleGameManager* hub = Controller();
  SM::SetLastMissionTimer(kNow - 86400);
  Forget();
  hub->CheckDailyAvailable(kNow, SM::LastMissionTimer());
  EXPECT_EQ(Told("SetDailyMissionAvaible"), 0);
  // A failed renewal reading marks the daily state as failed.
  SM::SetLastMissionTimer(kNow - 90000);
  GameService::Faults failing;
  failing.command = "get_ServerTime";
  failing.status = 500;
  service_->SetFaults(failing);
  hub->CheckDailyAvailable(kNow, SM::LastMissionTimer());
  Step();
  EXPECT_EQ(SM::DailyDone(), 2);
  EXPECT_EQ(SM::LastMissionTimer(), kNow - 90000);
}

TEST_F(IdleGameManagerTest, SpawnIntervals) {
  const int expected[] = {14, 8, 6, 5, 4, 4, 3, 3, 3, 3, 3, 3, 2};
  for (int n = 1; n <= 13; ++n) EXPECT_EQ(IdleGameManager::SpawnInterval(n), expected[n - 1]) << n;
}

// A save with three attack and three repair drones: hub enemies come one at a time, every
// 6 s at most, never more than three alive, and die to the drones; the repairers raid every
// 10 s from 5 s on.
TEST_F(IdleGameManagerTest, HubEnemiesComeOneAtATimeAndTheRepairDronesRaid) {
  PrepareSave(kNow, 10.0f);
  ASSERT_TRUE(LoadToTheEnd());
  ASSERT_TRUE(SpaceShipManager::instance);
  ASSERT_EQ(SpaceShipManager::instance->droneAttackList.size(), 3u);
  ASSERT_EQ(SpaceShipManager::instance->droneShieldList.size(), 3u);
  IdleGameManager* hub = IdleGameManager::instance.get();
  int maxAlive = 0, spawns = 0, last = Alive();
  std::vector<int> raiding;
  const int before = SM::CurrencyA();
  hub->currentAwaiting = 0;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    Step();
    const int now = Alive();
    if (now > last) spawns += now - last;
    last = now;
    maxAlive = std::max(maxAlive, now);
    if (raiding.empty() || raiding.back() != hub->currentDroneRaiding) raiding.push_back(hub->currentDroneRaiding);
  }
  EXPECT_GE(spawns, 4) << "no hub enemy died";
  EXPECT_LE(spawns, 10);  // one every 6 s at most, over 60 s
  EXPECT_LE(maxAlive, 3);
  // Group 0 raids, group 3 does not exist: back to 0 with every group recalled, and again.
  ASSERT_GE(raiding.size(), 4u);
  EXPECT_EQ((std::vector<int>(raiding.begin(), raiding.begin() + 4)), (std::vector<int>{0, 3, 0, 3}));
  EXPECT_GE(SM::CurrencyA(), before);
}
}  // namespace
