/*
 * Turns the catalogue's JSON text into a table of entries that can be trusted to keep the code,
 * kind and range rules. Load fetches the text and Read walks its list, passing each element to
 * ReadEntry, which either appends one complete entry or records one fault and leaves the rest of
 * the list to be read. Default keeps the result of a single load for the whole process, and
 * SpecialCallOf looks codes up in it.
 */
#include "hub/TalentCatalogueFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/GameData.h"
#include "platform/Log.h"
#include "platform/JsonDocuments.h"

namespace {
// Without it the hub has no catalogue and a new player starts with no talents: no life,
// no damage.
const GameData::Required kCatalogueTable(TalentCatalogueFile::kFile);

// The names accepted in the file come from this list through KindName, so a new kind has to be
// added in both places. With no case of its own it would be named "Talent" and, standing later in
// the list, would take over the real Talent entries.
constexpr ButtonType kKinds[] = {ButtonType::Talent, ButtonType::Consumable, ButtonType::Color, ButtonType::Currency};

void Fault(TalentCatalogueTable& table, const std::string& source, const std::string& entry, const std::string& what) {
  const std::string text = source + ": " + entry + ": " + what;
  Log::Error(text);
  table.faults.push_back(text);
}

void ReadEntry(const nlohmann::json& e, size_t index, const std::string& source, std::set<std::string>& codes,
               TalentCatalogueTable& table) {
  std::string where = "entry " + std::to_string(index);
  if (!e.is_object()) return Fault(table, source, where, "not an object");
  // An absent key counts as success and leaves `out` as it was; only a value of another type
  // fails. That is why the code is also tested for being empty, while a missing kind falls through
  // to the unknown-kind fault.
  const auto text = [&](const char* key, std::string& out) {
    const auto it = e.find(key);
    if (it == e.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
  };
  CatalogueEntry entry;
  if (!text("code", entry.code) || entry.code.empty()) return Fault(table, source, where, "needs a \"code\" text");
  where += " '" + entry.code + "'";
  std::string kind;
  if (!text("kind", kind)) return Fault(table, source, where, "\"kind\" is not a text");
  bool known = false;
  for (ButtonType k : kKinds)
    if (kind == TalentCatalogueFile::KindName(k)) {
      entry.kind = k;
      known = true;
    }
  if (!known) return Fault(table, source, where, "the kind '" + kind + "' is none of Talent, Consumable, Color, Currency");
  if (entry.kind == ButtonType::Talent && entry.code.size() != 4)
    return Fault(table, source, where, "a Talent code has 4 characters");
  if (entry.kind == ButtonType::Color && entry.code.size() != 6)
    return Fault(table, source, where, "a Color code has 6 characters");
  const auto maxLevel = e.find("maxLevel");
  // The range is tested on the 64-bit value before it is narrowed to int, so 4294967297 is refused
  // instead of wrapping to 1. A value written as 5.0 is not an integer to the JSON library and is
  // refused too.
  if (maxLevel == e.end() || !maxLevel->is_number_integer() || maxLevel->get<long long>() < 0 ||
      maxLevel->get<long long>() > 99)
    return Fault(table, source, where, "\"maxLevel\" must be a whole number from 0 to 99");
  entry.maxLevel = maxLevel->get<int>();
  const auto price = e.find("basePrice");
  if (price == e.end() || !price->is_number_integer() || price->get<long long>() < 0 ||
      price->get<long long>() > 1000000000)
    return Fault(table, source, where, "\"basePrice\" must be a whole number from 0 to 1000000000");
  entry.basePrice = price->get<int>();
  const auto unlock = e.find("needUnlock");
  if (unlock != e.end() && !unlock->is_boolean()) return Fault(table, source, where, "\"needUnlock\" is not true or false");
  entry.needUnlock = unlock != e.end() && unlock->get<bool>();
  if (!text("specialCall", entry.specialCall)) return Fault(table, source, where, "\"specialCall\" is not a text");
  if (!text("icon", entry.icon)) return Fault(table, source, where, "\"icon\" is not a text");
  // The code is claimed last, after every other check, so an entry left out for another fault does
  // not block a later, correct entry with the same code.
  if (!codes.insert(entry.code).second) return Fault(table, source, where, "the code is already used by an earlier entry");
  table.entries.push_back(std::move(entry));
}
}  // namespace

int CatalogueEntry::NewPlayerLevel() const { return ButtonParameter::StartsAtLevelOne(code) ? 1 : 0; }

const CatalogueEntry* TalentCatalogueTable::Find(const std::string& code) const {
  // The returned pointer leads into `entries` and holds only as long as that vector is neither
  // changed nor destroyed.
  for (const CatalogueEntry& e : entries)
    if (e.code == code) return &e;
  return nullptr;
}

const char* TalentCatalogueFile::KindName(ButtonType kind) {
  switch (kind) {
    case ButtonType::Talent: return "Talent";
    case ButtonType::Consumable: return "Consumable";
    case ButtonType::Color: return "Color";
    case ButtonType::Currency: return "Currency";
  }
  return "Talent";
}

std::string TalentCatalogueFile::DefaultPath() { return GameData::Path(kFile); }

TalentCatalogueTable TalentCatalogueFile::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    TalentCatalogueTable table;
    Fault(table, path, "the file", "not found; the hub has no catalogue and a new player no talents");
    return table;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Read(text.str(), path);
}

TalentCatalogueTable TalentCatalogueFile::Read(const std::string& json, const std::string& source) {
  TalentCatalogueTable table;
  const JsonDocuments::Document document = JsonDocuments::Parse(json);
  // `root` and `list` refer into `document`, which therefore has to live until the loop below has
  // ended.
  const nlohmann::json& root = *document;
  if (root.is_discarded() || !root.is_object()) {
    Fault(table, source, "the file", "not a JSON object");
    return table;
  }
  const auto list = root.find("entries");
  if (list == root.end() || !list->is_array()) {
    Fault(table, source, "\"entries\"", "no list of entries");
    return table;
  }
  std::set<std::string> codes;
  // An empty list gives an empty table without a fault.
  for (size_t i = 0; i < list->size(); ++i) ReadEntry((*list)[i], i, source, codes, table);
  return table;
}

const TalentCatalogueTable& TalentCatalogueFile::Default() {
  // The file is read at the first call; later changes to it are not seen until the next start, and
  // its faults are logged once.
  static const TalentCatalogueTable table = Load(DefaultPath());
  return table;
}

std::string TalentCatalogueFile::SpecialCallOf(const std::string& code) {
  const CatalogueEntry* entry = Default().Find(code);
  return entry ? entry->specialCall : std::string();
}
