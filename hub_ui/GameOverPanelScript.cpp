/*
 * Fills the end-of-run panel and drives what happens on it afterwards. DisplayGameOverScreen hides
 * and zeroes what an earlier display left, then shows either the score lines with their objective
 * marks or the chest titles. Later calls raise a bonus goal and restart the task that counts
 * towards it, hold the chests back behind the video button, and bring up Continue once the shown
 * chests are open. Each bonus type has a shown value and a goal, shared by the call that raises
 * the goal and the task that chases it. Widgets are optional: an empty reference or a short list
 * skips that step.
 */
#include "hub_ui/GameOverPanelScript.h"

#include "core/DigitSprite.h"
#include "core/SavableManager.h"
#include "core/TextManager.h"
#include "hub/ButtonParameter.h"
#include "hub/MissionDetails.h"
#include "hub/MissionTracker.h"
#include "hub_ui/ChestObjectScript.h"
#include "hub_ui/UIManager.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/Operations.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/ActionTracker.h"
#include "run/WorldGenManager.h"

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
// Gives null both for an index outside the list and for an empty reference, so callers need a
// single test.
template <class T>
T* At(const std::vector<Ref<T>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}
void ShowAt(const std::vector<Ref<GameObject>>& list, int index, bool shown) {
  if (GameObject* object = At(list, index)) object->SetActive(shown);
}
void SetText(const std::vector<Ref<Text>>& list, int index, const std::string& text) {
  if (Text* t = At(list, index)) t->SetText(text);
}
MissionDetails* CurrentMission() {
  return MissionTracker::instance ? MissionTracker::instance->currentMission() : nullptr;
}
}  // namespace

// Rounding matters at the end of a count-up: twenty float steps may add up to 6.9999995 for a goal
// of 7, which truncation would show as 6.
int GameOverPanelScript::ShownCount(float value) { return Mathf::RoundToInt(value); }

void GameOverPanelScript::DisplayGameOverScreen(GameOverScreenType type, const std::string& zoneName, int distance,
                                                int ores, int maxOres, int kills, int marked, int maxMarked, int resA,
                                                int score, const std::vector<int>& states, bool bestScore) {
  // Hidden first because the later steps rely on it: CallBonusIncrementation opens the bonus panel
  // with its title only when it finds it closed, and CountUp takes a hidden counter as a first
  // appearance.
  Show(bonusPanel, false);
  Show(chestTitleGroupGO, false);
  for (const Ref<GameObject>& title : chestTitles) Show(title, false);
  for (const Ref<GameObject>& icon : iconRessourcesBonusGO) Show(icon, false);
  for (const Ref<DigitSprite>& counter : digitSpriteRessources)
    if (counter) counter->gameObject()->SetActive(false);
  for (const Ref<GameObject>& box : emptyBox_Object) Show(box, false);
  ResetAllRessourcesVar();
  if (type == GameOverScreenType::GameOver) {
    DisplayForScreenType(true);
    AdaptScorePanelInfo(zoneName, distance, ores, maxOres, kills, marked, maxMarked, resA, score, bestScore);
    ShowObjectivesPanel(states);
  } else {
    DisplayForScreenType(false);
    if (advertPanelButton) advertPanelButton->gameObject()->SetActive(false);
    // Only adsBonus gets its title here; for smallChest and bigChest the titles stay hidden as the
    // loop above left them.
    if (type == GameOverScreenType::adsBonus) ShowAt(chestTitles, 0, true);
  }
}

// The score parts and the chest title group exclude each other, so one flag sets all three.
void GameOverPanelScript::DisplayForScreenType(bool isGameOver) {
  Show(scorePartGO, isGameOver);
  Show(gameOverMainGO, isGameOver);
  Show(chestTitleGroupGO, !isGameOver);
}

