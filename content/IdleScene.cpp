// The hub, "IdleScene": the loader that builds it step by step and its loading screen.
// The hub's camera, interface and managers join here as they are written.
#include "content/BoardsContent.h"
#include "content/CameraContent.h"
#include "content/HubPanels.h"
#include "content/CatalogueContent.h"
#include "content/HubControllerContent.h"
#include "content/LevelContent.h"
#include "content/LinksContent.h"
#include "content/MissionContent.h"
#include "content/NameEntryContent.h"
#include "content/ObjectiveContent.h"
#include "content/RankingBoardContent.h"
#include "content/ShipContent.h"
#include "content/TutorialContent.h"
#include "content/UiLayout.h"
#include "core/TextManager.h"
#include "core/StorageManager.h"
#include "hub/Loader.h"
#include "hub_ui/UIManager.h"
#include "run/TutorialUIManager.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Covers the hub until the loader's last step, over every other canvas.
GameObject* BuildLoadingScreen() {
  GameObject* canvas = GameObject::Create("LoadingCanvas");
  canvas->AddComponent<Canvas>()->SetSortingOrder(100);
  GameObject* screen = UiLayout::Fill("LoadingScreen", canvas);
  UiLayout::AddImage(screen, "", Color(0.03f, 0.05f, 0.12f, 1));
  // The text lookup is kept from the start scene; the label is written once, here.
  auto* label = UiLayout::Place("LoadingText", screen, {0.5f, 0.5f}, {0, 0}, {900, 140})->AddComponent<Text>();
  label->SetFontSize(64);
  if (TextManager::instance) label->SetText(TextManager::GetText("LINE_LOADING"));
  return screen;
}

Loader* BuildLoader() {
  auto* loader = GameObject::Create("Loader")->AddComponent<Loader>();
  // The templates the loader instantiates when their manager is missing. The hub controller
  // and the level generator join as they are written.
  loader->treeConverter = Templates::Get("TreeConverter");
  loader->textManager = Templates::Get("TextManager");
  loader->audioManager = Templates::Get("AudioManager");
  loader->spaceShipLoader = Templates::Get(ShipContent::kManager);
  loader->worldGenManager = Templates::Get(LevelContent::kLevelGenerator);
  loader->idleGameManager = Templates::Get(HubControllerContent::kTemplate);
  return loader;
}

const SceneBuilderRegistration kIdleScene("IdleScene", [](Scene&) {
  CameraContent::AddMainCamera();
  GameObject* loadingScreen = BuildLoadingScreen();
  BuildLoader()->loadingScreen = loadingScreen;
  ShipContent::AddEnergyShieldList();
  // The scene's object pool.
  GameObject::Create("StorageManager")->AddComponent<StorageManager>();

  // The backdrop the level generator colours from the last biome's environment, and the
  // holder of temporary objects.
  LevelContent::AddBackdropGradients();
  GameObject::Create("TMPObjects");

  // The mission registry, which outlives the scene (a later copy removes itself).
  MissionContent::AddMissionTracker();
  ObjectiveContent::AddActionTracker();


  // The catalogue: everything the player can buy, win or unlock, in data order.
  CatalogueContent::AddDescriptionPanels(CatalogueContent::AddCatalogue());

  // The hub tutorial's panels, and the store page the rating request opens.
  TutorialUIManager* tutorial = TutorialContent::AddHubTutorial();
  UIManager::storePageURL = LinksContent::Read().storePage;
  // The name entry and the name plate.
  NameEntryContent::AddNameEntry();
  // The level-up board, the challenge board and their buttons.
  BoardsContent::AddBoards(tutorial->gameObject());
  // The leaderboard and its button.
  RankingBoardContent::AddRankingButton(RankingBoardContent::AddRankingBoard());

  // The interface: the top bar, the main menu, the star map and every named panel.
  HubPanels::Build()->loadingScreen = loadingScreen;
});

}  // namespace
