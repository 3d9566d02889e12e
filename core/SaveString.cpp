/*
 * Turns a player record into one text of key=value entries and back, and scrambles such a text
 * with the save key. Write builds its entries through the ConvertIntoString functions and joins
 * them; Read splits the text, looks up each piece's key in the Readers table and lets the matching
 * Get function parse the whole piece. Scrambling is a step neither of them calls, so a caller
 * scrambles after Write and unscrambles before Read. The only state kept here is the Readers table
 * and the converted key in CarriedText, both built on first use and not changed afterwards.
 */
#include "core/SaveString.h"

#include <string_view>
#include <unordered_map>

#include "core/SaveScrambler.h"
#include "core/SaveSettings.h"
#include "platform/Log.h"
#include "platform/Numerics.h"
#include "platform/Utf.h"

namespace {

// Splits at every separator; an empty text gives one empty element.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    if (end == std::string::npos) {
      // After a trailing separator start equals the text's length, which this constructor accepts
      // and turns into an empty element: "5;" gives "5" and "".
      parts.emplace_back(text, start);
      return parts;
    }
    parts.emplace_back(text, start, end - start);
    start = end + 1;
  }
}

// The value of a piece: what follows its first "=", or nothing when it has none.
std::optional<std::string> ValueOf(const std::string& piece) {
  // Only the first "=" divides the piece, so "playername=a=b" gives "a=b". "playername=" gives an
  // empty text, which the readers treat as a value, unlike the nothing of a piece without "=".
  size_t equals = piece.find('=');
  if (equals == std::string::npos) return std::nullopt;
  return piece.substr(equals + 1);
}

// Builds the log text only; each reader chooses for itself what it returns after logging it.
std::string MissingEquals(const std::string& piece, const char* what) {
  return "String " + piece + " does not contain a = for parsing into " + what;
}

// Fills the missing tail by index and leaves the elements already read alone: {5, 6} with defaults
// {0, 0, 1} becomes {5, 6, 1}. When the values are as long as the defaults or longer, the loop
// does not run.
template <class T> void PadFromDefaults(std::vector<T>& values, const std::vector<T>& defaults) {
  for (size_t i = values.size(); i < defaults.size(); ++i) values.push_back(defaults[i]);
}

// Every value is followed by ";" and the last character is then dropped, so {5, 0} under
// "bestscore" becomes "bestscore=5;0". An empty array ends as "bestscore", without "=", and the
// array readers answer that with the field's default. A string array holding one empty text ends
// as "key=" instead, so the two stay distinct.
template <class T, class Format>
std::string JoinEntry(const std::string& key, const std::vector<T>& values, Format format) {
  std::string entry = key + "=";
  for (const auto& value : values) {
    entry += format(value);
    entry += ';';
  }
  entry.pop_back();  // the last ";", or the "=" of an empty array
  return entry;
}

// GetBoolFromString and GetBoolTabFromString compare with exactly these two words; another
// spelling here would make a saved true read back as false.
const char* BoolText(bool value) { return value ? "true" : "false"; }

using FieldReader = void (*)(PlayerSettings&, const std::string&);