// The unnamed numbers (distance, ores, kills, marked enemies) are not read: the first four lines
// come from the ActionTracker, and only the zone, currency A, the score and the best-score flag
// come from the arguments.
void GameOverPanelScript::AdaptScorePanelInfo(const std::string& zoneName, int, int, int, int, int, int, int resA,
                                              int score, bool bestScore) {
  if (titleText) titleText->SetText(zoneName);
  ActionTracker* tally = ActionTracker::instance.get();
  std::array<std::string, ActionTracker::kLines> results{}, descriptions{};
  if (tally) {
    results = tally->GetObjResultByLine();
    descriptions = tally->GetObjDescByLine();
  }
  std::array<std::string, 4> defaultDesc = {"Distance", "Max Combo", TextManager::GetText("GAMEOVER_ENEMIES"), ""};
  // The cast drops any fraction, so a distance of 12.9 reads "12 km". Without a tracker the lines
  // show zeros.
  std::array<std::string, 4> defaultResult = {
      tally ? std::to_string(static_cast<int>(tally->distanceDone)) + " km" : "0 km",
      tally ? std::to_string(tally->comboMax) : "0", tally ? std::to_string(tally->killedEnemiesTotal) : "0", ""};
  const MissionDetails* mission = CurrentMission();
  if (mission && mission->missionName.find("TUTORIAL") != std::string::npos) {
    defaultDesc[3] = TextManager::GetText("OBJECTIVE_TUTORIAL");
    defaultResult[3] = "YES";
  }
  for (int i = 0; i < 4; ++i) {
    // A line falls back only when both its texts are empty; if just one is filled, the other is
    // shown blank. The size test comes first so that a tracker with fewer than four lines is not
    // read past its end.
    const bool empty = i >= static_cast<int>(results.size()) || (results[i].empty() && descriptions[i].empty());
    SetText(objectiveDescriptionText, i, empty ? defaultDesc[i] : descriptions[i]);
    SetText(resultsText, i, empty ? defaultResult[i] : results[i]);
  }
  SetText(resultsText, 4, std::to_string(resA));
  SetText(resultsText, 5, std::to_string(score));
  Show(bestScoreGO, bestScore);
}

// The states hold one entry per objective and then the whole mission's: {2, 0, 3, 1} means three
// objectives in states 2, 0 and 3, and a mission in state 1.
void GameOverPanelScript::ShowObjectivesPanel(const std::vector<int>& states) {
  for (const Ref<GameObject>& panel : objectiveSuccessPanels) Show(panel, false);
  const MissionDetails* mission = CurrentMission();
  const ActionTracker* tally = ActionTracker::instance.get();
  // The cast comes before the subtraction so that an empty list gives -1 and the loop is skipped,
  // not a huge unsigned count.
  const int objectives = static_cast<int>(states.size()) - 1;
  // The whole-mission panel is the last one; a line at or past it is not an objective's.
  const int lines = static_cast<int>(objectiveSuccessPanels.size()) - 1;
  for (int k = 0; k < objectives; ++k) {
    if (!tally || k >= static_cast<int>(tally->currentObjectivesLines.size())) {
      Log::Warn("GameOverPanel: objective ", k, " has no game-over line, no mark shown");
      continue;
    }
    const int c = tally->currentObjectivesLines[k];
    const int s = states[k];
    Log::Info("Print indexLines :", c, " Print Objective State :", s);
    if (c < 0 || c >= lines) {
      Log::Warn("GameOverPanel: objective ", k, " names line ", c, ", outside the panel's lines; no mark shown");
      continue;
    }
    Text* result = At(resultsText, c);
    // States 0 and 1 are an objective not met. An Infinity mission shows no failure for it: the
    // result keeps its colour and the box is hidden.
    if (s == 0 || s == 1) {
      if (WorldGenManager::currentMissionType == MissionType::Infinity) {
        ShowAt(emptyBox_Object, c, false);
      } else {
        if (result) result->SetColor(failedColor);
        ShowAt(emptyBox_Object, c, true);
      }
      ShowAt(emptyBoxIcon_Object, c, false);
    } else if (s == 2 || s == 3) {
      // States 2 and 3 are an objective met, 2 for the first time, which adds the "new" mark and
      // selects firstTimeObjective as the reward, 3 again, with secondTimeReward. A state outside
      // 0 to 3 leaves the line untouched.
      if (result) result->SetColor(validatedColor);
      ShowAt(objectiveSuccessPanels, c, true);
      ShowAt(newText_Object, c, s == 2);
      ShowAt(emptyBox_Object, c, true);
      ShowAt(emptyBoxIcon_Object, c, true);
      const int reward = mission ? (s == 2 ? mission->firstTimeObjective : mission->secondTimeReward) : 0;
      SetText(rewardsAmount, c, std::to_string(reward));
    }
  }
  // The empty test must come before states.back() below. Without any success panel, lines is -1
  // and there is no whole-mission slot to write to.
  if (states.empty() || !mission || mission->missionName == "DAILY" || lines < 0) return;
  const int L = lines;
  // The mission's states are numbered differently from the objectives': here 1 is the first
  // success and 2 a repeated one, while an objective uses 2 and 3 for these.
  switch (states.back()) {
    case 2:
      ShowAt(totalSuccessGO, 0, false);
      ShowAt(totalSuccessGO, 1, true);
      ShowAt(objectiveSuccessPanels, L, true);
      ShowAt(newText_Object, L, false);
      SetText(rewardsAmount, L, std::to_string(mission->secondTimeReward));
      ShowAt(missionSuccessSpriteSwap, 0, false);
      ShowAt(missionSuccessSpriteSwap, 1, true);
      break;
    case 1:
      ShowAt(objectiveSuccessPanels, L, true);
      ShowAt(newText_Object, L, true);
      ShowAt(totalSuccessGO, 0, false);
      ShowAt(totalSuccessGO, 1, false);
      // The first totalSuccessGO appears only when the mission names such a reward. If no
      // ButtonParameter is found for that name, the picture and text keep what they had.
      if (!mission->firstTimeBPReward.empty()) {
        ShowAt(totalSuccessGO, 0, true);
        if (const ButtonParameter* entry = ButtonParameter::Find(mission->firstTimeBPReward)) {
          if (BPrewardImage && !entry->storedSprite.empty()) BPrewardImage->SetSprite(entry->storedSprite);
          if (newSkinText) {
            // The kind of skin is read from a marker inside talentName; a name with neither marker
            // leaves the text unchanged.
            if (entry->talentName.find("SHSK") != std::string::npos) newSkinText->SetText(TextManager::GetText("LINE_NEWSHIP"));
            else if (entry->talentName.find("DRSK") != std::string::npos)
              newSkinText->SetText(TextManager::GetText("LINE_NEWDRONE"));
          }
        }
      }
      ShowAt(totalSuccessGO, 1, true);
      SetText(rewardsAmount, L, std::to_string(mission->firstTimeMission));
      ShowAt(missionSuccessSpriteSwap, 0, true);
      ShowAt(missionSuccessSpriteSwap, 1, false);
      break;
    case 0:
      ShowAt(totalSuccessGO, 0, false);
      ShowAt(totalSuccessGO, 1, false);
      ShowAt(objectiveSuccessPanels, L, false);
      break;
    default:
      break;
  }
}

