// The hub, "IdleScene": the loader that builds it step by step and its loading screen.
// The hub's camera, interface and managers join here as they are written.
#include "content/CameraContent.h"
#include "content/HubQuitSaver.h"
#include "content/MissionContent.h"
#include "content/ObjectiveContent.h"
#include "content/ShipContent.h"
#include "core/StorageManager.h"
#include "hub/Loader.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Templates.h"

namespace {

// Covers the hub until the loader's last step.
GameObject* BuildLoadingScreen() { return GameObject::Create("LoadingScreen"); }

void BuildLoader(GameObject* loadingScreen) {
  auto* loader = GameObject::Create("Loader")->AddComponent<Loader>();
  loader->loadingScreen = loadingScreen;
  // The templates the loader instantiates when their manager is missing. The hub controller
  // and the level generator join as they are written.
  loader->treeConverter = Templates::Get("TreeConverter");
  loader->textManager = Templates::Get("TextManager");
  loader->audioManager = Templates::Get("AudioManager");
  loader->spaceShipLoader = Templates::Get(ShipContent::kManager);
}

const SceneBuilderRegistration kIdleScene("IdleScene", [](Scene&) {
  CameraContent::AddMainCamera();
  BuildLoader(BuildLoadingScreen());
  ShipContent::AddEnergyShieldList();
  // The scene's object pool.
  GameObject::Create("StorageManager")->AddComponent<StorageManager>();

  // The mission registry, which outlives the scene (a later copy removes itself).
  MissionContent::AddMissionTracker();
  ObjectiveContent::AddActionTracker();

  // Saves on pause and quit until the hub controller (IdleGameManager) does it itself.
  GameObject::Create("HubQuitSaver")->AddComponent<HubQuitSaver>();

  // Later: the interface canvases and panels, the star map, the hub's holders of spawned
  // objects.
});

}  // namespace
