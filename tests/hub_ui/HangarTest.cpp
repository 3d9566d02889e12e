// The hangar in a loaded hub on a prepared save: the ship and drone model lists with their
// owned, equipped and locked looks, picking and equipping a model, the list an equip applies
// to, the collection bonus and the drone panel with its slot gauge, played through taps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "combat/Player_Stat.h"
#include "combat/SpaceShipManager.h"
#include "combat/TurretsLocation.h"
#include "core/CameraScript.h"
#include "core/CanvasScript.h"
#include "core/NotBuiltYet.h"
#include "core/SavableManager.h"
#include "core/TreeConverter.h"
#include "hub/ButtonParameter.h"
#include "hub/DescriptionStorer.h"
#include "hub/MissionHandOff.h"
#include "hub/MissionTracker.h"
#include "hub/Loader.h"
#include "hub/LoaderTestFixture.h"
#include "hub_ui/CollectionBonusPanel.h"
#include "hub_ui/CorvPanelScript.h"
#include "hub_ui/DescriptionBoardScript.h"
#include "hub_ui/UIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Operations.h"
#include "platform/Templates.h"
#include "platform/frontend/ShapeTable.h"
#include "platform/frontend/FrontEnd.h"
#include "platform/Transform.h"
#include "platform/input/InputInjector.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/ArcadeLoader.h"

namespace {

using SM = SavableManager;

// A named player past the tutorial who owns ship models 0 and 2 (of sixteen) and drone models
// 0 and 1, flies ship 2 with drone model 1, and may have two drones of each kind.
class HangarTest : public HubLoadingTest {
protected:
  UIManager* LoadedHub(const std::string& colours = "SHSK0101SHSK0200SHSK0301DRSK0101DRSK0201DRSK0300",
                       int ship = 2, int droneModel = 1) {
    UseRecord(5000, "AUTO04TURR01DRQT01CRIT02");
    SM::SetPlayerName("Nova");
    SM::SetTutorialState(2);
    SM::SetStringColorSelect(colours);
    SM::SetSpaceshipModelNumber(ship);
    SM::SetCorvetteAttackModelNumber(droneModel);
    std::vector<bool> news(16, false);
    news[9] = true;  // a ship skin is new
    SM::SetNewsDisplay(news);
    Loader* loader = LoadHub();
    for (int i = 0; i < 600 && loader && !loader->loadingFinished(); ++i) Step();
    EXPECT_TRUE(loader && loader->loadingFinished());
    UIManager* ui = UIManager::instance.get();
    EXPECT_NE(ui, nullptr);
    return ui;
  }

