/*
 * Opens and closes the level-up and challenge boards and redraws the challenge lines from the
 * saved counters. Each challenge kind has one line with up to three tiers, which pass from in
 * progress to claimable to claimed. A redraw goes from UpdateChallengesInterface through
 * ChallengeTypeUpdate to ChallengeLineUpdate, tier by tier, up to the first one not yet claimed.
 * Finding a claimable tier also raises the challenge badge in the saved news flags.
 */
#include "hub_ui/BoardsController.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/SavableManager.h"
#include "hub/ChallengeManager.h"
#include "hub/PlayerLevelTable.h"
#include "hub_ui/ChallengeLineScript.h"
#include "hub_ui/HubPanelCalls.h"
#include "hub_ui/LevelUpBoardScript.h"
#include "hub_ui/UIManager.h"
#include "platform/Operations.h"
#include "platform/Singleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

GAME_OPERATION(BoardsController, OnClickNextRank);
GAME_OPERATION(BoardsController, OnClickChallenges);
GAME_OPERATION(BoardsController, CloseLevelUpBoard);
GAME_OPERATION(BoardsController, CloseChallengeBoard);

namespace {

// These are positions in the saved news flags, so changing one means changing whatever else uses
// that position.
constexpr int kChallengesBadge = 10;
constexpr int kLevelBadge = 5;
const Color kInProgress = Color32(255, 152, 0, 255);
const Color kClaimable = Color32(255, 0, 55, 255);
const Color kAllClaimed = Color32(18, 213, 52, 255);
const Color kClaimableImage = Color32(213, 255, 255, 255);

// A position outside the list and an unset reference both give null, so callers need a single test
// for either.
template <class T>
T* At(const std::vector<Ref<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i].get() : nullptr;
}
void Show(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
void Fill(ChallengeLineScript& line, float amount, const Color& colour) {
  if (Image* fill = line.challImageFill.get()) {
    fill->SetFillAmount(amount);
    fill->SetColor(colour);
  }
}
void TierImages(ChallengeLineScript& line, int tier, const Color& colour) {
  if (tier < 0 || tier >= static_cast<int>(line.imageCascade.size())) return;
  for (const Ref<Image>& image : line.imageCascade[tier])
    if (image) image->SetColor(colour);
}

}  // namespace

void BoardsController::Awake() { ClaimSingleton(instance, this); }

// --- the level-up board ----------------------------------------------------------------

void BoardsController::CallLevelUpPanel(int) {
  UIManager* ui = HubPanelCalls::Interface("CallLevelUpPanel");
  if (!ui) return;
  ui->ResetCameraPosition(true);
  if (LevelUpBoardScript* board = levelUpBoardGO.get()) board->AdaptLevelUpBoard(true);
  // Currency C can be spent from level 3.
  if (PlayerLevelTable::CurrentLevel() == 3) Show(ui->gravitonGauge.get(), true);
  ui->OpenCanvas(kLevelUpPanel);
  AudioManager::Play("LevelUp");
  // The redraw runs half a second later as a task of this component, so this call returns without
  // waiting for it.
  StartTask(RedrawBadgesLater());
}

Task BoardsController::RedrawBadgesLater() {
  co_await WaitSeconds(0.5f);
  HubPanelCalls::DisplayNewIcon(true, -1);
}

void BoardsController::OnClickNextRank() {
  UIManager* ui = HubPanelCalls::Interface("OnClickNextRank");
  if (!ui) return;
  // The same button opens and closes the board; `currentlyOpen` decides which, and so has to be
  // set when the board is opened here.
  if (ui->currentlyOpen != kLevelUpPanel) {
    ui->ResetCameraPosition(true);
    if (LevelUpBoardScript* board = levelUpBoardGO.get()) board->AdaptLevelUpBoard(false);
    ui->OpenCanvas(kLevelUpPanel);
    ui->currentlyOpen = kLevelUpPanel;
    ui->DisplayNewIcon(false, kLevelBadge);
    return;
  }
  CloseLevelUpBoard();
}

void BoardsController::CloseLevelUpBoard() {
  HubPanelCalls::CloseCanvas(kLevelUpPanel);
  // The name is cleared only while it is still this board's; if another panel has been opened
  // meanwhile, its name is kept.
  if (UIManager* ui = UIManager::instance.get(); ui && ui->currentlyOpen == kLevelUpPanel) ui->currentlyOpen.clear();
}

void BoardsController::OnClickChallenges() {
  if (HubPanelCalls::IsOpen(kChallengePanel)) {
    CloseChallengeBoard();
    return;
  }
  // The lines are redrawn before the canvas opens, so the board does not appear with old counts.
  UpdateChallengesInterface();
  HubPanelCalls::OpenCanvas(kChallengePanel);
}

void BoardsController::CloseChallengeBoard() {
  // The board closes onto the whole base view: its top bar and sound switches come back.
  HubPanelCalls::OpenCanvas("UIBase");
  // The order matters: the badge is cleared first, and the redraw raises it again if some tier can
  // still be claimed. The other way round, that fresh flag would be wiped.
  CallNewGoChall(false);
  UpdateChallengesInterface();
}

// --- the challenge lines ---------------------------------------------------------------

