#include "run/ScriptedPanelPlayer.h"

#include "core/CanvasScript.h"
#include "hub/Loader.h"
#include "hub_ui/BoardsController.h"
#include "hub_ui/ChallengeLineScript.h"
#include "hub_ui/NameEntryPanel.h"
#include "hub_ui/RankingBoard.h"
#include <vector>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/input/InputInjector.h"
#include "platform/input/TextInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "run/TutorialUIManager.h"

namespace {
bool Shown(const char* panel) {
  const CanvasScript* p = CanvasScript::Find(panel);
  return p && p->canvas && p->canvas->enabled();
}
}  // namespace

void ScriptedPanelPlayer::Update() {
  if (framesLeft_ > 0) {
    --framesLeft_;
    return;
  }
  if (TapTutorialPanel() || EnterName() || CloseHelp() || VisitHub()) framesLeft_ = kFramesBetweenTaps;
}

bool ScriptedPanelPlayer::CloseHelp() {
  // A help popup over the hub (the rating request, a request that failed) waits for its Close;
  // the rating's own button would open the store page.
  if (helpFramesLeft_ > 0) {
    --helpFramesLeft_;
    return false;
  }
  const CanvasScript* help = CanvasScript::Find("Canvas_Help");
  if (!help || !help->canvas || !help->canvas->enabled() || !HubLoaded()) return false;
  for (Button* b : help->gameObject()->GetComponentsInChildren<Button>(false))
    if (b->gameObject()->name() == "CloseButton" && TapNamedObject(*b->gameObject())) {
      ++helpsClosed;
      return true;
    }
  // Covered: whether a control is on top is a search of every panel, not worth every frame.
  helpFramesLeft_ = kFramesBetweenTaps;
  return false;
}

bool ScriptedPanelPlayer::TapNamedObject(const GameObject& control) {
  const Selectable* selectable = control.GetComponent<Selectable>();
  if (!selectable || !selectable->IsInteractable() || !OnTop(control)) return false;
  Tap(control);
  return true;
}

bool ScriptedPanelPlayer::OnTop(const GameObject& control) {
  const Vector3 p = control.transform().position();
  for (const GameObject* hit = EventSystem::RaycastTop(Vector2(p.x, p.y)); hit; hit = hit->parent())
    if (hit == &control) return true;
  return false;
}

void ScriptedPanelPlayer::Tap(const GameObject& control) {
  // Panels sit on overlay canvases: their world units are screen pixels.
  const Vector3 p = control.transform().position();
  InputInjector::Press(kFinger, Vector2(p.x, p.y));
  InputInjector::Release(kFinger);
}

bool ScriptedPanelPlayer::TapTutorialPanel() {
  const TutorialUIManager* tutorial = TutorialUIManager::instance.get();
  if (!tutorial) return false;
  for (const Ref<GameObject>& panel : tutorial->tutoPanels) {
    const GameObject* shown = panel.get();
    if (!shown || !shown->activeInHierarchy()) continue;
    for (size_t i = 0; i < shown->transform().childCount(); ++i) {
      const Button* button = shown->transform().GetChild(i)->gameObject()->GetComponent<Button>();
      if (!button || !button->IsInteractable() || !OnTop(*button->gameObject())) continue;
      Tap(*button->gameObject());
      ++panelTaps;
      return true;
    }
  }
  return false;
}

bool ScriptedPanelPlayer::TapNamed(const char* name) {
  GameObject* control = GameObject::Find(name);
  const Selectable* selectable = control ? control->GetComponent<Selectable>() : nullptr;
  if (!selectable || !selectable->IsInteractable() || !OnTop(*control)) return false;
  Tap(*control);
  return true;
}

bool ScriptedPanelPlayer::HubLoaded() {
  // The hub's loader, searched for once per hub (the handle reads empty once it is gone).
  if (!hub_) hub_ = GameObject::FindObjectOfType<Loader>();
  const Loader* loader = hub_.get();
  return loader && loader->loadingFinished();
}

bool ScriptedPanelPlayer::VisitHub() {
  BoardsController* boards = BoardsController::instance.get();
  if (!boards) return false;
  if (!HubLoaded()) return false;
  if (visit_.get() != boards) {
    visit_ = boards;
    visitStep_ = 0;
  }
  switch (visitStep_) {
    case 0:  // the level-up board's preview, and back
      if (TapNamed("NextRankButton")) ++visitStep_;
      return true;
    case 1:  // closed by its button, or already by a panel another finger opened
      if (!Shown(BoardsController::kLevelUpPanel) || TapNamed("LevelUpClose")) ++visitStep_;
      return true;
    case 2:
      if (TapNamed("ChallengesButton")) ++visitStep_;
      return true;
    case 3: {  // the first tier that can be claimed, if any
      ++visitStep_;
      for (const Ref<ChallengeLineScript>& line : boards->listOfChallengesLines)
        for (const Ref<Button>& claim : line ? line->challButtonList : std::vector<Ref<Button>>{})
          if (claim && TapNamedObject(*claim->gameObject())) {
            ++claims;
            return true;
          }
      return true;
    }
    case 4:
      if (!Shown(BoardsController::kChallengePanel) || TapNamed("ChallengesClose")) ++visitStep_;
      return true;
    case 5:
      if (leaderboardSeen_) {
        visitStep_ = kVisitOver;
        return false;
      }
      if (TapNamed("RankingButton")) {
        leaderboardSeen_ = true;
        ++leaderboards;
        ++visitStep_;
      }
      return true;
    case 6:  // the board opens once its replies are in, or a failure shows its help instead
      if (TapNamed("RankingClose") || !RankingBoard::instance || !RankingBoard::instance->requestPending()) ++visitStep_;
      return true;
    default:
      return false;
  }
}

bool ScriptedPanelPlayer::VisitOver() const {
  return visit_ && visit_.get() == BoardsController::instance.get() && visitStep_ >= kVisitOver;
}

bool ScriptedPanelPlayer::EnterName() {
  const NameEntryPanel* entry = NameEntryPanel::instance.get();
  InputField* field = entry ? entry->inputNameField.get() : nullptr;
  // Only what a player can see and reach: not under the loading screen.
  if (!field || !field->IsInteractable() || !OnTop(*field->gameObject())) return false;
  if (!tappedField_) {
    Tap(*field->gameObject());  // selects the field
    tappedField_ = true;
    return true;
  }
  if (field->text().empty()) {
    if (TextInput::Type(kName)) ++namesTyped;
    return true;
  }
  return TextInput::Press(TextInput::Key::Enter);
}