  static bool IsOpen(const std::string& panel) {
    CanvasScript* p = CanvasScript::Find(panel);
    return p && p->canvas && p->canvas->enabled();
  }
  // A finger's tap on the control, as a player's; a few frames for it to land.
  void Tap(const std::string& name) {
    GameObject* control = GameObject::Find(name);
    ASSERT_NE(control, nullptr) << name;
    const Vector3 p = control->transform().position();
    InputInjector::Press(3, Vector2(p.x, p.y));
    InputInjector::Release(3);
    Step(3);
  }
  static constexpr const char* kBoard = "Canvas/Description/DescriptionBoard";
  // The description board's buttons: its equip line's button and its way back.
  void Equip() { Tap(std::string(kBoard) + "/Sub4_Equip/EquipButton"); }
  void CloseBoard() {
    Tap(std::string(kBoard) + "/CloseButton");
    Step(30);
  }
  static std::string BoardTitle() { return UIManager::instance->descriptionBoardGO->descriptionTitleGO->text(); }
  static Image* Frame(const Ref<DescriptionStorer>& b) { return b->storedImages[1].get(); }
  static Image* Status(const Ref<DescriptionStorer>& b) { return b->storedImages[2].get(); }
  static Image* Picture(const Ref<DescriptionStorer>& b) { return b->storedImages[0].get(); }
  static std::string HullMesh() {
    const Player_Stat* ship = SpaceShipManager::instance->spaceShipInstance.get();
    const MeshFilter* filter = ship ? ship->playerMeshFilter.get() : nullptr;
    return filter && filter->sharedMesh() ? filter->sharedMesh()->name() : "";
  }
  // With HANGAR_PICTURES set to a folder, the screen as a player sees it, drawn off-screen.
  static void Picture(const std::string& name) {
    const char* folder = std::getenv("HANGAR_PICTURES");
    if (!folder || !*folder) return;
    if (!FrontEnd::isOpen()) FrontEnd::OpenOffscreen(540, 960);
    FrontEnd::DrawFrame();
    FrontEnd::SaveScreenshot(std::string(folder) + "/" + name + ".png");
  }
  // A finger drags the ship list up in small moves (each lets the list glide after the
  // finger); how far the row moved up on the screen.
  float DragShipListUp(const GameObject& row, int moves) {
    const GameObject* mask = row.parent() ? row.parent()->parent() : nullptr;
    if (!mask) return 0;
    const float before = row.transform().position().y;
    Vector2 finger(mask->transform().position().x, mask->transform().position().y - 200);
    InputInjector::Press(0, finger);
    Step();
    for (int i = 0; i < moves; ++i) {
      finger.y += 30;
      InputInjector::Move(0, finger);
      Step(12);
    }
    InputInjector::Release(0, finger);
    Step(30);
    return row.transform().position().y - before;
  }
  static std::vector<std::string> Slots(const CorvPanelScript& gauge) {
    std::vector<std::string> shown;
    for (size_t i = 0; i < gauge.bigCorvGaugeImages.size(); ++i)
      if (gauge.bigCorvGaugeImages[i]->gameObject()->activeSelf())
        shown.push_back(std::to_string(i) + ":" + gauge.bigCorvGaugeImages[i]->sprite());
    return shown;
  }
};

TEST_F(HangarTest, TheShipListShowsOwnedLockedAndTheEquippedModel) {
  UIManager* ui = LoadedHub();
  ui->OpenCustomCanvas();
  // The hangar's ships tab carries the new ship skins' badge.
  ASSERT_NE(ui->newsIconGO[14], nullptr);
  EXPECT_EQ(ui->newsIconGO[14]->parent()->name(), "ShipsTab");
  EXPECT_TRUE(ui->newsIconGO[14]->activeInHierarchy());
  ui->OnClickSkinMenu(0);
  EXPECT_TRUE(IsOpen("Custom_MainShip"));
  EXPECT_TRUE(IsOpen("Custom"));
  EXPECT_FALSE((*SM::NewsDisplay())[9]) << "the ship list clears the ship skins' badge";
  EXPECT_FALSE(ui->newsIconGO[13]->activeSelf());
  EXPECT_FALSE(ui->newsIconGO[14]->activeSelf());
  EXPECT_EQ(ui->currentSkinToApply, 0);
  // One button per ship skin the catalogue sells.
  ASSERT_EQ(ui->spaceShipSkinButton.size(), 20u);
  const auto& ships = ui->spaceShipSkinButton;
  EXPECT_EQ(Frame(ships[0])->color(), ui->baseColor);
  EXPECT_EQ(Status(ships[0])->sprite(), ui->selectIcons[0]);
  EXPECT_EQ(Frame(ships[1])->color(), ui->lockColor);
  EXPECT_EQ(Status(ships[1])->sprite(), ui->selectIcons[2]);
  EXPECT_EQ(Frame(ships[2])->color(), ui->selectedColor);
  EXPECT_EQ(Status(ships[2])->sprite(), ui->selectIcons[1]);
  EXPECT_EQ(Frame(ships[15])->color(), ui->lockColor);
  // A locked ship's board can still be opened (and the ship bought there).
  EXPECT_TRUE(ships[1]->GetComponent<Button>()->interactable());
  for (const auto& b : ships) EXPECT_TRUE(Picture(b)->gameObject()->activeInHierarchy()) << b->talentGlobalName;
  EXPECT_EQ(ships[2]->TalentTitleGO->text(), "Bastion");
}

TEST_F(HangarTest, TheDroneListShowsOwnedEquippedAndLockedModelsLockedOnesCannotBePressed) {
  UIManager* ui = LoadedHub();
  ui->OnClickSkinMenu(1);
  EXPECT_TRUE(IsOpen("Custom_Corvette"));
  EXPECT_EQ(ui->currentSkinToApply, 1);
  // One button per drone skin the catalogue sells.
  ASSERT_EQ(ui->droneSkinButton.size(), 8u);
  const auto& drones = ui->droneSkinButton;
  EXPECT_EQ(Frame(drones[0])->color(), ui->baseColor);
  EXPECT_EQ(Status(drones[0])->color(), Color(0, 0, 0, 0));
  EXPECT_TRUE(drones[0]->GetComponent<Button>()->interactable());
  EXPECT_EQ(Picture(drones[0])->color(), Color::white());
  EXPECT_EQ(Frame(drones[1])->color(), ui->selectedColor);
  EXPECT_EQ(Status(drones[1])->color(), ui->selectedColor);
  EXPECT_EQ(Status(drones[1])->sprite(), ui->selectIcons[1]);
  EXPECT_EQ(Frame(drones[2])->color(), ui->lockColor);
  EXPECT_EQ(Status(drones[2])->color(), ui->lockColor);
  EXPECT_EQ(Status(drones[2])->sprite(), ui->selectIcons[2]);
  EXPECT_FALSE(drones[2]->GetComponent<Button>()->interactable());
  EXPECT_EQ(Picture(drones[2])->color(), Color::black());

  // Picking drone model 0: both kinds take it, the list and the pictures follow, the list closes.
  Tap("Skin_DRSK01");
  EXPECT_EQ(SM::CorvetteAttackModelNumber(), 0);
  EXPECT_EQ(SM::CorvetteRepairModelNumber(), 0);
  EXPECT_EQ(Frame(drones[0])->color(), ui->selectedColor);
  EXPECT_EQ(Frame(drones[1])->color(), ui->baseColor);
  EXPECT_EQ(ui->skinCategImage[1]->sprite(), "HangarDrone_0");
  EXPECT_EQ(ui->droneSkinMenu->sprite(), "HangarDrone_0");
  Step(30);
  EXPECT_FALSE(IsOpen("Custom_Corvette"));
  // A locked model's button takes no tap.
  ui->OnClickSkinMenu(1);
  Step(30);
  Picture("drone_models");
  Tap("Skin_DRSK03");
  EXPECT_EQ(SM::CorvetteAttackModelNumber(), 0);
  FrontEnd::Close();
}

TEST_F(HangarTest, PickingAShipShowsItsBoardAndEquippingItRebuildsTheShip) {
  UIManager* ui = LoadedHub();
  ui->OnClickSkinMenu(0);
  Step(30);
  Tap("Skin_SHSK02");
  EXPECT_EQ(ui->newDroneSkinBought, 1);
  ASSERT_NE(ui->lastDescriptionClicked, nullptr);
  EXPECT_EQ(ui->lastDescriptionClicked->gameObject()->name(), "Skin_SHSK02");
  EXPECT_TRUE(IsOpen("Description"));
  EXPECT_EQ(BoardTitle(), "Lancer");
  // A locked ship says how to get it and offers no equip line.
  EXPECT_FALSE(GameObject::Find(std::string(kBoard) + "/Sub4_Equip"));
  EXPECT_TRUE(GameObject::Find(std::string(kBoard) + "/Sub5_Locked"));
  CloseBoard();

  Tap("Skin_SHSK01");
  EXPECT_EQ(ui->newDroneSkinBought, 0);
  EXPECT_EQ(BoardTitle(), "Starter");
  Equip();
  EXPECT_EQ(SM::SpaceshipModelNumber(), 0);
  EXPECT_EQ(HullMesh(), "Hull_0");
  EXPECT_EQ(Frame(ui->spaceShipSkinButton[0])->color(), ui->selectedColor);
  EXPECT_EQ(Frame(ui->spaceShipSkinButton[2])->color(), ui->baseColor);
  EXPECT_EQ(ui->skinCategImage[0]->sprite(), "HangarShip_0");
  EXPECT_EQ(SM::CorvetteAttackModelNumber(), 1) << "the drones keep their model";
}

TEST_F(HangarTest, ChangeSkinAppliesToTheListChosenAndRefusesAnyOther) {
  UIManager* ui = LoadedHub();
  ui->currentSkinToApply = 1;
  ui->ChangeSkin(0);
  EXPECT_EQ(SM::CorvetteAttackModelNumber(), 0);
  EXPECT_EQ(SM::CorvetteRepairModelNumber(), 0);
  EXPECT_EQ(SM::SpaceshipModelNumber(), 2);
  EXPECT_EQ(Frame(ui->droneSkinButton[0])->color(), ui->selectedColor);
  EXPECT_EQ(ui->skinCategImage[1]->sprite(), "HangarDrone_0");

  ui->currentSkinToApply = 0;
  ui->ChangeSkin(0);
  EXPECT_EQ(SM::SpaceshipModelNumber(), 0);
  EXPECT_EQ(HullMesh(), "Hull_0");
  EXPECT_EQ(ui->skinCategImage[0]->sprite(), "HangarShip_0");

  ui->currentSkinToApply = 2;
  ui->ChangeSkin(2);
  EXPECT_TRUE(log.Contains("Selected Skin to Apply Int, not corresponding"));
  EXPECT_EQ(SM::SpaceshipModelNumber(), 0);
  EXPECT_EQ(SM::CorvetteAttackModelNumber(), 0);
  EXPECT_EQ(HullMesh(), "Hull_0");
}

// Equipping goes to the list of the entry on the board: a ship picked after a drone model was
// chosen flies as a ship, and no drone takes its number.
TEST_F(HangarTest, EquippingAShipAfterChoosingADroneAppliesTheShipOnly) {
  UIManager* ui = LoadedHub();
  ui->OnClickSkinMenu(0);
  Step(30);
  ui->OnClickSkinMenu(1);  // the drone models over the ship list
  Step(30);
  Tap("Skin_DRSK01");
  ASSERT_EQ(ui->currentSkinToApply, 1);
  Step(30);
  Tap("Skin_SHSK01");
  Equip();
  EXPECT_EQ(SM::SpaceshipModelNumber(), 0);
  EXPECT_EQ(HullMesh(), "Hull_0");
  EXPECT_EQ(SM::CorvetteAttackModelNumber(), 0);
  CloseBoard();
  // The same after a purchase: the purchase flow applies the model bought.
  ui->OnClickSkinMenu(1);
  Step(30);
  Tap("Skin_DRSK02");
  Step(30);
  Tap("Skin_SHSK03");
  ui->ChangeSkin(ui->newDroneSkinBought);
  EXPECT_EQ(SM::SpaceshipModelNumber(), 2);
  EXPECT_EQ(SM::CorvetteAttackModelNumber(), 1);
}

// Saved model numbers the lists have no button for, and numbers outside them, are reported and
// leave the lists whole.
TEST_F(HangarTest, ModelNumbersOutsideTheListsAreReported) {
  UIManager* ui = LoadedHub("SHSK0101DRSK0101", 2, 1);
  SM::SetSpaceshipModelNumber(20);
  SM::SetCorvetteAttackModelNumber(-3);
  ui->OpenCustomCanvas();
  ui->RefreshSpaceShipSkins(SM::SpaceshipModelNumber());
  ui->RefreshDroneSkins(SM::CorvetteAttackModelNumber());
  ui->UpdateDroneIconMenu();
  EXPECT_TRUE(log.Contains("UI: the ship list has no button for model 20 (20 buttons)"));
  EXPECT_TRUE(log.Contains("UI: the drone list has no button for model -3 (8 buttons)"));
  for (const auto& b : ui->spaceShipSkinButton) EXPECT_NE(Frame(b)->color(), ui->selectedColor);
  // A model the manager has not: the ship falls back to model 0, and the tab shows model 0.
  ui->currentSkinToApply = 0;
  ui->ChangeSkin(20);
  EXPECT_EQ(SM::SpaceshipModelNumber(), 0);
  EXPECT_EQ(ui->skinCategImage[0]->sprite(), "HangarShip_0");
  EXPECT_EQ(Frame(ui->spaceShipSkinButton[0])->color(), ui->selectedColor);
  ui->currentSkinToApply = 1;
  ui->ChangeSkin(12);
  EXPECT_EQ(SM::CorvetteAttackModelNumber(), 0);
  EXPECT_EQ(ui->skinCategImage[1]->sprite(), "HangarDrone_0");
  // A ship's board for a model number the manager has no hull for shows neutral stats.
  ui->newDroneSkinBought = 20;
  ui->DisplayDescription(ui->spaceShipSkinButton[0].get(), 0);
  EXPECT_TRUE(log.Contains("Description board: no hull model 20 for the ship's stats"));
}

TEST_F(HangarTest, TheCollectionBonusCountsTheShipModelsOwned) {
  UIManager* ui = LoadedHub();
  ui->OpenCustomCanvas();
  CollectionBonusPanel* bonus = ui->collecBonusGO.get();
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(TreeConverter::instance->collectionBonus, 2);
  EXPECT_EQ(bonus->collecCountText->text(), "2/20");
  EXPECT_EQ(bonus->atkBonusText->text(), "Attack +1%");
  EXPECT_EQ(bonus->defBonusText->text(), "Defense +0%");
  EXPECT_EQ(bonus->droBonusText->text(), "Drone power +2%");
  EXPECT_FLOAT_EQ(bonus->fillBonusGauge->fillAmount(), 0.1f);
  EXPECT_EQ(ui->skinCategImage[0]->sprite(), "HangarShip_2");
  EXPECT_EQ(ui->skinCategImage[1]->sprite(), "HangarDrone_1");
}

// A player who owns every ship the hangar sells has the whole collection: a full count and
// gauge, and the largest bonuses.
TEST_F(HangarTest, EveryShipOfTheHangarOwnedIsTheWholeCollection) {
  std::string colours;
  for (int model = 1; model <= CollectionBonusPanel::kCollectionSize; ++model)
    colours += "SHSK" + std::string(model < 10 ? "0" : "") + std::to_string(model) + "01";
  UIManager* ui = LoadedHub(colours + "DRSK0101", 0, 0);
  ui->OpenCustomCanvas();
  const CollectionBonusPanel* bonus = ui->collecBonusGO.get();
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(bonus->collecCountText->text(), "20/20");
  EXPECT_FLOAT_EQ(bonus->fillBonusGauge->fillAmount(), 1.0f);
  EXPECT_EQ(bonus->atkBonusText->text(), "Attack +10%");
  EXPECT_EQ(bonus->droBonusText->text(), "Drone power +20%");
  EXPECT_FALSE(log.Contains("No Button Parameter found for Color:"));
}

// The hangar's two widgets on their own.
class HangarWidgetTest : public HeadlessTest {};

TEST_F(HangarWidgetTest, CollectionTextsCountAndBonusesUseWholeDivisions) {
  struct Case {
    int skins;
    const char *count, *atk, *def, *drones;
    float fill;
  };
  GameObject* object = GameObject::Create("Bonus");
  auto* panel = object->AddComponent<CollectionBonusPanel>();
  panel->collecCountText = object->AddComponent<Text>();
  GameObject* a = GameObject::Create("A", object);
  GameObject* d = GameObject::Create("D", object);
  GameObject* r = GameObject::Create("R", object);
  panel->atkBonusText = a->AddComponent<Text>();
  panel->defBonusText = d->AddComponent<Text>();
  panel->droBonusText = r->AddComponent<Text>();
  panel->fillBonusGauge = GameObject::Create("Fill", object)->AddComponent<Image>();
  // Without a text lookup the labels are their codes.
  for (const Case& c : {Case{20, "20/20", "LINE_ATTACK +10%", "LINE_DEFENSE +5%", "LINE_DRONES_POW +20%", 1.0f},
                        Case{7, "7/20", "LINE_ATTACK +3%", "LINE_DEFENSE +1%", "LINE_DRONES_POW +7%", 0.35f},
                        Case{3, "3/20", "LINE_ATTACK +1%", "LINE_DEFENSE +0%", "LINE_DRONES_POW +3%", 0.15f},
                        Case{0, "0/20", "LINE_ATTACK +0%", "LINE_DEFENSE +0%", "LINE_DRONES_POW +0%", 0.0f}}) {
    panel->AdaptCollectionPanel(c.skins);
    EXPECT_EQ(panel->collecCountText->text(), c.count);
    EXPECT_EQ(panel->atkBonusText->text(), c.atk);
    EXPECT_EQ(panel->defBonusText->text(), c.def);
    EXPECT_EQ(panel->droBonusText->text(), c.drones);
    EXPECT_FLOAT_EQ(panel->fillBonusGauge->fillAmount(), c.fill);
  }
}

TEST_F(HangarWidgetTest, TheSlotGaugeIsCentredWithRepairDronesLeftAndAttackDronesRight) {
  GameObject* object = GameObject::Create("Gauge");
  auto* gauge = object->AddComponent<CorvPanelScript>();
  gauge->atkDrone = "A";
  gauge->defDrone = "R";
  gauge->noneDrone = "-";
  for (int i = 0; i < 12; ++i)
    gauge->bigCorvGaugeImages.push_back(GameObject::Create("Slot" + std::to_string(i), object)->AddComponent<Image>());
  struct Case {
    int q, repair, attack;
    std::string shown;
  };
  for (const Case& c : {Case{5, 1, 2, "4R5-6-7A8A"}, Case{0, 0, 0, ""}, Case{2, 1, 1, "5R6A"}, Case{1, 0, 0, "6-"},
                        Case{12, 0, 12, "0A1A2A3A4A5A6A7A8A9A10A11A"},
                        // More drones than places: the attack drones keep theirs first.
                        Case{3, 4, 2, "5R6A7A"}, Case{4, -1, 9, "4A5A6A7A"}}) {
    gauge->DrawSlots(c.q, c.repair, c.attack);
    std::string shown;
    for (size_t i = 0; i < 12; ++i)
      if (gauge->bigCorvGaugeImages[i]->gameObject()->activeSelf())
        shown += std::to_string(i) + gauge->bigCorvGaugeImages[i]->sprite();
    EXPECT_EQ(shown, c.shown) << c.q << " " << c.repair << " " << c.attack;
  }
}

TEST_F(HangarWidgetTest, AFleetLargerThanTheSlotGaugeDrawsOnlyItsSlots) {
  GameObject* object = GameObject::Create("Gauge");
  auto* gauge = object->AddComponent<CorvPanelScript>();
  for (int i = 0; i < 12; ++i)
    gauge->bigCorvGaugeImages.push_back(GameObject::Create("Slot" + std::to_string(i), object)->AddComponent<Image>());
  gauge->DrawSlots(14, 0, 14);  // places -1 to 12
  EXPECT_TRUE(log.Contains("CorvPanel: a fleet of 14 drones does not fit the 12 slots of the gauge"));
  int shown = 0;
  for (const Ref<Image>& image : gauge->bigCorvGaugeImages) shown += image->gameObject()->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 12);
  gauge->bigCorvGaugeImages.resize(3);  // a gauge short of its middle
  gauge->DrawSlots(2, 1, 1);
  EXPECT_TRUE(log.Contains("does not fit the 3 slots"));
}

