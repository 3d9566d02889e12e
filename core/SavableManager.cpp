/*
 * Serves the saved values through pointers to PlayerSettings fields, handed to a few helpers that
 * check the shared PlayerData before they touch it. Numbers and texts come back as copies, arrays
 * as pointers into the record. Setters with a limit or a text to adjust do so before the value is
 * stored. A setter changes memory only; WriteData turns the whole record into its scrambled
 * string, and ReadAssignData does the reverse, replacing the current record and ending any array
 * pointers handed out before.
 */
#include "core/SavableManager.h"

#include <algorithm>

#include "core/SaveFolders.h"
#include "core/SavePreferences.h"
#include "core/SaveStorage.h"
#include "core/SaveString.h"
#include "platform/Log.h"

namespace {

// Names a pointer to a member, so an accessor picks its field by address and T is deduced from it;
// each helper below then serves a whole family of fields with a single record check.
template <class T> using Field = T PlayerSettings::*;

// Read of a plain value: the field, or the neutral value with the diagnostic.
template <class T> T Read(Field<T> field, const char* missing) {
  if (!SavableManager::PlayerData) {
    Log::Warn(missing);
    // The neutral value is not the field's default: currency C reads 0 here though a new record
    // starts at 100, and musicState reads false though it starts true. A caller that must tell the
    // two apart asks SavableState first.
    return T{};
  }
  return SavableManager::PlayerData.get()->*field;
}

// Read of an array: the record's own array, or none with the diagnostic.
template <class T> T* ReadArray(Field<T> field, const char* missing) {
  if (!SavableManager::PlayerData) {
    Log::Warn(missing);
    return nullptr;
  }
  // Points into the record itself, so the pointer holds only as long as this record does.
  // ReadAssignData and ResetForTests destroy the record; fetch the array again after either.
  return &(SavableManager::PlayerData.get()->*field);
}

// Write that is skipped without a record; the diagnostic is optional.
template <class T, class V> void Write(Field<T> field, V&& value, const char* missing = nullptr) {
  // V is deduced apart from T, so a std::string can be assigned to an optional text field. The
  // value is built before this check runs: Carried and FittedWeaponSlots have already done their
  // work, warnings included, when a missing record drops it.
  if (!SavableManager::PlayerData) {
    if (missing) Log::Warn(missing);
    return;
  }
  SavableManager::PlayerData.get()->*field = std::forward<V>(value);
}

std::string ReadText(Field<std::string> field, const char* missing) { return Read(field, missing); }

std::string ReadOptionalText(Field<std::optional<std::string>> field, const char* missing) {
  if (!SavableManager::PlayerData) {
    Log::Warn(missing);
    return std::string();
  }
  return (SavableManager::PlayerData.get()->*field).value_or(std::string());
}

constexpr const char kNotExisting[] = "PlayerData not existing";

// A text bound for the save string, each character it can't carry replaced by "?" (and
// said so), so that the record always writes.
std::string Carried(const std::string& value, const char* field) {
  std::string carried = SaveString::CarriedText(value);
  // Any difference means at least one character was replaced, and the warning shows both forms; a
  // text that passes unchanged logs nothing.
  if (carried != value)
    Log::Warn("the save can't carry every character of ", field, " '", value, "'; it is kept as '", carried, "'");
  return carried;
}

// The turret slots: the saved weapons of exactly as many turrets as a ship can carry.
std::vector<std::string> FittedWeaponSlots(std::vector<std::string> slots) {
  const std::vector<std::string>& defaults = PlayerSettings::DefaultTypeOfWeapon();
  // Cuts a long list first, then pads a short one, each added slot taking the default of its own
  // position. One weapon given: slot 1 becomes "Bolter" and slots 2 to 5 "None". Eight given: the
  // last two are dropped.
  slots.resize(std::min(slots.size(), defaults.size()));
  while (slots.size() < defaults.size()) slots.push_back(defaults[slots.size()]);
  for (std::string& slot : slots) slot = Carried(slot, "a weapon slot");
  return slots;
}

}  // namespace

// --- Currencies, version and timers

float SavableManager::GameVersion() { return Read(&PlayerSettings::gameVersion, kNotExisting); }
void SavableManager::SetGameVersion(float value) {
  Write(&PlayerSettings::gameVersion, value, "gameVersion not existing");
}