// Adds to the goal, not to the shown value, so bonuses arriving in quick succession pile up. If
// the counter stands at 30 on its way to 50 and 50 more arrive, the goal becomes 100 and the new
// task counts from 30 in steps of 3.5.
void GameOverPanelScript::CallBonusIncrementation(int bonusType, int numberToAdd) {
  if (bonusPanel && !bonusPanel->activeSelf()) {
    bonusPanel->SetActive(true);
    Show(bonusPanelTitleGO, true);
  }
  if (DigitSprite* counter = At(digitSpriteRessources, bonusType))
    if (Animator* a = counter->GetComponent<Animator>()) a->SetTrigger("TriggerPop");
  if (GameObject* icon = At(iconRessourcesBonusGO, bonusType))
    if (Animator* a = icon->GetComponent<Animator>()) a->SetTrigger("TriggerPop");
  if (bonusType == 0) {
    // The goal is raised before the start because the task works out its step from it once. The
    // old task is stopped first, as two running together would both add to the same shown value.
    numberAToReach += numberToAdd;
    StopTask("BonusAIncrementation");
    StartTask("BonusAIncrementation", BonusAIncrementation());
  } else if (bonusType == 1) {
    numberCToReach += numberToAdd;
    StopTask("BonusCIncrementation");
    StartTask("BonusCIncrementation", BonusCIncrementation());
  } else if (bonusType == 2) {
    numberLifeToReach += numberToAdd;
    StopTask("BonusLifeIncrementation");
    StartTask("BonusLifeIncrementation", BonusLifeIncrementation());
  }
}

