// The scripted player's part in the hub: open the star map, drag it to the mission chosen,
// tap the mission, tap GO!; and the one-line report of the player's progress.
#include <algorithm>
#include <sstream>

#include "core/CanvasScript.h"
#include "core/SavableManager.h"
#include "hub/Loader.h"
#include "hub/MissionTracker.h"
#include "hub/PlayerLevelTable.h"
#include "hub_ui/BoardsController.h"
#include "hub_ui/ChestObjectScript.h"
#include "hub_ui/GameOverPanelScript.h"
#include "hub_ui/MapButtonScript.h"
#include "hub_ui/MapRecapScript.h"
#include "hub_ui/SwipeMenuScript.h"
#include "hub_ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/input/Input.h"
#include "platform/ads/RewardedVideoService.h"
#include "platform/frontend/FrontEnd.h"
#include "platform/input/InputInjector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "run/ArcadeGameManager.h"
#include "run/CampaignRecord.h"
#include "run/PurchaseValue.h"
#include "run/ScriptedPlayer.h"

namespace {
// A button this far inside the window's edges counts as in view.
constexpr float kViewMargin = 110;
// Frames to let the hub settle after each tap, and the map after a drag.
constexpr int kFramesAfterTap = 12;
constexpr int kFramesAfterDrag = 40;

bool PanelOpen(const char* name) {
  return CanvasScript::IsShown(name);
}

SwipeMenuScript* MapSwipe() {
  const UIManager* ui = UIManager::instance.get();
  return ui && ui->swipeMenus.size() > 3 ? ui->swipeMenus[3].get() : nullptr;
}

Vector2 Centre(const GameObject& object) {
  const Vector3 p = object.transform().position();
  return {p.x, p.y};
}

// Whether a finger at `point` reaches `object` (or something inside it): nothing another
// board shows over it catches the touch first.
bool Reaches(const Vector2& point, const GameObject& object) {
  for (const GameObject* o = EventSystem::RaycastTop(point); o; o = o->parent())
    if (o == &object) return true;
  return false;
}
}  // namespace

std::string ScriptedPlayer::HubStateLine() {
  std::ostringstream line;
  int cleared = 0;
  if (const MissionTracker* registry = MissionTracker::instance.get())
    for (const MissionDetails& m : registry->MissionDetails) cleared += !m.objectivesSuccess.empty() && m.objectivesSuccess[0];
  line << "Hub state: level=" << PlayerLevelTable::CurrentLevel() << " currencyA=" << SavableManager::CurrencyA()
       << " currencyB=" << SavableManager::CurrencyB() << " currencyC=" << SavableManager::CurrencyC()
       << " lives=" << SavableManager::BonusLifeAmount() << " talents=" << SavableManager::StringTalentTree()
       << " cleared=" << cleared;
  if (const ScriptedPlayer* player = GameObject::FindObjectOfType<ScriptedPlayer>())
    line << " bought=" << player->purchases << " spentA=" << player->armorySpentA;
  return line.str();
}

std::string ScriptedPlayer::CampaignTable() {
  std::vector<CampaignRecord::MissionEnd> missions;
  if (const MissionTracker* registry = MissionTracker::instance.get())
    for (const MissionDetails& m : registry->MissionDetails) {
      CampaignRecord::MissionEnd end{m.missionName, 0, static_cast<int>(m.objectivesSuccess.size())};
      for (bool met : m.objectivesSuccess) end.objectivesMet += met;
      missions.push_back(end);
    }
  CampaignRecord::PlayerEnd player;
  player.level = PlayerLevelTable::CurrentLevel();
  player.currencyA = SavableManager::CurrencyA();
  player.currencyC = static_cast<int>(SavableManager::CurrencyC());
  player.lives = SavableManager::BonusLifeAmount();
  player.talents = SavableManager::StringTalentTree();
  player.colours = SavableManager::StringColorSelect();
  PurchaseValue::Loadout loadout;
  loadout.levels = CampaignRecord::Levels(player.talents);
  loadout.hull = ShownHull(SavableManager::SpaceshipModelNumber());
  player.strength = PurchaseValue::Strength(loadout);
  player.gainsA = SavableManager::CurrencyAGiven();
  player.spentA = SavableManager::CurrencyATaken();
  std::string table = CampaignRecord::Get().Table(missions, player);
  // What it used in its runs.
  if (const ScriptedPlayer* p = GameObject::FindObjectOfType<ScriptedPlayer>())
    table += "Campaign: in runs aims=" + std::to_string(p->aims) + " pickups=" + std::to_string(p->taps) +
             " ultra-beams=" + std::to_string(p->ultraBeams) + " elite-bonuses=" + std::to_string(p->eliteBonuses) +
             " controls=" + std::to_string(p->controlTaps) + " weapons-fitted=" + std::to_string(p->weaponsFitted) +
             " hulls-equipped=" + std::to_string(p->hullsEquipped) + "\n";
  table += CampaignRecord::Get().SeenLines(missions);
  return table;
}