int SavableManager::CurrencyA() { return Read(&PlayerSettings::amountCurrencyA, kNotExisting); }
namespace {
// Running totals of the two directions, each only ever increased, so given minus taken is the net
// change made through SetCurrencyA. A record replaced by ReadAssignData, or a field changed
// directly through PlayerData, doesn't reach them.
long long g_currencyAGiven = 0, g_currencyATaken = 0;
}  // namespace

void SavableManager::SetCurrencyA(int value) {
  // The difference below reads the record, so a missing one must leave here; Write then only logs
  // and skips, and neither total moves.
  if (!PlayerData) return Write(&PlayerSettings::amountCurrencyA, value, kNotExisting);
  // Taken before the write, which overwrites the old amount, and widened first because the
  // difference of two ints can exceed int. From 140 to 100 the change is -40 and the taken total
  // grows by 40; from 140 to 200 the given total grows by 60; an equal amount adds 0.
  const long long change = static_cast<long long>(value) - PlayerData->amountCurrencyA;
  Write(&PlayerSettings::amountCurrencyA, value, kNotExisting);
  (change > 0 ? g_currencyAGiven : g_currencyATaken) += change > 0 ? change : -change;
}
long long SavableManager::CurrencyAGiven() { return g_currencyAGiven; }
long long SavableManager::CurrencyATaken() { return g_currencyATaken; }

int SavableManager::CurrencyB() { return Read(&PlayerSettings::amountCurrencyB, kNotExisting); }
void SavableManager::SetCurrencyB(int value) {
  Write(&PlayerSettings::amountCurrencyB, std::min(value, 9999), kNotExisting);
}

float SavableManager::CurrencyC() { return Read(&PlayerSettings::amountCurrencyC, kNotExisting); }
// The f suffix matters: std::min needs both arguments of one type, and a plain 100.0 would be a
// double. A new record starts at this cap.
void SavableManager::SetCurrencyC(float value) {
  Write(&PlayerSettings::amountCurrencyC, std::min(value, 100.0f), kNotExisting);
}

int SavableManager::TimerToServer() {
  return Read(&PlayerSettings::timerToServer, "PlayerData not existing, no TimeToServer available");
}
// Passes no message, so without a record the value is dropped with nothing in the log, unlike the
// read above. Several other setters below do the same.
void SavableManager::SetTimerToServer(int value) { Write(&PlayerSettings::timerToServer, value); }

int SavableManager::TimerToChest() {
  return Read(&PlayerSettings::timerToChest, "PlayerData not existing, no TimeToChest available");
}
void SavableManager::SetTimerToChest(int value) { Write(&PlayerSettings::timerToChest, value); }

int SavableManager::LastMissionTimer() {
  return Read(&PlayerSettings::lastMissionTimer, "PlayerData not existing, no LastMissionTimer available");
}
void SavableManager::SetLastMissionTimer(int value) { Write(&PlayerSettings::lastMissionTimer, value); }

int SavableManager::DailyDone() {
  return Read(&PlayerSettings::dailyDone, "PlayerData not existing, no DailyDone available");
}
void SavableManager::SetDailyDone(int value) {
  Write(&PlayerSettings::dailyDone, value);
  Log::Info("Daily Done value changed to ", value);
}

int SavableManager::CurrentDailyDiff() {
  return Read(&PlayerSettings::currentDailyDiff, "PlayerData not existing, no CurrentDailyDiff available");
}
// A value under 1 is raised, so 0 and -3 are both stored as 1. The read can still give 0, its
// neutral value when no record is current.
void SavableManager::SetCurrentDailyDiff(int value) {
  Write(&PlayerSettings::currentDailyDiff, value < 1 ? 1 : value);
}

std::string SavableManager::CurrentDailyBiome() {
  return ReadText(&PlayerSettings::currentDailyBiome, "PlayerData not existing, no CurrentDailyBiome available");
}
void SavableManager::SetCurrentDailyBiome(const std::string& value) {
  Write(&PlayerSettings::currentDailyBiome, Carried(value, "currentDailyBiome"));
}

std::string SavableManager::CurrentDailyPattern() {
  return ReadText(&PlayerSettings::currentDailyPattern,
                  "PlayerData not existing, no CurrentDailyPattern available");
}
void SavableManager::SetCurrentDailyPattern(const std::string& value) {
  Write(&PlayerSettings::currentDailyPattern, Carried(value, "currentDailyPattern"));
}

// --- Arrays

std::vector<int>* SavableManager::BestScore() {
  return ReadArray(&PlayerSettings::bestScore, "No PlayerData, no bestscore");
}
// Replaces the whole list as given, with no check of its length, whereas a new record starts with
// ten entries. Code that indexes the list must go by its size.
void SavableManager::SetBestScore(std::vector<int> value) {
  Write(&PlayerSettings::bestScore, std::move(value), "No PlayerData, no bestscore");
}

