// The level-up board ("LevelUp"): what a player level brings, shown when the player levels up
// (with a particle burst) or as a preview of the next level.
#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class Image;
class ParticleSystem;
class Text;

class LevelUpBoardScript : public Component {
  GAME_COMPONENT(LevelUpBoardScript)
public:
  // One reward line of a level: its sprite index and text code.
  struct Reward {
    int sprite;
    const char* textCode;
  };
  // The reward lines of a level, in order; none outside levels 2 to 11.
  static std::vector<Reward> RewardsOf(int level);

  Ref<Text> titleText;
  Ref<Text> topText;  // not used
  Ref<Text> botText;
  // The particle burst of a level-up, played through the pool.
  Ref<ParticleSystem> levelParticleAnimation;
  std::vector<Ref<Image>> iconsGO;
  std::vector<Ref<Text>> descGO;
  std::vector<std::string> rewardsSprite;

  // The current level's rewards (a level-up) or the next level's (a preview).
  void AdaptLevelUpBoard(bool isLevelUp);
  void CleanPanel();
  void ChangeRewardsText(int levelToShow);
  void ShowDescOnLine(int lineNumber, int spriteToShow, const std::string& textCode);
};
