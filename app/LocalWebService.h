// Which web service a session of the game talks to: the address given (--service or
// $SPACEGAME_SERVICE), none (--offline), or by default a service started inside the game on
// a free loopback port, storing in the data folder. Headless, that service's clock is the
// engine's time plus a fixed epoch, so a session plays the same from the same seed.
#pragma once
#include <memory>

#include "app/CommandLine.h"

class GameService;

class LocalWebService {
public:
  // The service's clock at engine time 0 in a headless session.
  static constexpr long long kHeadlessEpoch = 1'700'000'000;

  // Points the game at its service; false when the in-process service could not start
  // (the game then plays as offline).
  // `headless`: the session has no window.
  static bool Begin(const CommandLine& options, bool headless);
  // Stops the in-process service (after the engine has joined its requests).
  static void End();
};
