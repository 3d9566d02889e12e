/*
 * Checks the defaults of a fresh PlayerSettings and the static SavableManager accessors that read
 * and write the current record. That record hangs on the static PlayerData pointer, so it outlives
 * a test unless it is reset. The accessor tests mostly write through a setter and read back
 * through a getter; some reach into PlayerData directly, to plant a value or to see what was
 * really stored. The last two tests run with no record at all, where reads give neutral values and
 * writes are dropped.
 */
#include <gtest/gtest.h>

#include "core/PlayerSettings.h"
#include "core/SavableManager.h"
#include "platform/Log.h"

namespace {

using SM = SavableManager;

// Gives a test a fresh default record. Resetting before as well as after keeps state left by a
// test outside this fixture from leaking in.
class SavableAccessorsTest : public ::testing::Test {
protected:
  void SetUp() override {
    SM::ResetForTests();
    SM::PlayerData = std::make_unique<PlayerSettings>();
  }
  void TearDown() override { SM::ResetForTests(); }
};

TEST(PlayerSettings, NewRecordHoldsTheDefaults) {
  const PlayerSettings p;
  EXPECT_EQ(p.gameVersion, 1.0f);
  EXPECT_EQ(p.amountCurrencyA, 140);
  EXPECT_EQ(p.amountCurrencyB, 0);
  EXPECT_EQ(p.amountCurrencyC, 100.0f);
  EXPECT_EQ(p.typeOfWeapon, (std::vector<std::string>{"Bolter", "Bolter", "None", "None", "None", "None"}));
  EXPECT_TRUE(p.musicState);
  EXPECT_TRUE(p.soundState);
  EXPECT_EQ(p.currentDailyDiff, 1);
  EXPECT_FALSE(p.stringTalentTree.has_value());
  EXPECT_FALSE(p.stringWeaponColors.has_value());
  EXPECT_EQ(p.missionProgress, "");
  EXPECT_EQ(p.bestScore.size(), 10u);
  EXPECT_EQ(p.zoneProgress.size(), 10u);
  EXPECT_EQ(p.zoneDistanceProgress.size(), 10u);
  EXPECT_EQ(p.validatedObj, std::vector<bool>(30, false));
  EXPECT_EQ(p.newDisplay, std::vector<bool>(16, false));
  // Comparing with a whole vector pins both the length of three and the unset values.
  for (const auto* tiers : {&p.challKilledEnemies, &p.challKilledElites, &p.challKilledBoss, &p.challClickedHeart,
                            &p.challUsedSpecialAttack, &p.challUsedEMP, &p.challOpenedChest, &p.challDistance})
    EXPECT_EQ(*tiers, std::vector<bool>(3, false));
}

TEST_F(SavableAccessorsTest, NewRecordReadsThroughTheAccessors) {
  EXPECT_EQ(SM::CurrencyA(), 140);
  EXPECT_EQ(SM::CurrencyC(), 100.0f);
  EXPECT_EQ(SM::GameVersion(), 1.0f);
  EXPECT_EQ(SM::CurrentDailyDiff(), 1);
  EXPECT_TRUE(SM::MusicState());
  EXPECT_TRUE(SM::SoundState());
  // The field is an empty optional in a new record; the accessor turns that into an empty string,
  // so callers need not test for a value.
  EXPECT_EQ(SM::StringTalentTree(), "");
  EXPECT_EQ(SM::StringColorSelect(), "");
  EXPECT_TRUE(SM::SavableState());
}

// Currency B is limited to 9999 and C to 100, at the top end: -5 is stored in B unchanged. A takes
// 1000000 as it is.
TEST_F(SavableAccessorsTest, CurrencyCapsApplyOnWrite) {
  SM::SetCurrencyB(12000);
  EXPECT_EQ(SM::CurrencyB(), 9999);
  SM::SetCurrencyB(-5);
  EXPECT_EQ(SM::CurrencyB(), -5);
  SM::SetCurrencyC(250.5f);
  EXPECT_EQ(SM::CurrencyC(), 100.0f);
  SM::SetCurrencyC(42.25f);
  EXPECT_EQ(SM::CurrencyC(), 42.25f);
  SM::SetCurrencyA(1000000);
  EXPECT_EQ(SM::CurrencyA(), 1000000);
}

TEST_F(SavableAccessorsTest, BonusLivesStopChangingOnce999IsStored) {
  struct Case {
    int stored, written, expected;
  };
  // The stored value decides first. Below 999 the written value is taken but limited to 999, so 10
  // <- 1500 gives 999 and 10 <- 9 gives 9. From 999 up the write is ignored, so 1200 <- 5 stays
  // 1200.
  for (const Case& c : {Case{998, 1200, 999}, Case{999, 998, 999}, Case{10, 9, 9}, Case{10, 1500, 999},
                        Case{1200, 5, 1200}, Case{0, -3, -3}, Case{998, 999, 999}}) {
    // Planted in the field because the setter limits what it stores to 999 and could not produce
    // the 1200 case.
    SM::PlayerData->bonusLifeAmount = c.stored;
    SM::SetBonusLifeAmount(c.written);
    EXPECT_EQ(SM::BonusLifeAmount(), c.expected) << c.stored << " <- " << c.written;
  }
}

TEST_F(SavableAccessorsTest, DailyDifficultyIsAtLeastOne) {
  for (int written : {0, -3}) {
    SM::SetCurrentDailyDiff(written);
    EXPECT_EQ(SM::CurrentDailyDiff(), 1);
  }
  SM::SetCurrentDailyDiff(4);
  EXPECT_EQ(SM::CurrentDailyDiff(), 4);
}

TEST_F(SavableAccessorsTest, DailyDoneLogsEveryWrite) {
  LogCapture cap;
  SM::SetDailyDone(2);
  EXPECT_TRUE(cap.Contains("Daily Done value changed to 2"));
  // The log line does not depend on a record being there. The second write uses another number so
  // that the first message cannot satisfy its check.
  SM::PlayerData.reset();
  SM::SetDailyDone(1);
  EXPECT_TRUE(cap.Contains("Daily Done value changed to 1"));
}

TEST_F(SavableAccessorsTest, SetTypeOfWeaponChangesOneSlotWithinRange) {
  // This must be a copy: TypeOfWeapon() points at the record's own vector, and a reference would
  // later be compared with itself.
  const std::vector<std::string> before = *SM::TypeOfWeapon();
  // 6 is the first index past the six slots; -1 is refused with the same message.
  for (int index : {6, -1, 100}) {
    LogCapture cap;
    SM::SetTypeOfWeapon(index, "Laser");
    EXPECT_TRUE(cap.Contains("Type of Weapon index request is too high")) << index;
    EXPECT_EQ(*SM::TypeOfWeapon(), before) << index;
  }
  SM::SetTypeOfWeapon(5, "Laser");
  EXPECT_EQ((*SM::TypeOfWeapon())[5], "Laser");
  SM::SetTypeOfWeapon(0, "Flak");
  EXPECT_EQ(*SM::TypeOfWeapon(), (std::vector<std::string>{"Flak", "Bolter", "None", "None", "None", "Laser"}));
}

// A whole array of weapons is fitted to the six turret slots, as a save string's is padded.
TEST_F(SavableAccessorsTest, SetTypeOfWeaponWithAnArrayKeepsSixSlots) {
  using W = std::vector<std::string>;
  struct Case {
    W given, stored;
  };
  // Missing slots are filled from the defaults at the same position, so one "Laser" is followed by
  // the default "Bolter" of slot 1 and then "None". Entries past the sixth, here G and H, are
  // dropped.
  const Case cases[] = {
      {{}, PlayerSettings::DefaultTypeOfWeapon()},
      {{"Laser"}, {"Laser", "Bolter", "None", "None", "None", "None"}},
      {{"A", "B", "C", "D", "E", "F"}, {"A", "B", "C", "D", "E", "F"}},
      {{"A", "B", "C", "D", "E", "F", "G", "H"}, {"A", "B", "C", "D", "E", "F"}},
  };
  for (const Case& c : cases) {
    SM::SetTypeOfWeapon(c.given);
    EXPECT_EQ(*SM::TypeOfWeapon(), c.stored) << c.given.size() << " given";
  }
}

// Texts bound for the save string are stored as it can carry them; the name, which the save
// string does not hold, is stored as typed.
TEST_F(SavableAccessorsTest, SaveTextsReplaceWhatTheSaveCannotCarry) {
  // Two bytes in UTF-8, yet one '?' takes their place below: replacement goes by character, not by
  // byte.
  const std::string capitalE = "\xC3\x89";  // "É", refused by the scrambler at some positions
  LogCapture cap;
  SM::SetStringTalentTree("ATK1" + capitalE + "1");
  SM::SetStringColorSelect(capitalE + "RED0101");
  SM::SetMissionProgress("m" + capitalE);
  SM::SetBestScoreAndDistance(capitalE);
  SM::SetCurrentDailyBiome("B" + capitalE);
  SM::SetCurrentDailyPattern(capitalE + "P");
  SM::SetTypeOfWeapon(2, "Las" + capitalE + "r");
  // Replaces all six slots, including the slot 2 text just written, which is why that single-slot
  // write is repeated further down before it is checked.
  SM::SetTypeOfWeapon(std::vector<std::string>{capitalE, "Flak"});
  EXPECT_EQ(SM::StringTalentTree(), "ATK1?1");
  EXPECT_EQ(SM::StringColorSelect(), "?RED0101");
  EXPECT_EQ(SM::MissionProgress(), "m?");
  EXPECT_EQ(SM::BestScoreAndDistance(), "?");
  EXPECT_EQ(SM::CurrentDailyBiome(), "B?");
  EXPECT_EQ(SM::CurrentDailyPattern(), "?P");
  EXPECT_EQ((*SM::TypeOfWeapon())[0], "?");
  EXPECT_TRUE(cap.Contains("the save can't carry every character of stringTalentTree 'ATK1" + capitalE +
                           "1'; it is kept as 'ATK1?1'"));
  SM::SetTypeOfWeapon(2, "Las" + capitalE + "r");
  EXPECT_EQ((*SM::TypeOfWeapon())[2], "Las?r");

  // The name still holds the refused character when WriteData runs, so a non-empty result shows
  // that a name cannot block a save.
  SM::SetPlayerName("Zo\xC3\xAB " + capitalE);
  EXPECT_EQ(SM::PlayerName(), "Zo\xC3\xAB " + capitalE);
  EXPECT_FALSE(SM::WriteData().empty());
}

TEST_F(SavableAccessorsTest, SelectedLanguageAbove1ReadsEnglish) {
  SM::PlayerData->selectedLanguage = 1;
  EXPECT_EQ(SM::SelectedLanguage(), 1);
  // Set directly in the record, since the correction under test happens on reading: 3 comes back
  // as 0.
  SM::PlayerData->selectedLanguage = 3;
  LogCapture cap;
  EXPECT_EQ(SM::SelectedLanguage(), 0);
  EXPECT_TRUE(cap.Contains("Wrong language"));
}

// These getters return pointers into the record, so a write through them changes what will be
// saved, with no setter involved.
TEST_F(SavableAccessorsTest, ArrayAccessorsHandOutTheRecordsOwnArray) {
  (*SM::NewsDisplay())[3] = true;
  (*SM::ChallKilledBoss())[2] = true;
  (*SM::ZoneProgress())[1] = 7;
  EXPECT_TRUE(SM::PlayerData->newDisplay[3]);
  EXPECT_TRUE(SM::PlayerData->challKilledBoss[2]);
  EXPECT_EQ(SM::PlayerData->zoneProgress[1], 7);
  // Unlike the weapon array, a shorter progress list is not padded: three values replace the ten.
  SM::SetZoneProgress({1, 2, 3});
  EXPECT_EQ(SM::PlayerData->zoneProgress, (std::vector<int>{1, 2, 3}));
}

TEST_F(SavableAccessorsTest, TextWritesAreStoredAsGiven) {
  SM::SetStringTalentTree("TURR01");
  SM::SetStringColorSelect("DRSK0101");
  SM::SetPlayerName("Ab");
  EXPECT_EQ(SM::PlayerData->stringTalentTree, std::optional<std::string>("TURR01"));
  EXPECT_EQ(SM::StringColorSelect(), "DRSK0101");
  EXPECT_EQ(SM::PlayerName(), "Ab");
}

// Array getters return nullptr here, so a caller must check before dereferencing; numbers, texts
// and switches fall back to 0, empty and false.
TEST(SavableWithoutRecord, ReadsLogAndYieldNeutralValues) {
  SM::ResetForTests();
  LogCapture cap;
  EXPECT_EQ(SM::CurrencyA(), 0);
  EXPECT_TRUE(cap.Contains("PlayerData not existing"));
  EXPECT_EQ(SM::PlayerName(), "");
  EXPECT_TRUE(cap.Contains("No PlayerData, no name"));
  EXPECT_EQ(SM::ZoneProgress(), nullptr);
  EXPECT_TRUE(cap.Contains("No PlayerData, no progress"));
  EXPECT_EQ(SM::TimerToServer(), 0);
  EXPECT_TRUE(cap.Contains("PlayerData not existing, no TimeToServer available"));
  EXPECT_EQ(SM::SelectedLanguage(), 0);
  EXPECT_TRUE(cap.Contains("No PlayerData, englishSelected"));
  EXPECT_FALSE(SM::MusicState());
  EXPECT_EQ(SM::CurrencyC(), 0.0f);
  EXPECT_EQ(SM::TypeOfWeapon(), nullptr);
  EXPECT_FALSE(SM::SavableState());
}

TEST(SavableWithoutRecord, WritesAreSkipped) {
  SM::ResetForTests();
  LogCapture cap;
  SM::SetGameVersion(2.0f);
  EXPECT_TRUE(cap.Contains("gameVersion not existing"));
  SM::SetCurrencyA(5);
  SM::SetTutorialState(2);
  // The count is exact because SetGameVersion logs a different text, and it is taken before the
  // remaining setters run.
  EXPECT_EQ(cap.Count("PlayerData not existing"), 2u);
  SM::SetBonusLifeAmount(3);
  SM::SetTimerToServer(10);
  SM::SetSpaceshipModelNumber(2);
  SM::SetTypeOfWeapon(1, "Laser");
  SM::SetZoneProgress({1});
  // Still no record: none of the setters created one on demand.
  EXPECT_FALSE(SM::SavableState());
}

}  // namespace