// Every key the reader knows, with the field it sets. The writer's 53 keys plus
// "playername", "musicstate" and "soundstate", which older saves may carry.
const std::unordered_map<std::string_view, FieldReader>& Readers() {
  using S = SaveString;
  using P = PlayerSettings;
  // The lookup is case-sensitive, and the mixed spelling of the keys ("killedboss" would not match
  // "killedEnemies" style keys) must equal what Write uses. The views point at string literals,
  // which live as long as the program, and the lambdas capture nothing, so they convert to plain
  // function pointers.
  static const std::unordered_map<std::string_view, FieldReader> readers{
      {"gameversion", [](P& p, const std::string& s) { p.gameVersion = S::GetFloatFromString(s); }},
      {"timetoserver", [](P& p, const std::string& s) { p.timerToServer = S::GetIntFromString(s); }},
      {"timetochest", [](P& p, const std::string& s) { p.timerToChest = S::GetIntFromString(s); }},
      {"lastmissiontimer", [](P& p, const std::string& s) { p.lastMissionTimer = S::GetIntFromString(s); }},
      {"amountcurrencya", [](P& p, const std::string& s) { p.amountCurrencyA = S::GetIntFromString(s); }},
      {"amountcurrencyb", [](P& p, const std::string& s) { p.amountCurrencyB = S::GetIntFromString(s); }},
      {"amountcurrencyc", [](P& p, const std::string& s) { p.amountCurrencyC = S::GetFloatFromString(s); }},
      {"bestscore",
       [](P& p, const std::string& s) { p.bestScore = S::GetIntTabFromString(s, P::DefaultIntArray10()); }},
      {"spaceshipmodelnumber", [](P& p, const std::string& s) { p.spaceshipModelNumber = S::GetIntFromString(s); }},
      {"corvetteattackmodelnumber",
       [](P& p, const std::string& s) { p.corvetteAttackModelNumber = S::GetIntFromString(s); }},
      {"corvetterepairmodelnumber",
       [](P& p, const std::string& s) { p.corvetteRepairModelNumber = S::GetIntFromString(s); }},
      {"numbercorvetteattack", [](P& p, const std::string& s) { p.numberCorvetteAttack = S::GetIntFromString(s); }},
      {"numbercorvetterepair", [](P& p, const std::string& s) { p.numberCorvetteRepair = S::GetIntFromString(s); }},
      {"stringtalenttree", [](P& p, const std::string& s) { p.stringTalentTree = S::GetStringFromString(s); }},
      {"stringweaponcolor", [](P& p, const std::string& s) { p.stringWeaponColors = S::GetStringFromString(s); }},
      {"bonuslifeamount", [](P& p, const std::string& s) { p.bonusLifeAmount = S::GetIntFromString(s); }},
      {"bonusclover", [](P& p, const std::string& s) { p.bonusClover = S::GetBoolFromString(s); }},
      {"zoneprogress",
       [](P& p, const std::string& s) { p.zoneProgress = S::GetIntTabFromString(s, P::DefaultIntArray10()); }},
      {"savedzonenumber", [](P& p, const std::string& s) { p.savedZoneNumber = S::GetIntFromString(s); }},
      {"savedbiomenumber", [](P& p, const std::string& s) { p.savedBiomeNumber = S::GetIntFromString(s); }},
      {"zonedistanceprogress",
       [](P& p, const std::string& s) {
         // Array fields pass their own default, because a saved array can be missing or shorter
         // than the field needs. Three saved numbers keep indexes 0 to 2, and any further ones
         // come from the default.
         p.zoneDistanceProgress = S::GetIntTabFromString(s, P::DefaultIntArray10());
       }},
      {"typeofweapon",
       [](P& p, const std::string& s) {
         p.typeOfWeapon = S::GetStringTabFromString(s, P::DefaultTypeOfWeapon());
       }},
      {"selectedlanguage", [](P& p, const std::string& s) { p.selectedLanguage = S::GetIntFromString(s); }},
      {"playername", [](P& p, const std::string& s) { p.playerName = S::GetStringFromString(s); }},
      {"tutorialstate", [](P& p, const std::string& s) { p.tutorialState = S::GetIntFromString(s); }},
      {"validatedObj",
       [](P& p, const std::string& s) { p.validatedObj = S::GetBoolTabFromString(s, P::DefaultValidatedObj()); }},
      {"newdisplay",
       [](P& p, const std::string& s) { p.newDisplay = S::GetBoolTabFromString(s, P::DefaultNewDisplay()); }},
      {"stoppub", [](P& p, const std::string& s) { p.stopPub = S::GetBoolFromString(s); }},
      {"infiniteclover", [](P& p, const std::string& s) { p.infiniteClover = S::GetBoolFromString(s); }},
      {"infinitegraviton", [](P& p, const std::string& s) { p.infiniteGraviton = S::GetBoolFromString(s); }},
      {"welcomegift", [](P& p, const std::string& s) { p.welcomeGift = S::GetBoolFromString(s); }},
      {"musicstate", [](P& p, const std::string& s) { p.musicState = S::GetBoolFromString(s); }},
      {"soundstate", [](P& p, const std::string& s) { p.soundState = S::GetBoolFromString(s); }},
      {"hasratedapp", [](P& p, const std::string& s) { p.hasRatedApp = S::GetBoolFromString(s); }},
      {"dailydone", [](P& p, const std::string& s) { p.dailyDone = S::GetIntFromString(s); }},
      {"currentdailydiff", [](P& p, const std::string& s) { p.currentDailyDiff = S::GetIntFromString(s); }},
      {"currentdailybiome", [](P& p, const std::string& s) { p.currentDailyBiome = S::GetStringFromString(s); }},
      {"currentdailypattern", [](P& p, const std::string& s) { p.currentDailyPattern = S::GetStringFromString(s); }},
      {"killedEnemies", [](P& p, const std::string& s) { p.killedEnemies = S::GetIntFromString(s); }},
      {"killedElites", [](P& p, const std::string& s) { p.killedElites = S::GetIntFromString(s); }},
      {"killedBoss", [](P& p, const std::string& s) { p.killedBoss = S::GetIntFromString(s); }},
      {"clickedHeart", [](P& p, const std::string& s) { p.clickedHeart = S::GetIntFromString(s); }},
      {"usedSpecialAttack", [](P& p, const std::string& s) { p.usedSpecialAttack = S::GetIntFromString(s); }},
      {"usedEMP", [](P& p, const std::string& s) { p.usedEMP = S::GetIntFromString(s); }},
      {"openedChest", [](P& p, const std::string& s) { p.openedChest = S::GetIntFromString(s); }},
      {"distance", [](P& p, const std::string& s) { p.distance = S::GetIntFromString(s); }},
      {"challKilledEnemies",
       [](P& p, const std::string& s) {
         p.challKilledEnemies = S::GetBoolTabFromString(s, P::DefaultChallengeTiers());
       }},
      {"challKilledElites",
       [](P& p, const std::string& s) {
         p.challKilledElites = S::GetBoolTabFromString(s, P::DefaultChallengeTiers());
       }},
      {"challKilledBoss",
       [](P& p, const std::string& s) {
         p.challKilledBoss = S::GetBoolTabFromString(s, P::DefaultChallengeTiers());
       }},
      {"challClickedHeart",
       [](P& p, const std::string& s) {
         p.challClickedHeart = S::GetBoolTabFromString(s, P::DefaultChallengeTiers());
       }},
      {"challUsedSpecialAttack",
       [](P& p, const std::string& s) {
         p.challUsedSpecialAttack = S::GetBoolTabFromString(s, P::DefaultChallengeTiers());
       }},
      {"challUsedEMP",
       [](P& p, const std::string& s) { p.challUsedEMP = S::GetBoolTabFromString(s, P::DefaultChallengeTiers()); }},
      {"challOpenedChest",
       [](P& p, const std::string& s) {
         p.challOpenedChest = S::GetBoolTabFromString(s, P::DefaultChallengeTiers());
       }},
      {"challDistance",
       [](P& p, const std::string& s) {
         p.challDistance = S::GetBoolTabFromString(s, P::DefaultChallengeTiers());
       }},
      {"missionProgress", [](P& p, const std::string& s) { p.missionProgress = S::GetStringFromString(s); }},
      {"bestScoreAndDistance",
       [](P& p, const std::string& s) { p.bestScoreAndDistance = S::GetStringFromString(s); }},
  };
  return readers;
}

}  // namespace

