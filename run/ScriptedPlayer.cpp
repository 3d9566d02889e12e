#include "run/ScriptedPlayer.h"

#include "run/PlayWatch.h"

#include <algorithm>
#include <limits>

#include "combat/Enemy_Stat.h"
#include "combat/Garbage_Stat.h"
#include "combat/MouseColliderEnemyScript.h"
#include "combat/Ship_Behaviour.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/InputInjector.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "hub/MissionTracker.h"
#include "run/ActionTracker.h"
#include "run/ArcadeGameManager.h"
#include "run/CampaignRecord.h"
#include "run/ArcadeUIManager.h"
#include "run/ScriptedPanelPlayer.h"
#include "run/IngameLoots.h"
#include "run/TouchOffers.h"
#include "run/MissionType.h"
#include "run/InGame_StartMenuScript.h"
#include "run/WorldGenManager.h"

namespace {
// A point this close to the screen's edge is not aimed at.
constexpr float kEdge = 40;

// A radioactive enemy is never aimed at: its death ends the run.
bool Pickable(const MouseColliderEnemyScript& touch) {
  const Ship_Behaviour* ship = touch.ReturnShipBehaviour();
  const auto* enemy = dynamic_cast<const Enemy_Stat*>(ship);
  if (enemy && enemy->EnemyType == Enemy_Stat::EnemyTypeList::Radioactive) return false;
  return touch.gameObject()->activeInHierarchy() && ship && !ship->isExploding;
}

// A mission's marked enemy: the one its objectives ask the player to bring down.
bool Marked(const GameObject& touchObject) {
  const auto* touch = touchObject.GetComponent<MouseColliderEnemyScript>();
  const auto* enemy = touch ? dynamic_cast<const Enemy_Stat*>(touch->ReturnShipBehaviour()) : nullptr;
  return enemy && enemy->EnemyType == Enemy_Stat::EnemyTypeList::Marked;
}
}  // namespace

ScriptedPlayer* ScriptedPlayer::Create() {
  GameObject* object = GameObject::Create("ScriptedPlayer");
  DontDestroyOnLoad(object);
  CampaignRecord::Get().Clear();  // a new player: a new campaign
  object->AddComponent<ScriptedPanelPlayer>();  // the panels that wait for an answer
  return object->AddComponent<ScriptedPlayer>();
}

bool ScriptedPlayer::ScreenPoint(const GameObject& object, Vector3& point) {
  Camera* camera = Camera::main();
  if (!camera) return false;
  point = camera->WorldToScreenPoint(object.transform().position());
  return true;
}

bool ScriptedPlayer::OnScreen(const GameObject& object, Vector2& point) {
  Vector3 p;
  if (!ScreenPoint(object, p)) return false;
  point = Vector2(p.x, p.y);
  // A point under a control (the pause button) would press it instead.
  return p.z > 0 && p.x >= kEdge && p.y >= kEdge && p.x <= static_cast<float>(Screen::width()) - kEdge &&
         p.y <= static_cast<float>(Screen::height()) - kEdge && !EventSystem::IsPointerOverGameObject(point);
}

bool ScriptedPlayer::ReadyToAim() const {
  const ArcadeGameManager* run = ArcadeGameManager::instance.get();
  return run && run->gamePhase == 1 && !run->selectPhase && !run->shootPhase && !Input::FindTouch(kFinger);
}

GameObject* ScriptedPlayer::StartMenuChoice() {
  const InGame_StartMenuScript* menu = InGame_StartMenuScript::instance.get();
  if (!menu) return nullptr;
  // The farthest zone offered, as a player who got there would take it; else the classic start.
  for (auto zone = menu->boostButtons.rbegin(); zone != menu->boostButtons.rend(); ++zone)
    if (GameObject* button = zone->get(); button && button->activeInHierarchy()) return button;
  return menu->classicStartButton.get();
}

bool ScriptedPlayer::TapStartMenu() {
  GameObject* button = StartMenuChoice();
  const WorldGenManager* level = WorldGenManager::instance.get();
  if (!button || !button->activeInHierarchy() || !level || level->firstBiomeChosen() || !ArcadeGameManager::instance)
    return false;
  // The menu's canvas is an overlay: its world units are screen pixels.
  const Vector3 p = button->transform().position();
  InputInjector::Press(kFinger, Vector2(p.x, p.y));
  InputInjector::Release(kFinger);
  ++startTaps;
  return true;
}

ScriptedPlayer::SceneOffer& ScriptedPlayer::LookRound() {
  static SceneOffer offer;  // kept to spare its lists' allocations
  TouchOffers::Collect(offer);
  return offer;
}

