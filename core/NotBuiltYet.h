// Calls into parts of the game that are not written yet: each is written down in order
// (tests read the list) and its class is named in the log the first time it is called.
#pragma once
#include <string>
#include <vector>

class NotBuiltYet {
public:
  NotBuiltYet() = delete;

  // Records `call` (the operation and its arguments, e.g. "IncreaseGameScore(1,1)") and, the
  // first time `what` is met since the engine's last reset, logs "<what> is not built yet".
  static void Call(const std::string& call, const std::string& what);
  // The calls recorded since the engine's last reset, in order.
  static const std::vector<std::string>& Calls();
  // How many recorded calls begin with `prefix`.
  static int Count(const std::string& prefix);
  static void Clear();
};
