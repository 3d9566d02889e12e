// The hub interface's part of the game-over panel: opening it with a run's results and
// chests, granting the chests' loot once, the chests' video and the panel's close.
#include <algorithm>

#include "core/CanvasScript.h"
#include "core/OrientationLayout.h"
#include "hub/AdMobCache.h"
#include "hub/ButtonParameter.h"
#include "hub/ChallengeManager.h"
#include "hub/ChestLootTable.h"
#include "hub/IdleGameManager.h"
#include "hub/TalentOrganiser.h"
#include "hub_ui/ChestObjectScript.h"
#include "hub_ui/GameOverPanelScript.h"
#include "hub_ui/LootRevealScript.h"
#include "hub_ui/UIManager.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "run/ActionTracker.h"
#include "run/ArcadeGameManager.h"
#include "run/TutorialUIManager.h"

// Carries a finished run from its results to the return to the hub, with the chests' loot held in
// currentChestLootList between the two. Opening the panel draws the loot once, dresses the chests
// with it and either grants it at once or leaves it waiting for the video. CallCloseAdPanel grants
// waiting loot after the video, while OnClickGameOverClose drops it. The list is emptied after
// each grant, which keeps the same chests from paying twice. gameOverOpen_ and presentShown_ tell
// whether a run's panel is in front, and gameOverSettled_ lets the run's counters be settled once
// per opening.
void UIManager::GameOverInterface(const std::string& screenType, const std::string& zoneName, int distance,
                                  int gatheredOre, int totalOresSpawned, int killedEnemies, int bossesKilled,
                                  int bossesSpawned, int collectedA, int score, const std::vector<int>& grades,
                                  bool newBest) {
  using Type = GameOverPanelScript::GameOverScreenType;
  // Any text other than "GameOver" selects the adsBonus screen.
  const Type type = screenType == "GameOver" ? Type::GameOver : Type::adsBonus;
  std::string gradeText;
  // The comma goes before every grade but the first, so grades 3, 1, 2 read "3,1,2" and an empty
  // list gives "[]" in the log.
  for (size_t i = 0; i < grades.size(); ++i) gradeText += (i ? "," : "") + std::to_string(grades[i]);
  Log::Info("UIManager: the game-over panel opens: GameOverInterface(" + screenType + "," + zoneName + "," +
            std::to_string(distance) + "," + std::to_string(gatheredOre) + "," + std::to_string(totalOresSpawned) +
            "," + std::to_string(killedEnemies) + "," + std::to_string(bossesKilled) + "," +
            std::to_string(bossesSpawned) + "," + std::to_string(collectedA) + "," + std::to_string(score) + ",[" +
            gradeText + "]," + (newBest ? "true" : "false") + ")");
  OpenCanvas("GameOver");
  gameOverOpen_ = true;
  // Arms SettleGameOverCounters again for this run; without it the new run's counters would be
  // skipped.
  gameOverSettled_ = false;
  presentShown_ = false;
  GameOverPanelScript* panel = gameOverPanel.get();
  if (!panel) {
    Log::Warn("UIManager: no game-over panel, the run's results are not shown");
  } else {
    panel->DisplayGameOverScreen(type, zoneName, distance, gatheredOre, totalOresSpawned, killedEnemies, bossesKilled,
                                 bossesSpawned, collectedA, score, grades, newBest);
  }
  // One list feeds both the chests on screen and the later grant, so what a chest shows is what it
  // gives.
  currentChestLootList = GetChestList(ArcadeGameManager::chestLootArray);
  ChestObjectCreation(currentChestLootList, ArcadeGameManager::chestLootArray);
  // Without a panel nothing could offer the video, so waits is false and the loot is granted at
  // once.
  const bool waits = panel && panel->AdvertPanelEnable(static_cast<int>(currentChestLootList.size()), type != Type::GameOver);
  if (!waits) {
    GainLootFromChestList(currentChestLootList);
    // Emptied so that a video reward arriving later finds nothing left to grant.
    currentChestLootList.clear();
  }
}

// Draws the loot for the filled slots and moves the chests' back panel to fit. A negative slot is
// empty: slots 2, -1, 0, -1, -1 ask the table for rarities 2 and 0.
std::vector<std::vector<std::string>> UIManager::GetChestList(const std::array<int, 5>& slots) {
  std::vector<int> rarities;
  for (int rarity : slots)
    if (rarity >= 0) rarities.push_back(rarity);
  std::vector<std::vector<std::string>> list;
  for (const ChestLootTable::Loot& loot : ChestLootTable::ProvideLootStrings(rarities))
    list.emplace_back(loot.begin(), loot.end());
  if (GameObject* back = chestPanelBack.get()) {
    if (RectTransform* rect = back->GetComponent<RectTransform>()) {
      Vector2 at = rect->anchoredPosition();
      // Each chest moves the back panel 100 units to the left: no chest gives x = 500, two give
      // 300 and five give 0. The y position is kept.
      at.x = 500.0f - 100.0f * static_cast<float>(list.size());
      rect->SetAnchoredPosition(at);
    }
  }
  return list;
}

