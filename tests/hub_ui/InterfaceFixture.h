// A hub interface built as the hub scene builds it, on a fresh save record, for the tests of
// the interface controller and its panels.
#pragma once
#include <memory>

#include "content/HubPanels.h"
#include "core/CanvasScript.h"
#include "core/DigitSprite.h"
#include "core/TextManager.h"
#include "platform/animation/Animator.h"
#include "core/PlayerSettings.h"
#include "core/SavableManager.h"
#include "hub_ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "support/HeadlessFixture.h"

class InterfaceTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    SavableManager::PlayerData = std::make_unique<PlayerSettings>();
  }
  void TearDown() override {
    SavableManager::PlayerData.reset();
    HeadlessTest::TearDown();
  }

  // The whole interface in a scene of its own; the panels closed as the loading leaves them.
  UIManager* BuildInterface() {
    Load("InterfaceTestScene");
    UIManager* ui = UIManager::instance.get();
    if (ui) ui->LoadUserInterface();
    return ui;
  }

  static bool IsOpen(const std::string& panel) {
    CanvasScript* p = CanvasScript::Find(panel);
    return p && p->canvas && p->canvas->enabled();
  }
};

inline const SceneBuilderRegistration kInterfaceTestScene("InterfaceTestScene", [](Scene&) { HubPanels::Build(); });