bool ScriptedPlayer::TapPickup(const SceneOffer& offer) {
  const auto tap = [this](Vector2 point) {
    InputInjector::Press(kFinger, point);
    InputInjector::Release(kFinger);
    ++taps;
    return true;
  };
  for (IngameLoots* loot : offer.loots) {
    Vector2 point;
    // Only a globe still waiting for its touch (its collider on); chests collect themselves.
    const CircleCollider2D* collider = loot->circleCol.get();
    if (collider && collider->enabled() && OnScreen(*loot->gameObject(), point)) return tap(point);
  }
  // Debris: a touch absorbs a share of it, so it is tapped until it is gone.
  for (Garbage_Stat* debris : offer.debris) {
    Vector2 point;
    if (debris->gameObject()->activeInHierarchy() && OnScreen(*debris->gameObject(), point)) return tap(point);
  }
  return false;
}

bool ScriptedPlayer::TapUltraBeam() {
  const ArcadeUIManager* display = ArcadeUIManager::instance.get();
  const Button* button = display ? display->ultraBeamButton.get() : nullptr;
  if (!button || !button->gameObject()->activeInHierarchy() || !button->interactable()) return false;
  // Under an overlay canvas world units are screen pixels.
  const Vector3 at = button->transform().position();
  InputInjector::Press(kFinger, Vector2(at.x, at.y));
  InputInjector::Release(kFinger);
  ++ultraBeams;
  return true;
}

bool ScriptedPlayer::TapEliteButton() {
  const ArcadeUIManager* display = ArcadeUIManager::instance.get();
  if (!display) return false;
  for (const Ref<GameObject>& holder : display->EliteButtonBonus)
    if (holder && holder->childCount() > 0 && TapControl(holder->GetChild(0))) {
      ++eliteBonuses;
      return true;
    }
  return false;
}

bool ScriptedPlayer::BeginAim(const SceneOffer& offer) {
  std::vector<GameObject*> candidates;
  for (MouseColliderEnemyScript* touch : offer.touches) {
    Vector2 point;
    if (Pickable(*touch) && OnScreen(*touch->gameObject(), point)) candidates.push_back(touch->gameObject());
  }
  if (candidates.empty()) return false;

  // A marked enemy first, as the mission's objective asks; else the leftmost enemy (the one
  // about to leave); then always the nearest one left.
  auto leftmost = std::min_element(candidates.begin(), candidates.end(), [](GameObject* a, GameObject* b) {
    const bool ma = Marked(*a), mb = Marked(*b);
    if (ma != mb) return ma;
    return a->transform().position().x < b->transform().position().x;
  });
  path_.clear();
  GameObject* current = *leftmost;
  candidates.erase(leftmost);
  path_.push_back(current);
  while (!candidates.empty() && static_cast<int>(path_.size()) <= kMaxExtraTargets) {
    const Vector3 from = current->transform().position();
    auto nearest = std::min_element(candidates.begin(), candidates.end(), [&](GameObject* a, GameObject* b) {
      return (a->transform().position() - from).sqrMagnitude() < (b->transform().position() - from).sqrMagnitude();
    });
    current = *nearest;
    candidates.erase(nearest);
    path_.push_back(current);
  }

  // The first of the path was on screen and clear of the controls a moment ago.
  Vector3 at;
  ScreenPoint(*path_.front(), at);
  InputInjector::Press(kFinger, Vector2(at.x, at.y));
  next_ = 1;
  framesLeft_ = kFramesPerMove;
  state_ = State::Dragging;
  ++aims;
  return true;
}

bool ScriptedPlayer::TapControl(GameObject* control) {
  if (!control || !control->activeInHierarchy()) return false;
  // The run display's canvas is an overlay: its world units are screen pixels.
  const Vector3 p = control->transform().position();
  InputInjector::Press(kControlFinger, Vector2(p.x, p.y));
  InputInjector::Release(kControlFinger);
  ++controlTaps;
  return true;
}

bool ScriptedPlayer::TapPause(GameObject* pauseControl) {
  if (!TapControl(pauseControl)) return false;
  ++pauses;
  return true;
}

bool ScriptedPlayer::TapRunControls() {
  ArcadeGameManager* run = ArcadeGameManager::instance.get();
  ArcadeUIManager* display = ArcadeUIManager::instance.get();
  if (!run || !display || run->gamePhase == 4) return false;
  auto object = [](const Ref<Button>& b) { return b ? b->gameObject() : nullptr; };
  switch (run->gamePhase) {
    case 2:
      return TapControl(object(display->continueYesButton));
    case 3:
      return TapControl(object(display->iemTapButton)) || TapControl(object(display->specialBoostTapButton));
    case 5:
      // Its own pause ends the run; any other is resumed.
      return TapControl(object(pausedToAbandon_ ? display->abandonButton : display->resumeButton));
    default:
      break;
  }
  if (run->gamePhase != 1 || run->selectPhase) return false;
  const double played = Time::timePrecise() - run->runStartTime();
  const MissionType type = WorldGenManager::currentMissionType;
  if (type == MissionType::Infinity && played >= abandonInfinityAfter) {
    pausedToAbandon_ = true;
    return TapPause(object(display->pauseButton));
  }
  if (type == MissionType::Run && !pausedOnce_ && pauseOnceAfter >= 0 && played >= pauseOnceAfter) {
    pausedOnce_ = true;
    return TapPause(object(display->pauseButton));
  }
  return false;
}