void UIManager::ChestObjectCreation(const std::vector<std::vector<std::string>>& lootList,
                                    const std::array<int, 5>& slots) {
  // OnClickGameOverClose switches the container off, so it has to be switched on again before the
  // chests in it can show.
  if (chestObjectContainerGO && !chestObjectContainerGO->activeSelf()) chestObjectContainerGO->SetActive(true);
  // The chests take the filled slots' rarities in order, as the list was drawn.
  std::vector<int> rarities;
  for (int rarity : slots)
    if (rarity >= 0) rarities.push_back(rarity);
  // The limit of 5 matches the size of slots, which is indexed with i below.
  for (size_t i = 0; i < chestGOArray.size() && i < 5; ++i) {
    ChestObjectScript* chest = chestGOArray[i].get();
    if (!chest) continue;
    if (i < lootList.size()) {
      chest->gameObject()->SetActive(true);
      // Rarities are taken without the gaps: with slots -1, 2, -1, 0, -1 the first chest gets 2
      // and the second gets 0. The slot's own value is used only if the loot list is longer than
      // the filled slots.
      chest->InitChest(lootList[i], i < rarities.size() ? rarities[i] : slots[i]);
    } else {
      chest->gameObject()->SetActive(false);
    }
  }
  // Comes last, so the panel checks the chests after they have been set up for this run.
  if (GameOverPanelScript* panel = gameOverPanel.get()) panel->CheckIfChestsAreOpen();
}

void UIManager::GainLootFromChestList(const std::vector<std::vector<std::string>>& lootList) {
  if (lootList.empty()) {
    Log::Info("No chest");
    return;
  }
  for (const std::vector<std::string>& chest : lootList) ProvideLootForChest(chest);
}

// Each code is looked up among the talent buttons and grants one upgrade, so a code listed twice
// is granted twice. An unknown code is logged and skipped, and the rest of the chest is still
// given.
void UIManager::ProvideLootForChest(const std::vector<std::string>& lootList) {
  for (const std::string& code : lootList) {
    ButtonParameter* entry = ButtonParameter::Find(code);
    if (!entry) {
      Log::Info("No talent associated for: ", code);
      continue;
    }
    TalentOrganiser::ProvideUpgrade(*entry);
    // A level reached through loot gives its level-up gifts.
    if (IdleGameManager* hub = IdleGameManager::instance.get()) hub->UpdateLevel(true);
  }
}

// Draws points until one falls outside the rectangle in the middle, which keeps tokens off the
// chests. (0, 0) is drawn again, while (400, 0) and (0, 400) are accepted. The loop ends because
// the drawn field reaches beyond the rectangle on all four sides.
Vector2 UIManager::LootTokenPosition() {
  for (;;) {
    const int y = Random::Range(-470, 480);
    const int x = Random::Range(-900, 600);
    const bool inside = x >= -689 && x <= 299 && y >= -329 && y <= 369;
    if (!inside) return Vector2(static_cast<float>(x), static_cast<float>(y));
  }
}

// Upright, the drawn y becomes the x and the drawn x the y. Adding 150 centres the range -900 to
// 600 on zero, so the new y runs from -637.5 to 637.5; the point (-900, 100) lands at (94,
// -637.5).
Vector2 UIManager::LootTokenPlace(const Vector2& drawn, bool upright) {
  // The field around the chests is laid out for a screen held sideways; upright it is turned
  // a quarter and fitted into the tall board, so every token lands on the board.
  return upright ? Vector2(drawn.y * 0.94f, (drawn.x + 150) * 0.85f) : drawn;
}

// Gives null when the template, the panel or the token's script is missing, so a caller must check
// the result. The token is made a child of the game-over canvas, and its position is relative to
// that.
LootRevealScript* UIManager::CreateLootObject(const std::string& talentName) {
  CanvasScript* panel = CanvasScript::Find("GameOver");
  if (!lootTokenTemplate || !panel) {
    Log::Warn("UIManager: no loot token template or game-over panel, no token for ", talentName);
    return nullptr;
  }
  GameObject* token = Instantiate(lootTokenTemplate.get(), panel->gameObject());
  if (RectTransform* rect = token->GetComponent<RectTransform>())
    rect->SetAnchoredPosition(LootTokenPlace(LootTokenPosition(), OrientationLayout::ScreenIsPortrait()));
  LootRevealScript* script = token->GetComponent<LootRevealScript>();
  if (!script) {
    Log::Warn("UIManager: the loot token template has no token script");
    return nullptr;
  }
  script->InitLootObject(talentName);
  return script;
}

