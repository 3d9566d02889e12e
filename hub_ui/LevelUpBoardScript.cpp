/*
 * Fills a panel with the reward lines of one player level, taken from a fixed table.
 * AdaptLevelUpBoard is the entry point: it wipes the old lines first, then writes those of the
 * current level after a level-up, or those of the level above as a preview. Line and sprite
 * numbers are checked against the component's own lists before use, so a shorter list drops part
 * of a line rather than being read past its end.
 */
#include "hub_ui/LevelUpBoardScript.h"

#include "core/StorageManager.h"
#include "core/TextManager.h"
#include "hub/PlayerLevelTable.h"
#include "hub_ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

std::vector<LevelUpBoardScript::Reward> LevelUpBoardScript::RewardsOf(int level) {
  switch (level) {
    case 2: return {{1, "RANK_07"}, {7, "RANK_06"}};
    case 3: return {{0, "RANK_05"}, {2, "RANK_04"}, {10, "RANK_12"}};
    case 4: return {{0, "RANK_05"}, {2, "RANK_04"}};
    case 5: return {{2, "RANK_04"}, {9, "RANK_06"}};
    case 6: return {{0, "RANK_05"}, {2, "RANK_04"}};
    case 7: return {{0, "RANK_05"}, {2, "RANK_04"}, {12, "LINE_NEWDRONE"}};
    case 8: return {{2, "RANK_04"}};
    case 9: return {{2, "RANK_04"}, {13, "LINE_NEWDRONE"}};
    case 10: return {{2, "RANK_04"}, {14, "LINE_NEWDRONE"}};
    case 11: return {{11, "LINE_NEWSHIP"}, {2, "RANK_04"}};
    default: return {};
  }
}

// Levels bring one to three lines, so without this wipe a level with one line would keep the
// second and third of the board before.
void LevelUpBoardScript::CleanPanel() {
  for (const Ref<Image>& icon : iconsGO)
    if (icon) icon->gameObject()->SetActive(false);
  for (const Ref<Text>& text : descGO)
    if (text) text->SetText("");
}

void LevelUpBoardScript::ChangeRewardsText(int levelToShow) {
  const std::vector<Reward> rewards = RewardsOf(levelToShow);
  for (size_t line = 0; line < rewards.size(); ++line)
    ShowDescOnLine(static_cast<int>(line), rewards[line].sprite, rewards[line].textCode);
}

void LevelUpBoardScript::ShowDescOnLine(int lineNumber, int spriteToShow, const std::string& textCode) {
  if (lineNumber < 0 || lineNumber >= static_cast<int>(iconsGO.size())) {
    Log::Warn("Line Number requested too high for LevelUpPanel ", lineNumber);
    return;
  }
  // A sprite index outside the list leaves the icon hidden, while the text below is still written.
  if (spriteToShow >= 0 && spriteToShow < static_cast<int>(rewardsSprite.size())) {
    if (Image* icon = iconsGO[lineNumber].get()) {
      icon->SetSprite(rewardsSprite[spriteToShow]);
      icon->gameObject()->SetActive(true);
    }
  }
  if (lineNumber < static_cast<int>(descGO.size()))
    if (Text* text = descGO[lineNumber].get()) text->SetText(TextManager::GetText(textCode));
}

void LevelUpBoardScript::AdaptLevelUpBoard(bool isLevelUp) {
  CleanPanel();
  const int level = PlayerLevelTable::CurrentLevel();
  if (!isLevelUp) {
    // At level 11 this asks for level 12, which has no rewards, so the lines stay blank and just
    // the title and bottom text are set.
    ChangeRewardsText(level + 1);
    if (Text* t = titleText.get()) t->SetText(TextManager::GetText("RANK_11"));
    if (Text* t = botText.get()) t->SetText(TextManager::GetText("RANK_03"));
    return;
  }
  ChangeRewardsText(level);
  if (Text* t = titleText.get()) t->SetText(TextManager::GetText("RANK_01"));
  if (level == 5) UIManager::shouldCallRating = true;
  if (ParticleSystem* burst = levelParticleAnimation.get())
    StorageManager::ParticleInstantiate(burst, Vector2(0, 1), Quaternion::identity(), false, -3);
  if (Text* t = botText.get()) t->SetText(TextManager::GetText("RANK_10"));
}
