/*
 * Checks what the hub controller gives the player outside a run: the gifts of each new level, the
 * welcome and social page gifts, and the conversion of an old save's currencies. No hub scene is
 * loaded; the fixture puts a record in memory, then builds the controller, an interface with only
 * the parts the gifts redraw, and the catalogue entries by hand. Each test sets talent levels or
 * currencies, calls the controller, and reads the outcome back from the catalogue entries, the
 * record held by SavableManager, the interface and the log.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/NotBuiltYet.h"
#include "core/PlayerSettings.h"
#include "core/SavableManager.h"
#include "hub/ButtonParameter.h"
#include "hub/CatalogueFixture.h"
#include "hub/IdleGameManager.h"
#include "hub/TalentOrganiser.h"
#include "hub_ui/UIManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/GameObject.h"
#include "platform/Operations.h"
#include "run/TutorialUIManager.h"
#include "tests/hub/LoaderTestFixture.h"

namespace {

using CatalogueFixture::MakeEntry;
using SM = SavableManager;

// The codes the gifts name, with a talent "SUMS" whose level makes the rest of the talent
// sum; the save lives in the fixture's own folder.
class LevelUpGiftsTest : public HubLoadingTest {
protected:
  void SetUp() override {
    HubLoadingTest::SetUp();
    UseRecord(0);
    hub = GameObject::Create("IdleGameManager")->AddComponent<IdleGameManager>();
    ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
    // The pieces of the interface the gifts redraw: the level, the help entries and the
    // conversion's amounts.
    auto text = [](const char* name) { return GameObject::Create(name)->AddComponent<Text>(); };
    ui->playerLevel = text("Level");
    ui->playerLevelPercentageGauge = GameObject::Create("LevelGauge")->AddComponent<Image>();
    // The tests look at entries 8, 15 and 16, so the list has to reach at least index 16.
    for (int i = 0; i < 18; ++i) ui->helpEntries.push_back(GameObject::Create("Help" + std::to_string(i)));
    ui->oldResA = text("OldA");
    ui->newResA = text("NewA");
    ui->oldResB = text("OldB");
    ui->newResB = text("NewB");
    ui->newResAll = text("NewAll");
    sums = MakeEntry("SUMS", ButtonType::Talent, 99);
    for (const char* code : {"DRQT", "EL03", "EL06", "TURR"})
      MakeEntry(code, ButtonType::Talent, std::string(code) == "TURR" ? 5 : 10, 100,
                std::string(code).rfind("EL", 0) == 0 ? "EliteListRefresh" : "");
    // Levels 7, 9, 10 and 11 raise DRSK06, DRSK08, DRSK07 and SHSK16. SHSK02 comes with the
    // welcome gift and DRSK05 with the social page gift.
    for (const char* code : {"DRSK05", "DRSK06", "DRSK07", "DRSK08", "SHSK02", "SHSK16"})
      MakeEntry(code, ButtonType::Color, 1, 100, "SkinUpdate");
    SM::SetStringTalentTree("");
    SM::SetStringColorSelect("");
  }
  UIManager* ui = nullptr;
  // SUMS is left out because the tests move it only to reach a wanted sum. With every other entry
  // in the map, a comparison also catches a code that was raised but should not have been.
  std::map<std::string, int> Levels() const {
    std::map<std::string, int> levels;
    for (const auto& [code, entry] : ButtonParameter::globalTalentDictionnary)
      if (entry && code != "SUMS") levels[code] = entry->TalentLevel();
    return levels;
  }
  // Gives the set badges as ascending indices, so flags 0 and 5 read as {0, 5} and compare
  // directly with a row of the table.
  static std::vector<size_t> Badges() {
    std::vector<size_t> set;
    const std::vector<bool>& badges = *SM::NewsDisplay();
    for (size_t i = 0; i < badges.size(); ++i)
      if (badges[i]) set.push_back(i);
    return set;
  }
  IdleGameManager* hub = nullptr;
  ButtonParameter* sums = nullptr;
};

// Raised levels in the table are final values, not steps. TURR is 2 at levels 3, 4, 6 and 7 alike
// because each case starts again from TURR 1. Badge 9 is expected exactly at the levels that raise
// a DRSK or SHSK code.
TEST_F(LevelUpGiftsTest, EachNewLevelGivesItsGiftsAndBadges) {
  const std::map<std::string, int> start = Levels();  // TURR 1, the rest 0
  const struct {
    int level;
    std::map<std::string, int> raised;
    std::vector<size_t> badges;
    std::vector<std::string> bolters;  // turret slots given a Bolter
  } cases[] = {
      {1, {}, {}, {}},
      {2, {{"DRQT", 1}, {"EL03", 1}}, {0, 5}, {}},
      {3, {{"TURR", 2}, {"EL06", 1}}, {1, 5}, {"2"}},
      {4, {{"TURR", 2}}, {2, 5}, {"3"}},
      {5, {}, {5}, {}},
      {6, {{"TURR", 2}}, {3, 5}, {"4"}},
      {7, {{"TURR", 2}, {"DRSK06", 1}}, {4, 5, 9}, {"5"}},
      {8, {}, {5}, {}},
      {9, {{"DRSK08", 1}}, {5, 9}, {}},
      {10, {{"DRSK07", 1}}, {5, 9}, {}},
      {11, {{"SHSK16", 1}}, {9}, {}},
      {12, {}, {}, {}},
  };
  for (const auto& c : cases) {
    // Each level from the same start.
    for (const auto& [code, level] : start) ButtonParameter::Find(code)->SetTalentLevel(level);
    // Badges and turret slots are cleared as well, or those of the level before would still be set
    // when this one is checked.
    SM::SetNewsDisplay(std::vector<bool>(16, false));
    SM::SetTypeOfWeapon(std::vector<std::string>(6, "None"));
    hub->LevelUpGain(c.level);
    std::map<std::string, int> expected = start;
    for (const auto& [code, level] : c.raised) expected[code] = level;
    EXPECT_EQ(Levels(), expected) << "level " << c.level;
    EXPECT_EQ(Badges(), c.badges) << "level " << c.level;
    for (size_t slot = 0; slot < 6; ++slot) {
      const bool bolter = std::find(c.bolters.begin(), c.bolters.end(), std::to_string(slot)) != c.bolters.end();
      EXPECT_EQ((*SM::TypeOfWeapon())[slot], bolter ? "Bolter" : "None") << "level " << c.level << " slot " << slot;
    }
  }
  EXPECT_TRUE(log.Contains("Level UP! to level 3"));
}

TEST_F(LevelUpGiftsTest, APurchaseThatCrossesALevelGivesItsGiftsAndTheBoardButTheLoadingsRecomputationDoesNot) {
  auto* tutorial = GameObject::Create("Tutorial")->AddComponent<TutorialUIManager>();
  // DRQT and EL03 count for 1 and 0: a sum of 21 is level 2.
  sums->SetTalentLevel(20);
  ButtonParameter::Find("DRQT")->SetTalentLevel(1);
  hub->UpdateLevel(false);
  EXPECT_EQ(hub->playerCurrentLevel, 2);
  EXPECT_EQ(IdleGameManager::playerStatticLevel, 2);
  EXPECT_EQ(ui->playerLevel->text(), "02");
  // Level 2 runs from a sum of 7 to 22, so 21 fills (21 - 7) / 15 = 0.933 of the gauge. TURR's own
  // level 1 is not part of the sum.
  EXPECT_NEAR(ui->playerLevelPercentageGauge->fillAmount(), 0.933f, 1e-3);

  // The loading recomputes across a level without gifts.
  sums->SetTalentLevel(21);
  // SUMS 21 and DRQT 1 make 22, the first sum of level 3. With false the level moves, but TURR
  // stays at 1 and no board is asked for.
  hub->UpdateLevel(false);
  EXPECT_EQ(hub->playerCurrentLevel, 3);
  EXPECT_EQ(ButtonParameter::Find("TURR")->TalentLevel(), 1);
  EXPECT_EQ(log.Count("no level-up board to show level"), 0u);

  // A purchase that reaches level 4 (46).
  sums->SetTalentLevel(44);
  // The upgrade takes SUMS from 44 to 45, and DRQT's 1 makes 46.
  TalentOrganiser::ProvideUpgrade(*sums);
  hub->UpdateLevel(true);
  EXPECT_EQ(hub->playerCurrentLevel, 4);
  EXPECT_EQ(ButtonParameter::Find("TURR")->TalentLevel(), 2);
  EXPECT_EQ((*SM::TypeOfWeapon())[3], "Bolter");
  EXPECT_EQ(log.Count("no level-up board to show level 4"), 1u);  // the scene has no board
  EXPECT_NE(SM::StringTalentTree().find("TURR02"), std::string::npos);
  // A purchase within the level gives nothing more.
  TalentOrganiser::ProvideUpgrade(*sums);
  // The sum is now 47, still level 4, so the count of board messages stays at 1.
  hub->UpdateLevel(true);
  EXPECT_EQ(log.Count("no level-up board to show level"), 1u);

  // Level 3 through a purchase clears the gravity tutorial's flag.
  hub->playerCurrentLevel = 2;
  // The level is worked out from the sum, not stepped up from the stored 2. A jump over level 3
  // gives the gifts of the level reached and not those of the level passed.
  hub->UpdateLevel(true);
  EXPECT_EQ(ButtonParameter::Find("EL06")->TalentLevel(), 0);  // level 4 again: no level-3 gift
  hub->LevelUpGain(3);
  EXPECT_FALSE(tutorial->hasPassedGravitonTuto);
  EXPECT_EQ(ButtonParameter::Find("EL06")->TalentLevel(), 1);
}

TEST_F(LevelUpGiftsTest, TheWelcomeGiftIsGivenOncePerSaveAndSaved) {
  SM::SetCurrencyA(10);
  // Read before the gift, since the check is on the three lives added and not on a fixed total.
  const int lives = SM::BonusLifeAmount();
  // A control bound to the gift, pressed twice.
  Operations::Call(*hub->gameObject(), "CallWelcomePackage", OpArg());
  Operations::Call(*hub->gameObject(), "CallWelcomePackage", OpArg());
  // 10 + 500, paid once; a second payment would make it 1010.
  EXPECT_EQ(SM::CurrencyA(), 510);
  EXPECT_EQ(SM::BonusLifeAmount(), lives + 3);
  EXPECT_EQ(ButtonParameter::Find("SHSK02")->TalentLevel(), 1);
  EXPECT_TRUE(SM::WelcomeGift());
  EXPECT_TRUE(ui->helpEntries[8]->activeSelf());
  EXPECT_EQ(log.Count("Game saved!"), 1u);  // its bursts are watched in the hub: WelcomeGiftTest
}

// The first call raises DRSK05 to 1, and that level is what keeps the second call from paying
// another 500.
TEST_F(LevelUpGiftsTest, TheSocialPageGiftPaysOnlyWhileItsSkinIsNotOwned) {
  SM::SetCurrencyA(0);
  hub->CallWelcomePackageFacebook();
  hub->CallWelcomePackageFacebook();
  EXPECT_EQ(SM::CurrencyA(), 500);
  EXPECT_EQ(ButtonParameter::Find("DRSK05")->TalentLevel(), 1);
  // The string holds each code followed by its level in two digits: DRSK05 at level 1 is
  // "DRSK0501".
  EXPECT_NE(SM::StringColorSelect().find("DRSK0501"), std::string::npos);
  EXPECT_TRUE(ui->helpEntries[15]->activeSelf());
  EXPECT_EQ(log.Count("Game saved!"), 1u);
  // Without the skin entry nothing is paid.
  Destroy(ButtonParameter::Find("DRSK05")->gameObject());
  // A frame passes so that the entry is gone before the third call.
  Step();
  hub->CallWelcomePackageFacebook();
  EXPECT_EQ(SM::CurrencyA(), 500);
}

TEST_F(LevelUpGiftsTest, AnOldSaveConvertsItsCurrencies) {
  SM::SetCurrencyA(1500);
  SM::SetCurrencyB(2);
  SM::SetGameVersion(0);
  hub->OldResourceConversion();
  // 1500 A at 15 to 1 is 100, and the 2 B bring 480 more, which makes 580. B is emptied, and
  // version 1 marks the record as converted.
  EXPECT_EQ(SM::CurrencyA(), 580);
  EXPECT_EQ(SM::CurrencyB(), 0);
  EXPECT_EQ(SM::GameVersion(), 1.0f);
  EXPECT_TRUE(ui->helpEntries[16]->activeSelf());
  // The popup shows the parts as well as the total: newResA and newResB are what each old currency
  // became, and newResAll is the new balance.
  for (const auto& [shown, value] : {std::pair{ui->oldResA, "1500"}, {ui->newResA, "100"}, {ui->oldResB, "2"},
                                     {ui->newResB, "480"}, {ui->newResAll, "580"}})
    EXPECT_EQ(shown->text(), value);
  EXPECT_EQ(log.Count("Game saved!"), 1u);
}

}  // namespace
