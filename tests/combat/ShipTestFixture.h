// Fixture of the ship tests: a clean engine with a save record and talent statistics, and
// helpers that set up a run (controller, display, impact ring holder) or the hub and build
// the player's ship from its template.
#pragma once
#include <memory>

#include "combat/Enemy_Stat.h"
#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "content/ShipContent.h"
#include "core/GaugeSprite.h"
#include "core/SavableManager.h"
#include "core/StorageManager.h"
#include "core/TreeConverter.h"
#include "hub/IdleGameManager.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "platform/ui/Image.h"
#include "run/ArcadeGameManager.h"
#include "run/ArcadeUIManager.h"
#include "support/HeadlessFixture.h"

class ShipTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    SavableManager::PlayerData = std::make_unique<PlayerSettings>();
    talents = GameObject::Create("TreeConverter")->AddComponent<TreeConverter>();
    talents->shipMaxHealth = 3000;
    talents->energyShieldCD = 9999;
    talents->amountOfTurrets = 1;
    talents->UpdateShipMultipliers(0.5f, 0.5f, 0.5f);
    GameObject::Create("StorageManager")->AddComponent<StorageManager>();
    GameObject::Create("TMPObjects");
  }
  void TearDown() override {
    SavableManager::PlayerData.reset();
    HeadlessTest::TearDown();
  }

  // A run: the controller, the display with its health gauge and red screen.
  void MakeRun() {
    run = GameObject::Create("ArcadeGameManager")->AddComponent<ArcadeGameManager>();
    Step();
    run->GamePhaseSelect(1);
    display = GameObject::Create("ArcadeUIManager")->AddComponent<ArcadeUIManager>();
    GameObject* gauge = GameObject::Create("HealthBar_Object");
    gauge->SetActive(false);  // the gauge reads its fill when it wakes
    healthFill = GameObject::Create("Fill", gauge)->AddComponent<Image>();
    auto* widget = gauge->AddComponent<GaugeSprite>();
    widget->fill = healthFill;
    gauge->SetActive(true);
    display->healthBarGauge = widget;
    redScreen = GameObject::Create("RedScreen_Object");
    redScreen->SetActive(false);
    display->redScreenGO = redScreen;
  }
  void MakeHub() { GameObject::Create("IdleGameManager")->AddComponent<IdleGameManager>(); }

  // The ship from its template, with the scene's impact ring holder; `configure` runs
  // between its creation and its start.
  template <class F>
  Player_Stat* MakeShip(F configure) {
    ShipContent::AddEnergyShieldList();
    Player_Stat* ship = Instantiate(Templates::Get(ShipContent::kShip))->GetComponent<Player_Stat>();
    configure(*ship);
    Step();
    return ship;
  }
  Player_Stat* MakeShip() {
    return MakeShip([](Player_Stat&) {});
  }

  // An enemy on its carrier, with `life` points.
  Enemy_Stat* MakeEnemy(float life, int damage = 100) {
    GameObject* carrier = GameObject::Create("Formation");
    GameObject* body = GameObject::Create("Enemy", carrier);
    auto* enemy = body->AddComponent<Enemy_Stat>();
    enemy->shipParent = carrier;
    enemy->InitEnemyStat(life, damage, 1);
    return enemy;
  }

  TreeConverter* talents = nullptr;
  ArcadeGameManager* run = nullptr;
  ArcadeUIManager* display = nullptr;
  GameObject* redScreen = nullptr;
  Image* healthFill = nullptr;
};
