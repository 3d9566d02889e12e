// The hub's game-over panel: a finished run's zone, result lines, currency A and score, the
// objective marks and rewards, the chests' bonus count-ups, the video button and Continue.
#pragma once
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class Button;
class DigitSprite;
class Image;
class Text;

class GameOverPanelScript : public Component {
  GAME_COMPONENT(GameOverPanelScript)
public:
  enum class GameOverScreenType { GameOver = 0, smallChest = 1, bigChest = 2, adsBonus = 3 };

  Ref<Text> titleText;
  Ref<GameObject> selfAnim;
  // Child 0 holds the animator fired with "Enabled".
  Ref<Button> continueButton;
  Ref<GameObject> gameOverMainGO;
  Ref<GameObject> scorePartGO;
  // The chest screens' title group and its titles (0 is the present's).
  Ref<GameObject> chestTitleGroupGO;
  std::vector<Ref<GameObject>> chestTitles;
  Ref<GameObject> bestScoreGO;
  // 0..3 the line results, 4 currency A, 5 the score.
  std::vector<Ref<Text>> resultsText;
  std::vector<Ref<Text>> objectiveDescriptionText;
  // One per line, the last being the whole mission; the next four are parallel to it.
  std::vector<Ref<GameObject>> objectiveSuccessPanels;
  std::vector<Ref<GameObject>> newText_Object;
  std::vector<Ref<GameObject>> emptyBox_Object;
  std::vector<Ref<GameObject>> emptyBoxIcon_Object;
  std::vector<Ref<Text>> rewardsAmount;
  std::vector<Ref<GameObject>> missionSuccessSpriteSwap;
  std::vector<Ref<GameObject>> totalSuccessGO;
  Ref<Image> BPrewardImage;
  Ref<Text> newSkinText;
  Ref<Button> advertPanelButton;
  Ref<Text> advertPanelText;
  Ref<GameObject> bonusPanel;
  Ref<GameObject> bonusPanelTitleGO;
  // 0 currency A, 1 currency C, 2 extra life.
  std::vector<Ref<DigitSprite>> digitSpriteRessources;
  std::vector<Ref<GameObject>> iconRessourcesBonusGO;
  Color validatedColor = Color(0.35f, 0.85f, 0.45f, 1);
  Color failedColor = Color(0.9f, 0.3f, 0.3f, 1);

  float currentAScore = 0, numberAToReach = 0;
  float currentCScore = 0, numberCToReach = 0;
  float currentLifeScore = 0, numberLifeToReach = 0;

  // The count-ups' steps and their wait between steps (game time).
  static constexpr int kCountSteps = 20;
  static constexpr float kCountStepSeconds = 0.01f;

  void DisplayGameOverScreen(GameOverScreenType screenTypeToCall, const std::string& _zoneName, int _distanceNumber,
                             int _collectedOresNumber, int _collectedMaxOresNumber, int _killedEnemiesNumber,
                             int _specialEnemiesKilledNumber, int _specialEnemiesMaxKilledNumber, int _resANumber,
                             int _scoreNumber, const std::vector<int>& objectiveResultTab, bool _bestScore);
  void DisplayForScreenType(bool isGameOver);
  void AdaptScorePanelInfo(const std::string& _zoneName, int _distanceNumber, int _collectedOresNumber,
                           int _collectedMaxOresNumber, int _killedEnemiesNumber, int _specialEnemiesKilledNumber,
                           int _specialEnemiesMaxKilledNumber, int _resANumber, int _scoreNumber, bool _bestScore);
  void ShowObjectivesPanel(const std::vector<int>& objectivesStateIntTab);
  void CallBonusIncrementation(int bonusType, int numberToAdd);
  Task BonusAIncrementation();
  Task BonusCIncrementation();
  Task BonusLifeIncrementation();
  bool AdvertPanelEnable(int chestListCount, bool isPremium);
  void AdvertPanelLock(bool _shouldLock);
  void AdvertPanelText(bool _warning);
  // Continue is shown and plays its "Enabled" animation.
  void ShowContinue();
  void ResetAllRessourcesVar();
  void CheckIfChestsAreOpen();

  // A count-up's shown value: rounded to the nearest whole number, halves to even.
  static int ShownCount(float value);

private:
  Task CountUp(int type, float& shown, const float& target);
};
