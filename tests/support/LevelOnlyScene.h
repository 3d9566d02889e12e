// The scene the level generator's tests and benchmark play in: the camera, the pool, the run's
// holder, the level's objects, the mission registry, a run controller and the run display, but
// neither the ship nor the level generator (each makes its own from the template).
#pragma once
#include "content/CameraContent.h"
#include "content/LevelContent.h"
#include "content/MissionContent.h"
#include "content/RunHudContent.h"
#include "core/StorageManager.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "run/ArcadeGameManager.h"
#include "run/ArcadeUIManager.h"

// Registers the scene once and gives its name.
inline const char* LevelOnlyScene() {
  static const char* const name = [] {
    SceneManager::RegisterBuilder("LevelOnlyScene", [](Scene&) {
      CameraContent::AddMainCamera();
      GameObject::Create("StorageManager")->AddComponent<StorageManager>();
      GameObject::Create("TMPObjects");
      LevelContent::AddRunObjects();
      MissionContent::AddMissionTracker();
      GameObject::Create("ArcadeGameManager")->AddComponent<ArcadeGameManager>();
      RunHudContent::Add(*GameObject::Create("ArcadeUIManager")->AddComponent<ArcadeUIManager>());
    });
    return "LevelOnlyScene";
  }();
  return name;
}
