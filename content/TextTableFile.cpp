/*
 * Fills the text manager's parallel arrays from JSON. Load fetches the file's bytes and passes
 * them to Read, which does the parsing, so text already in memory goes through the same checks.
 * The code, English and French arrays grow together, and one index stands for the same line in all
 * three. Nothing is cleared first: a second read into the same manager appends after the first.
 */
#include "content/TextTableFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_set>

#include "core/TextManager.h"
#include "platform/GameData.h"
#include "platform/Log.h"
#include "platform/JsonDocuments.h"

namespace {
constexpr const char kFileName[] = "texts.json";
// The game does not start without its texts.
const GameData::Required kTextTable(kFileName);

// The text of `language` in the entry, or the code itself with a diagnostic.
std::string TextOf(const nlohmann::json& entry, const char* language, const std::string& code,
                   const std::string& source) {
  // A null or a number under the language counts as missing, while an empty string is a text and
  // is returned as it is.
  const auto it = entry.find(language);
  if (it != entry.end() && it->is_string()) return it->get<std::string>();
  Log::Warn(source, ": the code '", code, "' has no \"", language, "\" text; it is shown as the code");
  return code;
}
}  // namespace

std::string TextTableFile::DefaultPath() { return GameData::Path(kFileName); }

bool TextTableFile::Load(const std::string& path, TextManager& into) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("text table '", path, "' not found; every text is shown as its code");
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Read(text.str(), path, into);
}

bool TextTableFile::Read(const std::string& json, const std::string& source, TextManager& into) {
  const JsonDocuments::Document document = JsonDocuments::Parse(json);
  const nlohmann::json& root = *document;
  // A discarded value is how the JSON library reports text it could not parse without throwing.
  if (root.is_discarded() || !root.is_object()) {
    Log::Error(source, ": the text table is not a JSON object; every text is shown as its code");
    return false;
  }
  std::unordered_set<std::string> seen;
  const auto texts = root.find("texts");
  if (texts == root.end() || !texts->is_array()) {
    // A missing list does not end the read: the refused words below are independent of it and are
    // still loaded.
    Log::Error(source, ": no \"texts\" list; every text is shown as its code");
  } else {
    for (const nlohmann::json& entry : *texts) {
      const auto code = entry.is_object() ? entry.find("code") : entry.end();
      // The order of these tests matters: the iterator is dereferenced only once the entry is
      // known to be an object that has the key.
      if (!entry.is_object() || code == entry.end() || !code->is_string() || code->get<std::string>().empty()) {
        Log::Warn(source, ": a text entry without a code is skipped");
        continue;
      }
      const std::string name = code->get<std::string>();
      // The insert's second value is false for a code already seen. The skip comes before the
      // three pushes, so a repeated code adds to none of the arrays and their indexes stay
      // aligned.
      if (!seen.insert(name).second) {
        Log::Warn(source, ": the code '", name, "' is listed twice; the first entry is kept");
        continue;
      }
      into.codeArray.push_back(name);
      into.engArray.push_back(TextOf(entry, "en", name, source));
      into.frArray.push_back(TextOf(entry, "fr", name, source));
    }
  }
  const auto banned = root.find("bannedArray");
  if (banned == root.end() || !banned->is_array()) {
    Log::Warn(source, ": no \"bannedArray\" list; no word is refused in player names");
    return true;
  }
  for (const nlohmann::json& word : *banned) {
    if (!word.is_string() || word.get<std::string>().empty()) {
      Log::Warn(source, ": an empty or non-text refused word is skipped (it would refuse every name)");
      continue;
    }
    into.bannedArray.push_back(word.get<std::string>());
  }
  return true;
}
