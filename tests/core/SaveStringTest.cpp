/*
 * Pins down the text form of a PlayerSettings record: key=value entries joined by "|", with ";"
 * between the elements of an array. Some tests feed hand-written text to Read or single pieces to
 * the converters, and others send a whole record through Write, Scramble, Unscramble and Read and
 * compare it with the original. Bad input gives a fallback value and a log line, so a LogCapture
 * has to be alive before the call it checks. The facade test works on the static record in
 * SavableManager and resets it before and after.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/PlayerSettings.h"
#include "core/SavableManager.h"
#include "core/SaveString.h"
#include "platform/Log.h"

namespace {

using SS = SaveString;

// Trailing line ends are cut, so a newline at the end of the data file does not count as a
// difference. A file that can't be opened gives an empty string, which shows up as a failed
// comparison in the caller.
std::string ReadTestFile(const std::string& name) {
  std::ifstream in(std::string(TEST_DATA_DIR) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::string text = s.str();
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// A record with every field away from its default.
PlayerSettings EveryFieldChanged() {
  // playerName, musicState and soundState are not set here because Write leaves them out. This
  // lets the tests compare a whole record after a round trip.
  PlayerSettings p;
  p.gameVersion = 2.5f;
  p.timerToServer = 1700000000;
  p.timerToChest = 1700003600;
  p.lastMissionTimer = -12;
  p.amountCurrencyA = 123456;
  p.amountCurrencyB = 9999;
  p.amountCurrencyC = 57.3f;
  p.bestScore = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  p.spaceshipModelNumber = 3;
  p.corvetteAttackModelNumber = 2;
  p.corvetteRepairModelNumber = 1;
  p.numberCorvetteAttack = 4;
  p.numberCorvetteRepair = 5;
  p.stringTalentTree = "TURR01HULL12";
  p.stringWeaponColors = "DRSK0101";
  p.bonusLifeAmount = -2;
  p.bonusClover = true;
  p.savedZoneNumber = 2;
  p.savedBiomeNumber = 4;
  // Eleven entries, one more than the ten the reader pads to, so the round trip also shows that a
  // longer array is not cut.
  p.zoneProgress = {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11};
  p.missionProgress = "M01:3,M02:1";
  p.bestScoreAndDistance = "M01-1200-340";
  p.zoneDistanceProgress = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  p.validatedObj = std::vector<bool>(30, true);
  p.typeOfWeapon = {"Laser", "Bolter", "Rocket", "None", "Beam", "Flak", "Cluster"};
  p.selectedLanguage = 1;
  p.tutorialState = 4;
  p.newDisplay = std::vector<bool>(16, true);
  p.stopPub = true;
  p.infiniteClover = true;
  p.infiniteGraviton = true;
  p.welcomeGift = true;
  p.hasRatedApp = true;
  p.dailyDone = 2;
  p.currentDailyDiff = 7;
  p.currentDailyBiome = "Nebula";
  p.currentDailyPattern = "Spiral";
  p.killedEnemies = 10;
  p.killedElites = 11;
  p.killedBoss = 12;
  p.clickedHeart = 13;
  p.usedSpecialAttack = 14;
  p.usedEMP = 15;
  p.openedChest = 16;
  p.distance = 17;
  p.challKilledEnemies = {true, false, true};
  p.challKilledElites = {true, true, false};
  p.challKilledBoss = {false, true, true};
  p.challClickedHeart = {true, true, true};
  p.challUsedSpecialAttack = {false, false, true};
  p.challUsedEMP = {true, false, false};
  p.challOpenedChest = {false, true, false};
  p.challDistance = {true, true, false};
  return p;
}

// Any change to key names, entry order, number format or defaults that alters the text of a new
// record fails here. The data file has to change along with such a change.
TEST(SaveString, NewRecordWritesTheGoldenText) {
  EXPECT_EQ(SS::Write(PlayerSettings()), ReadTestFile("new_save_plain.txt"));
}

// Only the two strings may differ from a new record after the trip. The log has to stay empty as
// well, so a new save must read back without a single complaint.
TEST(SaveString, NewRecordReadsBackWithEmptyTalentAndSkinStrings) {
  LogCapture cap;
  const PlayerSettings back = SS::Read(SS::Write(PlayerSettings()));
  EXPECT_TRUE(cap.Lines().empty());
  PlayerSettings expected;
  expected.stringTalentTree = "";
  expected.stringWeaponColors = "";
  EXPECT_EQ(back, expected);
}

// The three preference fields are changed in the input but not in the expected record, so the
// comparison fails if any of them starts to travel in the string.
TEST(SaveString, EveryFieldRoundTripsExceptTheThreeKeptInPreferences) {
  PlayerSettings p = EveryFieldChanged();
  p.playerName = "Ab";
  p.musicState = false;
  p.soundState = false;
  const std::string plain = SS::Write(p);
  const PlayerSettings back = SS::Read(SS::Unscramble(SS::Scramble(plain)));
  PlayerSettings expected = EveryFieldChanged();  // name and switches are not in the string
  EXPECT_EQ(back, expected);
  EXPECT_EQ(plain.find("playername"), std::string::npos);
  // The separators are part of the searched text, so this matches the end of an entry: 57.3f is
  // written with exactly three decimals, as 57.300.
  EXPECT_NE(plain.find("amountcurrencyc=57.300|"), std::string::npos);
  EXPECT_NE(plain.find("|zoneprogress=3;0;0;0;0;0;0;0;0;0;11|"), std::string::npos);
}

// Write produces none of these three entries, but Read must go on assigning them when they are
// present.
TEST(SaveString, ReaderTakesTheKeysThatOnlyOlderSavesCarry) {
  const PlayerSettings p = SS::Read("playername=Zed|musicstate=false|soundstate=false");
  EXPECT_EQ(p.playerName, "Zed");
  EXPECT_FALSE(p.musicState);
  EXPECT_FALSE(p.soundState);
}

// Read must not clamp: 12000 and 5000 come through whole and -4 stays negative. Limits applied
// while reading would change the stored values.
TEST(SaveString, ValuesAreStoredWithoutTheAccessorCaps) {
  const PlayerSettings p =
      SS::Read("amountcurrencyb=12000|amountcurrencyc=250.5|bonuslifeamount=5000|currentdailydiff=-4");
  EXPECT_EQ(p.amountCurrencyB, 12000);
  EXPECT_EQ(p.amountCurrencyC, 250.5f);
  EXPECT_EQ(p.bonusLifeAmount, 5000);
  EXPECT_EQ(p.currentDailyDiff, -4);
}

TEST(SaveString, NumbersAreCultureFreeOnWriteAndLenientOnRead) {
  EXPECT_EQ(SS::ConvertIntoStringFloat("gameversion", 1.0f), "gameversion=1.000");
  EXPECT_EQ(SS::ConvertIntoStringFloat("amountcurrencyc", 100000.0f), "amountcurrencyc=100000.000");
  EXPECT_EQ(SS::ConvertIntoStringInt("bonuslifeamount", -2), "bonuslifeamount=-2");
  EXPECT_EQ(SS::ConvertIntoStringInt("amountcurrencya", 1234567), "amountcurrencya=1234567");
  struct Case {
    const char* piece;
    float value;
  };
  // A comma in a float is a decimal mark and never groups thousands, so "100,000" reads as 100 and
  // "57,300" as 57.3. Spaces around the number are ignored.
  for (const Case& c : {Case{"amountcurrencyc=57,300", 57.3f}, Case{"amountcurrencyc=57.300", 57.3f},
                        Case{"amountcurrencyc=100,000", 100.0f}, Case{"gameversion= 1.000 ", 1.0f},
                        Case{"gameversion=-0,5", -0.5f}}) {
    EXPECT_EQ(SS::GetFloatFromString(c.piece), c.value) << c.piece;
  }
  EXPECT_EQ(SS::GetIntFromString("timetoserver= -600 "), -600);
  EXPECT_EQ(SS::GetIntFromString("timetoserver=+7"), 7);
}

TEST(SaveString, PieceReadersLogTheirFailures) {
  struct Case {
    std::string piece;
    int value;
    std::string log;
  };
  // Each failure gives 0, the same value a valid "dailydone=0" would, so only the log tells them
  // apart. Integers take no decimal comma, unlike floats, and 99999999999 is beyond a 32-bit int
  // and becomes 0 instead of the largest int.
  for (const Case& c : {Case{"dailydone=abc", 0, "Error parsing string to int : dailydone=abc"},
                        Case{"dailydone", 0, "String dailydone does not contain a = for parsing into int."},
                        Case{"dailydone=1,5", 0, "Error parsing string to int : dailydone=1,5"},
                        Case{"dailydone=99999999999", 0, "Error parsing string to int : "}}) {
    // A new capture for each case keeps a message from an earlier case from satisfying this check.
    LogCapture cap;
    EXPECT_EQ(SS::GetIntFromString(c.piece), c.value) << c.piece;
    EXPECT_TRUE(cap.Contains(c.log)) << c.piece;
  }
  {
    LogCapture cap;
    EXPECT_EQ(SS::GetFloatFromString("gameversion=1.0.0"), 0.0f);
    EXPECT_TRUE(cap.Contains("Error parsing string to float : gameversion=1.0.0"));
    EXPECT_EQ(SS::GetFloatFromString("gameversion"), 0.0f);
    EXPECT_TRUE(cap.Contains("String gameversion does not contain a = for parsing into float."));
  }
  {
    LogCapture cap;
    // Nothing after "=" is a valid empty value, while a piece with no "=" at all is a failure and
    // gives the text "Error". The split is at the first "=", so later ones belong to the value:
    // "a=b" survives whole.
    EXPECT_EQ(SS::GetStringFromString("currentdailypattern="), "");
    EXPECT_EQ(SS::GetStringFromString("missionProgress=a=b"), "a=b");
    EXPECT_TRUE(cap.Lines().empty());
    EXPECT_EQ(SS::GetStringFromString("currentdailypattern"), "Error");
    EXPECT_TRUE(cap.Contains("String currentdailypattern does not contain a = for parsing into string"));
  }
  {
    LogCapture cap;
    EXPECT_TRUE(SS::GetBoolFromString("stoppub=true"));
    EXPECT_FALSE(SS::GetBoolFromString("stoppub=false"));
    EXPECT_TRUE(cap.Lines().empty());
    // Text other than true or false reads as false, and the log line is what separates it from a
    // stored false.
    EXPECT_FALSE(SS::GetBoolFromString("stoppub=yes"));
    EXPECT_TRUE(cap.Contains("Error parsing string to bool : stoppub=yes"));
    EXPECT_FALSE(SS::GetBoolFromString("stoppub"));
    EXPECT_TRUE(cap.Contains("String stoppub does not contain a = for parsing into bool"));
  }
}

TEST(SaveString, EmptyArraysWriteTheKeyAloneAndReadBackAsTheFieldDefault) {
  // An empty array has no "=" after its key. The reader takes that for a malformed piece, logs it
  // and falls back to the default, so an empty array does not survive a save: bestScore comes back
  // as ten zeros.
  EXPECT_EQ(SS::ConvertIntoStringIntTab("bestscore", {}), "bestscore");
  EXPECT_EQ(SS::ConvertIntoStringBoolTab("newdisplay", {}), "newdisplay");
  EXPECT_EQ(SS::ConvertIntoStringStringTab("typeofweapon", {}), "typeofweapon");
  EXPECT_EQ(SS::ConvertIntoStringBoolTab("challUsedEMP", {true, false}), "challUsedEMP=true;false");
  // An empty element in the middle keeps its place between two separators, so the elements after
  // it do not shift.
  EXPECT_EQ(SS::ConvertIntoStringStringTab("typeofweapon", {"Laser", "", "None"}), "typeofweapon=Laser;;None");

  LogCapture cap;
  PlayerSettings p;
  p.bestScore.clear();
  p.typeOfWeapon.clear();
  p.newDisplay.clear();
  const PlayerSettings back = SS::Read(SS::Write(p));
  EXPECT_EQ(back.bestScore, std::vector<int>(10, 0));
  EXPECT_EQ(back.typeOfWeapon, PlayerSettings::DefaultTypeOfWeapon());
  EXPECT_EQ(back.newDisplay, std::vector<bool>(16, false));
  EXPECT_TRUE(cap.Contains("String bestscore does not contain a = for parsing into a Tab"));
  EXPECT_TRUE(cap.Contains("String typeofweapon does not contain a = for parsing into a string Tab"));
  EXPECT_TRUE(cap.Contains("String newdisplay does not contain a = for parsing into a Bool Tab"));
}

TEST(SaveString, ShortArraysArePaddedWithTheFieldDefaultsAndLongOnesKept) {
  LogCapture cap;
  const PlayerSettings p = SS::Read(
      "typeofweapon=Laser;Flak;Beam|zoneprogress=4;5|challKilledBoss=true|newdisplay=true;x|"
      "validatedObj=" +
      std::string("true;") + "false;true;true;true;true;true;true;true;true;true;true;true;true;true;true;true;"
                             "true;true;true;true;true;true;true;true;true;true;true;true;true;true");
  // Three weapons are given and the last three places come from the default array. The other
  // fields are filled the same way: zoneProgress gets eight zeros after 4 and 5, and
  // challKilledBoss gets two false.
  EXPECT_EQ(p.typeOfWeapon, (std::vector<std::string>{"Laser", "Flak", "Beam", "None", "None", "None"}));
  EXPECT_EQ(p.zoneProgress, (std::vector<int>{4, 5, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(p.challKilledBoss, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(p.newDisplay.size(), 16u);
  EXPECT_TRUE(p.newDisplay[0]);
  EXPECT_FALSE(p.newDisplay[1]);
  EXPECT_TRUE(cap.Contains("Error writing into boolTab from string with value: x"));
  // The text holds 31 values and all of them are kept, since the default array sets only a minimum
  // length.
  EXPECT_EQ(p.validatedObj.size(), 31u);
  EXPECT_FALSE(p.validatedObj[1]);

  // A bad element becomes 0 but keeps its slot, so 4 stays at index 3. The four elements 1, 0, 0,
  // 4 are then padded with six zeros to reach ten.
  const std::vector<int> ints = SS::GetIntTabFromString("bestscore=1;;x;4", PlayerSettings::DefaultIntArray10());
  EXPECT_EQ(ints, (std::vector<int>{1, 0, 0, 4, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(cap.Contains("Error writing into intTab from string with value: x"));
}

TEST(SaveString, PiecesMatchTheirExactKey) {
  LogCapture cap;
  // A value that holds another key's name does not set that other field.
  const PlayerSettings p = SS::Read("currentdailybiome=gameversion=9.000|missionProgress=timetoserver|"
                                    "xdistance=5|distance=8|Distance=3|bestScoreAndDistance=a");
  EXPECT_EQ(p.currentDailyBiome, "gameversion=9.000");
  EXPECT_EQ(p.gameVersion, 1.0f);
  EXPECT_EQ(p.missionProgress, "timetoserver");
  EXPECT_EQ(p.timerToServer, 0);
  // Neither neighbour may touch this field. A match that ignored case would let the later
  // Distance=3 replace the 8, and one on part of a key could also take xdistance=5 or
  // bestScoreAndDistance.
  EXPECT_EQ(p.distance, 8);
  EXPECT_EQ(p.bestScoreAndDistance, "a");
  EXPECT_TRUE(cap.Contains("No entry available in playerSetting for: xdistance=5"));
  EXPECT_TRUE(cap.Contains("No entry available in playerSetting for: Distance=3"));
}

TEST(SaveString, LastPieceWinsAndMissingKeysKeepDefaults) {
  // Entries are applied in order, so the second one overwrites 5 with 6. Fields without an entry
  // keep what a new record holds, such as 1 for currentDailyDiff.
  const PlayerSettings p = SS::Read("amountcurrencya=5|amountcurrencya=6");
  EXPECT_EQ(p.amountCurrencyA, 6);
  EXPECT_EQ(p.currentDailyDiff, 1);
  EXPECT_EQ(p.typeOfWeapon, PlayerSettings::DefaultTypeOfWeapon());
}

TEST(SaveString, FacadeWritesTheScrambledStringOfTheCurrentRecord) {
  // After the reset there is no current record, and WriteData answers with an empty string instead
  // of failing.
  SavableManager::ResetForTests();
  EXPECT_EQ(SavableManager::WriteData(), "");
  SavableManager::PlayerData = std::make_unique<PlayerSettings>(EveryFieldChanged());
  const std::string scrambled = SavableManager::WriteData();
  // This record is plain ASCII, and each such character takes two scrambled ones.
  EXPECT_EQ(scrambled.size(), 2 * SS::Write(EveryFieldChanged()).size());
  // Dropping the record first proves that ReadAssignData creates one itself. The ASSERT below must
  // come before the pointer is dereferenced.
  SavableManager::PlayerData.reset();
  SavableManager::ReadAssignData(scrambled);
  ASSERT_TRUE(SavableManager::SavableState());
  EXPECT_EQ(*SavableManager::PlayerData, EveryFieldChanged());
  SavableManager::ResetForTests();
}

TEST(SaveString, DamagedScrambledTextLogsAndKeepsDefaults) {
  // Two scrambled characters stand for one plain character, so the cut below at 2 * 109 leaves
  // exactly 109 plain characters and splits none in half.
  const std::string scrambled = SS::Scramble(SS::Write(EveryFieldChanged()));
  LogCapture cap;
  // Cut after the fifth entry: what comes before is kept, the rest keeps its default, and
  // the empty piece after the last "|" is logged.
  const PlayerSettings p = SavableManager::ReadData(scrambled.substr(0, 2 * 109));
  EXPECT_EQ(p.gameVersion, 2.5f);
  EXPECT_EQ(p.lastMissionTimer, -12);
  EXPECT_EQ(p.amountCurrencyA, 123456);
  // This entry lies beyond the cut, so the field shows its default 0 and not the 9999 that was
  // written.
  EXPECT_EQ(p.amountCurrencyB, 0);
  EXPECT_EQ(p.distance, 0);
  // Text that was never scrambled still decodes to something, but no piece of it matches a key, so
  // the result equals a new record.
  const PlayerSettings garbage = SavableManager::ReadData("not a save string at all");
  EXPECT_EQ(garbage, PlayerSettings());
  EXPECT_TRUE(cap.Contains("No entry available in playerSetting for: "));
}

}  // namespace
