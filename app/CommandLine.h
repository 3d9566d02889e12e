// The game executable's options: where saves go, where the game's tables are, the random
// seed, how long a session plays, whether it opens a window and where its last frame goes.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ads/AdvertSettings.h"

struct CommandLine {
  std::string dataDir;      // empty: the user's data directory
  std::string gameDataDir;  // empty: the tables beside the executable (GameData)
  std::optional<uint32_t> seed;
  float seconds = 10;       // game time a headless session runs
  bool secondsGiven = false;  // a window session runs until closed unless --seconds is given
  bool headless = false;    // no window even when a display is present
  std::string screenshot;   // a PNG of the last frame, written when the session ends
  std::string startScene = "StartScene";
  std::string mission;      // with --scene ArcadeScene: the mission the run plays
  bool autoplay = false;    // a scripted finger plays the run
  int runs = 1;             // with --autoplay: runs played before the session ends
  std::string shopper = "best";  // with --autoplay: how the scripted player shops (best, cheapest, none)
  // A headless autoplayed session's length without --seconds: so long per run, within a bound.
  static constexpr float kSecondsPerRun = 900;
  static constexpr float kLongestSession = 6 * 3600;
  AdvertSettings ads;       // how the stand-in advert service answers (--ads MODE)
  std::string service;       // the web service's base address; empty: $SPACEGAME_SERVICE, else in-process
  bool offline = false;      // every web request fails
  bool help = false;
  std::string error;        // set when the arguments can't be used

  static CommandLine Parse(int argc, const char* const* argv);
  static const char* Usage();
};
