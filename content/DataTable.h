// Reading one authored table of data/ strictly: each fault is recorded with the file, the
// entry and what is wrong, so that the start-up check can refuse a broken table and the
// builders can skip what they cannot use.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/JsonDocuments.h"

class DataTable {
public:
  // The file inside the game's data folder.
  static std::string PathOf(const std::string& fileName);

  // Reads and parses the file; a missing or malformed file is a fault.
  explicit DataTable(std::string fileName);
  // Parses the given text as if it were the file (tests).
  DataTable(std::string fileName, const std::string& text);

  const std::string& file() const { return file_; }
  const nlohmann::json& root() const { return *root_; }
  bool ok() const { return faults_.empty(); }
  const std::vector<std::string>& faults() const { return faults_; }

  // "<file>: <entry>: <fault>".
  void Fault(const std::string& entry, const std::string& fault);
  // The list under `key` of the root; a missing one is a fault and gives an empty list.
  const nlohmann::json& List(const char* key);

  // Typed fields of an entry; a field of the wrong type is a fault and gives the fallback,
  // a missing field gives the fallback silently unless `required`.
  std::string Text(const nlohmann::json& entry, const char* key, const std::string& entryName,
                   const std::string& fallback = {}, bool required = false);
  int Int(const nlohmann::json& entry, const char* key, const std::string& entryName, int fallback);
  float Float(const nlohmann::json& entry, const char* key, const std::string& entryName, float fallback);
  bool Bool(const nlohmann::json& entry, const char* key, const std::string& entryName, bool fallback);
  std::vector<std::string> Texts(const nlohmann::json& entry, const char* key, const std::string& entryName);

private:
  void Parse(const std::string& text);
  std::string file_;
  // Shared with every other reader of the same text while the start-up keeps parsed texts.
  JsonDocuments::Document root_ = std::make_shared<const nlohmann::json>();
  std::vector<std::string> faults_;
};
