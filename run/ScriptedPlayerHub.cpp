// The scripted player's part in the hub: open the star map, drag it to the mission chosen,
// tap the mission, tap GO!; and the one-line report of the player's progress.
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
  const std::vector<GameObject*> hits = EventSystem::RaycastAll(point);
  if (hits.empty()) return false;
  for (const GameObject* o = hits.front(); o; o = o->parent())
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

MapButtonScript* ScriptedPlayer::ChooseMission() const {
  MissionTracker* registry = MissionTracker::instance.get();
  if (!registry) return nullptr;
  MapButtonScript* best = nullptr;
  float bestX = 0;
  for (const auto& [name, ref] : MapButtonScript::_mapDict) {
    MapButtonScript* button = ref.get();
    if (!button || !button->isAvailable || !button->gameObject()->activeInHierarchy()) continue;
    const MissionDetails* mission = nullptr;
    for (const MissionDetails& m : registry->MissionDetails)
      if (m.missionName == button->missionName) mission = &m;
    if (!mission || !UIManager::CanPayRun(mission->missionType)) continue;
    if (mission->missionName == preferredMission) return button;
    // Infinity runs can last ten minutes: left out unless asked for.
    if (mission->missionType == MissionType::Infinity) continue;
    const RectTransform* rect = button->GetComponent<RectTransform>();
    const float x = rect ? rect->anchoredPosition().x : 0;
    if (!best || x > bestX) {
      best = button;
      bestX = x;
    }
  }
  return best;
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
  const Vector2 middle = Centre(*mask->gameObject());
  if (!Reaches(middle, *mask->gameObject())) {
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
  if (!hub_) hub_ = GameObject::FindObjectOfType<Loader>();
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
  if (PanelOpen("GameOver") && ui->GameOverPanelOpen()) {
    TapGameOverPanel(*ui);
    return true;
  }
  // The level-up board a purchase opens over the armory: read, then closed.
  if (PanelOpen(BoardsController::kLevelUpPanel)) {
    if (GameObject* close = GameObject::Find("LevelUpClose")) TapAt(*close);
    return true;
  }
  if (ArmoryUpdate(*ui)) return true;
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
      Log::Info("scripted player: chooses ", target_->missionName);
      hubStep_ = HubStep::Scroll;
      return true;
    case HubStep::Scroll:
      if (!target_) {
        hubStep_ = HubStep::Choose;
      } else if (!InView(*target_)) {
        DragMapToward(*target_);
      } else if (TapAt(*target_->gameObject())) {
        hubStep_ = HubStep::Launch;
      }
      return true;
    case HubStep::Launch: {
      Button* go = ui->toBattleButton.get();
      const MissionDetails* chosen = MissionTracker::instance ? MissionTracker::instance->currentMission() : nullptr;
      if (!go || !go->IsInteractable() || !chosen || !target_ || chosen->missionName != target_->missionName) {
        // The choice did not take: choose again.
        hubStep_ = HubStep::Choose;
        return true;
      }
      if (TapAt(*go->gameObject())) {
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
