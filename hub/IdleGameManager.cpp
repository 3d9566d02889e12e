/*
 * Covers the hub controller's saving on pause and quit, its player level, its music and the reset
 * of shared counters. Pause and quit both go through SaveForLeaving, and idleSave links them so
 * that a quit right after a pause doesn't save twice. The level is not counted up but derived from
 * the sum of talent levels, by walking levelTabMultiplier. The scrambler methods only forward to
 * SaveScrambler, so a change there reaches their callers too.
 */
#include "hub/IdleGameManager.h"

#include "hub_ui/UIManager.h"

#include "combat/BulletBolter.h"
#include "combat/BulletLaser.h"
#include "combat/WeaponCluster.h"
#include "combat/WeaponFlak.h"
#include "combat/WeaponFuser.h"
#include "combat/WeaponLaser.h"
#include "combat/WeaponRocket.h"
#include "core/AudioManager.h"
#include "core/SavableManager.h"
#include "core/SaveScrambler.h"
#include "hub/ChallengeManager.h"
#include "hub/TalentOrganiser.h"
#include "hub/WebService.h"
#include "hub_ui/UIManager.h"
#include "platform/Engine.h"
#include "platform/Singleton.h"

namespace {
const bool kResets = [] {
  Engine::AddResetHook(IdleGameManager::ResetBulletCount);
  // The static level outlives the controller, so without this a fresh engine would start with the
  // previous one's level.
  Engine::AddResetHook([] { IdleGameManager::playerStatticLevel = 0; });
  return true;
}();
}  // namespace

void IdleGameManager::Awake() {
  if (!ClaimSingleton(instance, this)) return;
  timerURL = WebService::ClockAddress();
}

// --- pause and quit ----------------------------------------------------------

void IdleGameManager::SaveForLeaving() {
  if (!SavableManager::SavableState()) return;  // the loading has not read the save yet
  // What the hub earned reaches the save, and so do the counters of a run whose game-over
  // panel is still open; the panel still counts what is gathered on it (the chests opened
  // after a video) and adds the whole run at its close.
  ObtainHiddenResources();
  UIManager* ui = UIManager::instance.get();
  // Either object may be absent; the plain save is then used.
  ChallengeManager* board = ChallengeManager::instance.get();
  if (ui && board && ui->GameOverCountersPending())
    board->SaveWithRunCounters();
  else
    SavableManager::SaveData();
}

void IdleGameManager::OnApplicationPause(bool paused) {
  if (!paused) {
    // What the player does after resuming must reach the file at the quit.
    idleSave = false;
    return;
  }
  SaveForLeaving();
  // Set after the save and cleared on resume, so it tells OnApplicationQuit that nothing has been
  // played since.
  idleSave = true;
}

void IdleGameManager::OnApplicationQuit() {
  if (idleSave) return;
  SaveForLeaving();
}

// --- player level --------------------------------------------------------------

void IdleGameManager::CurrentGameLevelCalculation(int& calcLevel, float& calcPercent) {
  // Finds the first level whose cumulative threshold exceeds the sum. With a sum of 10, the steps
  // 1 and 6 are complete (7), and 7 + 15 = 22 is too much, so the level is 2 and the fraction (10
  // - 7) / 15 = 0.2. A sum of exactly 7 is already level 2, at fraction 0.
  const int sum = TalentOrganiser::TotalTalentLevelsSum();
  int below = 0;
  // Stays at 11, one past the last index, when the sum reaches the table's total of 474; the
  // fraction below then avoids reading the table.
  int level = static_cast<int>(levelTabMultiplier.size());
  for (size_t i = 0; i < levelTabMultiplier.size(); ++i) {
    if (below + levelTabMultiplier[i] > sum) {
      level = static_cast<int>(i);
      break;
    }
    below += levelTabMultiplier[i];
  }
  calcLevel = level;
  calcPercent = level < static_cast<int>(levelTabMultiplier.size())
                    ? static_cast<float>(sum - below) / static_cast<float>(levelTabMultiplier[level])
                    : 0.0f;
  // Asking for the level also stores it, so code that wants to notice a level-up must read the old
  // value before calling.
  playerCurrentLevel = level;
  playerStatticLevel = level;
}

int IdleGameManager::CurrentTalentNeeded() {
  const int sum = TalentOrganiser::TotalTalentLevelsSum();
  int threshold = 0;
  for (int needed : levelTabMultiplier) {
    threshold += needed;
    // With a sum of 10 the thresholds run 1, 7, 22 and the answer is 12. Unlike the calculation
    // above, this leaves the stored level alone.
    if (threshold > sum) return threshold - sum;
  }
  return threshold - sum;
}

// --- music -----------------------------------------------------------------------

void IdleGameManager::LaunchMusicIdle() { StartTask("MusicFeedIdle", MusicFeedIdle()); }

Task IdleGameManager::MusicFeedIdle() {
  // Playback is requested a frame after the launch, not inside LaunchMusicIdle.
  co_await NextFrame();
  AudioManager::Play("MenuBGM");
}

// --- the scrambler -----------------------------------------------------------------

const std::string& IdleGameManager::_b64() { return SaveScrambler::Alphabet(); }

std::string IdleGameManager::Encode(const std::string& data, const std::string& key) {
  return SaveScrambler::Encode(data, key);
}

std::string IdleGameManager::Decode(const std::string& data, const std::string& key) {
  return SaveScrambler::Decode(data, key);
}

std::string IdleGameManager::DecToBinary(int value, int length) { return SaveScrambler::DecToBinary(value, length); }

int IdleGameManager::BinToDec(const std::string& bits) { return SaveScrambler::BinToDec(bits); }

std::string IdleGameManager::GetB64FromN(int n) { return SaveScrambler::GetB64FromN(n); }

int IdleGameManager::GetNFromB64(char c) { return SaveScrambler::GetNFromB64(c); }

// These counters are statics of the weapon classes and outlive the weapons themselves, so a new
// turret weapon with a shared counter needs its own line here or its count carries over into the
// next run.
void IdleGameManager::ResetBulletCount() {
  BulletBolter::bolterCount = 0;
  BulletBolter::exploCount = 0;
  BulletLaser::laserCount = 0;
  WeaponLaser::ResetStatics();
  WeaponFuser::plasmaCount = 0;
  WeaponRocket::missileCount = 0;
  WeaponCluster::clusterCount = 0;
  WeaponFlak::linkerCount = 0;
}