// Each key here needs a row in Readers that sets the same field, otherwise Read logs the entry and
// the field goes back to its default on loading. The player name and the music and sound states
// are not written, so a record read from this text has their defaults.
std::string SaveString::Write(const PlayerSettings& p) {
  const std::string entries[] = {
      ConvertIntoStringFloat("gameversion", p.gameVersion),
      ConvertIntoStringInt("timetoserver", p.timerToServer),
      ConvertIntoStringInt("timetochest", p.timerToChest),
      ConvertIntoStringInt("lastmissiontimer", p.lastMissionTimer),
      ConvertIntoStringInt("amountcurrencya", p.amountCurrencyA),
      ConvertIntoStringInt("amountcurrencyb", p.amountCurrencyB),
      ConvertIntoStringFloat("amountcurrencyc", p.amountCurrencyC),
      ConvertIntoStringIntTab("bestscore", p.bestScore),
      ConvertIntoStringInt("spaceshipmodelnumber", p.spaceshipModelNumber),
      ConvertIntoStringInt("savedzonenumber", p.savedZoneNumber),
      ConvertIntoStringInt("savedbiomenumber", p.savedBiomeNumber),
      ConvertIntoStringInt("corvetteattackmodelnumber", p.corvetteAttackModelNumber),
      ConvertIntoStringInt("corvetterepairmodelnumber", p.corvetteRepairModelNumber),
      ConvertIntoStringInt("numbercorvetteattack", p.numberCorvetteAttack),
      ConvertIntoStringInt("numbercorvetterepair", p.numberCorvetteRepair),
      ConvertIntoStringString("stringtalenttree", p.stringTalentTree),
      ConvertIntoStringString("stringweaponcolor", p.stringWeaponColors),
      ConvertIntoStringInt("bonuslifeamount", p.bonusLifeAmount),
      ConvertIntoStringBool("bonusclover", p.bonusClover),
      ConvertIntoStringIntTab("zoneprogress", p.zoneProgress),
      ConvertIntoStringIntTab("zonedistanceprogress", p.zoneDistanceProgress),
      ConvertIntoStringString("missionProgress", p.missionProgress),
      ConvertIntoStringString("bestScoreAndDistance", p.bestScoreAndDistance),
      ConvertIntoStringStringTab("typeofweapon", p.typeOfWeapon),
      ConvertIntoStringInt("selectedlanguage", p.selectedLanguage),
      ConvertIntoStringInt("tutorialstate", p.tutorialState),
      ConvertIntoStringBoolTab("newdisplay", p.newDisplay),
      ConvertIntoStringBoolTab("validatedObj", p.validatedObj),
      ConvertIntoStringBool("stoppub", p.stopPub),
      ConvertIntoStringBool("infiniteclover", p.infiniteClover),
      ConvertIntoStringBool("infinitegraviton", p.infiniteGraviton),
      ConvertIntoStringBool("welcomegift", p.welcomeGift),
      ConvertIntoStringBool("hasratedapp", p.hasRatedApp),
      ConvertIntoStringInt("dailydone", p.dailyDone),
      ConvertIntoStringInt("currentdailydiff", p.currentDailyDiff),
      ConvertIntoStringString("currentdailybiome", p.currentDailyBiome),
      ConvertIntoStringString("currentdailypattern", p.currentDailyPattern),
      ConvertIntoStringInt("killedEnemies", p.killedEnemies),
      ConvertIntoStringInt("killedElites", p.killedElites),
      ConvertIntoStringInt("killedBoss", p.killedBoss),
      ConvertIntoStringInt("clickedHeart", p.clickedHeart),
      ConvertIntoStringInt("usedSpecialAttack", p.usedSpecialAttack),
      ConvertIntoStringInt("usedEMP", p.usedEMP),
      ConvertIntoStringInt("openedChest", p.openedChest),
      ConvertIntoStringInt("distance", p.distance),
      ConvertIntoStringBoolTab("challKilledEnemies", p.challKilledEnemies),
      ConvertIntoStringBoolTab("challKilledElites", p.challKilledElites),
      ConvertIntoStringBoolTab("challKilledBoss", p.challKilledBoss),
      ConvertIntoStringBoolTab("challClickedHeart", p.challClickedHeart),
      ConvertIntoStringBoolTab("challUsedSpecialAttack", p.challUsedSpecialAttack),
      ConvertIntoStringBoolTab("challUsedEMP", p.challUsedEMP),
      ConvertIntoStringBoolTab("challOpenedChest", p.challOpenedChest),
      ConvertIntoStringBoolTab("challDistance", p.challDistance),
  };
  std::string plain;
  for (const std::string& entry : entries) {
    // Every entry holds at least its key, so the text is empty only before the first one. That
    // puts "|" between entries and none at the end, where Split would make an extra empty piece of
    // it.
    if (!plain.empty()) plain += '|';
    plain += entry;
  }
  return plain;
}

