/*
 * Translates sound kinds to names and back by scanning one shared table, so both directions use
 * the same spelling.
 */
#include "core/SoundType.h"

#include <array>
#include <utility>

namespace {
// A kind without a row here is named "unknown", a text ParseSoundType does not accept.
constexpr std::array<std::pair<SoundType, const char*>, 7> kNames{{
    {SoundType::music, "music"},
    {SoundType::ambient, "ambient"},
    {SoundType::cameraSound, "cameraSound"},
    {SoundType::playerSound, "playerSound"},
    {SoundType::topPrio, "topPrio"},
    {SoundType::lowPrio, "lowPrio"},
    {SoundType::playerAmbient, "playerAmbient"},
}};
}  // namespace

const char* SoundTypeName(SoundType type) {
  for (const auto& [value, name] : kNames)
    if (value == type) return name;
  return "unknown";
}

std::optional<SoundType> ParseSoundType(const std::string& name) {
  for (const auto& [value, text] : kNames)
    if (name == text) return value;
  return std::nullopt;
}
