// Fixture of the hub tests a player's finger plays: a loaded hub, taps on the control under
// the finger (the first thing hit), and what the base view shows.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CanvasScript.h"
#include "hub/Loader.h"
#include "hub/LoaderTestFixture.h"
#include "hub_ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/input/InputInjector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

class TappedHubTest : public HubLoadingTest {
protected:
  void LoadedHub() {
    Loader* loader = LoadHub();
    for (int i = 0; i < 600 && loader && !loader->loadingFinished(); ++i) Step();
    ASSERT_TRUE(loader && loader->loadingFinished());
    Step(30);
  }
  static bool IsOpen(const std::string& panel) {
    const CanvasScript* p = CanvasScript::Find(panel);
    return p && p->canvas && p->canvas->enabled();
  }
  // What the player sees of the base view: the top bar whole (not reduced, the name and the
  // level shown) and the sound switches.
  static bool WholeBaseView() {
    const UIManager* ui = UIManager::instance.get();
    if (!ui || !IsOpen("UIBase") || !IsOpen("MainMenu")) return false;
    const Animator* bar = ui->UpBarAnimator.get();
    const GameObject* name = ui->playerNameText ? ui->playerNameText->gameObject() : nullptr;
    return bar && !bar->GetBool("Reduced") && name && name->activeInHierarchy() && ui->soundButtonsGO &&
           ui->soundButtonsGO->activeInHierarchy();
  }
  // A finger's tap on the control's centre; it must be the first thing under the finger.
  void Tap(const std::string& name) {
    GameObject* control = GameObject::Find(name);
    ASSERT_NE(control, nullptr) << name;
    const Vector3 at = control->transform().position();
    const std::vector<GameObject*> hits = EventSystem::RaycastAll({at.x, at.y});
    bool reaches = false;
    for (const GameObject* o = hits.empty() ? nullptr : hits.front(); o && !reaches; o = o->parent()) reaches = o == control;
    ASSERT_TRUE(reaches) << name << " lies under " << (hits.empty() ? "nothing" : hits.front()->name());
    InputInjector::Press(3, {at.x, at.y});
    InputInjector::Release(3);
    Step(30);
  }
};