// Starts from a default record and overwrites one field per known piece, in text order, so when a
// key occurs twice the later piece wins and both are counted. "distance=12|foo=1|killedBoss=3"
// sets two fields, logs "foo=1" and reports 2. An empty text still gives one empty piece, which
// matches no key: the result is a default record, one warning and a count of 0.
PlayerSettings SaveString::Read(const std::string& plain, int* knownPieces) {
  PlayerSettings record;
  int known = 0;
  const auto& readers = Readers();
  for (const std::string& piece : Split(plain, '|')) {
    // A view into the piece, so the lookup copies nothing; it is valid only while this piece is.
    // Without "=" find returns npos and substr keeps the whole piece, which is how the bare key of
    // an empty array still finds its reader.
    std::string_view key(piece);
    key = key.substr(0, key.find('='));
    auto reader = readers.find(key);
    if (reader == readers.end()) {
      Log::Warn("No entry available in playerSetting for: ", piece);
      continue;
    }
    // The reader gets the whole piece, key included, because it cuts out the value and logs the
    // piece itself. The count rises even if the value could not be parsed, so it tells how many
    // keys were recognised, not how many values were good.
    reader->second(record, piece);
    ++known;
  }
  if (knownPieces) *knownPieces = known;
  return record;
}

std::string SaveString::Scramble(const std::string& plain) {
  return SaveScrambler::Encode(plain, SaveSettings::kSaveKey);
}

