// The hub, "IdleScene": the loader that builds it step by step and its loading screen.
// The hub's camera, interface and managers join here as they are written.
#include "content/HubQuitSaver.h"
#include "content/ShipContent.h"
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
  // The templates the loader instantiates when their manager is missing. The tree converter,
  // hub controller and level generator join as they are written.
  loader->textManager = Templates::Get("TextManager");
  loader->audioManager = Templates::Get("AudioManager");
  loader->spaceShipLoader = Templates::Get(ShipContent::kManager);
}

const SceneBuilderRegistration kIdleScene("IdleScene", [](Scene&) {
  BuildLoader(BuildLoadingScreen());
  ShipContent::AddEnergyShieldList();

  // Saves on pause and quit until the hub controller (IdleGameManager) does it itself.
  GameObject::Create("HubQuitSaver")->AddComponent<HubQuitSaver>();

  // Later: the hub's main camera, the interface canvases and panels, the star map, the
  // hub's holders of spawned objects.
});

}  // namespace