void ScriptedPlayer::NoteRunEnd() {
  const ArcadeGameManager* run = ArcadeGameManager::instance.get();
  if (!run || run->gamePhase != 4 || runNoted_) return;
  runNoted_ = true;
  CampaignRecord::Run record;
  const MissionTracker* registry = MissionTracker::instance.get();
  const MissionDetails* mission = registry ? registry->currentMission() : nullptr;
  record.mission = mission ? mission->missionName : std::string(MissionTypes::Name(WorldGenManager::currentMissionType));
  const ActionTracker* tally = ActionTracker::instance.get();
  const bool checked = tally && tally->shouldLaunchCheck;
  if (tally) {
    const std::vector<bool> passes = ActionTracker::instance->PreviewChecks();
    record.objectives = static_cast<int>(passes.size());
    for (bool pass : passes) record.objectivesMet += checked && pass;
    // Won: the run reached its check with its first objective met (a lost ship or an
    // abandon never does).
    record.won = checked && !passes.empty() && passes[0];
  }
  const SpaceShipManager* ships = SpaceShipManager::instance.get();
  const Player_Stat* ship = ships ? ships->spaceShipInstance.get() : nullptr;
  if (ship && ship->MaxLifePoints() > 0) record.lifeLeft = std::max(0.0f, ship->LifePoints()) / ship->MaxLifePoints();
  record.distance = run->gameDistance;
  record.seconds = Time::timePrecise() - run->runStartTime();
  record.bossBeaten = run->bossKilled;
  if (watch_) {
    watch_->Finish();
    record.seen = watch_->counters;
    watch_.reset();
  }
  CampaignRecord::Get().NoteRun(record);
}

void ScriptedPlayer::Update() {
  if (HubUpdate()) return;
  if (ArcadeGameManager::instance.get() != lastRun_.get()) {
    lastRun_ = ArcadeGameManager::instance;
    runNoted_ = false;
    StartOfRun();
    watch_ = lastRun_ ? std::make_shared<PlayWatch>() : nullptr;
    watchFrames_ = 0;
  }
  // The watch looks every few frames: what it counts lasts longer than that, and a campaign's
  // thousands of minutes of play stay quick.
  if (watch_ && !runNoted_ && watchFrames_++ % kFramesBetweenLooks == 0) watch_->Look();
  NoteRunEnd();
  if (controlFramesLeft_ > 0) {
    --controlFramesLeft_;
  } else if (!Input::FindTouch(kControlFinger) && TapRunControls()) {
    controlFramesLeft_ = kFramesBetweenTaps;
  }
  switch (state_) {
    case State::Waiting:
      if (framesLeft_ > 0) {
        --framesLeft_;
        return;
      }
      if (!Input::FindTouch(kFinger) && TapStartMenu()) {
        framesLeft_ = kFramesBetweenAims;
        return;
      }
      if (!ReadyToAim()) return;
      if (TapUltraBeam() || TapEliteButton()) {
        framesLeft_ = kFramesBetweenAims;
        return;
      }
      // The pickups and the enemies are searched for across the scene: not every frame.
      if (Time::realtimePrecise() < lookAgainAt_) return;
      {
        SceneOffer& offer = LookRound();
        const bool acted = TapPickup(offer) || BeginAim(offer);
        offer.clear();
        if (acted)
          framesLeft_ = kFramesBetweenAims;
        else
          lookAgainAt_ = Time::realtimePrecise() + kLookAgainSeconds;
        return;
      }
    case State::Dragging:
      if (--framesLeft_ > 0) return;
      while (next_ < path_.size()) {
        GameObject* target = path_[next_++].get();
        Vector2 point;
        if (target && target->activeInHierarchy() && OnScreen(*target, point)) {
          InputInjector::Move(kFinger, point);
          framesLeft_ = kFramesPerMove;
          return;
        }
      }
      state_ = State::Holding;
      framesLeft_ = kFramesHeld;
      return;
    case State::Holding:
      if (--framesLeft_ > 0) return;
      InputInjector::Release(kFinger);
      state_ = State::Waiting;
      framesLeft_ = kFramesBetweenAims;
      return;
  }
}
