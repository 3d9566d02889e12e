#include "run/ScriptedPanelPlayer.h"

#include "hub_ui/NameEntryPanel.h"
#include <vector>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/input/InputInjector.h"
#include "platform/input/TextInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "run/TutorialUIManager.h"

void ScriptedPanelPlayer::Update() {
  if (framesLeft_ > 0) {
    --framesLeft_;
    return;
  }
  if (TapTutorialPanel() || EnterName()) framesLeft_ = kFramesBetweenTaps;
}

bool ScriptedPanelPlayer::OnTop(const GameObject& control) {
  const Vector3 p = control.transform().position();
  const std::vector<GameObject*> hits = EventSystem::RaycastAll(Vector2(p.x, p.y));
  for (const GameObject* hit = hits.empty() ? nullptr : hits.front(); hit; hit = hit->parent())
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
