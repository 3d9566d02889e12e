#include <gtest/gtest.h>

#include <memory>

#include "core/PlayerSettings.h"
#include "core/SavableManager.h"
#include "hub/ButtonParameter.h"
#include "hub/CatalogueFixture.h"
#include "hub/TalentOrganiser.h"
#include "support/HeadlessFixture.h"

namespace {

using CatalogueFixture::MakeEntry;

class TalentOrganiserTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    SavableManager::PlayerData = std::make_unique<PlayerSettings>();
  }
  void TearDown() override {
    SavableManager::PlayerData.reset();
    HeadlessTest::TearDown();
  }
};

TEST_F(TalentOrganiserTest, TheLevelSumCountsOnlyTalentsThatAreNotTurretsLeadershipOrElites) {
  MakeEntry("AUTO", ButtonType::Talent, 10, 100, "", 3);
  MakeEntry("LASE", ButtonType::Talent, 5, 100, "WeaponUnlock", 2);
  MakeEntry("TURR", ButtonType::Talent, 5, 100, "ShipRefresh", 4);
  MakeEntry("ELIT", ButtonType::Talent, 5, 100, "", 5);
  MakeEntry("EL03", ButtonType::Talent, 1, 100, "EliteListRefresh", 1);
  MakeEntry("SHSK02", ButtonType::Color, 1, 100, "SkinUpdate", 1);
  MakeEntry("CON1", ButtonType::Consumable, 99, 100, "", 7);
  MakeEntry("CURA_S", ButtonType::Currency, 1, 100, "IncreaseCurA", 1);
  EXPECT_EQ(TalentOrganiser::TotalTalentLevelsSum(), 5);

  // An entry whose object is gone no longer counts.
  Destroy(ButtonParameter::Find("LASE")->gameObject());
  Step();
  EXPECT_EQ(TalentOrganiser::TotalTalentLevelsSum(), 3);
}

TEST_F(TalentOrganiserTest, WithoutACatalogueTheSumIsReadFromTheTalentStringWithTheSameExclusions) {
  SavableManager::SetStringTalentTree("AUTO03LASE02TURR04ELIT05EL0301EL0601CRIT-1MAXH 7");
  EXPECT_EQ(TalentOrganiser::TotalTalentLevelsSum(), 5);
}

}  // namespace
