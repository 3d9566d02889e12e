#include <gtest/gtest.h>

#include "hub_ui/UIManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/CanvasScript.h"
#include "core/GaugeSprite.h"
#include "core/SavableManager.h"
#include "platform/ui/Canvas.h"
#include "hub/ButtonParameter.h"
#include "hub/DescriptionStorer.h"
#include "hub/IdleGameManager.h"
#include "hub/TalentOrganiser.h"
#include "core/NotBuiltYet.h"
#include "hub/TalentCatalogueFile.h"
#include "hub_ui/CorvPanelScript.h"
#include "hub_ui/UIManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/ui/Image.h"
#include "tests/hub/LoaderTestFixture.h"

namespace {

using SM = SavableManager;

class HubCatalogueTest : public HubLoadingTest {
protected:
  void LoadWholeHub() {
    Loader* loader = LoadHub();
    TraceLoading(loader);
    ASSERT_TRUE(loader->loadingFinished());
  }
  static DescriptionStorer* PanelOf(const std::string& code) {
    for (const Ref<DescriptionStorer>& panel : DescriptionStorer::allDescStore)
      if (panel && !panel->linkedBP.empty() && panel->linkedBP[0] && panel->linkedBP[0]->talentName == code)
        return panel.get();
    return nullptr;
  }
};

TEST_F(HubCatalogueTest, TheHubRegistersEveryCatalogueEntryInDataOrderAndReadsTheSavedLevelsIntoIt) {
  UseRecord(0, "AUTO03LASE02TURR09");
  SM::SetStringColorSelect("SHSK0101SHSK0201");
  LoadWholeHub();
  const TalentCatalogueTable& data = TalentCatalogueFile::Default();
  ASSERT_EQ(ButtonParameter::globalTalentDictionnary.Size(), data.entries.size());
  size_t i = 0;
  for (const auto& [code, entry] : ButtonParameter::globalTalentDictionnary) {
    EXPECT_EQ(code, data.entries[i].code);
    ASSERT_TRUE(entry) << code;
    EXPECT_EQ(entry->TalentMaxLevel(), data.entries[i].maxLevel) << code;
    ++i;
  }
  EXPECT_EQ(ButtonParameter::Find("AUTO")->TalentLevel(), 3);
  EXPECT_EQ(ButtonParameter::Find("LASE")->TalentLevel(), 2);
  EXPECT_EQ(ButtonParameter::Find("TURR")->TalentLevel(), 5);  // held to its maximum
  EXPECT_EQ(ButtonParameter::Find("SHSK02")->TalentLevel(), 1);
  // The collection bonus counts the owned ship skins of the catalogue.
  EXPECT_EQ(TreeConverter::instance->collectionBonus, 2);

  // Step 7 drew the description panels: an owned weapon shows its level, one not owned its lock.
  DescriptionStorer* laser = PanelOf("LASE");
  DescriptionStorer* plasma = PanelOf("PLSM");
  ASSERT_TRUE(laser && plasma);
  EXPECT_FLOAT_EQ(laser->gaugeSpritesGO[0]->fill->fillAmount(), 0.2f);
  EXPECT_FALSE(laser->storedImages[0]->gameObject()->activeSelf());
  EXPECT_TRUE(plasma->storedImages[0]->gameObject()->activeSelf());
}

TEST_F(HubCatalogueTest, AReloadedHubRegistersItsFreshEntriesInPlaceOfTheGoneOnes) {
  UseRecord(0, "AUTO04");
  LoadWholeHub();
  ButtonParameter* first = ButtonParameter::Find("AUTO");
  ASSERT_NE(first, nullptr);
  const std::vector<std::string> order = ButtonParameter::globalTalentDictionnary.Keys();
  // The hub opens again without the run launch having cleared the catalogue.
  SceneManager::LoadScene("IdleScene");
  Step();
  Loader* again = GameObject::FindObjectOfType<Loader>();
  ASSERT_NE(again, nullptr);
  TraceLoading(again);
  ASSERT_TRUE(again->loadingFinished());
  ButtonParameter* second = ButtonParameter::Find("AUTO");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->TalentLevel(), 4);
  EXPECT_EQ(ButtonParameter::globalTalentDictionnary.Keys(), order);
  // The gone hub's panels are skipped: the live ones are the new hub's, each once: one per
  // Talent and Color entry, one per button of the hangar's skin lists and of the armory.
  size_t live = 0, inScene = 0;
  for (const Ref<DescriptionStorer>& panel : DescriptionStorer::allDescStore) live += panel ? 1 : 0;
  for (GameObject* root : SceneManager::GetSceneByName("IdleScene")->GetRootGameObjects())
    inScene += root->GetComponentsInChildren<DescriptionStorer>(true).size();
  size_t shown = 0;
  for (const CatalogueEntry& e : TalentCatalogueFile::Default().entries)
    shown += e.kind == ButtonType::Talent || e.kind == ButtonType::Color ? 1 : 0;
  EXPECT_EQ(live, inScene);
  const UIManager* ui = UIManager::instance.get();
  ASSERT_NE(ui, nullptr);
  size_t talentButtons = 0;
  for (const char* menu : {"TalentsMenu", "TechMenu"})
    talentButtons += CanvasScript::Find(menu)->gameObject()->GetComponentsInChildren<DescriptionStorer>(true).size();
  EXPECT_EQ(live, shown + ui->spaceShipSkinButton.size() + ui->droneSkinButton.size() +
                      ui->listOfWeaponSelecButton.size() + talentButtons);
}