// In play: the main menu's hangar button zooms on the ship and opens the ship list; an owned
// ship is picked and equipped; the way back closes the hangar and lets it open again; the
// drone panel adds drones until the fleet is full; the save written at the pause holds it all.
TEST_F(HangarTest, AHubVisitEquipsAShipAndAddsDronesThroughTheHangarAndTheSaveKeepsThem) {
  UIManager* ui = LoadedHub();
  ASSERT_EQ(SpaceShipManager::instance->droneAttackList.size(), 0u);
  CameraScript* camera = GameObject::MainCamera()->GetComponent<CameraScript>();

  Tap("ShipsButton");
  EXPECT_TRUE(IsOpen("Custom"));
  EXPECT_EQ(ui->currentlyOpen, "Custom");
  EXPECT_EQ(camera->lastTriggerCall, "Zoomarmory");
  EXPECT_FALSE(IsOpen("Custom_MainShip")) << "the list waits for the zoom";
  ui->CameraSoftZoom(true);  // a second request while the hangar is open does nothing
  EXPECT_FALSE(IsOpen("Custom_MainShip"));
  StepSeconds(1.0f);
  EXPECT_TRUE(IsOpen("Custom_MainShip"));
  EXPECT_TRUE(ui->allowSwipe);
  Picture("hangar");

  Tap("Skin_SHSK01");
  EXPECT_EQ(ui->lastDescriptionClicked->gameObject()->name(), "Skin_SHSK01");
  Picture("hangar_board");
  Equip();
  EXPECT_EQ(HullMesh(), "Hull_0");
  CloseBoard();

  Tap("HangarBack");
  Step(30);
  EXPECT_TRUE(IsOpen("UIBase"));
  EXPECT_FALSE(IsOpen("Custom"));
  EXPECT_EQ(ui->currentlyOpen, "");
  EXPECT_EQ(camera->lastTriggerCall, "Reset");
  StepSeconds(1.0f);
  Tap("ShipsButton");
  StepSeconds(1.0f);
  EXPECT_TRUE(IsOpen("Custom_MainShip")) << "the hangar opens again after the way back";
  Tap("HangarBack");
  Step(30);

  // The armory's tech menu and its drone button.
  Tap("ArmoryButton");
  Step(30);
  Tap("TechButton");
  Step(30);
  ASSERT_TRUE(IsOpen("TechMenu"));
  ASSERT_TRUE(ui->droneMenuButton && ui->droneMenuButton->interactable()) << "the drones wait for player level 2";
  Tap("DroneMenuButton");
  Step(30);
  EXPECT_TRUE(IsOpen("BreachDrone"));
  EXPECT_TRUE(IsOpen("CorvPanel"));
  CorvPanelScript* gauge = ui->corvPanelGO.get();
  EXPECT_EQ(Slots(*gauge), (std::vector<std::string>{"5:HangarSlotFree", "6:HangarSlotFree"}));
  EXPECT_EQ(ui->droneSkinMenu->sprite(), "HangarDrone_1");
  Tap("AddAttackDrone");
  Tap("AddAttackDrone");
  EXPECT_EQ(SpaceShipManager::instance->droneAttackList.size(), 2u);
  EXPECT_EQ(Slots(*gauge), (std::vector<std::string>{"5:HangarSlotAttack", "6:HangarSlotAttack"}));
  Tap("AddAttackDrone");  // the kind is full: refused
  EXPECT_EQ(SpaceShipManager::instance->droneAttackList.size(), 2u);
  EXPECT_EQ(SM::NumberCorvetteAttack(), 2);
  Tap("AddRepairDrone");  // a full fleet swaps an attack drone for the repair drone
  EXPECT_EQ(SpaceShipManager::instance->droneAttackList.size(), 1u);
  EXPECT_EQ(SpaceShipManager::instance->droneShieldList.size(), 1u);
  EXPECT_EQ(Slots(*gauge), (std::vector<std::string>{"5:HangarSlotRepair", "6:HangarSlotAttack"}));
  Picture("drones");
  Tap("RemoveRepairDrone");
  Tap("RemoveRepairDrone");  // none left: nothing
  EXPECT_EQ(SM::NumberCorvetteRepair(), 0);
  EXPECT_EQ(Slots(*gauge), (std::vector<std::string>{"5:HangarSlotFree", "6:HangarSlotAttack"}));
  Tap("DronePanelBack");
  Step(30);
  EXPECT_FALSE(IsOpen("BreachDrone"));
  FrontEnd::Close();

  // The pause saves; the file holds the ship and the drones.
  Engine::SetPaused(true);
  Step();
  Engine::SetPaused(false);
  ResetProcessState();
  ASSERT_TRUE(SM::LoadDeviceSave());
  EXPECT_EQ(SM::SpaceshipModelNumber(), 0);
  EXPECT_EQ(SM::NumberCorvetteAttack(), 1);
  EXPECT_EQ(SM::NumberCorvetteRepair(), 0);
}

