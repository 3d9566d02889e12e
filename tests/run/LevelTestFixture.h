// Fixture of the level generator tests: a run scene with the camera, the pool, the level's
// objects, the mission registry and a run controller, the level generator made from its
// template, and helpers to start a mission, wait for a biome's layout and read its triggers.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "content/CameraContent.h"
#include "content/LevelContent.h"
#include "content/MissionContent.h"
#include "core/PlayerSettings.h"
#include "core/SavableManager.h"
#include "core/ShadowFollowScript.h"
#include "core/StorageManager.h"
#include "platform/render/SpriteRenderer.h"
#include "hub/MissionHandOff.h"
#include "hub/MissionTracker.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "run/ActionTracker.h"
#include "run/ArcadeGameManager.h"
#include "content/RunHudContent.h"
#include "run/ArcadeUIManager.h"
#include "run/TerrainTrigger.h"
#include "run/WorldGenManager.h"
#include "support/HeadlessFixture.h"
#include "support/LevelOnlyScene.h"

class LevelTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    SavableManager::PlayerData = std::make_unique<PlayerSettings>();
    WorldGenManager::eliteIsAvailableList.clear();
    Load(LevelOnlyScene());
    Step();
    level = Instantiate(Templates::Get(LevelContent::kLevelGenerator))->GetComponent<WorldGenManager>();
  }
  void TearDown() override {
    SavableManager::PlayerData.reset();
    WorldGenManager::currentMissionType = MissionType::Run;
    WorldGenManager::startSceneEnum = BiomeScript::BiomeEnum::No_Env;
    WorldGenManager::eliteIsAvailableList.clear();
    HeadlessTest::TearDown();
  }

  MissionDetails& MissionNamed(const std::string& name) { return *MissionTracker::instance->GetMissionByName(name); }

  // The mission handed off as its own type, the scene start and the start button.
  void Start(const std::string& mission) { Start(mission, MissionNamed(mission).missionType); }
  void Start(const std::string& mission, MissionType type) {
    MissionHandOff::Choose(MissionNamed(mission), type);
    level->InitWorldGenManager(false);
    level->CallBiomeSelectorBoost(-1);
    WaitForLayout();
  }
  void WaitForLayout() {
    for (int i = 0; i < 30 && level->enteringBiome(); ++i) Step();
    ASSERT_FALSE(level->enteringBiome());
  }
  // The next biome through the end-of-level action, laid out.
  void EndLevel() {
    level->TriggerEndLevel();
    WaitForLayout();
  }

  std::vector<TerrainTrigger*> Triggers() const {
    std::vector<TerrainTrigger*> out;
    GameObject* holder = WorldGenManager::triggersList.get();
    for (size_t i = 0; holder && i < holder->childCount(); ++i)
      if (TerrainTrigger* t = holder->GetChild(i)->GetComponent<TerrainTrigger>()) out.push_back(t);
    return out;
  }
  int CountTriggers(const std::string& type) const {
    int n = 0;
    for (TerrainTrigger* t : Triggers()) n += t->triggerType == type ? 1 : 0;
    return n;
  }
  float TriggerX(const std::string& type) const {
    for (TerrainTrigger* t : Triggers())
      if (t->triggerType == type) return t->transform().position().x;
    return -1e9f;
  }
  int EnvironmentScenesLoaded() const {
    int n = 0;
    for (Scene* s : SceneManager::LoadedScenes()) n += s->name().rfind("EnvScene_", 0) == 0 ? 1 : 0;
    return n;
  }

  WorldGenManager* level = nullptr;
};