Task GameOverPanelScript::BonusAIncrementation() { return CountUp(0, currentAScore, numberAToReach); }
Task GameOverPanelScript::BonusCIncrementation() { return CountUp(1, currentCScore, numberCToReach); }
Task GameOverPanelScript::BonusLifeIncrementation() { return CountUp(2, currentLifeScore, numberLifeToReach); }

// Both references point at members of this component, so progress outlives a stopped task and the
// next one carries on from it.
Task GameOverPanelScript::CountUp(int type, float& shown, const float& target) {
  DigitSprite* counter = At(digitSpriteRessources, type);
  GameObject* icon = At(iconRessourcesBonusGO, type);
  bool firstShown = false;
  if (counter && !counter->gameObject()->activeSelf()) {
    counter->gameObject()->SetActive(true);
    firstShown = true;
  }
  if (icon && !icon->activeSelf()) icon->SetActive(true);
  UIManager* ui = UIManager::instance.get();
  // An extra life sounds once, when its counter first appears; the other two types sound at every
  // step below.
  if (type == 2 && firstShown && ui) ui->CallMoneySound(3);
  // Equal steps whatever the amount: from 0 to 50 the step is 2.5, and the counter shows 2, 5, 8,
  // 10 and so on up to 50.
  const float step = (target - shown) / kCountSteps;
  for (int i = 0; i < kCountSteps; ++i) {
    shown += step;
    if (counter) counter->ChangeDigit(ShownCount(shown));
    if (ui && type == 0) ui->CallMoneySound(1);
    if (ui && type == 1) ui->CallMoneySound(3);
    co_await WaitSeconds(kCountStepSeconds);
  }
}

// True when a video is to come before the chests: there are chests, StopPub is off, the tutorial
// state is not 1 and the player is not premium. The button's visibility and the chests'
// clickability are set from the same value, so they stay opposite, and a later call with false
// frees the chests again.
bool GameOverPanelScript::AdvertPanelEnable(int chestListCount, bool isPremium) {
  const bool wait = chestListCount > 0 && !SavableManager::StopPub() && SavableManager::TutorialState() != 1 && !isPremium;
  if (advertPanelButton) advertPanelButton->gameObject()->SetActive(wait);
  if (UIManager* ui = UIManager::instance.get())
    for (const Ref<ChestObjectScript>& chest : ui->chestGOArray)
      if (chest)
        if (Button* b = chest->GetComponent<Button>()) b->SetInteractable(!wait);
  return wait;
}

void GameOverPanelScript::AdvertPanelLock(bool shouldLock) {
  if (advertPanelButton) advertPanelButton->SetInteractable(shouldLock);
}

void GameOverPanelScript::AdvertPanelText(bool warning) {
  if (advertPanelText)
    advertPanelText->SetText(warning ? "Ad is loading, please retry in a few second" : "Displaying ads");
}

void GameOverPanelScript::ShowContinue() {
  if (!continueButton) return;
  continueButton->gameObject()->SetActive(true);
  GameObject* button = continueButton->gameObject();
  // The button may have no child, so the count is tested before child 0 is fetched.
  if (button->childCount() > 0)
    if (Animator* a = button->GetChild(0)->GetComponent<Animator>()) a->SetTrigger("Enabled");
}

// Shown value and goal are cleared together; an old shown value with a new goal would make the
// next count start from the previous run's amount.
void GameOverPanelScript::ResetAllRessourcesVar() {
  currentAScore = numberAToReach = 0;
  currentCScore = numberCToReach = 0;
  currentLifeScore = numberLifeToReach = 0;
}

// Continue is hidden, then shown again only if every chest on display is open. With no chest on
// display, or no UIManager, the counts are 0 and 0 and it is shown at once.
void GameOverPanelScript::CheckIfChestsAreOpen() {
  if (!continueButton) return;
  continueButton->gameObject()->SetActive(false);
  int shown = 0, opened = 0;
  if (UIManager* ui = UIManager::instance.get()) {
    for (const Ref<ChestObjectScript>& chest : ui->chestGOArray) {
      if (!chest || !chest->gameObject()->activeInHierarchy() || !chest->enabled()) continue;
      ++shown;
      Image* image = chest->GetComponent<Image>();
      // An open chest is recognised by its picture being absent or disabled.
      if (!image || !image->enabled()) ++opened;
    }
  }
  if (opened == shown) ShowContinue();
}

GAME_OPERATION(GameOverPanelScript, CheckIfChestsAreOpen);
