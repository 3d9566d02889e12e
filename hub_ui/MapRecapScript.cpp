/*
 * Fills the recap of the chosen mission. AdaptMapScript picks the layout by mission type, or a
 * prompt when asked to reset or when there is no current mission, and switches each sub-panel on
 * or off. The Display methods read the tracker's current mission, the saved values and the timers
 * for their texts and gauges. SetOtherDif separately builds the list of difficulties and opens
 * their buttons, and ReturnOtherDiff reads that same list, so it has nothing to give until
 * SetOtherDif has run.
 */
#include "hub_ui/MapRecapScript.h"

#include "core/GaugeSprite.h"
#include "core/SavableManager.h"
#include "core/TextFormat.h"
#include "core/TextManager.h"
#include "hub/MissionMapName.h"
#include "hub/MissionTracker.h"
#include "hub_ui/HubLinks.h"
#include "hub_ui/UIManager.h"
#include "platform/Log.h"
#include "platform/Numerics.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/ActionTracker.h"
#include "run/LevelBounds.h"
#include "run/WorldGenManager.h"

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
// Switches the whole object that carries the part, not just the component; an empty reference is
// skipped.
template <class C>
void ShowOwner(const Ref<C>& part, bool shown) {
  if (part) part->gameObject()->SetActive(shown);
}
::MissionDetails* Current() { return MissionTracker::instance ? MissionTracker::instance->currentMission() : nullptr; }
constexpr int kDaily = static_cast<int>(MissionType::Daily);
}  // namespace

void MapRecapScript::ShowHeader(bool shown) {
  ShowOwner(zoneNametext, shown);
  ShowOwner(difficultyGauge, shown);
}

void MapRecapScript::AdaptMapScript(bool reset, int missionType, const std::string& resetString) {
  // Without a chosen mission only the reset layout can be drawn.
  if (!reset && !Current()) {
    Log::Warn("MapRecap: no current mission, the recap shows what to do");
    reset = true;
  }
  if (reset) {
    Show(selectAMissionGO, true);
    // The string "None" stands for no argument and gives the general prompt; any other value is
    // placed into the unlock text.
    if (selectAMissionText)
      selectAMissionText->SetText(resetString != "None" ? TextFormat::Format(TextManager::GetText("MAPUNLOCK_BASE"), resetString)
                                                        : TextManager::GetText("LINE_SCENESELEC2"));
    Show(bestScoreParent, false);
    Show(diffParent, false);
    Show(runParent, false);
    DisplayInfinityPanel(false);
    DisplayObjAdvancement(false);
    ShowHeader(false);
    DisplayDailyPanel(false);
    // For the daily, the countdown replaces whichever prompt was set above, and the ranking stays
    // visible although no mission is shown.
    if (missionType == kDaily) {
      if (selectAMissionText)
        selectAMissionText->SetText(TextFormat::Format(TextManager::GetText("LINE_COUNT"),
                                                       UIManager::GetTimerText(HubLinks::DailyCountdown())));
      Show(rankingParent, true);
    } else {
      Show(rankingParent, false);
    }
    return;
  }
  switch (static_cast<MissionType>(missionType)) {
    case MissionType::Run:
    case MissionType::Infinity:
      Show(diffParent, false);
      Show(bestScoreParent, true);
      Show(selectAMissionGO, false);
      DisplayRunPanel(true);
      DisplayInfinityPanel(true);
      DisplayObjAdvancement(false);
      DisplayDailyPanel(false);
      Show(rankingParent, false);
      DisplayHeaderPanel(true, missionType);
      break;
    // diffParent is not touched in this layout: SetOtherDif decides whether it shows, by whether
    // the mission has a list of difficulties.
    case MissionType::Obj:
      Show(bestScoreParent, true);
      Show(selectAMissionGO, false);
      DisplayRunPanel(false);
      DisplayInfinityPanel(false);
      DisplayDailyPanel(false);
      DisplayObjAdvancement(true);
      Show(rankingParent, false);
      DisplayHeaderPanel(true, missionType);
      break;
    case MissionType::Daily:
      Show(diffParent, false);
      Show(bestScoreParent, false);
      DisplayHeaderPanel(true, missionType);
      DisplayObjAdvancement(false);
      DisplayRunPanel(false);
      Show(selectAMissionGO, false);
      DisplayInfinityPanel(false);
      Show(rankingParent, true);
      DisplayDailyPanel(true);
      break;
    // An unknown type leaves the panels as they were.
    default:
      break;
  }
}

