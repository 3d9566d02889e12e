// The hub controller's clock: the first reading pays the time away, the 10 s poll fills the
// idle pool, and each reading checks the hourly present and the daily mission.
#include <algorithm>
#include <climits>

#include "core/SavableManager.h"
#include "hub/IdleGameManager.h"
#include "hub/IdleInterfaceCalls.h"
#include "hub/MissionTracker.h"
#include "hub/WebService.h"
#include "hub_ui/UIManager.h"
#include "platform/Log.h"
#include "platform/WebRequest.h"
#include "run/LevelBounds.h"
#include "run/WorldGenManager.h"

namespace {
int SaturatedSum(int64_t a, int64_t b) {
  const int64_t sum = a + b;
  return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

// The server's time from a clock reply into `now`; a failed or unreadable reply is logged and
// takes the present's notice down.
bool ReadServerClock(const WebRequest& request, int& now) {
  if (!request.isError() && WebService::ReadClock(request.text(), now)) return true;
  Log::Warn("Bug with urlData for serverTIme");
  IdleInterfaceCalls::PresentNotification(false);
  return false;
}
}  // namespace

int IdleGameManager::IdleGainA(int64_t elapsed, int level) {
  if (elapsed <= 0 || level <= 0) return 0;
  const double gain = static_cast<double>(elapsed) * (static_cast<double>(level) * 0.0011);
  return gain >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(gain);
}

float IdleGameManager::IdleGainC(int64_t elapsed) {
  if (elapsed <= 0) return 0;
  return static_cast<float>(elapsed) * 0.0011f;
}

void IdleGameManager::IdleInitFunction() {
  StartTask("GetRessourcesSinceLastConnexion", GetRessourcesSinceLastConnexion());
  StartTask("RefreshLastTimer", RefreshLastTimer());
  StartTask("SpawnEnemies", SpawnEnemies());
  StartTask("SpawnRessourceA", SpawnRessourceA());
}

void IdleGameManager::ObtainHiddenResources() {
  SavableManager::SetCurrencyA(SaturatedSum(SavableManager::CurrencyA(), currentAwaiting));
  if (UIManager* ui = UIManager::instance.get()) ui->UpdateRessources(0, 0);
  currentAwaiting = 0;
}

int IdleGameManager::AddIdleRessources(int64_t elapsed) {
  int level = 0;
  float percent = 0;
  CurrentGameLevelCalculation(level, percent);
  currentAwaiting = SaturatedSum(currentAwaiting, IdleGainA(elapsed, level));
  const int paid = currentAwaiting;
  ObtainHiddenResources();
  return paid;
}

void IdleGameManager::AddIdleRessourceC(int64_t elapsed) {
  // The setter keeps currency C at 100 at most.
  SavableManager::SetCurrencyC(SavableManager::CurrencyC() + IdleGainC(elapsed));
}

Task IdleGameManager::GetRessourcesSinceLastConnexion() {
  WebRequest request = WebRequest::Get(timerURL);
  co_await request;
  int now = 0;
  if (!ReadServerClock(request, now)) co_return;
  co_await NextFrame();
  if (SavableManager::TimerToServer() == 0) {
    // Never read for this save: the present and the daily mission are due at the next reading.
    SavableManager::SetTimerToServer(now);
    SavableManager::SetTimerToChest(static_cast<int>(int64_t{now} - chestTimer));
    SavableManager::SetLastMissionTimer(static_cast<int>(int64_t{now} - dailyTimer));
    co_return;
  }
  const bool mended = MendStoredTimers(now);
  const int64_t elapsed = mended ? 0 : int64_t{now} - SavableManager::TimerToServer();
  const int paid = AddIdleRessources(elapsed);
  AddIdleRessourceC(elapsed);
  // The clock never moves back: a reading older than the stored one pays nothing.
  if (now > SavableManager::TimerToServer()) SavableManager::SetTimerToServer(now);
  Log::Info("Timer to server is ", now, "and timer to chest was ", SavableManager::TimerToChest());
  CheckChestAvailable(now, SavableManager::TimerToChest());
  CheckDailyAvailable(now, SavableManager::LastMissionTimer());
  if (shouldWelcomeBack) {
    shouldWelcomeBack = false;
    IdleInterfaceCalls::WelcomeBack(paid);
  }
}

Task IdleGameManager::RefreshLastTimer() {
  for (;;) {
    co_await WaitSeconds(10.0f);
    WebRequest request = WebRequest::Get(timerURL);
    co_await request;
    int now = 0;
    if (!ReadServerClock(request, now)) continue;
    const int last = SavableManager::TimerToServer();
    const bool mended = last != 0 && MendStoredTimers(now);
    CheckChestAvailable(now, SavableManager::TimerToChest());
    CheckDailyAvailable(now, SavableManager::LastMissionTimer());
    if (last != 0 && !mended) {
      const int64_t elapsed = int64_t{now} - last;
      int level = 0;
      float percent = 0;
      CurrentGameLevelCalculation(level, percent);
      currentAwaiting = SaturatedSum(currentAwaiting, IdleGainA(elapsed, level));
      AddIdleRessourceC(elapsed);
    }
    if (now > SavableManager::TimerToServer()) SavableManager::SetTimerToServer(now);
  }
}

bool IdleGameManager::MendStoredTimers(int now) {
  const int last = SavableManager::TimerToServer();
  // A reading a little older than the stored one pays nothing, so no time is paid twice.
  if (int64_t{last} - now <= dailyTimer) return false;
  // Further back than a day, the stored reading was not the service's time (a bad reply, a
  // damaged save): the timers start again from this reading, so that the income, the present
  // and the daily mission go on.
  Log::Warn("The stored server time ", last, " is more than a day ahead of the server's ", now,
            "; the hub's timers start again from it");
  SavableManager::SetTimerToServer(now);
  if (SavableManager::TimerToChest() > now) SavableManager::SetTimerToChest(now);
  if (SavableManager::LastMissionTimer() > now) SavableManager::SetLastMissionTimer(now);
  return true;
}

void IdleGameManager::CheckChestAvailable(int64_t now, int64_t timerToChest) {
  // A claim waiting for its clock reading decides the present itself.
  if (chestRefreshWaiting_ > 0) return;
  IdleInterfaceCalls::PresentNotification(timerToChest < now - chestTimer);
}

void IdleGameManager::CheckDailyAvailable(int64_t now, int64_t lastMissionTimer) {
  Log::Info("Daily Check Called");
  // A renewal waiting for its clock reading has not moved LastMissionTimer yet.
  if (dailyRefreshWaiting_ > 0) return;
  if (!(lastMissionTimer < now - dailyTimer)) return;
  UpdateDailyMission();
  const int rest = static_cast<int>((now - lastMissionTimer) % dailyTimer);
  IdleInterfaceCalls::DailyMissionAvailable(true);
  StartTask(RefreshDailyTimerRoutine(rest));
}

void IdleGameManager::UpdateDailyMission() {
  MissionTracker* missions = MissionTracker::instance.get();
  // A damaged save may hold any difficulty: it counts as held within the levels a run can have.
  const int difficulty = LevelBounds::SavedLevel(SavableManager::CurrentDailyDiff());
  switch (SavableManager::DailyDone()) {
    case 1:
      if (!missions) {
        Log::Warn("UpdateDailyMission: no mission registry, the daily difficulty stays");
      } else if (missions->IsAboveHighest(difficulty)) {
        SavableManager::SetCurrentDailyDiff(std::min(difficulty + 1, LevelBounds::kMaxLevel));
        Log::Info("Daily done, maxdiff, new diff +1");
      } else {
        SavableManager::SetCurrentDailyDiff(missions->GetHighestDifficulty());
        Log::Info("Daily done, not max diff, set to highest");
      }
      break;
    case 0:
      SavableManager::SetCurrentDailyDiff(difficulty - 1);
      Log::Info("Daily not done, diff -1 ");
      break;
    default:
      break;
  }
  SavableManager::SetCurrentDailyBiome(WorldGenManager::GetRandomBiomeName());
  SavableManager::SetCurrentDailyPattern(WorldGenManager::GetRandomBiomeName());
  SavableManager::SetDailyDone(0);
}

void IdleGameManager::RefreshChestTimer() { StartTask(RefreshChestTimerRoutine()); }

Task IdleGameManager::RefreshChestTimerRoutine() {
  ++chestRefreshWaiting_;
  WebRequest request = WebRequest::Get(timerURL);
  co_await request;
  --chestRefreshWaiting_;
  int now = 0;
  if (!request.isError() && WebService::ReadClock(request.text(), now)) {
    SavableManager::SetTimerToChest(now);
    IdleInterfaceCalls::PresentNotification(false);
    co_return;
  }
  const int fallback = SaturatedSum(SavableManager::TimerToServer(), chestTimer / 2);
  if (!request.isError()) {
    Log::Info("Refresh Timer, can't parse the feedback from server :/");
    SavableManager::SetTimerToChest(fallback);
  } else {
    Log::Warn("Bug with urlData for serverTime and ", request.error());
    SavableManager::SetTimerToChest(fallback);
    Log::Info("Timer Chest is now : ", SavableManager::TimerToChest(), " and Timer Server is : ",
              SavableManager::TimerToServer());
  }
}

void IdleGameManager::RefreshDailyTimer(int seconds) { StartTask(RefreshDailyTimerRoutine(seconds)); }

Task IdleGameManager::RefreshDailyTimerRoutine(int rest) {
  ++dailyRefreshWaiting_;
  WebRequest request = WebRequest::Get(timerURL);
  co_await request;
  --dailyRefreshWaiting_;
  int now = 0;
  if (!request.isError() && WebService::ReadClock(request.text(), now)) {
    SavableManager::SetLastMissionTimer(static_cast<int>(int64_t{now} - rest));
    co_return;
  }
  if (!request.isError()) Log::Info("Refresh Timer, can't parse the feedback from server :/");
  else Log::Warn("Bug with urlData for serverTime and ", request.error());
  SavableManager::SetDailyDone(2);
}