void ScriptedPlayer::StartOfRun() {
  // Every run counts, the ones the hub starts by itself (a new player's tutorial) too.
  if (ArcadeGameManager::instance) ++runsPlayed;
  state_ = State::Waiting;
  framesLeft_ = 0;
  path_.clear();
  next_ = 0;
  controlFramesLeft_ = 0;
  pausedToAbandon_ = false;
  pausedOnce_ = false;
  lookAgainAt_ = 0;
  hubStep_ = HubStep::OpenMap;
}

MapButtonScript* ScriptedPlayer::ChooseMission() {
  MissionTracker* registry = MissionTracker::instance.get();
  if (!registry) return nullptr;
  const CampaignRecord& record = CampaignRecord::Get();
  // A candidate: a map button and one of its difficulties (0: the button's own mission).
  struct Candidate {
    MapButtonScript* button;
    const MissionDetails* mission;
    int variant;
    float x;
  };
  std::vector<Candidate> candidates;
  bool refusedNoted = false;
  for (const auto& [name, ref] : MapButtonScript::_mapDict) {
    MapButtonScript* button = ref.get();
    if (!button || !button->isAvailable || !button->gameObject()->activeInHierarchy()) continue;
    const MissionDetails* mission = registry->GetMissionByName(button->missionName);
    if (!mission) continue;
    if (!UIManager::CanPayRun(mission->missionType)) {
      if (mission->missionType == MissionType::Run && !refusedNoted) {
        refusedNoted = true;
        CampaignRecord::Get().NoteRefusedLaunch();
      }
      continue;
    }
    const RectTransform* rect = button->GetComponent<RectTransform>();
    const float x = rect ? rect->anchoredPosition().x : 0;
    if (mission->missionName == preferredMission) {
      targetVariant_ = 0;
      targetName_ = mission->missionName;
      return button;
    }
    if (mission->relatedDifficulties.empty()) {
      candidates.push_back({button, mission, 0, x});
      continue;
    }
    // A harder difficulty opens once the one before it is cleared, as the recap shows.
    for (size_t k = 0; k < mission->relatedDifficulties.size(); ++k) {
      const MissionDetails* variant = registry->GetMissionByName(mission->relatedDifficulties[k]);
      if (!variant) break;
      candidates.push_back({button, variant, static_cast<int>(k), x});
      if (variant->objectivesSuccess.empty() || !variant->objectivesSuccess[0]) break;
    }
  }
  auto cleared = [](const MissionDetails& m) { return !m.objectivesSuccess.empty() && m.objectivesSuccess[0]; };
  auto allMet = [](const MissionDetails& m) {
    for (bool met : m.objectivesSuccess)
      if (!met) return false;
    return true;
  };
  // Lower ranks first: the daily mission once it is open, the next mission not yet cleared
  // (the star map's chain runs left to right), one whose objectives are not all met
  // (Infinity last), then the one that has paid most currency A per second of play.
  auto rank = [&](const Candidate& c) {
    const MissionDetails& m = *c.mission;
    if (m.missionType == MissionType::Daily) return record.RunsSince(m.missionName) > kRunsBetweenDailies ? 0 : 9;
    if (!cleared(m) && m.missionType != MissionType::Infinity) return 1;
    if (!allMet(m)) return m.missionType == MissionType::Infinity ? 3 : 2;
    return m.missionType == MissionType::Infinity ? 9 : 4;
  };
  // Infinity lost: it grows stronger elsewhere first, twice as many runs as the time before
  // (1, 2, 4, ... runs), so a player who keeps losing there tries it less and less often.
  auto infinityWaits = [&](const MissionDetails& m) {
    if (m.missionType != MissionType::Infinity) return false;
    const int losses = record.LossesInARow(m.missionName);
    return losses > 0 && record.RunsSince(m.missionName) < (1 << std::min(losses - 1, kMostInfinityPauseDoublings));
  };
  const Candidate* best = nullptr;
  for (bool setAside : {true, false}) {
    for (const Candidate& c : candidates) {
      // Three losses in a row: it plays something else and comes back later.
      if (setAside && record.LossesInARow(c.mission->missionName) >= kLossesBeforeSwitch &&
          record.RunsSince(c.mission->missionName) < kRunsAwayAfterLosses)
        continue;
      if (setAside && infinityWaits(*c.mission)) continue;
      if (rank(c) >= 9) continue;
      // Played for its pay, a mission just lost is left for one that was won.
      if (setAside && rank(c) == 4 && record.LossesInARow(c.mission->missionName) > 0) continue;
      if (!best) {
        best = &c;
        continue;
      }
      const int r = rank(c), br = rank(*best);
      const bool better = r != br ? r < br
                          : r == 4  ? record.PayPerSecond(c.mission->missionName) >
                                          record.PayPerSecond(best->mission->missionName)
                                    : c.x < best->x || (c.x == best->x && c.variant < best->variant);
      if (better) best = &c;
    }
    if (best) break;
  }
  if (!best) return nullptr;
  targetVariant_ = best->variant;
  targetName_ = best->mission->missionName;
  return best->button;
}

