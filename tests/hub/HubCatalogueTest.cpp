#include <gtest/gtest.h>

#include <string>

#include "core/GaugeSprite.h"
#include "core/SavableManager.h"
#include "hub/ButtonParameter.h"
#include "hub/DescriptionStorer.h"
#include "hub/TalentCatalogueFile.h"
#include "platform/GameObject.h"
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

}  // namespace