std::vector<int>* SavableManager::ZoneDistanceProgress() {
  return ReadArray(&PlayerSettings::zoneDistanceProgress, "No PlayerData, no zoneDistanceProgress");
}
void SavableManager::SetZoneDistanceProgress(std::vector<int> value) {
  Write(&PlayerSettings::zoneDistanceProgress, std::move(value));
}

std::vector<int>* SavableManager::ZoneProgress() {
  return ReadArray(&PlayerSettings::zoneProgress, "No PlayerData, no progress");
}
void SavableManager::SetZoneProgress(std::vector<int> value) {
  Write(&PlayerSettings::zoneProgress, std::move(value));
}

// std::vector<bool> gives out proxies rather than bool references, so a flag is changed by
// assigning through the returned pointer, as in (*flags)[3] = true. Changing a copy of the vector
// would leave the record as it was.
std::vector<bool>* SavableManager::NewsDisplay() {
  return ReadArray(&PlayerSettings::newDisplay, "No PlayerData, no newsDisplay");
}
void SavableManager::SetNewsDisplay(std::vector<bool> value) {
  Write(&PlayerSettings::newDisplay, std::move(value));
}

std::vector<bool>* SavableManager::ValidatedObj() {
  return ReadArray(&PlayerSettings::validatedObj, "No PlayerData, no validatedObj");
}
void SavableManager::SetValidatedObj(std::vector<bool> value) {
  Write(&PlayerSettings::validatedObj, std::move(value));
}

// --- Ship and drones. The game writes these only while a record is current; a write
// without one is skipped with the read's diagnostic.

int SavableManager::SpaceshipModelNumber() {
  return Read(&PlayerSettings::spaceshipModelNumber, "No PlayerData, no spaceshipModel");
}
void SavableManager::SetSpaceshipModelNumber(int value) {
  Write(&PlayerSettings::spaceshipModelNumber, value, "No PlayerData, no spaceshipModel");
}

int SavableManager::CorvetteAttackModelNumber() {
  return Read(&PlayerSettings::corvetteAttackModelNumber, "No PlayerData, no corvetteAtt Number");
}
void SavableManager::SetCorvetteAttackModelNumber(int value) {
  Write(&PlayerSettings::corvetteAttackModelNumber, value, "No PlayerData, no corvetteAtt Number");
}

int SavableManager::CorvetteRepairModelNumber() {
  return Read(&PlayerSettings::corvetteRepairModelNumber, "No PlayerData, no Corvette Repair Model");
}
void SavableManager::SetCorvetteRepairModelNumber(int value) {
  Write(&PlayerSettings::corvetteRepairModelNumber, value, "No PlayerData, no Corvette Repair Model");
}

int SavableManager::NumberCorvetteAttack() {
  return Read(&PlayerSettings::numberCorvetteAttack, "No PlayerData, no Corvette Attack");
}
void SavableManager::SetNumberCorvetteAttack(int value) {
  Write(&PlayerSettings::numberCorvetteAttack, value, "No PlayerData, no Corvette Attack");
}

int SavableManager::NumberCorvetteRepair() {
  return Read(&PlayerSettings::numberCorvetteRepair, "No PlayerData, no Corvette Repair");
}
void SavableManager::SetNumberCorvetteRepair(int value) {
  Write(&PlayerSettings::numberCorvetteRepair, value, "No PlayerData, no Corvette Repair");
}

// --- Texts

std::string SavableManager::StringTalentTree() {
  return ReadOptionalText(&PlayerSettings::stringTalentTree, "No PlayerData, no talent Tree String");
}
// The first write makes the optional field present, and no accessor here makes it absent again; a
// newly made record starts without it.
void SavableManager::SetStringTalentTree(const std::string& value) {
  Write(&PlayerSettings::stringTalentTree, Carried(value, "stringTalentTree"), "No PlayerData, no talent Tree String");
}

std::string SavableManager::PlayerName() { return ReadText(&PlayerSettings::playerName, "No PlayerData, no name"); }
// The name bypasses Carried, since the save string doesn't hold it; its characters stay exactly as
// passed.
void SavableManager::SetPlayerName(const std::string& value) {
  Write(&PlayerSettings::playerName, value, "No PlayerData, no name");
}

