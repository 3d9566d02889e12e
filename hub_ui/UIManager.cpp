#include "hub_ui/UIManager.h"

#include "core/NotBuiltYet.h"
#include "hub/AdMobCache.h"
#include "hub/ChallengeManager.h"
#include "hub_ui/BoardsController.h"
#include "hub_ui/RankingBoard.h"
#include "platform/Log.h"
#include "platform/Numerics.h"
#include "platform/Singleton.h"
#include "run/ActionTracker.h"
#include "run/TutorialUIManager.h"

void UIManager::Awake() { ClaimSingleton(instance, this); }

// The weapon selection arrives with the armory.
void UIManager::WeaponSelectionInterfaceDisplay() {}

// The skin menu arrives with the ship customisation.
void UIManager::OnClickSkinMenu(int) {}

void UIManager::UpdateRessources() { NotBuiltYet::Call("UpdateRessources()", "UIManager.UpdateRessources"); }

// The level-up board and the challenge lines (hub_ui/BoardsController).
void UIManager::CallNewGoChall(bool show) { BoardsController::CallNewGoChall(show); }

void UIManager::UpdateLeaderBoardDisplay(const std::string& stringToParse) {
  if (RankingBoard* board = RankingBoard::instance.get())
    board->UpdateLeaderBoardDisplay(stringToParse);
  else
    Log::Warn("UIManager: no leaderboard to draw a reply in");
}

void UIManager::UpdateChallengesInterface() {
  if (BoardsController* boards = BoardsController::instance.get()) boards->UpdateChallengesInterface();
}

// --- Advert payouts: recording stand-ins until the game-over panel and the present exist.
void UIManager::CallCloseAdPanel() { NotBuiltYet::Call("UIManager.CallCloseAdPanel()", "UIManager.CallCloseAdPanel"); }

void UIManager::ClaimButtonState(bool state) {
  NotBuiltYet::Call(std::string("UIManager.ClaimButtonState(") + (state ? "true" : "false") + ")", "UIManager.ClaimButtonState");
}

void UIManager::CallAdNotShown(int adsType) {
  NotBuiltYet::Call("UIManager.CallAdNotShown(" + std::to_string(adsType) + ")", "UIManager.CallAdNotShown");
}
// --- end of the advert payouts.

// --- Stand-ins for the catalogue, the end of a run and the gifts ---
namespace {
std::string Flag(bool value) { return value ? "true" : "false"; }
}  // namespace

void UIManager::DisplayNewIcon(bool show, int group) {
  NotBuiltYet::Call("DisplayNewIcon(" + Flag(show) + "," + std::to_string(group) + ")", "UIManager.DisplayNewIcon");
}

void UIManager::UpdatePlayerLevelGraphics(int level, float fraction) {
  NotBuiltYet::Call("UpdatePlayerLevelGraphics(" + std::to_string(level) + "," + Numerics::FormatFloat(fraction, 3) + ")",
                    "UIManager.UpdatePlayerLevelGraphics");
}

void UIManager::UpdateUserInterface() { NotBuiltYet::Call("UpdateUserInterface()", "UIManager.UpdateUserInterface"); }

void UIManager::CallHelp(int entry) { NotBuiltYet::Call("CallHelp(" + std::to_string(entry) + ")", "UIManager.CallHelp"); }

void UIManager::CallPanelResConversion(int oldA, int newA, int oldB, int newB, int total) {
  NotBuiltYet::Call("CallPanelResConversion(" + std::to_string(oldA) + "," + std::to_string(newA) + "," +
                        std::to_string(oldB) + "," + std::to_string(newB) + "," + std::to_string(total) + ")",
                    "UIManager.CallPanelResConversion");
}

void UIManager::OpenCorvPanel() { NotBuiltYet::Call("OpenCorvPanel()", "UIManager.OpenCorvPanel"); }

void UIManager::CallLevelUpPanel(int level) {
  if (BoardsController* boards = BoardsController::instance.get())
    boards->CallLevelUpPanel(level);
  else
    Log::Warn("UIManager: no level-up board to show level ", level);
}
void UIManager::GameOverInterface(const std::string& screenType, const std::string& zoneName, int distance,
                                  int gatheredOre, int totalOresSpawned, int killedEnemies, int bossesKilled,
                                  int bossesSpawned, int collectedA, int score, const std::vector<int>& grades,
                                  bool newBest) {
  std::string gradeText;
  for (size_t i = 0; i < grades.size(); ++i) gradeText += (i ? "," : "") + std::to_string(grades[i]);
  NotBuiltYet::Call("GameOverInterface(" + screenType + "," + zoneName + "," + std::to_string(distance) + "," +
                        std::to_string(gatheredOre) + "," + std::to_string(totalOresSpawned) + "," +
                        std::to_string(killedEnemies) + "," + std::to_string(bossesKilled) + "," +
                        std::to_string(bossesSpawned) + "," + std::to_string(collectedA) + "," + std::to_string(score) +
                        ",[" + gradeText + "]," + Flag(newBest) + ")",
                    "UIManager.GameOverInterface");
  // The panel's close, at once.
  if (ChallengeManager* board = ChallengeManager::instance.get()) board->UpdateChallengesSavable();
  else Log::Warn("UIManager: no challenge board, the run's counters are not added to the lifetime statistics");
  if (ActionTracker* tally = ActionTracker::instance.get()) tally->ResetActionTracker();
  AdMobCache::ResetAdManager();
  AdMobCache::RequestOnArcadeLaunch();
  // The close after the tutorial run starts the hub's tutorial.
  if (TutorialUIManager* tutorial = TutorialUIManager::instance.get()) tutorial->CheckIfTutorialIdle();
}
// --- end of the catalogue's stand-ins ---

// --- The web client's and the hub clock's stand-ins ---
void UIManager::OpenWelcomeBack(int amountPaid) {
  NotBuiltYet::Call("OpenWelcomeBack(" + std::to_string(amountPaid) + ")", "UIManager.OpenWelcomeBack");
}
void UIManager::AdaptPresentNotification(bool on) {
  NotBuiltYet::Call(std::string("AdaptPresentNotification(") + (on ? "true" : "false") + ")",
                    "UIManager.AdaptPresentNotification");
}
// --- end of the web client's stand-ins ---
