/*
 * Moves a run's tallies into the save's lifetime statistics and pays challenge claims. One table
 * ties each kind to its lifetime counter, run counter and claimed flags, and both jobs walk it.
 * The three claim operations share one path that marks the flag before paying. Whether a threshold
 * has been reached is not checked here, so callers must offer only claims that are due.
 */
#include "hub/ChallengeManager.h"

#include <iterator>

#include "core/AudioManager.h"
#include "core/SavableManager.h"
#include "hub/CurrencySum.h"
#include "hub_ui/UIManager.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/Singleton.h"
#include "platform/ui/Button.h"
#include "run/ActionTracker.h"

GAME_OPERATION(ChallengeManager, FirstChallenge);
GAME_OPERATION(ChallengeManager, SecondChallenge);
GAME_OPERATION(ChallengeManager, ThirdChallenge);
GAME_OPERATION(ChallengeManager, CloseItself);

namespace {

struct Category {
  const char* kind;
  int (*counter)();
  void (*setCounter)(int);
  // A pointer to member, resolved against the live tally at each use, so the table can be built
  // before any tally exists.
  int ActionTracker::*runCounter;
  // Gives a pointer so that a claim changes the save's own flags and not a copy.
  std::vector<bool>* (*claimed)();
};

// A new row is picked up by every loop here, since sizes are taken from the table.
const Category kCategories[] = {
    {"Enemies", &SavableManager::KilledEnemies, &SavableManager::SetKilledEnemies, &ActionTracker::killedEnemiesTotal,
     &SavableManager::ChallKilledEnemies},
    {"Elites", &SavableManager::KilledElites, &SavableManager::SetKilledElites, &ActionTracker::killedEliteTotal,
     &SavableManager::ChallKilledElites},
    {"Boss", &SavableManager::KilledBoss, &SavableManager::SetKilledBoss, &ActionTracker::killedBoss,
     &SavableManager::ChallKilledBoss},
    {"Heart", &SavableManager::ClickedHeart, &SavableManager::SetClickedHeart, &ActionTracker::clickedHeart,
     &SavableManager::ChallClickedHeart},
    {"Special", &SavableManager::UsedSpecialAttack, &SavableManager::SetUsedSpecialAttack,
     &ActionTracker::usedSpecialAttack, &SavableManager::ChallUsedSpecialAttack},
    {"EMP", &SavableManager::UsedEMP, &SavableManager::SetUsedEMP, &ActionTracker::usedEMP,
     &SavableManager::ChallUsedEMP},
    {"Chest", &SavableManager::OpenedChest, &SavableManager::SetOpenedChest, &ActionTracker::openedChest,
     &SavableManager::ChallOpenedChest},
    {"Distance", &SavableManager::Distance, &SavableManager::SetDistance, &ActionTracker::distance,
     &SavableManager::ChallDistance},
};

}  // namespace

std::vector<std::string> ChallengeManager::Kinds() {
  std::vector<std::string> kinds;
  for (const Category& c : kCategories) kinds.push_back(c.kind);
  return kinds;
}

void ChallengeManager::Awake() { ClaimSingleton(instance, this); }

void ChallengeManager::UpdateChallengesSavable() {
  ActionTracker* tally = ActionTracker::instance.get();
  if (!tally) {
    Log::Warn("ChallengeManager: no run tally, the lifetime statistics are unchanged");
    return;
  }
  // The tally is not cleared, so a second call for the same run would add its counters again.
  for (const Category& c : kCategories) c.setCounter(c.counter() + tally->*c.runCounter);
}

void ChallengeManager::SaveWithRunCounters() {
  std::array<int, std::size(kCategories)> lifetime{};
  // With a lifetime count of 100 and a run count of 7, the file gets 107 and memory goes back to
  // 100. The save must fall between the addition and the restoring loop. Without a tally nothing
  // is added, but the save is still written.
  for (size_t i = 0; i < lifetime.size(); ++i) lifetime[i] = kCategories[i].counter();
  UpdateChallengesSavable();
  SavableManager::SaveData();
  for (size_t i = 0; i < lifetime.size(); ++i) kCategories[i].setCounter(lifetime[i]);
}

void ChallengeManager::FirstChallenge(const std::string& kind) { Claim(kind, 0); }
void ChallengeManager::SecondChallenge(const std::string& kind) { Claim(kind, 1); }
void ChallengeManager::ThirdChallenge(const std::string& kind) { Claim(kind, 2); }

void ChallengeManager::Claim(const std::string& kind, int index) {
  for (const Category& c : kCategories) {
    if (kind != c.kind) continue;
    std::vector<bool>* flags = c.claimed();
    if (!flags) return;
    // Growing to three keeps the flags already set and gives the new ones false, so the index is
    // valid below.
    if (flags->size() <= static_cast<size_t>(index)) flags->resize(3, false);
    // A claim pays once.
    if ((*flags)[index]) {
      Log::Info("ChallengeManager: the ", kind, " challenge ", index + 1, " is already claimed");
      return;
    }
    (*flags)[index] = true;
    // Flags count from 0 and reward levels from 1, so index 2 pays level 3, which is 2000.
    Rewards(index + 1);
    return;
  }
  Log::Warn("ChallengeManager: no challenge of the kind '", kind, "', nothing paid");
}

void ChallengeManager::Rewards(int level) {
  static constexpr int kAmounts[] = {500, 1000, 2000};
  // Keeps the array index below within 0 to 2; other levels return before the sound plays.
  if (level < 1 || level > 3) return;
  AudioManager::Play("SuccessBuy");
  SavableManager::SetCurrencyA(CurrencySum::Add(SavableManager::CurrencyA(), kAmounts[level - 1]));
  if (UIManager* ui = UIManager::instance.get()) ui->UpdateRessources(0, 0);
}

void ChallengeManager::CloseItself(GameObject* button) {
  // A null object or one without a Button is skipped, and the badge and board are still updated.
  if (Button* b = button ? button->GetComponent<Button>() : nullptr) b->SetInteractable(false);
  UIManager::CallNewGoChall(false);
  UIManager::UpdateChallengesInterface();
}
