// Fixture of the hub panel tests: a fresh save record, a text lookup with the game's texts,
// a mission registry and a level generator with a few biomes, and the hub's interface
// controller when a test asks for it.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CanvasScript.h"
#include "core/PlayerSettings.h"
#include "core/SavableManager.h"
#include "core/TextManager.h"
#include "hub/MissionTracker.h"
#include "content/HubPanels.h"
#include "hub_ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "run/BiomeScript.h"
#include "run/WorldGenManager.h"
#include "platform/Device.h"
#include "support/HeadlessFixture.h"
#include "support/SandboxRoot.h"

class HubUiTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    root_ = SandboxRoot::Create("hub-ui");
    ASSERT_FALSE(root_.empty());
    Device::ResetForTests();
    Device::SetDataDirectory("/home/player/gamedata");
    Device::SetUniqueIdentifierForTests("0123456789abcdef0123456789abcdef");
    SavableManager::PlayerData = std::make_unique<PlayerSettings>();
    Instantiate(Templates::Get("TextManager"));
  }
  void TearDown() override {
    SavableManager::PlayerData.reset();
    WorldGenManager::currentMissionType = MissionType::Run;
    HeadlessTest::TearDown();
    Device::ResetForTests();
    SandboxRoot::Remove(root_);
  }

  // The hub's interface controller with every panel, built as the hub scene builds it after
  // the boards the test has made (their panels take the table's companions).
  UIManager* Interface() {
    UIManager* ui = HubPanels::Build();
    // Built outside a scene's build, the panels woke before they were named.
    for (GameObject* canvas : {ui->mainCanvas.get(), GameObject::Find(HubPanels::kBaseViewCanvas)})
      for (CanvasScript* panel : canvas->GetComponentsInChildren<CanvasScript>(true)) panel->VariablesInitialize();
    Step();
    ui->LoadUserInterface();
    return ui;
  }

  // A registry with missions "RunA" (biome EnvScene_Plain), "RunFar" (EnvScene_Glacier,
  // a biome of zone 12), "RunLost" (a biome nobody has), "ObjA" and "TUTORIAL".
  void WorldWithMissions() {
    GameObject* holder = GameObject::Create("MissionTracker");
    holder->SetActive(false);
    auto* tracker = holder->AddComponent<MissionTracker>();
    for (auto [name, env] : {std::pair{"RunA", BiomeScript::BiomeEnum::EnvScene_Plain},
                             std::pair{"RunFar", BiomeScript::BiomeEnum::EnvScene_Glacier},
                             std::pair{"RunLost", BiomeScript::BiomeEnum::EnvScene_Arcane},
                             std::pair{"ObjA", BiomeScript::BiomeEnum::EnvScene_Plain},
                             std::pair{"TUTORIAL", BiomeScript::BiomeEnum::EnvScene_Campaign}}) {
      MissionDetails m;
      m.missionName = name;
      m.environment = env;
      if (m.missionName == "TUTORIAL") m.missionType = MissionType::Tuto;
      tracker->MissionDetails.push_back(m);
    }
    holder->SetActive(true);
    auto* level = GameObject::Create("WorldGen")->AddComponent<WorldGenManager>();
    level->zoneNames = {"Home Front", "Iron Reach", "Frozen Rim", "Infinity", "Daily"};
    for (auto [env, zone] : {std::pair{BiomeScript::BiomeEnum::EnvScene_Plain, 1},
                             std::pair{BiomeScript::BiomeEnum::EnvScene_Glacier, 12}}) {
      auto* biome = level->gameObject()->AddComponent<BiomeScript>();
      biome->biomeScene = env;
      biome->zoneNumber = zone;
      level->listOfAllBiomes.push_back(biome);
    }
  }
  void Choose(const std::string& mission, MissionType type) {
    MissionTracker::instance->SetCurrentMission(mission.empty() ? nullptr
                                                                : MissionTracker::instance->GetMissionByName(mission));
    WorldGenManager::currentMissionType = type;
  }

  std::string root_;
};
