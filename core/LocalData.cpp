/*
 * Turns the save object into the bytes of the binary save file and back. The class and member
 * names are written into the file and looked for when reading, so changing either one makes
 * existing files unreadable.
 */
#include "core/LocalData.h"

#include "core/SaveSettings.h"
#include "platform/BinaryFormatter.h"

namespace {
constexpr const char kClassName[] = "LocalData";
constexpr const char kMemberName[] = "playerLocalData";
constexpr const char kLibrarySuffix[] = ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
}  // namespace

std::string LocalData::Serialize() const {
  const std::string library = std::string(SaveSettings::kLibraryName) + kLibrarySuffix;
  return BinaryFormatter::Serialize(library, kClassName, {{kMemberName, playerLocalData}});
}

bool LocalData::Deserialize(const std::string& bytes, LocalData& out, std::string& error) {
  BinaryFormatter::Members members;
  if (!BinaryFormatter::Deserialize(bytes, kClassName, members, error)) return false;
  for (const auto& [name, value] : members) {
    // Members are matched by name, whatever their order, and others are ignored; `out` is
    // untouched on failure.
    if (name == kMemberName) {
      out.playerLocalData = value;
      return true;
    }
  }
  error = "the object has no member playerLocalData";
  return false;
}