std::string SavableManager::MissionProgress() {
  return ReadText(&PlayerSettings::missionProgress, "No PlayerData, no missionProgress");
}
void SavableManager::SetMissionProgress(const std::string& value) {
  Write(&PlayerSettings::missionProgress, Carried(value, "missionProgress"), "No PlayerData, no missionProgress");
}

std::string SavableManager::BestScoreAndDistance() {
  return ReadText(&PlayerSettings::bestScoreAndDistance, "No PlayerData, no bestScoreAndDistance");
}
void SavableManager::SetBestScoreAndDistance(const std::string& value) {
  Write(&PlayerSettings::bestScoreAndDistance, Carried(value, "bestScoreAndDistance"),
        "No PlayerData, no bestScoreAndDistance");
}

std::string SavableManager::StringColorSelect() {
  return ReadOptionalText(&PlayerSettings::stringWeaponColors, "No PlayerData, no Color string");
}
void SavableManager::SetStringColorSelect(const std::string& value) {
  Write(&PlayerSettings::stringWeaponColors, Carried(value, "stringWeaponColors"), "No PlayerData, no Color string");
}

// --- Consumables, progress and switches

int SavableManager::BonusLifeAmount() {
  return Read(&PlayerSettings::bonusLifeAmount, "No PlayerData, no bonusLifeAmount");
}
void SavableManager::SetBonusLifeAmount(int value) {
  if (!PlayerData || PlayerData->bonusLifeAmount > 998) return;
  PlayerData->bonusLifeAmount = value >= 1000 ? 999 : value;
}

// This and the other switches read as false when no record is current, the same answer as a switch
// that is off; the warning in the log is the only difference.
bool SavableManager::BonusClover() { return Read(&PlayerSettings::bonusClover, "No PlayerData, no bonusClover"); }
void SavableManager::SetBonusClover(bool value) { Write(&PlayerSettings::bonusClover, value); }

bool SavableManager::WelcomeGift() { return Read(&PlayerSettings::welcomeGift, "No PlayerData, no welcomeGift"); }
void SavableManager::SetWelcomeGift(bool value) { Write(&PlayerSettings::welcomeGift, value); }

int SavableManager::SavedZoneNumber() { return Read(&PlayerSettings::savedZoneNumber, kNotExisting); }
void SavableManager::SetSavedZoneNumber(int value) { Write(&PlayerSettings::savedZoneNumber, value, kNotExisting); }

int SavableManager::SavedBiomeNumber() { return Read(&PlayerSettings::savedBiomeNumber, kNotExisting); }
void SavableManager::SetSavedBiomeNumber(int value) {
  Write(&PlayerSettings::savedBiomeNumber, value, kNotExisting);
}

bool SavableManager::HasRatedApp() { return Read(&PlayerSettings::hasRatedApp, "No PlayerData, no hasRatedApp"); }
void SavableManager::SetHasRatedApp(bool value) { Write(&PlayerSettings::hasRatedApp, value); }

bool SavableManager::MusicState() { return Read(&PlayerSettings::musicState, "No PlayerData, no musicstate"); }
void SavableManager::SetMusicState(bool value) { Write(&PlayerSettings::musicState, value); }

bool SavableManager::SoundState() { return Read(&PlayerSettings::soundState, "No PlayerData, no soundstate"); }
void SavableManager::SetSoundState(bool value) { Write(&PlayerSettings::soundState, value); }

bool SavableManager::StopPub() { return Read(&PlayerSettings::stopPub, "No PlayerData, no stopPub"); }
void SavableManager::SetStopPub(bool value) { Write(&PlayerSettings::stopPub, value); }

bool SavableManager::InfiniteClover() {
  return Read(&PlayerSettings::infiniteClover, "No PlayerData, no infiniteClover");
}
void SavableManager::SetInfiniteClover(bool value) { Write(&PlayerSettings::infiniteClover, value); }

bool SavableManager::InfiniteGraviton() {
  return Read(&PlayerSettings::infiniteGraviton, "No PlayerData, no infiniteGraviton");
}
void SavableManager::SetInfiniteGraviton(bool value) { Write(&PlayerSettings::infiniteGraviton, value); }

// --- Lifetime statistics

int SavableManager::KilledEnemies() { return Read(&PlayerSettings::killedEnemies, "No PlayerData, no killedEnemies"); }
// Stores a total, not an increment, so counting one more takes a read and a write: with 12 stored,
// read 12 and write 13. Without a record both halves only warn, and the count is lost.
void SavableManager::SetKilledEnemies(int value) {
  Write(&PlayerSettings::killedEnemies, value, "No PlayerData, no killedEnemies");
}