void MapRecapScript::DisplayRunPanel(bool state) {
  Show(runParent, state);
  const ::MissionDetails* mission = Current();
  if (!mission) return;
  // Written even when the run panel is hidden, because the objective layout shows the best score
  // without that panel. The distance belongs to the run panel and is skipped with it.
  if (bestScoreNumberText) bestScoreNumberText->SetText(std::to_string(mission->missionBestScore));
  if (state && bestDistanceNumberText) bestDistanceNumberText->SetText(std::to_string(mission->missionBestDistance));
}

void MapRecapScript::DisplayHeaderPanel(bool display, int missionType) {
  ShowHeader(display);
  const ::MissionDetails* mission = Current();
  if (!display || !mission) return;
  WorldGenManager* level = WorldGenManager::instance.get();
  // The biome may be missing; the name is then built from a null visual name and zone number -1.
  // Without the level manager the zone text is left empty for the run, objective and infinity
  // types.
  const BiomeScript* biome = level ? level->GetBiomeBySceneEnum(mission->environment) : nullptr;
  std::string zone;
  switch (const MissionType type = static_cast<MissionType>(missionType)) {
    case MissionType::Run:
    case MissionType::Obj:
    case MissionType::Infinity:
      if (level)
        zone = MissionMapName::Of(type, mission->missionName, biome ? &biome->biomeVisualName : nullptr,
                                  biome ? biome->zoneNumber : -1, level->zoneNames);
      break;
    case MissionType::Daily: zone = TextManager::GetText("LINE_DAILY"); break;
    default: zone = biome ? biome->biomeVisualName : ""; break;
  }
  if (zoneNametext) zoneNametext->SetText(zone);
  // The level is read as a percentage of the gauge: level 45 fills 0.45 of it.
  if (difficultyGauge) difficultyGauge->UpdateGauge(mission->missionLevel / 100.0f, 1);
}

void MapRecapScript::DisplayDailyPanel(bool state) {
  Show(dailyParent, state);
  if (!state) return;
  // The difficulty the daily run will have (a damaged save's is held within the levels).
  const int diff = LevelBounds::SavedLevel(SavableManager::CurrentDailyDiff());
  if (todayDiffText) todayDiffText->SetText(std::to_string(diff));
  if (newMissText) newMissText->SetText(UIManager::GetTimerText(HubLinks::DailyCountdown()));
  // Worked out from the same bounded level that is displayed, so the difficulty and the gain agree
  // even when the saved value was out of range.
  if (todayGainText) todayGainText->SetText(std::to_string(MissionTracker::CalcMultiplier(diff, 400, 1.03f)));
}

void MapRecapScript::DisplayInfinityPanel(bool display) {
  Show(infRecap, display);
  if (!display) return;
  // Without the infinite option the gauge follows the saved currency; with it, the premium gauge
  // takes its place and no amount is needed.
  if (!SavableManager::InfiniteGraviton()) {
    const float currencyC = SavableManager::CurrencyC();
    Show(premiumGauge, false);
    Show(normalGauge, true);
    // An amount of 100 fills the gauge, so 35 gives 0.35.
    if (infGaugeFill) infGaugeFill->SetFillAmount(currencyC / 100.0f);
    if (infTextFill) infTextFill->SetText(std::to_string(Numerics::RoundHalfEven(currencyC)));
    // The exact amount is compared, not the rounded one displayed, so a balance just under the
    // cost can read as enough and still be red.
    if (costTextInf) costTextInf->SetColor(currencyC >= UIManager::kRunCost ? Color::white() : Color(1, 0, 0, 1));
  } else {
    Show(normalGauge, false);
    Show(premiumGauge, true);
  }
}

void MapRecapScript::DisplayObjAdvancement(bool state) {
  Show(objParent, state);
  ::MissionDetails* mission = Current();
  // Runs even when the panel is being hidden, so the icons return to the first difficulty whenever
  // the layout changes for a mission that has variants.
  if (mission && !mission->relatedDifficulties.empty()) AdaptDiffIcon(0);
  // Every line is switched off first, since the next mission may have fewer objectives than the
  // last. The text is disabled as a component, while its case and tick are hidden as objects.
  for (size_t i = 0; i < objDescTexts.size(); ++i) {
    if (objDescTexts[i]) objDescTexts[i]->SetEnabled(false);
    if (i < objCases.size()) Show(objCases[i], false);
    if (i < objCompletes.size()) Show(objCompletes[i], false);
  }
  if (!state || !mission) return;
  const ActionTracker* tally = ActionTracker::instance.get();
  // Stops at the shorter of the two lists: five objectives on a panel with three texts show the
  // first three.
  for (size_t i = 0; i < mission->missionObjectives.size() && i < objDescTexts.size(); ++i) {
    // A flag the mission does not have reads as not met.
    const bool met = i < mission->objectivesSuccess.size() && mission->objectivesSuccess[i];
    if (i < objCases.size()) Show(objCases[i], true);
    if (Text* text = objDescTexts[i].get()) {
      text->SetEnabled(true);
      // When the tracker does not know the objective, its name is used as the text code instead.
      const GameObjectives* objective = tally ? tally->GetObjByName(mission->missionObjectives[i]) : nullptr;
      text->SetText(TextManager::GetText(objective ? objective->objDesc : mission->missionObjectives[i]));
      text->SetColor(met ? validatedColor : nonValidatedColor);
    }
    if (met && i < objCompletes.size()) Show(objCompletes[i], true);
  }
}