void UIManager::OnClickShowRewardedAd() {
  // The video is asked for before the panel is checked, so a missing panel does not stop it.
  const CurrentAdsStatut status = AdMobCache::ShowAds(CurrentAdsType::chests);
  GameOverPanelScript* panel = gameOverPanel.get();
  if (!panel) return;
  const bool notShown = status == CurrentAdsStatut::loading;
  panel->AdvertPanelText(notShown);
  // No video: the player may leave without the chests' loot.
  if (notShown) panel->ShowContinue();
}

void UIManager::CallCloseAdPanel() {
  // A reward that comes once the panel is left, or on the present's panel, opens nothing.
  if (!gameOverOpen_ || presentShown_) {
    Log::Info("UIManager: the chests' video was watched, but no run's chests wait; nothing is granted");
    return;
  }
  Log::Info("UIManager: the chests' video was watched, the chests open");
  if (GameOverPanelScript* panel = gameOverPanel.get())
    if (panel->advertPanelButton) panel->advertPanelButton->gameObject()->SetActive(false);
  // Chests become pressable even when no loot is waiting; the grant below depends on the list
  // alone.
  for (const Ref<ChestObjectScript>& chest : chestGOArray)
    if (chest)
      if (Button* button = chest->GetComponent<Button>()) button->SetInteractable(true);
  if (!currentChestLootList.empty()) {
    Log::Info("UIManager L.1297 : Execution de gainlootfromchestlist");
    GainLootFromChestList(currentChestLootList);
    // The panel is still open at this point, so a second reward would pass the check above; the
    // empty list is what stops it from granting again.
    currentChestLootList.clear();
  }
}

void UIManager::OnClickGameOverClose() {
  if (GameObject* container = chestObjectContainerGO.get(); container && container->activeSelf()) {
    // The children are switched off one by one too, so that switching the container on for the
    // next run does not bring them back by itself.
    for (size_t i = 0; i < container->childCount(); ++i) container->GetChild(i)->SetActive(false);
    container->SetActive(false);
  }
  // Loot still waiting for a video is not granted once the panel is left.
  currentChestLootList.clear();
  // The close of a run's panel (not the present's) lets the hub tutorial check itself.
  const bool wasRunPanel = gameOverOpen_ && !presentShown_;
  // The flags are cleared only after wasRunPanel has been taken from them; from here on a late
  // video reward is refused.
  gameOverOpen_ = false;
  presentShown_ = false;
  if (shouldCallRating) CallRating();
  SettleGameOverCounters();
  AdMobCache::ResetAdManager();
  AdMobCache::RequestOnArcadeLaunch();
  OpenCanvas("UIBase");
  // The close after the tutorial run starts the hub's tutorial.
  if (wasRunPanel)
    if (TutorialUIManager* tutorial = TutorialUIManager::instance.get()) tutorial->CheckIfTutorialIdle();
}

// The order matters: the challenge board takes over the run's counters before the tally is reset
// to start the next run. A second call for the same opening returns at once.
void UIManager::SettleGameOverCounters() {
  if (gameOverSettled_) return;
  gameOverSettled_ = true;
  if (ChallengeManager* board = ChallengeManager::instance.get()) board->UpdateChallengesSavable();
  else Log::Warn("UIManager: no challenge board, the run's counters are not added to the lifetime statistics");
  UpdateChallengesInterface();
  if (ActionTracker* tally = ActionTracker::instance.get()) tally->ResetActionTracker();
}

// Type 0 is the chests' video; other types go to the present. The waiting loot is left in the
// list, so it can still be granted by a later video until the panel is closed.
void UIManager::CallAdNotShown(int adsType) {
  if (adsType != 0) {
    PresentAdNotShown();
    return;
  }
  Log::Info("UIManager: the chests' video was not watched");
  // Only the run's panel that is still open waits for the chests' video.
  if (!gameOverOpen_ || presentShown_) return;
  if (GameOverPanelScript* panel = gameOverPanel.get()) {
    panel->AdvertPanelText(true);
    panel->ShowContinue();
  }
}

GAME_OPERATION(UIManager, OnClickShowRewardedAd);
GAME_OPERATION(UIManager, OnClickGameOverClose);
