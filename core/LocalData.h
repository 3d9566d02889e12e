// The object stored in the binary save file: one text, the scrambled save string,
// written and read as a "LocalData" object of the MS-NRBF format.
#pragma once
#include <string>

class LocalData {
public:
  std::string playerLocalData;

  // The file's bytes for this object.
  std::string Serialize() const;
  // Reads the file's bytes; false with `error` set when they are not one LocalData object.
  static bool Deserialize(const std::string& bytes, LocalData& out, std::string& error);
};