// Rebuilds the difficulty list, then the buttons in three passes: all hidden and locked, one shown
// per difficulty, and those the player has earned unlocked. A null mission gives an empty list and
// hides the whole row.
void MapRecapScript::SetOtherDif(::MissionDetails* baseMiss) {
  difficultiesList.clear();
  // Records that a list was requested, even if it turns out empty. Until then ReturnOtherDiff
  // answers null without logging.
  listSet_ = true;
  if (baseMiss && MissionTracker::instance) difficultiesList = MissionTracker::instance->GetDifficultiesList(*baseMiss);
  Log::Info("UI: set others dif : Length :", difficultiesList.size());
  for (size_t i = 0; i < otherDiffButtons.size(); ++i) {
    if (Button* b = otherDiffButtons[i].get()) {
      b->gameObject()->SetActive(false);
      b->SetInteractable(false);
    }
    if (i < lockGO.size()) Show(lockGO[i], true);
    if (i < unlockGO.size()) Show(unlockGO[i], false);
  }
  Show(diffParent, !difficultiesList.empty());
  // Swaps the lock for the open mark on one button. An index past the buttons is ignored, as the
  // list can be longer than the row.
  auto unlock = [&](size_t i) {
    if (i >= otherDiffButtons.size() || !otherDiffButtons[i]) return;
    otherDiffButtons[i]->SetInteractable(true);
    if (i < lockGO.size()) Show(lockGO[i], false);
    if (i < unlockGO.size()) Show(unlockGO[i], true);
  };
  for (size_t i = 0; i < difficultiesList.size() && i < otherDiffButtons.size(); ++i)
    if (otherDiffButtons[i]) otherDiffButtons[i]->gameObject()->SetActive(true);
  if (!difficultiesList.empty()) unlock(0);
  // Each difficulty is opened by the first objective of the one before it. With three entries and
  // only entry 0 having its first objective done, buttons 0 and 1 open and 2 stays locked. Writing
  // i + 1 on the left avoids subtracting from an unsigned size of 0.
  for (size_t i = 0; i + 1 < difficultiesList.size(); ++i) {
    const ::MissionDetails* variant = difficultiesList[i];
    if (variant && !variant->objectivesSuccess.empty() && variant->objectivesSuccess[0]) unlock(i + 1);
  }
}

::MissionDetails* MapRecapScript::ReturnOtherDiff(int request) {
  if (!listSet_) return nullptr;
  // The request is an index in the same order as the buttons; one out of range gives null, which
  // the caller must handle.
  if (request < 0 || request >= static_cast<int>(difficultiesList.size())) {
    Log::Info("MapRecap : No entry in current stored difficulties list");
    return nullptr;
  }
  return difficultiesList[request];
}

void MapRecapScript::AdaptDiffIcon(int iconNB) {
  for (const Ref<Image>& image : imageToChange) {
    if (!image) continue;
    // An index without a sprite keeps the old picture, but the animation below still plays.
    if (iconNB >= 0 && iconNB < static_cast<int>(diffIcons.size())) image->SetSprite(diffIcons[iconNB]);
    if (Animator* animator = image->GetComponent<Animator>()) {
      // The other branch of this panel's code can leave animators off, so it is enabled before the
      // trigger is set.
      animator->SetEnabled(true);
      animator->SetTrigger("StarTrigger");
    }
  }
  // Only the chosen button keeps its animator. The others are stopped first and then have their
  // first child painted white, so that the animation does not colour it again; the child count is
  // checked because a button may have none.
  for (size_t i = 0; i < otherDiffButtons.size(); ++i) {
    Button* b = otherDiffButtons[i].get();
    if (!b) continue;
    Animator* animator = b->GetComponent<Animator>();
    if (static_cast<int>(i) == iconNB) {
      if (animator) animator->SetEnabled(true);
    } else {
      if (animator) animator->SetEnabled(false);
      if (b->gameObject()->childCount() > 0)
        if (Image* child = b->gameObject()->GetChild(0)->GetComponent<Image>()) child->SetColor(Color::white());
    }
  }
}