bool ScriptedPlayer::InView(const MapButtonScript& button) {
  const SwipeMenuScript* swipe = MapSwipe();
  const RectTransform* mask = swipe ? swipe->SwipeMask.get() : nullptr;
  if (!mask) return true;
  Vector3 corners[4];
  mask->GetWorldCorners(corners);
  const Vector2 at = Centre(*button.gameObject());
  return at.x > corners[0].x + kViewMargin && at.x < corners[2].x - kViewMargin && at.y > corners[0].y &&
         at.y < corners[2].y;
}

bool ScriptedPlayer::TapAt(const GameObject& control) { return TapAt(control, hubTaps); }

bool ScriptedPlayer::TapAt(const GameObject& control, int& taps) {
  const Vector2 point = Centre(control);
  if (Input::FindTouch(kFinger)) return false;
  // Another board over the control (the level-up board, the leaderboard): wait for it to go.
  if (!Reaches(point, control)) {
    hubFramesLeft_ = kFramesAfterTap;
    return false;
  }
  InputInjector::Press(kFinger, point);
  InputInjector::Release(kFinger);
  ++taps;
  hubFramesLeft_ = kFramesAfterTap;
  return true;
}

void ScriptedPlayer::DragMapToward(const MapButtonScript& target) {
  const SwipeMenuScript* swipe = MapSwipe();
  const RectTransform* mask = swipe ? swipe->SwipeMask.get() : nullptr;
  if (!mask || Input::FindTouch(kFinger)) return;
  // Touch 0 goes down in the window and moves the way the map must go.
  // Where the finger goes down: the window's middle, else a little above or below it when a
  // control of the map sits there.
  const Vector2 centre = Centre(*mask->gameObject());
  Vector2 middle = centre;
  bool reached = false;
  for (float dy : {0.0f, 160.0f, -160.0f, 300.0f, -300.0f})
    if (!reached && Reaches(Vector2(centre.x, centre.y + dy), *mask->gameObject())) {
      middle = Vector2(centre.x, centre.y + dy);
      reached = true;
    }
  if (!reached) {
    hubFramesLeft_ = kFramesAfterTap;
    return;
  }
  float shift = middle.x - Centre(*target.gameObject()).x;
  shift = shift > kLongestDrag ? kLongestDrag : shift < -kLongestDrag ? -kLongestDrag : shift;
  dragAt_ = Vector2(middle.x - shift / 2, middle.y);
  dragStep_ = Vector2(shift / kDragFrames, 0);
  InputInjector::Press(kFinger, dragAt_);
  dragFramesLeft_ = kDragFrames;
  ++mapDrags;
}

void ScriptedPlayer::TapGameOverPanel(UIManager& ui) {
  // A video plays over everything: let it run to its end.
  if (RewardedVideoService::IsShowing()) return;
  GameOverPanelScript* panel = ui.gameOverPanel.get();
  if (!panel) return;
  Button* advert = panel->advertPanelButton.get();
  if (advert && advert->gameObject()->activeInHierarchy() && advert->IsInteractable() && !tappedAdvert_) {
    if (TapAt(*advert->gameObject())) {
      tappedAdvert_ = true;
      ++gameOverTaps;
    }
    return;
  }
  for (const Ref<ChestObjectScript>& chest : ui.chestGOArray) {
    if (!chest || !chest->gameObject()->activeInHierarchy() || chest->IsOpened()) continue;
    Button* button = chest->GetComponent<Button>();
    if (!button || !button->IsInteractable()) continue;
    if (TapAt(*chest->gameObject())) ++gameOverTaps;
    return;
  }
  Button* proceed = panel->continueButton.get();
  if (proceed && proceed->gameObject()->activeInHierarchy() && TapAt(*proceed->gameObject())) {
    ++gameOverTaps;
    tappedAdvert_ = false;
  }
}