// Every skin the catalogue sells has its model, its own look in the shape table and its button
// in the hangar's lists, each model told apart from the others by its colour.
TEST_F(HangarTest, EverySkinOfTheCatalogueHasAModelAndAHangarButton) {
  UIManager* ui = LoadedHub();
  const ShapeTable shapes = ShapeTable::Load(ShapeTable::DefaultPath());
  int ships = 0, drones = 0;
  for (const std::string& code : ButtonParameter::globalTalentDictionnary.Keys()) {
    const bool ship = code.rfind("SHSK", 0) == 0, drone = code.rfind("DRSK", 0) == 0;
    if (!ship && !drone) continue;
    const int model = std::stoi(code.substr(4)) - 1;
    SCOPED_TRACE(code);
    const auto& buttons = ship ? ui->spaceShipSkinButton : ui->droneSkinButton;
    ASSERT_LT(static_cast<size_t>(model), buttons.size());
    EXPECT_EQ(buttons[static_cast<size_t>(model)]->gameObject()->name(), "Skin_" + code);
    EXPECT_TRUE(GameObject::Find("Skin_" + code));
    const std::string n = std::to_string(model);
    const std::string picture = (ship ? "HangarShip_" : "HangarDrone_") + n;
    EXPECT_EQ(Picture(buttons[static_cast<size_t>(model)])->sprite(), picture);
    const std::string mesh = (ship ? "Hull_" : "DroneSkin_") + n;
    if (ship) {
      GameObject* hull = Templates::Get(mesh);
      ASSERT_NE(hull, nullptr);
      const TurretsLocation* stats = hull->GetComponent<TurretsLocation>();
      ASSERT_NE(stats, nullptr);
      for (float stat : {stats->shipAtkMultiplier, stats->shipDefMultiplier, stats->shipSpecMultiplier}) {
        EXPECT_GE(stat, 0.4f);
        EXPECT_LE(stat, 0.8f);
      }
      EXPECT_EQ(hull->GetComponent<MeshFilter>()->sharedMesh()->name(), mesh);
      ++ships;
    } else {
      const auto& skins = SpaceShipManager::instance->dronesSkinList;
      ASSERT_LT(static_cast<size_t>(model), skins.size());
      EXPECT_EQ(skins[static_cast<size_t>(model)]->name(), mesh);
      ++drones;
    }
    // The world model and its hangar picture look alike, and unlike every other model.
    EXPECT_EQ(shapes.Find(mesh).color, shapes.Find(picture).color);
    for (int other = 0; other < model; ++other)
      EXPECT_NE(shapes.Find(picture).color,
                shapes.Find((ship ? "HangarShip_" : "HangarDrone_") + std::to_string(other)).color)
          << "like model " << other;
  }
  EXPECT_EQ(ships, CollectionBonusPanel::kCollectionSize) << "the collection counts every ship skin sold";
  EXPECT_EQ(drones, 8);
  EXPECT_EQ(ui->spaceShipSkinButton.size(), 20u);
  EXPECT_EQ(ui->droneSkinButton.size(), 8u);
}