TEST_F(HubCatalogueTest, ANewPlayersFirstStringsHoldEveryTalentAndColourEntryWithTheStartingLevels) {
  LoadWholeHub();
  std::string talents, colors;
  for (const CatalogueEntry& e : TalentCatalogueFile::Default().entries) {
    const bool owned = ButtonParameter::StartsAtLevelOne(e.code);
    if (e.kind == ButtonType::Talent) talents += e.code + (owned ? "01" : "00");
    if (e.kind == ButtonType::Color) colors += e.code + (owned ? "01" : "00");
  }
  EXPECT_EQ(SM::StringTalentTree(), talents);
  EXPECT_EQ(SM::StringColorSelect(), colors);
  EXPECT_NE(talents.find("EL0501"), std::string::npos);
  EXPECT_NE(colors.find("DRSK0101"), std::string::npos);
}

TEST_F(HubCatalogueTest, APurchaseInTheHubThatReachesLevelThreeMountsAnotherTurretWithABolter) {
  // AUTO 9 + DRQT 1 + SPEC 10 + CRIT 1 = 21: level 2, one below level 3 (22).
  UseRecord(5000, "AUTO09TURR01DRQT01SPEC10CRIT01EL0301");
  LoadWholeHub();
  IdleGameManager* hub = IdleGameManager::instance.get();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->playerCurrentLevel, 2);
  const size_t turrets = SpaceShipManager::instance->turretList.size();
  SM::SetTypeOfWeapon(2, "Laser");

  // What the armory's purchase does: pay the price, raise the entry, recompute the level.
  ButtonParameter* crit = ButtonParameter::Find("CRIT");
  const int price = crit->TalentPrice();
  ASSERT_TRUE(TalentOrganiser::BuyProcess(price));
  TalentOrganiser::ProvideUpgrade(*crit);
  hub->UpdateLevel(true);
  EXPECT_EQ(SM::CurrencyA(), 5000 - price);
  EXPECT_EQ(hub->playerCurrentLevel, 3);
  EXPECT_EQ(ButtonParameter::Find("TURR")->TalentLevel(), 2);
  EXPECT_EQ(ButtonParameter::Find("EL06")->TalentLevel(), 1);
  EXPECT_EQ((*SM::TypeOfWeapon())[2], "Bolter");
  EXPECT_NE(SM::StringTalentTree().find("TURR02"), std::string::npos);
  EXPECT_NE(SM::StringTalentTree().find("CRIT02"), std::string::npos);
  // The turrets were rebuilt by the turret entry's special call.
  EXPECT_EQ(SpaceShipManager::instance->turretList.size(), turrets + 1);
  // The level-up board opened on the new level.
  ASSERT_NE(CanvasScript::Find("LevelUp"), nullptr);
  EXPECT_TRUE(CanvasScript::Find("LevelUp")->canvas->enabled());
  // Currency C can be spent from now on: its gauge in the top bar comes with the board.
  ASSERT_TRUE(UIManager::instance && UIManager::instance->gravitonGauge);
  EXPECT_TRUE(UIManager::instance->gravitonGauge->activeSelf());
}

TEST_F(HubCatalogueTest, TheSpecialCallsOfTheHubsEntriesActOnItsShipDronesElitesAndSkins) {
  UseRecord(0, "AUTO01TURR01DRQT00EL0001EL0100EL0201");
  LoadWholeHub();
  SpaceShipManager* ships = SpaceShipManager::instance.get();
  ASSERT_TRUE(ships && WorldGenManager::instance);
  ASSERT_EQ(ships->droneAttackList.size() + ships->droneShieldList.size(), 0u);

  // The first drone level allows two of each kind: an attack and a repair drone come.
  TalentOrganiser::ProvideUpgrade(*ButtonParameter::Find("DRQT"));
  EXPECT_EQ(TreeConverter::instance->dronesQuantity, 2);
  EXPECT_EQ(ships->droneAttackList.size(), 1u);
  EXPECT_EQ(ships->droneShieldList.size(), 1u);
  // The drone panel's slot gauge was redrawn: two slots around its middle, repair then attack.
  CorvPanelScript* slots = UIManager::instance ? UIManager::instance->corvPanelGO.get() : nullptr;
  ASSERT_NE(slots, nullptr);
  std::vector<std::string> shown;
  for (const Ref<Image>& slot : slots->bigCorvGaugeImages)
    if (slot->gameObject()->activeSelf()) shown.push_back(slot->sprite());
  EXPECT_EQ(shown, (std::vector<std::string>{slots->defDrone, slots->atkDrone}));

  // An elite's level rebuilds the list of the elites runs may bring.
  const std::vector<bool> before = WorldGenManager::eliteIsAvailableList;
  TalentOrganiser::ProvideUpgrade(*ButtonParameter::Find("EL01"));
  const std::vector<bool> after = WorldGenManager::eliteIsAvailableList;
  ASSERT_EQ(before.size(), after.size());
  EXPECT_EQ(std::count(after.begin(), after.end(), true), std::count(before.begin(), before.end(), true) + 1);

  // A ship skin raises the collection bonus; a bonus life pack adds a life.
  const int bonus = TreeConverter::instance->collectionBonus;
  TalentOrganiser::ProvideUpgrade(*ButtonParameter::Find("SHSK05"));
  EXPECT_EQ(TreeConverter::instance->collectionBonus, bonus + 1);
  const int lives = SM::BonusLifeAmount();
  TalentOrganiser::ProvideUpgrade(*ButtonParameter::Find("LIFB"));
  EXPECT_EQ(SM::BonusLifeAmount(), lives + 1);
  // A currency pack pays: the hub's interface stand-in counts as the interface.
  SM::SetCurrencyA(0);
  TalentOrganiser::ProvideUpgrade(*ButtonParameter::Find("CURA_S"));
  EXPECT_EQ(SM::CurrencyA(), ButtonParameter::Find("CURA_S")->CurrencyGain());
  EXPECT_GT(SM::CurrencyA(), 0);
}

}  // namespace