int SavableManager::KilledElites() { return Read(&PlayerSettings::killedElites, "No PlayerData, no killedElites"); }
void SavableManager::SetKilledElites(int value) {
  Write(&PlayerSettings::killedElites, value, "No PlayerData, no killedElites");
}

int SavableManager::KilledBoss() { return Read(&PlayerSettings::killedBoss, "No PlayerData, no killedBoss"); }
void SavableManager::SetKilledBoss(int value) { Write(&PlayerSettings::killedBoss, value, "No PlayerData, no killedBoss"); }

int SavableManager::ClickedHeart() { return Read(&PlayerSettings::clickedHeart, "No PlayerData, no clickedHeart"); }
void SavableManager::SetClickedHeart(int value) {
  Write(&PlayerSettings::clickedHeart, value, "No PlayerData, no clickedHeart");
}

int SavableManager::UsedSpecialAttack() {
  return Read(&PlayerSettings::usedSpecialAttack, "No PlayerData, no usedSpecialAttack");
}
void SavableManager::SetUsedSpecialAttack(int value) {
  Write(&PlayerSettings::usedSpecialAttack, value, "No PlayerData, no usedSpecialAttack");
}

int SavableManager::UsedEMP() { return Read(&PlayerSettings::usedEMP, "No PlayerData, no usedEMP"); }
void SavableManager::SetUsedEMP(int value) { Write(&PlayerSettings::usedEMP, value, "No PlayerData, no usedEMP"); }

int SavableManager::OpenedChest() { return Read(&PlayerSettings::openedChest, "No PlayerData, no openedChest"); }
void SavableManager::SetOpenedChest(int value) {
  Write(&PlayerSettings::openedChest, value, "No PlayerData, no openedChest");
}

int SavableManager::Distance() { return Read(&PlayerSettings::distance, "No PlayerData, no distance"); }
void SavableManager::SetDistance(int value) { Write(&PlayerSettings::distance, value, "No PlayerData, no distance"); }

// --- Challenge tiers

std::vector<bool>* SavableManager::ChallKilledEnemies() {
  return ReadArray(&PlayerSettings::challKilledEnemies, "No PlayerData, no challKilledEnemies");
}
// Swaps in a full set of tiers, three flags in a new record. To mark a single tier, assign through
// the pointer from ChallKilledEnemies instead, and the others keep their state.
void SavableManager::SetChallKilledEnemies(std::vector<bool> value) {
  Write(&PlayerSettings::challKilledEnemies, std::move(value));
}

std::vector<bool>* SavableManager::ChallKilledElites() {
  return ReadArray(&PlayerSettings::challKilledElites, "No PlayerData, no challKilledElites");
}
void SavableManager::SetChallKilledElites(std::vector<bool> value) {
  Write(&PlayerSettings::challKilledElites, std::move(value));
}

std::vector<bool>* SavableManager::ChallKilledBoss() {
  return ReadArray(&PlayerSettings::challKilledBoss, "No PlayerData, no challKilledBoss");
}
void SavableManager::SetChallKilledBoss(std::vector<bool> value) {
  Write(&PlayerSettings::challKilledBoss, std::move(value));
}

std::vector<bool>* SavableManager::ChallClickedHeart() {
  return ReadArray(&PlayerSettings::challClickedHeart, "No PlayerData, no challClickedHeart");
}
void SavableManager::SetChallClickedHeart(std::vector<bool> value) {
  Write(&PlayerSettings::challClickedHeart, std::move(value));
}

std::vector<bool>* SavableManager::ChallUsedSpecialAttack() {
  return ReadArray(&PlayerSettings::challUsedSpecialAttack, "No PlayerData, no challUsedSpecialAttack");
}
void SavableManager::SetChallUsedSpecialAttack(std::vector<bool> value) {
  Write(&PlayerSettings::challUsedSpecialAttack, std::move(value));
}

std::vector<bool>* SavableManager::ChallUsedEMP() {
  return ReadArray(&PlayerSettings::challUsedEMP, "No PlayerData, no challUsedEMP");
}
void SavableManager::SetChallUsedEMP(std::vector<bool> value) { Write(&PlayerSettings::challUsedEMP, std::move(value)); }

std::vector<bool>* SavableManager::ChallOpenedChest() {
  return ReadArray(&PlayerSettings::challOpenedChest, "No PlayerData, no challOpenedChest");
}
void SavableManager::SetChallOpenedChest(std::vector<bool> value) {
  Write(&PlayerSettings::challOpenedChest, std::move(value));
}