bool ScriptedPlayer::HubUpdate() {
  UIManager* ui = UIManager::instance.get();
  if (!ui) return false;
  // The scene is searched for the hub's loader once per hub, not every frame: the handle
  // reads empty once that hub is gone.
  if (!hub_) {
    hub_ = GameObject::FindObjectOfType<Loader>();
    welcomeGiftTries_ = 0;
  }
  const Loader* loader = hub_.get();
  if (!loader) return false;
  if (!loader->loadingFinished() || ui->launching()) return true;
  // A drag of the map under way goes on.
  if (dragFramesLeft_ > 0) {
    dragAt_ = dragAt_ + dragStep_;
    InputInjector::Move(kFinger, dragAt_);
    if (--dragFramesLeft_ == 0) {
      // It stops before it lifts, so the release flicks nothing.
      InputInjector::Release(kFinger);
      hubFramesLeft_ = kFramesAfterDrag;
    }
    return true;
  }
  if (hubFramesLeft_ > 0) {
    --hubFramesLeft_;
    return true;
  }
  // A tour under way goes on first: a present claimed meanwhile would open its panel under the
  // tour's next board. It waits for the tour's end.
  const bool touring = runsPlayed >= runsToPlay && TourUnderWay();
  if (!touring && ClaimPresent(*ui)) return true;
  if (!touring && TakeWelcomeGift(*ui)) return true;
  if (PanelOpen("GameOver") && ui->GameOverPanelOpen()) {
    TapGameOverPanel(*ui);
    return true;
  }
  // The level-up board a purchase opens over the armory: read, then closed.
  if (PanelOpen(BoardsController::kLevelUpPanel)) {
    if (GameObject* close = GameObject::Find("LevelUpClose")) TapAt(*close, levelUpBoardsClosed);
    return true;
  }
  // Shopping is for the runs to come: once the session's runs are played it leaves the hub to
  // its look round (a test of the armory alone turns the look round off and shops).
  const bool runsOver = runsPlayed >= runsToPlay;
  if (!(runsOver && lookRoundHub) && ArmoryUpdate(*ui)) return true;
  // The session's runs are played: a look round the hub's boards, then they are left alone.
  // Only headless, where the stay before the session ends is a set number of frames: in a
  // window it is as many as the machine draws, and the tour could be cut anywhere.
  if (runsPlayed >= runsToPlay) {
    if (lookRoundHub && !FrontEnd::isOpen()) TourHub(*ui);
    return true;
  }
  switch (hubStep_) {
    case HubStep::OpenMap:
      if (PanelOpen("SceneSelect")) {
        hubStep_ = HubStep::Choose;
      } else if (ui->sceneSelectButton && ui->sceneSelectButton->IsInteractable()) {
        TapAt(*ui->sceneSelectButton->gameObject());
      }
      return true;
    case HubStep::Choose:
      target_ = ChooseMission();
      if (!target_) {
        if (!saidNothingToPlay_) Log::Warn("scripted player: no open mission can be paid for; it stays in the hub");
        saidNothingToPlay_ = true;
        return true;
      }
      Log::Info("scripted player: chooses ", targetName_);
      variantTries_ = 0;
      hubStep_ = HubStep::Scroll;
      return true;
    case HubStep::Scroll:
      if (!target_) {
        hubStep_ = HubStep::Choose;
      } else if (!InView(*target_)) {
        DragMapToward(*target_);
      } else if (TapAt(*target_->gameObject())) {
        hubStep_ = HubStep::Variant;
      }
      return true;
    case HubStep::Variant: {
      // A harder difficulty: its button on the mission's recap.
      const MissionDetails* chosen = MissionTracker::instance ? MissionTracker::instance->currentMission() : nullptr;
      const MapRecapScript* recap = ui->mapRecapGO.get();
      if (chosen && chosen->missionName == targetName_) {
        hubStep_ = HubStep::Launch;
      } else if (!recap || targetVariant_ <= 0 || static_cast<size_t>(targetVariant_) >= recap->otherDiffButtons.size() ||
                 !recap->otherDiffButtons[static_cast<size_t>(targetVariant_)] ||
                 !recap->otherDiffButtons[static_cast<size_t>(targetVariant_)]->IsInteractable()) {
        hubStep_ = HubStep::Launch;  // not offered: the launch step chooses again
      } else {
        TapAt(*recap->otherDiffButtons[static_cast<size_t>(targetVariant_)]->gameObject());
        ++variantTries_;
        if (variantTries_ > 5) hubStep_ = HubStep::Launch;
      }
      return true;
    }
    case HubStep::Launch: {
      Button* go = ui->toBattleButton.get();
      const MissionDetails* chosen = MissionTracker::instance ? MissionTracker::instance->currentMission() : nullptr;
      if (!go || !go->IsInteractable() || !chosen || !target_ || chosen->missionName != targetName_) {
        // The choice did not take: choose again.
        hubStep_ = HubStep::Choose;
        return true;
      }
      if (TapAt(*go->gameObject())) {
        CampaignRecord::Get().NoteLaunch(SavableManager::CurrencyA());
        ++runsLaunched;
        hubStep_ = HubStep::Done;
      }
      return true;
    }
    case HubStep::Done:
      return true;
  }
  return true;
}