// A save owning the tenth ship skin: the player scrolls the hangar's list down to it, equips
// it, and the next run flies its hull.
TEST_F(HangarTest, ASkinFarDownTheListIsEquippedThroughTheHangarAndFliesInTheRun) {
  UIManager* ui = LoadedHub("SHSK0101SHSK1001DRSK0101DRSK0701", 0, 6);
  Tap("ShipsButton");
  StepSeconds(1.0f);
  ASSERT_TRUE(IsOpen("Custom_MainShip"));
  GameObject* row = GameObject::Find("Skin_SHSK10");
  ASSERT_TRUE(row && row->parent());
  GameObject* mask = row->parent()->parent();  // the list's window
  ASSERT_TRUE(mask);
  ASSERT_EQ(mask->name(), "SwipeMask");
  const Vector3 centre = mask->transform().position();
  ASSERT_LT(row->transform().position().y, centre.y - 400) << "the row starts out of sight";
  // A finger drags the list up until the row is in the window.
  Vector2 finger(centre.x, centre.y - 200);
  InputInjector::Press(0, finger);
  Step();
  // Each move lets the list glide to the finger before the next.
  for (int i = 0; i < 80 && row->transform().position().y < centre.y - 40; ++i) {
    finger.y += 30;
    InputInjector::Move(0, finger);
    Step(12);
  }
  InputInjector::Release(0, finger);
  Step(30);
  EXPECT_NEAR(row->transform().position().y, centre.y, 300);
  Picture("hangar_scrolled");
  Tap("Skin_SHSK10");
  EXPECT_EQ(BoardTitle(), "Tempest");
  Equip();
  EXPECT_EQ(SM::SpaceshipModelNumber(), 9);
  EXPECT_EQ(HullMesh(), "Hull_9");
  EXPECT_EQ(Frame(ui->spaceShipSkinButton[9])->color(), ui->selectedColor);
  EXPECT_EQ(ui->skinCategImage[0]->sprite(), "HangarShip_9");
  CloseBoard();
  FrontEnd::Close();

  // The run launched as the map's launch button does it, paid with the player's currency C.
  MissionDetails* infinity = MissionTracker::instance->GetMissionByName("INFINITY");
  ASSERT_NE(infinity, nullptr);
  MissionHandOff::Choose(*infinity, MissionType::Infinity);
  SM::SetNumberCorvetteAttack(1);
  SM::SetCurrencyC(UIManager::kRunCost + 5);
  ui->LoadArcadeMode();
  ArcadeLoader* loader = nullptr;
  for (int i = 0; i < 600 && !(loader && loader->loadingFinished()); ++i) {
    Step();
    loader = GameObject::FindObjectOfType<ArcadeLoader>();
  }
  ASSERT_TRUE(loader && loader->loadingFinished());
  EXPECT_EQ(SM::CurrencyC(), 5);
  EXPECT_EQ(HullMesh(), "Hull_9");
  const Player_Stat* ship = SpaceShipManager::instance->spaceShipInstance.get();
  ASSERT_NE(ship, nullptr);
  // The hull's slots and its attack and defence (0.7 and 0.5) rate the run's ship.
  const TurretsLocation* hull = Templates::Get("Hull_9")->GetComponent<TurretsLocation>();
  EXPECT_EQ(ship->playerTurretLocation->turretsLocations, hull->turretsLocations);
  ASSERT_TRUE(TreeConverter::instance);
  EXPECT_FLOAT_EQ(TreeConverter::instance->baseRateDMG, 1.4f);
  EXPECT_FLOAT_EQ(TreeConverter::instance->baseRateDEF, 1.0f);
  // The attack drone flies drone model 6.
  const auto& attack = SpaceShipManager::instance->droneAttackList;
  ASSERT_EQ(attack.size(), 1u);
  const MeshFilter* droneMesh = attack[0]->GetChild(0)->GetComponent<MeshFilter>();
  ASSERT_TRUE(droneMesh && droneMesh->sharedMesh());
  EXPECT_EQ(droneMesh->sharedMesh()->name(), "DroneSkin_6");
  MissionHandOff::directStartMission.clear();
}