std::vector<bool>* SavableManager::ChallDistance() {
  return ReadArray(&PlayerSettings::challDistance, "No PlayerData, no challDistance");
}
// Like the other tier setters, silent without a record, while the matching read warns and returns
// nullptr, which a caller must test before indexing.
void SavableManager::SetChallDistance(std::vector<bool> value) {
  Write(&PlayerSettings::challDistance, std::move(value));
}

// --- Language, weapons and tutorial

int SavableManager::SelectedLanguage() {
  if (!PlayerData) {
    Log::Warn("No PlayerData, englishSelected");
    return 0;
  }
  // Only the returned number is corrected: a stored 3 reads as 0 with a warning at each call, and
  // stays 3 in the record until it is replaced.
  if (PlayerData->selectedLanguage >= 2) {
    Log::Warn("Wrong language");
    return 0;
  }
  return PlayerData->selectedLanguage;
}
void SavableManager::SetSelectedLanguage(int value) { Write(&PlayerSettings::selectedLanguage, value); }

std::vector<std::string>* SavableManager::TypeOfWeapon() {
  return ReadArray(&PlayerSettings::typeOfWeapon, "No PlayerData, no TypeOfWeapon");
}
void SavableManager::SetTypeOfWeapon(std::vector<std::string> value) {
  Write(&PlayerSettings::typeOfWeapon, FittedWeaponSlots(std::move(value)));
}

int SavableManager::TutorialState() { return Read(&PlayerSettings::tutorialState, kNotExisting); }
void SavableManager::SetTutorialState(int value) { Write(&PlayerSettings::tutorialState, value, kNotExisting); }

void SavableManager::SetTypeOfWeapon(int index, const std::string& weaponValue) {
  // Tested before the record and before any indexing: 5 is the last position of the six defaults,
  // which keeps defaults[slots.size()] below in range. If that list grows or shrinks, change this
  // bound with it.
  if (index > 5 || index < 0) {
    Log::Warn("Type of Weapon index request is too high");
    return;
  }
  if (!PlayerData) {
    Log::Warn("No PlayerData, no TypeOfWeapon");
    return;
  }
  // A record read from an old save may hold fewer slots; it is padded like a short array.
  std::vector<std::string>& slots = PlayerData->typeOfWeapon;
  // Pads just far enough to reach the index, not to all six. With two slots held and index 4,
  // slots 2, 3 and 4 are added as "None" and slot 4 is then overwritten, leaving five.
  const std::vector<std::string>& defaults = PlayerSettings::DefaultTypeOfWeapon();
  while (slots.size() <= static_cast<size_t>(index)) slots.push_back(defaults[slots.size()]);
  slots[static_cast<size_t>(index)] = Carried(weaponValue, "a weapon slot");
}

// --- Save string

std::string SavableManager::WriteData() {
  if (!PlayerData) return std::string();
  // Write first, scramble second; ReadData undoes the two in the opposite order, so a change to
  // either step here needs its counterpart there.
  return SaveString::Scramble(SaveString::Write(*PlayerData));
}

PlayerSettings SavableManager::ReadData(const std::string& saveLineToRead) {
  // Returns a separate record and leaves PlayerData alone, so a save string can be looked into
  // before it is adopted.
  return SaveString::Read(SaveString::Unscramble(saveLineToRead));
}

void SavableManager::ReadAssignData(const std::string& data) {
  // The new record is fully parsed before the pointer changes hands, so an exception while parsing
  // leaves the old record in place. On success the old one is destroyed, along with the arrays
  // that earlier reads handed out, and changes not yet written out are gone.
  PlayerData = std::make_unique<PlayerSettings>(ReadData(data));
}

// --- Storage

std::optional<std::string> SavableManager::persistentDataPathInternal() { return SaveFolders::InternalCandidate(); }
std::optional<std::string> SavableManager::persistentDataPathExternal() { return SaveFolders::ExternalCandidate(); }
const std::vector<std::string>& SavableManager::persistentDataPaths() { return SaveFolders::Candidates(); }
std::optional<std::string> SavableManager::persistentDataPath() { return SaveFolders::FirstCandidate(); }

void SavableManager::ResetForTests() {
  // The currency A totals are not touched, so a test should compare readings taken before and
  // after its own writes rather than expect 0.
  PlayerData.reset();
  // The qualifier is needed: this class hides the inherited method of the same name, and an
  // unqualified call would call itself without end.
  SaveFolders::ResetForTests();
}