// Takes the same key as Scramble, and CarriedText tests its characters against that key too, so
// the three have to change together.
std::string SaveString::Unscramble(const std::string& scrambled, bool* clean) {
  return SaveScrambler::Decode(scrambled, SaveSettings::kSaveKey, clean);
}

// Works on UTF-16 units and puts at most one unit out for each one in, so the reserved size is
// enough. A letter, a character above U+FFFF and another letter are 4 units and come out as 3: the
// letters, if the key carries them, with "?" between.
std::string SaveString::CarriedText(const std::string& text) {
  // Converted once, on the first call, and reused by later ones.
  static const std::u16string key = Utf::Utf8ToUtf16(SaveSettings::kSaveKey);
  const std::u16string units = Utf::Utf8ToUtf16(text);
  std::u16string carried;
  carried.reserve(units.size());
  bool changed = false;
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t c = units[i];
    // A high surrogate followed by a low one is a single character above U+FFFF. The bound on i +
    // 1 is tested first, so a high surrogate at the very end is not read past; it counts as an
    // ordinary unit and goes through the key test.
    const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                      units[i + 1] <= 0xDFFF;
    if (pair) ++i;  // one "?" for the whole character
    if (!pair && SaveScrambler::CarriesEverywhere(c, key)) {
      carried += c;
    } else {
      carried += u'?';
      changed = true;
    }
  }
  // Unchanged text is handed back as it came, byte for byte.
  return changed ? Utf::Utf16ToUtf8(carried) : text;
}

// --- Writers

std::string SaveString::ConvertIntoStringInt(const std::string& key, int value) {
  return key + "=" + Numerics::FormatInt(value);
}

// 1.5 under "gameversion" becomes "gameversion=1.500". Digits beyond the third decimal are not
// kept, so a value may come back slightly different after a save and a load.
std::string SaveString::ConvertIntoStringFloat(const std::string& key, float value) {
  return key + "=" + Numerics::FormatFixed3(value);
}

// A missing text and an empty one both give "key=", and GetStringFromString returns an empty text
// for either. The value goes in unescaped: it must not contain "|", which Read takes as the end of
// the entry, while a "=" in it does no harm because ValueOf cuts at the first one.
std::string SaveString::ConvertIntoStringString(const std::string& key, const std::optional<std::string>& value) {
  return key + "=" + value.value_or(std::string());
}

std::string SaveString::ConvertIntoStringBool(const std::string& key, bool value) {
  return key + "=" + BoolText(value);
}

std::string SaveString::ConvertIntoStringIntTab(const std::string& key, const std::vector<int>& value) {
  return JoinEntry(key, value, [](int v) { return Numerics::FormatInt(v); });
}

std::string SaveString::ConvertIntoStringBoolTab(const std::string& key, const std::vector<bool>& value) {
  return JoinEntry(key, value, [](bool v) { return std::string(BoolText(v)); });
}

// Elements go in unescaped, so none may contain ";" or "|": the first would split it in two on
// reading, the second would end the whole entry.
std::string SaveString::ConvertIntoStringStringTab(const std::string& key, const std::vector<std::string>& value) {
  return JoinEntry(key, value, [](const std::string& v) { return v; });
}

