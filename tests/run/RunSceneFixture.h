// Fixture of the run tests: "ArcadeScene" loaded with a new player's save in memory (its start
// menu put away untapped, so no biome is entered, and the pause button back), the ship launched
// and then held still with the camera, and helpers that place enemies in view and touch them
// where the camera shows them.
#pragma once
#include <gtest/gtest.h>

#include "combat/Enemy_Stat.h"
#include "combat/MouseCursor.h"
#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "content/EnemyContent.h"
#include "core/CameraScript.h"
#include "core/NotBuiltYet.h"
#include "core/SavableManager.h"
#include "core/StorageManager.h"
#include "core/TreeConverter.h"
#include "hub/TalentOrganiser.h"
#include "platform/GameObject.h"
#include "platform/Quaternion.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "platform/input/InputInjector.h"
#include "platform/render/Camera.h"
#include "run/ArcadeGameManager.h"
#include "run/ArcadeLoader.h"
#include "run/ArcadeUIManager.h"
#include "support/HeadlessFixture.h"

class RunSceneTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    SavableManager::ResetForTests();
    SavableManager::LoadData("", "");  // a new record, as the hub leaves it
    TalentOrganiser::CreateStringFromButtonParameters();
  }
  void TearDown() override {
    HeadlessTest::TearDown();
    SavableManager::ResetForTests();
  }

  // Loads the run and steps until the launch; play (phase 1) with the ship and camera still.
  void StartRun() {
    Load("ArcadeScene");
    GameObject::Find("StartMenuCanvas")->SetActive(false);
    Instantiate(Templates::Get("TreeConverter"));  // the hub hands its talent statistics over
    TreeConverter::instance->LoadTree();
    auto* loader = GameObject::FindObjectOfType<ArcadeLoader>();
    for (int i = 0; i < 240 && !loader->loadingFinished(); ++i) Step();
    ASSERT_TRUE(loader->loadingFinished());
    // What the menu's closing gives back: the pause button and the distance.
    ArcadeUIManager::instance->DisplayDuringStart(true);
    run = ArcadeGameManager::instance.get();
    picker = MouseCursor::instance.get();
    ship = SpaceShipManager::instance->spaceShipInstance.get();
    ship->ChangeVelocity(Vector2(0, 0));
    GameObject::MainCamera()->GetComponent<CameraScript>()->StopCameraFollow();
    Step();
    run->GamePhaseSelect(1);
    NotBuiltYet::Clear();
  }

  // An enemy at (dx, y) from the point the camera looks at, with `life` points.
  Enemy_Stat* PlaceEnemy(float dx, float y, float life = 1e6f) {
    const Vector3 eye = Camera::main()->transform().position();
    GameObject* carrier = StorageManager::NewInstantiate(Templates::Get(EnemyContent::kNormal),
                                                         Vector3(eye.x + dx, y, 0), Quaternion::identity(), nullptr);
    auto* enemy = carrier->GetChild(0)->GetComponent<Enemy_Stat>();
    enemy->InitEnemyStat(life, 10, 1);
    return enemy;
  }
  static Vector2 ScreenOf(const Ship_Behaviour* enemy) {
    const Vector3 p = Camera::main()->WorldToScreenPoint(enemy->transform().position());
    return Vector2(p.x, p.y);
  }
  // A screen point far from every enemy placed by the tests.
  static Vector2 EmptySky() { return Vector2(60, 60); }

  ArcadeGameManager* run = nullptr;
  MouseCursor* picker = nullptr;
  Player_Stat* ship = nullptr;
};
