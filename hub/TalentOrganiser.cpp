/*
 * Keeps talent and colour levels in step between the live catalogue entries and two save strings
 * made of fixed-width records. Loading goes from string to entries; an upgrade changes the entry
 * first and then rewrites its one record. Where no entry is live, the totals and the first strings
 * come from the save and the catalogue file instead. Both directions depend on each record being
 * exactly its width, because records are found by position and have no separators.
 */
#include "hub/TalentOrganiser.h"

#include "core/SavableManager.h"
#include "hub/ButtonParameter.h"
#include "hub/CurrencySum.h"
#include "hub/TalentCatalogueFile.h"
#include "platform/Log.h"

namespace {

// Elites are recognised by their special call, whatever their code; the other two exclusions go by
// code.
bool ExcludedFromLevelSum(const std::string& code, const std::string& specialCall) {
  return specialCall == "EliteListRefresh" || code == "TURR" || code == "ELIT";
}

// Writes `code` + `levelText` into the record of `code` in `records` (records of `width`
// characters, the code first). Only whole records are matched; when none holds the code, a
// partial record at the end is cut and the record appended.
void WriteRecord(std::string& records, size_t width, const std::string& code, const std::string& levelText,
                 const char* missingMessage) {
  // The last two characters of a record are its level, so a width of 6 leaves a 4-character code
  // and a width of 8 a 6-character one. `code` must have exactly that length: another length
  // matches no record, and appending it would shift the records that follow.
  const size_t codeLength = width - 2;
  const size_t whole = records.size() / width;
  for (size_t i = 0; i < whole; ++i) {
    // Comparing at multiples of the width keeps a match from starting inside a record, as a plain
    // search could: "01EF" occurs in "ABCD01EFGH02" but is no code there.
    if (records.compare(i * width, codeLength, code) == 0) {
      records.replace(i * width + codeLength, 2, levelText);
      return;
    }
  }
  Log::Info(missingMessage, code);
  // The appended record has to start at a multiple of the width to be found again. With 14
  // characters at width 6, two whole records are kept, the last 2 characters go, and the new
  // record starts at 12.
  if (records.size() != whole * width) {
    Log::Warn("TalentOrganiser: a partial record \"", records.substr(whole * width), "\" at the end is cut");
    records.resize(whole * width);
  }
  records += code + levelText;
}

}  // namespace

bool TalentOrganiser::ParseLevel(const std::string& text, int& level) {
  // On failure `level` keeps its earlier value. The text "07" gives 0 * 10 + 7 = 7, while "7" and
  // "+7" are refused.
  if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') return false;
  level = (text[0] - '0') * 10 + (text[1] - '0');
  return true;
}

std::string TalentOrganiser::NormalizeLevelString(int currentTalentLevel) {
  // The result has two characters for every input, which keeps the record width intact: 7 gives
  // "07", -4 gives "00" and 123 gives "12".
  std::string text = std::to_string(currentTalentLevel < 0 ? 0 : currentTalentLevel);
  if (text.size() == 1) text = "0" + text;
  return text.substr(0, 2);
}

void TalentOrganiser::UpdateAllButtonParameters() {
  if (!ButtonParameter::AnyRegistered()) {
    Log::Info("TalentOrganiser: no catalogue entry here, the talent and colour strings are not read into it");
    return;
  }
  UpdateTalentButtonParameter(SavableManager::StringTalentTree());
  UpdateColorButtonParameter(SavableManager::StringColorSelect());
}

void TalentOrganiser::UpdateTalentButtonParameter(const std::string& talents) {
  // The division drops an incomplete record at the end, so both substr calls stay within the text.
  // A bad level or an unknown code skips just that record, since the next one starts at a known
  // offset.
  for (size_t i = 0; i < talents.size() / kTalentRecord; ++i) {
    const std::string code = talents.substr(i * kTalentRecord, 4);
    const std::string levelText = talents.substr(i * kTalentRecord + 4, 2);
    int level = 0;
    if (!ParseLevel(levelText, level)) {
      Log::Warn("TalentOrganiser: the talent record \"", code, levelText, "\" has no two-digit level, skipped");
      continue;
    }
    ButtonParameter* entry = ButtonParameter::Find(code);
    if (!entry) {
      Log::Info("No Button Parameter found for :", code);
      continue;
    }
    // The registry holds entries of other kinds as well, and this string carries the levels of
    // Talent entries only.
    if (entry->buttonType == ButtonType::Talent) entry->SetTalentLevel(level);
  }
}

void TalentOrganiser::UpdateColorButtonParameter(const std::string& colors) {
  for (size_t i = 0; i < colors.size() / kColorRecord; ++i) {
    const std::string code = colors.substr(i * kColorRecord, 6);
    const std::string levelText = colors.substr(i * kColorRecord + 6, 2);
    int level = 0;
    if (!ParseLevel(levelText, level)) {
      Log::Warn("TalentOrganiser: the colour record \"", code, levelText, "\" has no two-digit level, skipped");
      continue;
    }
    ButtonParameter* entry = ButtonParameter::Find(code);
    if (!entry) {
      Log::Info("No Button Parameter found for Color:", code);
      continue;
    }
    entry->SetTalentLevel(level);
  }
}

