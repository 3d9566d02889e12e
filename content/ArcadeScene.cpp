// The run, "ArcadeScene": its loader with the managers' templates, loading screen, camera rig,
// object pool, the holder of temporary objects, the ship's shield impact holder, the run
// display with its interface, digits, colours and end-of-run controls, and the level's objects.
#include "combat/GameLayers.h"
#include "combat/MouseCursor.h"
#include "content/CameraContent.h"
#include "content/EliteContent.h"
#include "content/LevelContent.h"
#include "content/MissionContent.h"
#include "content/RunControlsContent.h"
#include "content/RunHudContent.h"
#include "content/RunObjectContent.h"
#include "content/ShipContent.h"
#include "content/UltraBeamButtonContent.h"
#include "core/StorageManager.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Templates.h"
#include "run/ArcadeGameManager.h"
#include "run/ArcadeLoader.h"
#include "run/ArcadeUIManager.h"

namespace {

const TemplateRegistration kRunController("ArcadeGameManager", [] {
  GameObject* root = GameObject::Create("ArcadeGameManager");
  auto* run = root->AddComponent<ArcadeGameManager>();
  run->contactFilter.SetLayerMask(GameLayers::Mask(GameLayers::kPickup));
  run->targetObject = Templates::Get(RunObjectContent::kTargetMarker);
  run->DataStorer = Templates::Get(RunObjectContent::kDataStorer);
  run->eliteBombObject = Templates::Get(EliteContent::kBomb);
  run->iemObject = Templates::Get(EliteContent::kIEMBurst);
  run->eliteChainBurstObject = Templates::Get(EliteContent::kChainBurst);
  run->critBurstObject = Templates::Get(EliteContent::kCritBurst);
  run->endGameReactorParent = Templates::Get(RunObjectContent::kEscapeReactors);
  run->eliteShieldObject = Templates::Get(RunObjectContent::kEliteShieldBubble);
  return root;
});

const TemplateRegistration kTouchPicker("MouseCursor", [] {
  GameObject* root = GameObject::Create("MouseCursor");
  auto* picker = root->AddComponent<MouseCursor>();
  picker->contactFilter.SetLayerMask(GameLayers::Mask(GameLayers::kEnemyTouch));
  return root;
});

void AddRunDisplay() {
  auto* display = GameObject::Create("ArcadeUIManager")->AddComponent<ArcadeUIManager>();
  for (int digit = 0; digit < 10; ++digit) display->digitSprites.push_back("Digit_" + std::to_string(digit));
  // White at the first pick, through orange to red at the fifth repeat or the fifteenth kill.
  display->comboGradient.SetKeys({{Color::white(), 0}, {Color(1, 0.6f, 0.1f), 0.5f}, {Color(1, 0.1f, 0.1f), 1}},
                                 {{1, 0}, {1, 1}});
  display->comboColors = {Color(1, 1, 1, 0.35f), Color(1, 0.85f, 0.3f), Color(1, 0.55f, 0.1f), Color(1, 0.2f, 0.2f)};
  // Common, rare, epic, legendary, then the slot of a chest not found yet.
  display->chestsIconsColor = {Color(0.75f, 0.8f, 0.85f), Color(0.3f, 0.6f, 1), Color(0.7f, 0.35f, 1),
                               Color(1, 0.75f, 0.15f), Color(1, 1, 1, 0.2f)};
  RunHudContent::Add(*display);
  RunControlsContent::Add(*display);
  UltraBeamButtonContent::Add(*display);
}

const SceneBuilderRegistration kArcadeScene("ArcadeScene", [](Scene&) {
  CameraContent::AddMainCamera();
  ShipContent::AddEnergyShieldList();
  GameObject::Create("StorageManager")->AddComponent<StorageManager>();
  GameObject::Create("TMPObjects");
  AddRunDisplay();

  GameObject* loadingScreen = GameObject::Create("LoadingScreen");
  auto* loader = GameObject::Create("ArcadeLoader")->AddComponent<ArcadeLoader>();
  loader->loadingScreenGO = loadingScreen;
  loader->spaceShipManager = Templates::Get(ShipContent::kManager);
  loader->audioManager = Templates::Get("AudioManager");
  loader->arcadeSceneManager = Templates::Get("ArcadeGameManager");
  loader->mouseCursor = Templates::Get("MouseCursor");
  loader->worldGenManager = Templates::Get(LevelContent::kLevelGenerator);
  loader->treeConverter = Templates::Get("TreeConverter");
  loader->missionTracker = Templates::Get(MissionContent::kTemplate);
  loader->textManager = Templates::Get("TextManager");

  // The level's objects: clouds, backdrop gradients, formations, the run tally, the tutorial
  // panels and the start menu whose boost button enters the first biome.
  LevelContent::AddRunObjects();
});

}  // namespace
