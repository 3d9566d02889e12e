/*
 * Checks that claiming a challenge sets one flag and pays once, that a run's counters are added to
 * the lifetime statistics, and that a claim button locks after use. The board keeps its results in
 * SavableManager and reads the run from an ActionTracker, so the tests prepare those two and then
 * call the board.
 */
#include <gtest/gtest.h>

#include "core/SavableManager.h"
#include "hub/ChallengeManager.h"
#include "hub/MissionTestFixture.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "run/ActionTracker.h"

namespace {

class ChallengeManagerTest : public MissionTest {
protected:
  void SetUp() override {
    MissionTest::SetUp();
    board = GameObject::Create("Challenges")->AddComponent<ChallengeManager>();
  }
  ChallengeManager* board = nullptr;
};

// The third level pays 2000, taking 100 to 2100; the first and second together pay 1500. Each
// claim sets the flag at its own position, so claiming the third leaves the first two open.
TEST_F(ChallengeManagerTest, ClaimsSetTheirFlagAndPayByLevel) {
  SavableManager::SetCurrencyA(100);
  board->ThirdChallenge("Distance");
  EXPECT_EQ(SavableManager::CurrencyA(), 2100);
  EXPECT_EQ(*SavableManager::ChallDistance(), (std::vector<bool>{false, false, true}));
  board->FirstChallenge("Enemies");
  board->SecondChallenge("EMP");
  EXPECT_EQ(SavableManager::CurrencyA(), 3600);
  EXPECT_EQ(*SavableManager::ChallKilledEnemies(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(*SavableManager::ChallUsedEMP(), (std::vector<bool>{false, true, false}));
  // An unknown kind, or a claim already made, pays nothing.
  board->FirstChallenge("Nothing");
  board->ThirdChallenge("Distance");
  board->FirstChallenge("Enemies");
  EXPECT_EQ(SavableManager::CurrencyA(), 3600);
  EXPECT_EQ(*SavableManager::ChallDistance(), (std::vector<bool>{false, false, true}));
  // Levels run from 1 to 3, and a number on either side pays nothing.
  board->Rewards(4);
  board->Rewards(0);
  EXPECT_EQ(SavableManager::CurrencyA(), 3600);
}

TEST_F(ChallengeManagerTest, RunCountersAddToTheLifetimeStatistics) {
  auto* tally = GameObject::Create("ActionTracker")->AddComponent<ActionTracker>();
  tally->killedEnemiesTotal = 40;
  tally->killedEliteTotal = 3;
  tally->killedBoss = 1;
  tally->clickedHeart = 2;
  tally->usedSpecialAttack = 4;
  tally->usedEMP = 5;
  tally->openedChest = 6;
  tally->distance = 700;
  // Two statistics start above zero to show that counters are added and do not overwrite: 10 + 40
  // = 50 and 300 + 700 = 1000.
  SavableManager::SetKilledEnemies(10);
  SavableManager::SetDistance(300);
  board->UpdateChallengesSavable();
  EXPECT_EQ(SavableManager::KilledEnemies(), 50);
  EXPECT_EQ(SavableManager::KilledElites(), 3);
  EXPECT_EQ(SavableManager::KilledBoss(), 1);
  EXPECT_EQ(SavableManager::ClickedHeart(), 2);
  EXPECT_EQ(SavableManager::UsedSpecialAttack(), 4);
  EXPECT_EQ(SavableManager::UsedEMP(), 5);
  EXPECT_EQ(SavableManager::OpenedChest(), 6);
  EXPECT_EQ(SavableManager::Distance(), 1000);
}

TEST_F(ChallengeManagerTest, CloseItselfLocksThePressedButton) {
  GameObject* claim = GameObject::Create("Claim");
  auto* button = claim->AddComponent<Button>();
  board->CloseItself(claim);
  EXPECT_FALSE(button->interactable());
  board->CloseItself(nullptr);  // no button: nothing to lock, no fault
}

}  // namespace
