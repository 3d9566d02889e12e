/*
 * Turns an advert mode's text into settings and back, through one table that pairs names with
 * modes. Parse first splits the seconds off a "fill:N" text, then looks the bare name up; Name
 * walks the same table from mode to text. The list in ModeList is separate text, so a mode added
 * to the table has to be added there by hand.
 */
#include "platform/ads/AdvertSettings.h"

#include <utility>

#include "platform/Numerics.h"

namespace {
const std::pair<const char*, AdvertMode> kModes[] = {
    {"fill", AdvertMode::Filled},
    {"no-fill", AdvertMode::NoFill},
    {"load-error", AdvertMode::LoadError},
    {"no-answer", AdvertMode::NoAnswer},
    {"expired", AdvertMode::Expired},
    {"close-reward", AdvertMode::CloseThenReward},
    {"close-only", AdvertMode::CloseOnly},
    {"left-app", AdvertMode::LeftAppThenClose},
    {"show-fails", AdvertMode::ShowFails},
    {"duplicated", AdvertMode::Duplicated},
    {"inside-show", AdvertMode::InsideShow},
};
}  // namespace

const char* AdvertSettings::ModeList() {
  return "fill, fill:N, no-fill, load-error, no-answer, expired, close-reward, close-only, left-app, show-fails, "
         "duplicated, inside-show";
}

std::optional<AdvertSettings> AdvertSettings::Parse(const std::string& mode, std::string& error) {
  if (mode.empty()) {
    error = "the advert mode is empty; the modes are: " + std::string(ModeList());
    return std::nullopt;
  }
  AdvertSettings settings;
  std::string name = mode;
  // "fill:2.5" leaves "2.5" to be parsed as the seconds and "fill" to be looked up below.
  if (mode.rfind("fill:", 0) == 0) {
    const std::string seconds = mode.substr(5);
    float value = 0;
    // Written as !(value >= 0) so that NaN, which fails that comparison too, is refused.
    if (!Numerics::TryParseFloatLenient(seconds, value) || !(value >= 0.0f) || value > 3600.0f) {
      error = "the advert fill takes a number of seconds from 0 to 3600, not '" + seconds + "'";
      return std::nullopt;
    }
    settings.fillSeconds = value;
    name = "fill";
  }
  for (const auto& [text, value] : kModes)
    if (name == text) {
      settings.mode = value;
      return settings;
    }
  error = "unknown advert mode '" + mode + "'; the modes are: " + std::string(ModeList());
  return std::nullopt;
}

std::string AdvertSettings::Name() const {
  for (const auto& [text, value] : kModes)
    if (value == mode) return text;
  return "fill";
}
