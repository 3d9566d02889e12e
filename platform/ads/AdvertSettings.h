// How the desktop's stand-in of the rewarded-video service behaves: how a load is answered
// and what a shown video raises, chosen on the command line or by a test.
#pragma once
#include <optional>
#include <string>

enum class AdvertMode {
  // Loads.
  Filled,        // filled after fillSeconds; a shown video rewards, then closes
  NoFill,        // the load fails with "No fill" after fillSeconds
  LoadError,     // the load fails with a network error at once
  NoAnswer,      // the load is never answered
  Expired,       // filled, but a shown video never opens
  // Shows (the load is filled after fillSeconds).
  CloseThenReward,
  CloseOnly,         // closed without the reward
  LeftAppThenClose,  // the player left for the advertiser, then came back: no reward
  ShowFails,         // the show is refused
  Duplicated,        // rewarded twice, closed twice
  InsideShow,        // opening, started, rewarded and closed raised inside the show call
};

struct AdvertSettings {
  AdvertMode mode = AdvertMode::Filled;
  float fillSeconds = 2.0f;   // from the load to its answer
  float videoSeconds = 5.0f;  // how long a shown video plays

  // "fill" or "fill:N" (N seconds, N >= 0), "no-fill", "load-error", "no-answer", "expired",
  // "close-reward", "close-only", "left-app", "show-fails", "duplicated", "inside-show".
  // An empty or unknown mode is refused: no value, and `error` says why.
  static std::optional<AdvertSettings> Parse(const std::string& mode, std::string& error);
  // The modes, for the usage text.
  static const char* ModeList();
  // The name Parse reads back.
  std::string Name() const;
};
