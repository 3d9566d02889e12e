/*
 * Keeps a list of calls made into unwritten parts of the game and logs each part once; an engine
 * reset empties both records.
 */
#include "core/NotBuiltYet.h"

#include <set>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace {
struct Record {
  std::vector<std::string> calls;
  std::set<std::string> named;
};
Record& State() {
  // Built on first use, so it is ready even for a call made during static initialisation.
  static Record record;
  return record;
}
const bool kResets = [] {
  Engine::AddResetHook(NotBuiltYet::Clear);
  return true;
}();
}  // namespace

void NotBuiltYet::Call(const std::string& call, const std::string& what) {
  State().calls.push_back(call);
  // Two calls with the same `what` give two list entries but one log line.
  if (State().named.insert(what).second) Log::Info(what, " is not built yet");
}

const std::vector<std::string>& NotBuiltYet::Calls() { return State().calls; }

int NotBuiltYet::Count(const std::string& prefix) {
  int n = 0;
  for (const std::string& call : State().calls)
    if (call.compare(0, prefix.size(), prefix) == 0) ++n;
  return n;
}

void NotBuiltYet::Clear() {
  State().calls.clear();
  State().named.clear();
}
