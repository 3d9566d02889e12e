/*
 * Loads one JSON table and reads its fields with type checks, collecting faults instead of
 * stopping at the first. Text goes through Parse, which puts an empty object at the root when the
 * content is unusable. The readers then look up a key, and on a wrong type they call Fault and
 * carry on with a fallback, so ok() is only meaningful once the wanted fields have been read.
 */
#include "content/DataTable.h"

#include <fstream>
#include <sstream>

#include "platform/GameData.h"
#include "platform/Log.h"

namespace {
// Static, so the reference List returns outlives the call.
const nlohmann::json& EmptyList() {
  static const nlohmann::json empty = nlohmann::json::array();
  return empty;
}
}  // namespace

std::string DataTable::PathOf(const std::string& fileName) { return GameData::Path(fileName); }

DataTable::DataTable(std::string fileName) : file_(std::move(fileName)) {
  std::ifstream in(PathOf(file_), std::ios::binary);
  if (!in) {
    Fault("the file", "it is missing or unreadable");
    // The root stays the null document it was initialised with. Finding a key in a null JSON value
    // gives end(), so a later List call adds its own fault.
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  Parse(text.str());
}

DataTable::DataTable(std::string fileName, const std::string& text) : file_(std::move(fileName)) { Parse(text); }

void DataTable::Parse(const std::string& text) {
  root_ = JsonDocuments::Parse(text);
  // Valid JSON of another shape, such as [1, 2], is refused too, because the tables are looked up
  // by key.
  if (root_->is_discarded() || !root_->is_object()) {
    root_ = std::make_shared<const nlohmann::json>(nlohmann::json::object());
    Fault("the file", "it is not a JSON object");
  }
}

void DataTable::Fault(const std::string& entry, const std::string& fault) {
  faults_.push_back("data/" + file_ + ": " + entry + ": " + fault);
  Log::Error(faults_.back());
}

// The result refers into the parsed document, so it must not be kept longer than the table.
const nlohmann::json& DataTable::List(const char* key) {
  const auto it = root_->find(key);
  if (it == root_->end() || !it->is_array()) {
    Fault(std::string("\"") + key + "\"", "there is no such list");
    return EmptyList();
  }
  return *it;
}

std::string DataTable::Text(const nlohmann::json& entry, const char* key, const std::string& entryName,
                            const std::string& fallback, bool required) {
  const auto it = entry.find(key);
  // Required concerns absence only: an empty text passes. A JSON null counts as present and is
  // reported as a wrong type.
  if (it == entry.end()) {
    if (required) Fault(entryName, std::string("\"") + key + "\" is missing");
    return fallback;
  }
  if (!it->is_string()) {
    Fault(entryName, std::string("\"") + key + "\" is not a text");
    return fallback;
  }
  return it->get<std::string>();
}

int DataTable::Int(const nlohmann::json& entry, const char* key, const std::string& entryName, int fallback) {
  const auto it = entry.find(key);
  if (it == entry.end()) return fallback;
  // A number written as 3.0 is a float to the parser and is refused.
  if (!it->is_number_integer()) {
    Fault(entryName, std::string("\"") + key + "\" is not a whole number");
    return fallback;
  }
  // Read in 64 bits first, so that 3000000000 is seen to exceed INT32_MAX before the narrowing
  // cast.
  const long long v = it->get<long long>();
  if (v < INT32_MIN || v > INT32_MAX) {
    Fault(entryName, std::string("\"") + key + "\" is out of range");
    return fallback;
  }
  return static_cast<int>(v);
}

float DataTable::Float(const nlohmann::json& entry, const char* key, const std::string& entryName, float fallback) {
  const auto it = entry.find(key);
  if (it == entry.end()) return fallback;
  // Whole numbers are accepted here: 2 reads as 2.0.
  if (!it->is_number()) {
    Fault(entryName, std::string("\"") + key + "\" is not a number");
    return fallback;
  }
  return it->get<float>();
}

bool DataTable::Bool(const nlohmann::json& entry, const char* key, const std::string& entryName, bool fallback) {
  const auto it = entry.find(key);
  if (it == entry.end()) return fallback;
  if (!it->is_boolean()) {
    Fault(entryName, std::string("\"") + key + "\" is not true or false");
    return fallback;
  }
  return it->get<bool>();
}

std::vector<std::string> DataTable::Texts(const nlohmann::json& entry, const char* key, const std::string& entryName) {
  std::vector<std::string> out;
  const auto it = entry.find(key);
  if (it == entry.end()) return out;
  if (!it->is_array()) {
    Fault(entryName, std::string("\"") + key + "\" is not a list");
    return out;
  }
  for (const nlohmann::json& v : *it) {
    if (!v.is_string()) {
      Fault(entryName, std::string("\"") + key + "\" holds something that is not a text");
      // A bad element is dropped, so later ones move up: ["a", 3, "b"] gives "a", "b" and one
      // fault.
      continue;
    }
    out.push_back(v.get<std::string>());
  }
  return out;
}