// --- Readers

int SaveString::GetIntFromString(const std::string& piece) {
  std::optional<std::string> value = ValueOf(piece);
  if (!value) {
    Log::Warn(MissingEquals(piece, "int."));
    return 0;
  }
  int result = 0;
  // On failure the field becomes 0, not its default: Read stores whatever is returned here. Only a
  // key that is absent from the text leaves the default in place.
  if (!Numerics::TryParseInt(*value, result)) {
    Log::Warn("Error parsing string to int : ", piece);
    return 0;
  }
  return result;
}

float SaveString::GetFloatFromString(const std::string& piece) {
  std::optional<std::string> value = ValueOf(piece);
  if (!value) {
    Log::Warn(MissingEquals(piece, "float."));
    return 0.0f;
  }
  float result = 0.0f;
  if (!Numerics::TryParseFloatLenient(*value, result)) {
    Log::Warn("Error parsing string to float : ", piece);
    return 0.0f;
  }
  return result;
}

std::string SaveString::GetStringFromString(const std::string& piece) {
  std::optional<std::string> value = ValueOf(piece);
  if (!value) {
    Log::Warn(MissingEquals(piece, "string"));
    // Read stores this word in the field like any other text, so a bare "missionProgress" piece
    // leaves "Error" there rather than the default.
    return "Error";
  }
  return *value;
}

bool SaveString::GetBoolFromString(const std::string& piece) {
  std::optional<std::string> value = ValueOf(piece);
  if (!value) {
    Log::Warn(MissingEquals(piece, "bool"));
    return false;
  }
  // Only the exact lower-case word counts as true: "True" or "1" is logged and read as false,
  // while "false" is read silently.
  if (*value == "true") return true;
  if (*value != "false") Log::Warn("Error parsing string to bool : ", piece);
  return false;
}

std::vector<int> SaveString::GetIntTabFromString(const std::string& piece, const std::vector<int>& fieldDefault) {
  std::optional<std::string> value = ValueOf(piece);
  if (!value) {
    Log::Warn(MissingEquals(piece, "a Tab"));
    // Reached for an array that was saved empty, since JoinEntry then writes no "=". Such an array
    // therefore comes back as the default, not as an empty one.
    return fieldDefault;
  }
  std::vector<int> result;
  for (const std::string& element : Split(*value, ';')) {
    int number = 0;
    if (!Numerics::TryParseInt(element, number)) {
      Log::Warn("Error writing into intTab from string with value: ", element);
      // A bad element becomes 0 and keeps its place, so the ones after it do not shift:
      // "bestscore=12;x;7" gives 12, 0, 7, and then the default's elements from index 3 on.
      number = 0;
    }
    result.push_back(number);
  }
  PadFromDefaults(result, fieldDefault);
  return result;
}

std::vector<bool> SaveString::GetBoolTabFromString(const std::string& piece, const std::vector<bool>& fieldDefault) {
  std::optional<std::string> value = ValueOf(piece);
  if (!value) {
    Log::Warn(MissingEquals(piece, "a Bool Tab"));
    return fieldDefault;
  }
  std::vector<bool> result;
  for (const std::string& element : Split(*value, ';')) {
    // A bad element is false and keeps its place. "newdisplay=" has one empty element, so it logs
    // a warning, gives false at index 0 and takes the rest from the default.
    bool flag = element == "true";
    if (!flag && element != "false") Log::Warn("Error writing into boolTab from string with value: ", element);
    result.push_back(flag);
  }
  PadFromDefaults(result, fieldDefault);
  return result;
}

std::vector<std::string> SaveString::GetStringTabFromString(const std::string& piece,
                                                            const std::vector<std::string>& fieldDefault) {
  std::optional<std::string> value = ValueOf(piece);
  if (!value) {
    Log::Warn(MissingEquals(piece, "a string Tab"));
    return fieldDefault;
  }
  // Any text is accepted as an element, so nothing is logged here: "typeofweapon=" gives an empty
  // text at index 0, and the default fills in from index 1.
  std::vector<std::string> result = Split(*value, ';');
  PadFromDefaults(result, fieldDefault);
  return result;
}
