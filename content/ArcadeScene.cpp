// The run, "ArcadeScene": its loader, loading screen, camera rig, object pool and the ship's
// shield impact holder. The run controller's objects join as they are written.
#include "content/CameraContent.h"
#include "content/ShipContent.h"
#include "core/StorageManager.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Templates.h"
#include "run/ArcadeGameManager.h"
#include "run/ArcadeLoader.h"

namespace {

const TemplateRegistration kRunController("ArcadeGameManager", [] {
  GameObject* root = GameObject::Create("ArcadeGameManager");
  root->AddComponent<ArcadeGameManager>();
  return root;
});

const SceneBuilderRegistration kArcadeScene("ArcadeScene", [](Scene&) {
  CameraContent::AddMainCamera();
  ShipContent::AddEnergyShieldList();
  GameObject::Create("StorageManager")->AddComponent<StorageManager>();

  GameObject* loadingScreen = GameObject::Create("LoadingScreen");
  auto* loader = GameObject::Create("ArcadeLoader")->AddComponent<ArcadeLoader>();
  loader->loadingScreenGO = loadingScreen;
  loader->spaceShipManager = Templates::Get(ShipContent::kManager);
  loader->audioManager = Templates::Get("AudioManager");
  loader->arcadeSceneManager = Templates::Get("ArcadeGameManager");
});

}  // namespace