// The drone models open as a popup over the ship list, which must not scroll under it; once
// the popup is gone, by its Close or by a model picked, the same finger's drag scrolls the
// ship list again (it used to stay still until the hangar was opened again).
TEST_F(HangarTest, AfterTheDroneModelsCloseTheShipListScrollsAgain) {
  UIManager* ui = LoadedHub();
  Tap("ShipsButton");
  StepSeconds(1.0f);
  ASSERT_TRUE(IsOpen("Custom_MainShip"));
  GameObject* row = GameObject::Find("Skin_SHSK10");
  ASSERT_NE(row, nullptr);
  for (const char* closing : {"CloseDroneModels", "Skin_DRSK01"}) {
    SCOPED_TRACE(closing);
    Tap("DronesTab");
    Step(30);
    ASSERT_TRUE(IsOpen("Custom_Corvette"));
    EXPECT_FALSE(ui->allowSwipe) << "the popup's drags do not scroll the list under it";
    EXPECT_NEAR(DragShipListUp(*row, 4), 0, 1);
    Tap(closing);
    Step(30);
    ASSERT_FALSE(IsOpen("Custom_Corvette"));
    ASSERT_TRUE(IsOpen("Custom_MainShip"));
    EXPECT_TRUE(ui->allowSwipe);
    EXPECT_GT(DragShipListUp(*row, 4), 60) << "the ship list stays still after the popup";
  }
  EXPECT_EQ(SM::CorvetteAttackModelNumber(), 0);  // the model picked the second time
  FrontEnd::Close();
}

}  // namespace