void TalentOrganiser::CreateStringFromButtonParameters() {
  std::string talents;
  std::string colors;
  if (ButtonParameter::AnyRegistered()) {
    // The strings are rebuilt from nothing, so a record whose code has no live entry is not
    // carried over. A registered reference can be empty, hence the test before use.
    for (const auto& [code, ref] : ButtonParameter::globalTalentDictionnary) {
      const ButtonParameter* entry = ref.get();
      if (!entry) continue;
      if (entry->buttonType == ButtonType::Talent) talents += entry->talentName + NormalizeLevelString(entry->TalentLevel());
      if (entry->buttonType == ButtonType::Color) colors += entry->talentName + NormalizeLevelString(entry->TalentLevel());
    }
  } else {
    // A direct run has no catalogue: a new player's levels from its data.
    const TalentCatalogueTable& table = TalentCatalogueFile::Default();
    for (const CatalogueEntry& entry : table.entries) {
      if (entry.kind == ButtonType::Talent) talents += entry.code + NormalizeLevelString(entry.NewPlayerLevel());
      if (entry.kind == ButtonType::Color) colors += entry.code + NormalizeLevelString(entry.NewPlayerLevel());
    }
  }
  SavableManager::SetStringTalentTree(talents);
  SavableManager::SetStringColorSelect(colors);
}

void TalentOrganiser::SingleUpdateSaveString(ButtonParameter& buttonToUpdate) {
  // Kinds other than Color and Talent have no record in either string, and for them nothing is
  // written.
  const std::string levelText = NormalizeLevelString(buttonToUpdate.TalentLevel());
  if (buttonToUpdate.buttonType == ButtonType::Color) {
    std::string colors = SavableManager::StringColorSelect();
    WriteRecord(colors, kColorRecord, buttonToUpdate.talentName, levelText,
                "Current ColorSaveString does not contains the occurence :");
    SavableManager::SetStringColorSelect(colors);
  } else if (buttonToUpdate.buttonType == ButtonType::Talent) {
    std::string talents = SavableManager::StringTalentTree();
    WriteRecord(talents, kTalentRecord, buttonToUpdate.talentName, levelText,
                "Current TalentSaveString does not contain the occurence :");
    SavableManager::SetStringTalentTree(talents);
  }
}

void TalentOrganiser::ProvideUpgrade(ButtonParameter& BPtoLevel) {
  // The level has to rise before the string is written, because the record takes its text from
  // TalentLevel(). The special call comes last, so that whatever it does finds the new level
  // already in the save string.
  BPtoLevel.TalentLevelUp();
  SingleUpdateSaveString(BPtoLevel);
  BPtoLevel.SpecialCallLevelUp(BPtoLevel.specialCallString);
}

bool TalentOrganiser::BuyProcess(int priceToSub) {
  const int balance = SavableManager::CurrencyA();
  // A price equal to the balance is accepted: 100 from 100 leaves 0. When the balance is short,
  // nothing is written, so a caller can grant the purchase on true alone.
  if (balance >= priceToSub) {
    SavableManager::SetCurrencyA(CurrencySum::Add(balance, -priceToSub));
    return true;
  }
  Log::Info("Not enough A curency");
  return false;
}

int TalentOrganiser::TotalTalentLevelsSum() {
  int sum = 0;
  if (ButtonParameter::AnyRegistered()) {
    for (const auto& [code, ref] : ButtonParameter::globalTalentDictionnary) {
      const ButtonParameter* entry = ref.get();
      if (!entry || entry->buttonType != ButtonType::Talent) continue;
      if (ExcludedFromLevelSum(entry->talentName, entry->specialCallString)) continue;
      sum = CurrencySum::Add(sum, entry->TalentLevel());
    }
    return sum;
  }
  // No catalogue (outside the hub): the talent string's levels, by the catalogue's data.
  const std::string talents = SavableManager::StringTalentTree();
  for (size_t i = 0; i < talents.size() / kTalentRecord; ++i) {
    const std::string code = talents.substr(i * kTalentRecord, 4);
    int level = 0;
    if (!ParseLevel(talents.substr(i * kTalentRecord + 4, 2), level)) continue;
    // A code that the catalogue does not list has no special call, so its level still counts
    // unless the code itself is excluded.
    if (ExcludedFromLevelSum(code, TalentCatalogueFile::SpecialCallOf(code))) continue;
    sum += level;
  }
  return sum;
}

int TalentOrganiser::TotalTalentAmount() {
  int count = 0;
  for (const auto& [code, ref] : ButtonParameter::globalTalentDictionnary) {
    const ButtonParameter* entry = ref.get();
    // "TURR" and "ELIT" are counted here although the level sum leaves them out, so the two totals
    // do not cover the same entries. Without live entries the count is 0.
    if (entry && entry->buttonType == ButtonType::Talent && entry->specialCallString != "EliteListRefresh") ++count;
  }
  Log::Info("SOMME ", count);
  return count;
}

void TalentOrganiser::EliteRefresh(int levelToCheck) {
  const char* code = levelToCheck == 2 ? "EL03" : levelToCheck == 3 ? "EL06" : nullptr;
  if (!code) return;
  ButtonParameter* entry = ButtonParameter::Find(code);
  if (!entry) {
    Log::Info("No button for Elite Refresh: ", code);
    return;
  }
  // Going through ProvideUpgrade also saves the level and runs the entry's special call. The test
  // against the maximum keeps a repeated call from raising a finished entry again.
  if (entry->TalentLevel() < entry->TalentMaxLevel()) {
    ProvideUpgrade(*entry);
    Log::Info("L'élite : ", code, " a été débloqué.");
  }
}

int TalentOrganiser::NumberOfShipUnlocked() {
  int count = 0;
  for (const auto& [code, ref] : ButtonParameter::globalTalentDictionnary) {
    const ButtonParameter* entry = ref.get();
    // The kind is not tested, so any live entry with the text anywhere in its code counts once,
    // whatever its level above 0.
    if (entry && entry->talentName.find("SHSK") != std::string::npos && entry->TalentLevel() > 0) ++count;
  }
  return count;
}
