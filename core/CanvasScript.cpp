/*
 * Shows and hides one interface panel and keeps the table that finds panels by name. A panel
 * registers when it wakes. Opening turns its canvas on and starts a task that restarts the
 * animators; closing first sends "Close" to the children, then leaves a second task to switch
 * animators, mask and canvas off. The canvas stays on during that closing wait, so closing_ is
 * what tells a closing panel from an open one.
 */
#include "core/CanvasScript.h"

#include "core/EffectManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Canvas.h"

OrderedMap<std::string, Ref<CanvasScript>> CanvasScript::globalCanvasDictionnary;

namespace {
// A fresh engine starts with no panels.
const bool kRegistryReset = [] {
  Engine::AddResetHook([] { CanvasScript::globalCanvasDictionnary.Clear(); });
  return true;
}();
}  // namespace

CanvasScript* CanvasScript::Find(const std::string& name) {
  const Ref<CanvasScript>* entry = globalCanvasDictionnary.Find(name);
  return entry ? entry->get() : nullptr;
}

bool CanvasScript::IsShown(const std::string& name) {
  const CanvasScript* panel = Find(name);
  // A panel waiting out its close delay still counts as shown, because its canvas goes off only at
  // the end of tempoClose.
  return panel && panel->canvas && panel->canvas->enabled();
}

std::vector<Ref<CanvasScript>> CanvasScript::RegisteredPanels() {
  std::vector<Ref<CanvasScript>> panels;
  panels.reserve(globalCanvasDictionnary.Size());
  for (const auto& [name, panel] : globalCanvasDictionnary)
    if (panel) panels.push_back(panel);
  return panels;
}

void CanvasScript::VariablesInitialize() {
  const Ref<CanvasScript>* entry = globalCanvasDictionnary.Find(canvasName);
  // A second live panel with a name already taken is not registered, yet it still gets its canvas
  // below; Find goes on returning the first.
  if (!entry) {
    globalCanvasDictionnary.Set(canvasName, Ref<CanvasScript>(this));
  } else if (!*entry) {
    // The panel that held the name is gone: this one takes its place.
    globalCanvasDictionnary.Set(canvasName, Ref<CanvasScript>(this));
  }
  canvas = GetComponent<Canvas>();
}

void CanvasScript::OpenCanvas() {
  if (!canvas) {
    Log::Error("panel '", canvasName, "' on '", name(), "' has no canvas; not opened");
    return;
  }
  // Tested before the canvas flag, since the canvas is still on during the wait. Otherwise a
  // reopening would at most replay the animation, and the pending close would then hide the panel.
  if (closing_.Running()) {
    // Opened again while its close is pending: the panel stays open and plays its opening
    // again over the close its children were sent.
    StopTask(closing_);
    closing_ = {};
    OpenAnimation();
  } else if (!canvas->enabled()) {
    canvas->SetEnabled(true);
    OpenAnimation();
  } else if (enabled() && reAnimOnReOpen) {
    StartTask("ReAnim", ReAnim());
  }
}

void CanvasScript::CloseCanvas() {
  if (!canvas) {
    Log::Error("panel '", canvasName, "' on '", name(), "' has no canvas; not closed");
    return;
  }
  if (!canvas->enabled()) return;
  if (GameObject* scaler = iconScaler.get())
    for (GameObject* child : scaler->Children())
      if (child->GetComponent<Animator>()) EffectManager::CloseAnimationSolo(&child->transform());
  // "Close" has to go out before tempoClose runs, because that task disables the animators and
  // CloseAnimationSolo skips disabled ones.
  CloseAnimation();
  closing_ = StartTask("tempoClose", tempoClose());
}

void CanvasScript::OpenAnimation() { StartTask("TemporizedOpenAnim", TemporizedOpenAnim(Ref<Transform>(&transform()))); }

void CanvasScript::CloseAnimation() {
  for (GameObject* child : gameObject()->Children()) EffectManager::CloseAnimationSolo(&child->transform());
}

void CanvasScript::AnimatorDisplayFunction(bool state) {
  for (Animator* animator : gameObject()->GetComponentsInChildren<Animator>()) {
    animator->SetEnabled(state);
    if (state) animator->Rebind();
  }
}

// The reference is taken by value so that the task holds its own copy and can test, after each
// wait, whether the transform still exists.
Task CanvasScript::TemporizedOpenAnim(Ref<Transform> objectToOpen) {
  // Without a delay the animators at every depth restart together; the staggered path below
  // handles direct children only and also sets "Open" on each.
  if (temporizeTime == 0) {
    if (rectMaskToHide) rectMaskToHide->SetEnabled(true);
    AnimatorDisplayFunction(true);
    co_return;
  }
  co_await WaitRealSeconds(temporizeTime);
  // The child list is read afresh at each step: children may come and go during the waits.
  for (size_t i = 0; objectToOpen && i < objectToOpen->childCount(); ++i) {
    Transform* child = objectToOpen->GetChild(i);
    Animator* animator = child->GetComponent<Animator>();
    // Children without an animator cost no wait: with a temporizeTime of 0.1 and children A, a
    // plain one and B, A opens after 0.1 seconds and B after 0.2.
    if (!animator) continue;
    animator->SetEnabled(true);
    animator->Rebind();
    EffectManager::OpenAnimationSolo(child);
    co_await WaitRealSeconds(temporizeTime);
  }
}

Task CanvasScript::ReAnim() {
  CloseAnimation();
  // The frame in between gives the animators a chance to act on "Close" before the opening rebinds
  // them.
  co_await NextFrame();
  OpenAnimation();
}

Task CanvasScript::tempoClose() {
  if (temporizeClose != 0) co_await WaitRealSeconds(temporizeClose);
  if (rectMaskToHide) rectMaskToHide->SetEnabled(false);
  AnimatorDisplayFunction(false);
  if (canvas) canvas->SetEnabled(false);
}