void BoardsController::UpdateChallengesInterface() {
  const ChallengeManager* goals = ChallengeManager::instance.get();
  if (!goals || !SavableManager::SavableState()) return;
  // The goals are fixed arrays of three, while the line update takes a vector, hence the copy.
  auto goalsOf = [](const std::array<int, 3>& g) { return std::vector<int>(g.begin(), g.end()); };
  // The first argument is the line's position in `listOfChallengesLines`, so that list must keep
  // the order used here, from enemies at 0 to distance at 7.
  ChallengeTypeUpdate(0, SavableManager::ChallKilledEnemies(), SavableManager::KilledEnemies(), goalsOf(goals->enemiesObj));
  ChallengeTypeUpdate(1, SavableManager::ChallKilledElites(), SavableManager::KilledElites(), goalsOf(goals->elitesObj));
  ChallengeTypeUpdate(2, SavableManager::ChallKilledBoss(), SavableManager::KilledBoss(), goalsOf(goals->bossesObj));
  ChallengeTypeUpdate(3, SavableManager::ChallClickedHeart(), SavableManager::ClickedHeart(), goalsOf(goals->heartObj));
  ChallengeTypeUpdate(4, SavableManager::ChallUsedSpecialAttack(), SavableManager::UsedSpecialAttack(),
                      goalsOf(goals->specialAttackObj));
  ChallengeTypeUpdate(5, SavableManager::ChallUsedEMP(), SavableManager::UsedEMP(), goalsOf(goals->EMPObj));
  ChallengeTypeUpdate(6, SavableManager::ChallOpenedChest(), SavableManager::OpenedChest(), goalsOf(goals->chestObj));
  ChallengeTypeUpdate(7, SavableManager::ChallDistance(), SavableManager::Distance(), goalsOf(goals->distanceObj));
}

void BoardsController::ChallengeTypeUpdate(int tabPos, const std::vector<bool>* tabToCheck, int playerSt,
                                           const std::vector<int>& playerObTab) {
  if (!tabToCheck) return;  // no record holds the flags
  // Only tiers that have both a flag and a goal: a longer flag list is read as three flags.
  const std::vector<bool> flags(tabToCheck->begin(),
                                tabToCheck->begin() + static_cast<std::ptrdiff_t>(std::min(tabToCheck->size(), playerObTab.size())));
  // Tiers are drawn in rising order, and false ends the walk. With goals 10, 50 and 100, the first
  // tier claimed and a count of 30, tier 0 is drawn as claimed, tier 1 shows "30/50" with the bar
  // at 0.6, and tier 2 is not touched.
  for (size_t i = 0; i < flags.size(); ++i)
    if (!ChallengeLineUpdate(flags, playerObTab[i], playerSt, tabPos, static_cast<int>(i))) return;
}

bool BoardsController::ChallengeLineUpdate(const std::vector<bool>& boolTabToCheck, int playerObj, int playerStat,
                                           int posInTab, int i) {
  ChallengeLineScript* line = At(listOfChallengesLines, posInTab);
  // False also covers a missing line, where going on to the next tier would be pointless.
  if (!line || i < 0 || i >= static_cast<int>(boolTabToCheck.size())) return false;
  Button* claim = At(line->challButtonList, i);
  Text* count = line->challTextCount.get();
  if (boolTabToCheck[i]) {
    // The whole line turns to its finished look only when the third of three flags is claimed. For
    // an earlier claimed tier, the count and bar are left to the next tier's call.
    const bool last = i == 2 && boolTabToCheck.size() == 3;
    if (last) {
      if (count) count->SetText(std::to_string(playerStat));
      Fill(*line, 1, kAllClaimed);
      Show(line->challGlowImage.get(), false);
    }
    Show(At(line->buttonChecks, i), true);
    Show(At(line->buttonGlows, i), false);
    TierImages(*line, i, Color::white());
    if (claim) claim->SetInteractable(false);  // a claimed tier cannot be claimed again
    return true;
  }
  if (count) count->SetText(std::to_string(playerStat) + "/" + std::to_string(playerObj));
  if (playerStat < playerObj) {
    // A goal of 0 or less gets here only with a still lower count; the test then avoids dividing
    // by zero or filling by a meaningless ratio.
    Fill(*line, playerObj > 0 ? static_cast<float>(playerStat) / static_cast<float>(playerObj) : 0, kInProgress);
    Show(line->challGlowImage.get(), false);
    Show(At(line->buttonGlows, i), false);
    TierImages(*line, i, Color::white());
    if (claim) claim->SetInteractable(false);
    return false;
  }
  // The goal is reached but not claimed. The count may exceed the goal, as in "60/50", while the
  // bar stays at full. False is returned because the next tier waits until this one has been
  // claimed.
  if (claim) claim->SetInteractable(true);
  Fill(*line, 1, kClaimable);
  Show(line->challGlowImage.get(), true);
  Show(At(line->buttonGlows, i), true);
  CallNewGoChall(true);
  TierImages(*line, i, kClaimableImage);
  return false;
}

void BoardsController::CallNewGoChall(bool isDisplay) {
  if (isDisplay) {
    std::vector<bool>* badges = SavableManager::NewsDisplay();
    // The flags may be absent, or too few in an existing record; position 10 needs at least 11 of
    // them, and otherwise no badge is raised.
    if (badges && static_cast<int>(badges->size()) > kChallengesBadge) (*badges)[kChallengesBadge] = true;
    return;
  }
  // Clearing goes through the interface call, whereas raising only sets the saved flag and leaves
  // the drawing to a later badge redraw.
  HubPanelCalls::DisplayNewIcon(false, kChallengesBadge);
}
